#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/ascii.h"
#include "foundation/line_tokenizer.h"
#include "library/list_format.h"
#include "library/list_parser.h"

namespace {

using Role = ListParser::Role;

// Copies the lines through the parser, holding back those of each file until its fate is known.
//
// New files go in at the last place where a reader takes them, and where they take over no line
// that follows: not before a DATA or USER line, nor where a block that never closes would hide
// them. The lines after the last such place wait, until a later one is found or the lines end.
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
  // A line to write, as it was or as the lines of a file.
  struct Line {
    std::string text;
    RefPtr<MediaListEntry> file;
  };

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
    const Role role = parser_.Take(line);
    if (role == Role::File || role == Role::DamagedFile || role == Role::End) PlaceRoots();
    if (IsPlaceForFilesBefore(role)) ReleaseWaiting();
    Place(role);
  }

  bool IsPlaceForFilesBefore(Role role) const {
    return role == Role::Root || role == Role::File || role == Role::DamagedFile ||
           (role == Role::End && parser_.EndedAt() == ListParser::Ending::BlockEnd);
  }

  void Place(Role role) {
    switch (role) {
      case Role::Root:
        if (DropsRoot()) {
          changed_ = true;
        } else {
          NoteRoot();
          Write(text_);
        }
        break;
      case Role::File:
      case Role::FileData:
        fileLines_.push_back({text_, true});
        break;
      case Role::Aside:
        if (fileLines_.empty()) {
          Write(text_);
        } else {
          fileLines_.push_back({text_, false});
        }
        break;
      case Role::DamagedFile:
      case Role::Unowned:
        Write(text_);
        break;
      case Role::End:
        ended_ = true;
        AddAtPlace();
        writer_.CopyLine(text_);
        break;
    }
  }

  void EndOfLines() {
    parser_.Finish();
    if (!parser_.IsInBlock()) ReleaseWaiting();
    AddAtPlace();
  }

  bool DropsRoot() const {
    const std::optional<std::string_view> root = parser_.RootPath();
    return root && edit_.dropsRoot && edit_.dropsRoot(*root);
  }

  void NoteRoot() {
    if (const std::optional<std::string_view> root = parser_.RootPath()) roots_.emplace(*root);
  }

  void Write(const std::string& text) { waiting_.push_back({text, nullptr}); }

  void WriteFile(const RefPtr<MediaListEntry>& entry) {
    waiting_.push_back({{}, entry});
    changed_ = true;
  }

  // What waited lies after the place for new files, which is now further on.
  void ReleaseWaiting() {
    for (const Line& line : waiting_) {
      if (line.file) {
        MediaDB_WriteFileLines(writer_, *line.file);
      } else {
        writer_.CopyLine(line.text);
      }
    }
    waiting_.clear();
    havePlace_ = true;
  }

  // New folders go before the first file, where a reader that wants only the folders stops. One
  // that the list names already is not named again.
  void PlaceRoots() {
    if (std::exchange(rootsPlaced_, true)) return;
    for (const std::string& root : edit_.newRoots) {
      if (!roots_.insert(root).second) continue;
      std::string line = "PATH \"";
      YVK_AppendOnOneLine(line, root);
      Write(line + '"');
      changed_ = true;
    }
  }

  void EndFile(const ListedFile& file) {
    const RefPtr<MediaListEntry> entry = MediaDB_MakeEntry(file);
    const EntryFate fate = edit_.editFile ? edit_.editFile(*entry) : EntryFate::Keep;
    if (fate == EntryFate::Rewrite) WriteFile(entry);
    for (const FileLine& line : fileLines_) {
      if (fate == EntryFate::Keep || !line.isTheFiles) Write(line.text);
    }
    fileLines_.clear();
    if (fate != EntryFate::Keep) changed_ = true;
  }

  void AddAtPlace() {
    std::vector<Line> after = std::exchange(waiting_, {});
    PlaceRoots();
    for (const RefPtr<MediaListEntry>& file : edit_.newFiles ? edit_.newFiles() : EntryList()) {
      if (file) WriteFile(file);
    }
    if (!havePlace_ && !waiting_.empty()) refused_ = true;
    waiting_.insert(waiting_.end(), after.begin(), after.end());
    ReleaseWaiting();
  }

  LineWriter& writer_;
  const ListEdit& edit_;
  ListParser parser_;
  std::string text_;
  std::vector<FileLine> fileLines_;
  std::unordered_set<std::string, NoCaseHash, NoCaseEqual> roots_;
  // The lines after the last place found for new files.
  std::vector<Line> waiting_;
  bool havePlace_ = false;
  bool rootsPlaced_ = false;
  bool ended_ = false;
  bool changed_ = false;
  bool refused_ = false;
};

}  // namespace

ListEditResult MediaDB_EditLines(LineReader& reader, LineWriter& writer, const ListEdit& edit) {
  return ListEditing(writer, edit).Run(reader);
}
