#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/line_tokenizer.h"
#include "library/list_format.h"
#include "library/list_parser.h"

namespace {

using Role = ListParser::Role;

// Copies the lines through the parser, holding back those of each file until its fate is known.
class ListEditing {
 public:
  ListEditing(LineWriter& writer, const ListEdit& edit)
      : writer_(writer),
        edit_(edit),
        parser_([this](const ListedFile& file) { EndFile(file); }, false) {}

  ListEditResult Run(LineReader& reader) {
    while (const std::optional<std::span<char>> line = reader.NextLine()) Take(*line);
    if (!ended_) EndOfLines();
    if (refused_) return ListEditResult::Refused;
    return changed_ ? ListEditResult::Changed : ListEditResult::Unchanged;
  }

 private:
  struct FileLine {
    std::string text;
    bool isTheFiles;  // Otherwise it only lies among them: a block, an empty line.
  };

  void Take(std::span<char> line) {
    if (ended_) {
      writer_.CopyLine({line.data(), line.size()});
      return;
    }
    // The parser splits the line in place, and what is kept is the line as it was.
    text_.assign(line.data(), line.size());
    Place(parser_.Take(line));
  }

  void EndOfLines() {
    parser_.Finish();
    PlaceRoots();
    ReleaseHeld();
    WriteNewFiles();
  }

  void Place(Role role) {
    switch (role) {
      case Role::Root:
        ReleaseHeld();
        holding_ = true;
        if (DropsRoot()) {
          changed_ = true;
        } else {
          held_.push_back(text_);
        }
        break;
      case Role::File:
        PlaceRoots();
        ReleaseHeld();
        fileLines_.push_back({text_, true});
        break;
      case Role::FileData:
        fileLines_.push_back({text_, true});
        break;
      case Role::Aside:
        if (fileLines_.empty()) {
          Emit(text_);
        } else {
          fileLines_.push_back({text_, false});
        }
        break;
      case Role::Unowned:
        PlaceRoots();
        Emit(text_);
        break;
      case Role::End:
        ReadingEndsAt(text_);
        break;
    }
  }

  bool DropsRoot() const {
    const std::optional<std::string_view> root = parser_.RootPath();
    return root && edit_.dropsRoot && edit_.dropsRoot(*root);
  }

  void Emit(const std::string& text) {
    if (holding_) {
      held_.push_back(text);
    } else {
      writer_.CopyLine(text);
    }
  }

  // Lines from the last PATH line on wait here, since a new file that followed them would take
  // over a DATA line that the reader finds ownerless there.
  void ReleaseHeld() {
    for (const std::string& text : held_) writer_.CopyLine(text);
    held_.clear();
    holding_ = false;
  }

  // New folders go before the first file, where a reader that wants only the folders stops.
  void PlaceRoots() {
    if (std::exchange(rootsPlaced_, true)) return;
    for (const std::string& root : edit_.newRoots) {
      std::string line = "PATH \"";
      YVK_AppendOnOneLine(line, root);
      Emit(line + '"');
      changed_ = true;
    }
  }

  void EndFile(const ListedFile& file) {
    const RefPtr<MediaListEntry> entry = MediaDB_MakeEntry(file);
    const EntryFate fate = edit_.editFile ? edit_.editFile(*entry) : EntryFate::Keep;
    if (fate == EntryFate::Rewrite) WriteFile(*entry);
    for (const FileLine& line : fileLines_) {
      if (fate == EntryFate::Keep || !line.isTheFiles) writer_.CopyLine(line.text);
    }
    fileLines_.clear();
    if (fate != EntryFate::Keep) changed_ = true;
  }

  void ReadingEndsAt(const std::string& stray) {
    ended_ = true;
    PlaceRoots();
    if (parser_.EndedAt() == ListParser::Ending::Orphan) {
      const EntryList files = NewFiles();
      if (!holding_ && !files.empty()) {
        refused_ = true;
        return;
      }
      WriteFiles(files);
      ReleaseHeld();
    } else {
      ReleaseHeld();
      WriteNewFiles();
    }
    writer_.CopyLine(stray);
  }

  EntryList NewFiles() const { return edit_.newFiles ? edit_.newFiles() : EntryList(); }
  void WriteNewFiles() { WriteFiles(NewFiles()); }

  void WriteFiles(const EntryList& files) {
    for (const RefPtr<MediaListEntry>& file : files) {
      if (file) WriteFile(*file);
    }
  }

  void WriteFile(const MediaListEntry& entry) {
    MediaDB_WriteFileLines(writer_, entry);
    changed_ = true;
  }

  LineWriter& writer_;
  const ListEdit& edit_;
  ListParser parser_;
  std::string text_;
  std::vector<FileLine> fileLines_;
  std::vector<std::string> held_;
  bool holding_ = false;
  bool rootsPlaced_ = false;
  bool ended_ = false;
  bool changed_ = false;
  bool refused_ = false;
};

}  // namespace

ListEditResult MediaDB_EditLines(LineReader& reader, LineWriter& writer, const ListEdit& edit) {
  return ListEditing(writer, edit).Run(reader);
}
