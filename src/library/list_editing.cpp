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
  // Written in place of the text when set: its file line, and its record's lines unless
  // `fileLineAlone`.
  RefPtr<MediaListEntry> file;
  bool fileLineAlone = false;
  bool isTheFiles = false;  // Among a file's lines: its own, not a block or an empty line.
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
    line.fileLineAlone = false;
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

// File lines in another spelling than the module's are someone else's to an update.
bool IsFileLineAsWritten(std::string_view line) {
  return line.starts_with("FILE ");
}

// Writes nothing, for a pass that only asks whether an edit would change the lines.
class DiscardingWriter final : public LineWriter {
 public:
  void DeletingDestructor(int32_t) override {}
  void WriteFormattedLine(const char*, va_list) override {}
  void WriteRawLine(const char*, size_t) override {}
  bool Close() override { return true; }
};

void Write(LineWriter& writer, const HeldLine& line) {
  if (!line.file) {
    writer.CopyLine(line.text);
  } else if (line.fileLineAlone) {
    MediaDB_WriteFileLineAlone(writer, *line.file);
  } else {
    MediaDB_WriteFileLines(writer, *line.file);
  }
}

// Whether a line that was held among a file's lines, the file line coming first, stays as it was.
bool Stays(EntryFate fate, size_t index, const HeldLine& line) {
  switch (fate) {
    case EntryFate::Keep:
      return true;
    case EntryFate::RewriteFileLine:
      return index > 0;
    case EntryFate::Rewrite:
    case EntryFate::Remove:
      break;
  }
  return !line.isTheFiles;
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
        addsLines_(!edit.newRoots.empty() || edit.newFiles || edit.unlistedFiles),
        parser_([this](const ListedFile& file) { EndFile(file); }, ReadingFor(edit)) {}

  ListEditResult Run(LineReader& reader) {
    while (const std::optional<std::span<char>> line = reader.NextLine()) Take(*line);
    if (!ended_) EndOfLines();
    if (refused_) return ListEditResult::Refused;
    return changed_ ? ListEditResult::Changed : ListEditResult::Unchanged;
  }

  // Whether the edit changes anything, told at its first change.
  bool FindsChange(LineReader& reader) {
    std::optional<std::span<char>> line;
    while (!changed_ && (line = reader.NextLine())) Take(*line);
    if (!changed_ && !ended_) EndOfLines();
    return changed_;
  }

 private:
  void Take(std::span<char> line) {
    if (ended_) {
      writer_.CopyLine({line.data(), line.size()});
      return;
    }
    // The parser splits the line in place, and what is kept is the line as it was.
    const bool splits = !parser_.TakesUnsplit(line);
    if (splits) text_.assign(line.data(), line.size());
    original_ = splits ? std::string_view(text_) : std::string_view(line.data(), line.size());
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
          PassOn(original_);
        }
        break;
      case Role::File:
      case Role::FileData:
        if (picked_) {
          fileLines_.Add(original_).isTheFiles = true;
        } else {
          PassOn(original_);
        }
        break;
      case Role::Aside:
        if (fileLines_.IsEmpty()) {
          PassOn(original_);
        } else {
          fileLines_.Add(original_);
        }
        break;
      case Role::DamagedFile:
        PassOn(original_);
        break;
      case Role::Unowned:
        // Left out: any other reader would give it to the file before the damaged line, or end
        // its reading there.
        break;
      case Role::End:
        ended_ = true;
        AddAtPlace(false);
        writer_.CopyLine(original_);
        break;
    }
  }

  void EndOfLines() {
    parser_.Finish();
    if (parser_.IsPlaceForFilesAtEnd()) ReleaseWaiting();
    AddAtPlace(true);
  }

  // A file that the edit does not pick keeps its lines as they are, unread. The parser asks at
  // each file line, which is the one taken.
  ListParser::Reading ReadingFor(const ListEdit& edit) {
    if (!edit.picksFile) return {};
    return {.records = edit.readsPickedRecords, .wantsFile = [this](std::string_view path) {
              picked_ = IsFileLineAsWritten(original_) && edit_.picksFile(path);
              return picked_;
            }};
  }

  bool DropsRoot() const {
    const std::optional<std::string_view> root = parser_.RootPath();
    return root && edit_.dropsRoot && edit_.dropsRoot(*root);
  }

  void NoteRoot() {
    if (const std::optional<std::string_view> root = parser_.RootPath()) roots_.emplace(*root);
  }

  // Lines wait behind the last place for new files only while there are any to add.
  void PassOn(std::string_view text) {
    if (addsLines_) {
      waiting_.Add(text);
    } else {
      writer_.CopyLine(text);
    }
  }

  // The lines of a file that the edit rewrote.
  void PassOn(const RefPtr<MediaListEntry>& file, bool fileLineAlone) {
    HeldLine& line = waiting_.Add({});
    line.file = file;
    line.fileLineAlone = fileLineAlone;
    if (!addsLines_) ReleaseWaiting();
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
    if (fate == EntryFate::Rewrite || fate == EntryFate::RewriteFileLine)
      PassOn(entry_, fate == EntryFate::RewriteFileLine);
    const std::span<const HeldLine> lines = fileLines_.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (Stays(fate, i, lines[i])) PassOn(lines[i].text);
    }
    fileLines_.Clear();
    if (fate != EntryFate::Keep) changed_ = true;
  }

  // Writes the new folders that have no place yet and the new files, then what waited after them.
  void AddAtPlace(bool linesEnded) {
    const std::vector<std::string> roots = RootLines();
    EntryList files = edit_.newFiles ? edit_.newFiles() : EntryList();
    if (linesEnded && havePlace_ && edit_.unlistedFiles) {
      for (RefPtr<MediaListEntry>& file : edit_.unlistedFiles()) files.push_back(std::move(file));
    }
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
  const bool addsLines_;
  ListParser parser_;
  // The line being taken, as it was: in `text_`, or where the reader keeps it when the parser
  // leaves it whole.
  std::string text_;
  std::string_view original_;
  RefPtr<MediaListEntry> entry_;
  RefPtr<MediaInfoRecord> record_;
  HeldLines fileLines_;
  // The lines after the last place found for new files.
  HeldLines waiting_;
  std::unordered_set<std::string, NoCaseHash, NoCaseEqual> roots_;
  // Whether the file being taken is one that the edit is asked about.
  bool picked_ = true;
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

bool MediaDB_LinesNeedEdit(LineReader& reader, const ListEdit& edit) {
  DiscardingWriter writer;
  return ListEditing(writer, edit).FindsChange(reader);
}
