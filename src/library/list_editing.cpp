#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/ascii.h"
#include "foundation/line_tokenizer.h"
#include "library/file_kind.h"
#include "library/list_format.h"
#include "library/list_parser.h"

namespace {

using Role = ListParser::Role;

// A line held back, as it was or as the lines of a file.
struct HeldLine {
  std::string text;
  RefPtr<MediaListEntry> file;  // Written in place of the text when set.
  bool isTheFiles = false;      // Among a file's lines: its own, not a block or an empty line.
};

// Lines held back for a while. Their texts keep their room when they go, since some heaps are slow
// to give room for each line of half a million files.
class HeldLines {
 public:
  HeldLine& Add(std::string_view text) {
    if (count_ == lines_.size()) lines_.emplace_back();
    HeldLine& line = lines_[count_++];
    line.text.assign(text);
    line.file = nullptr;
    line.isTheFiles = false;
    return line;
  }

  std::span<const HeldLine> Lines() const { return {lines_.data(), count_}; }
  bool IsEmpty() const { return count_ == 0; }

  void Clear() {
    for (HeldLine& line : std::span(lines_.data(), count_)) line.file = nullptr;
    count_ = 0;
  }

 private:
  std::vector<HeldLine> lines_;
  size_t count_ = 0;
};

void Write(LineWriter& writer, const HeldLine& line) {
  if (line.file) {
    MediaDB_WriteFileLines(writer, *line.file);
  } else {
    writer.CopyLine(line.text);
  }
}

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
        parser_([this](const ListedFile& file) { EndFile(file); }, {}) {}

  ListEditResult Run(LineReader& reader) {
    while (const std::optional<std::span<char>> line = reader.NextLine()) Take(*line);
    if (!ended_) EndOfLines();
    if (refused_) return ListEditResult::Refused;
    return changed_ ? ListEditResult::Changed : ListEditResult::Unchanged;
  }

 private:
  void Take(std::span<char> line) {
    if (ended_) {
      writer_.CopyLine({line.data(), line.size()});
      return;
    }
    // The parser splits the line in place, and what is kept is the line as it was.
    text_.assign(line.data(), line.size());
    const Role role = parser_.Take(line);
    if (role == Role::File || role == Role::DamagedFile || role == Role::End) PlaceRoots();
    if (parser_.IsPlaceForFilesBefore(role)) ReleaseWaiting();
    Place(role);
  }

  void Place(Role role) {
    switch (role) {
      case Role::Root:
        if (DropsRoot()) {
          changed_ = true;
        } else {
          NoteRoot();
          waiting_.Add(text_);
        }
        break;
      case Role::File:
      case Role::FileData:
        fileLines_.Add(text_).isTheFiles = true;
        break;
      case Role::Aside:
        (fileLines_.IsEmpty() ? waiting_ : fileLines_).Add(text_);
        break;
      case Role::DamagedFile:
        waiting_.Add(text_);
        break;
      case Role::Unowned:
        // Left out: any other reader would give it to the file before the damaged line, or end
        // its reading there.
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
    if (parser_.IsPlaceForFilesAtEnd()) ReleaseWaiting();
    AddAtPlace();
  }

  bool DropsRoot() const {
    const std::optional<std::string_view> root = parser_.RootPath();
    return root && edit_.dropsRoot && edit_.dropsRoot(*root);
  }

  void NoteRoot() {
    if (const std::optional<std::string_view> root = parser_.RootPath()) roots_.emplace(*root);
  }

  // What waited lies after the place for new files, which is now further on.
  void ReleaseWaiting() {
    for (const HeldLine& line : waiting_.Lines()) Write(writer_, line);
    waiting_.Clear();
    havePlace_ = true;
  }

  // New folders go before the first file, where a reader that wants only the folders stops. One
  // that the list names already is not named again.
  std::vector<std::string> RootLines() {
    std::vector<std::string> lines;
    if (std::exchange(rootsPlaced_, true)) return lines;
    for (const std::string& root : edit_.newRoots) {
      if (!roots_.insert(root).second) continue;
      std::string& line = lines.emplace_back("PATH \"");
      YVK_AppendOnOneLine(line, root);
      line += '"';
    }
    return lines;
  }

  void PlaceRoots() {
    for (const std::string& line : RootLines()) {
      waiting_.Add(line);
      changed_ = true;
    }
  }

  // The entry that the edit sees of a file. It and its record are made anew only when the edit
  // kept the last ones, so that a list of half a million files is not half a million of each.
  MediaListEntry& EntryOf(const ListedFile& file) {
    if (!entry_ || entry_->RefCount() > 1) entry_ = MakeRef<MediaListEntry>();
    entry_->info = nullptr;
    if (!record_ || record_->RefCount() > 1) record_ = MakeRef<MediaInfoRecord>();
    entry_->path = file.path;
    entry_->kind = MediaInfo_GetFileKind(file.path);
    entry_->size = file.numbers.size;
    entry_->modifiedTime = file.numbers.modifiedTime;
    entry_->infoResolved = true;
    if (file.hasRecord) {
      *record_ = file.record;
      entry_->info = record_;
    }
    return *entry_;
  }

  void EndFile(const ListedFile& file) {
    const EntryFate fate = edit_.editFile ? edit_.editFile(EntryOf(file)) : EntryFate::Keep;
    if (fate == EntryFate::Rewrite) waiting_.Add({}).file = entry_;
    for (const HeldLine& line : fileLines_.Lines()) {
      if (fate == EntryFate::Keep || !line.isTheFiles) waiting_.Add(line.text);
    }
    fileLines_.Clear();
    if (fate != EntryFate::Keep) changed_ = true;
  }

  // Writes the new folders that have no place yet and the new files, then what waited after them.
  void AddAtPlace() {
    const std::vector<std::string> roots = RootLines();
    const EntryList files = edit_.newFiles ? edit_.newFiles() : EntryList();
    if (!roots.empty() || !files.empty()) {
      changed_ = true;
      refused_ = !havePlace_;
    }
    for (const std::string& root : roots) writer_.CopyLine(root);
    for (const RefPtr<MediaListEntry>& file : files) {
      if (file) MediaDB_WriteFileLines(writer_, *file);
    }
    ReleaseWaiting();
  }

  LineWriter& writer_;
  const ListEdit& edit_;
  ListParser parser_;
  std::string text_;
  RefPtr<MediaListEntry> entry_;
  RefPtr<MediaInfoRecord> record_;
  HeldLines fileLines_;
  // The lines after the last place found for new files.
  HeldLines waiting_;
  std::unordered_set<std::string, NoCaseHash, NoCaseEqual> roots_;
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
