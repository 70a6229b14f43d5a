#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "library/list_format.h"
#include "library/list_line.h"
#include "library/path_index.h"
#include "library/record_lines.h"

namespace {

FileLineNumbers NumbersOf(const MediaListEntry& entry) {
  return {entry.size, entry.modifiedTime, entry.FileFlags()};
}

// DATA and USER lines in the spelling that the module writes.
bool IsRecordLineAsWritten(std::string_view line) {
  return line.starts_with("DATA ") || line.starts_with("USER ");
}

// Follows a list file line by line and finds the lines that an update concerns: the file line of
// a renamed or changed file is rewritten, and a changed file's new record takes the place of the
// DATA and USER lines after it. The DATA and USER lines of a damaged file line go too, while the
// reading goes on: any other reader would give them to the file before it, or end its reading.
class UpdateFinder {
 public:
  enum class Action { Copy, Drop, Rewrite };

  UpdateFinder(const PathRenames& renames, const ChangedEntries& changes)
      : renames_(renames), changes_(changes) {}

  Action Examine(std::string_view line) {
    // Most of a list is a file's record lines as the module writes them, and these are told by
    // their first word alone, without the scanner. That keeps the scanner in step, since its one
    // state, the depth of blocks, changes only on lines whose first word starts with '<' or '>';
    // and of a file's record line an update needs to know only whose it is. A damaged one, which
    // the scanner would pass over, goes with a changed file's old record: reading skips it either
    // way.
    if (IsRecordLineAsWritten(line)) {
      if (scanner_.IsInBlock()) return Action::Copy;
      if (owner_ == Owner::File) return OfFilesRecordLine();
    }

    copy_ = line;
    const ListLine kind = scanner_.Scan(copy_);
    if (kind == ListLine::Data || kind == ListLine::User) return OfRecordLine(kind);
    if (kind == ListLine::Other) return Action::Copy;
    return StartOfNextFile(kind, line);
  }

  // For the line just examined.
  void Rewrite(LineWriter& writer) const {
    const YVK_LineTokenizer& tokens = scanner_.Tokens();
    WriteFileLine(writer, kFileLineFormat,
                  newPath_ ? newPath_->c_str() : tokens.GetToken(FileLineToken::kName),
                  changed_ ? NumbersOf(*changed_) : ReadFileLineNumbers(tokens));
    if (changed_) MediaDB_WriteRecordLines(writer, changed_->info.get());
  }

 private:
  // Whose the DATA and USER lines are at this point.
  enum class Owner { Nobody, File, DamagedFile };

  // A line of the record of the file line before it, outside any block.
  Action OfFilesRecordLine() const { return changed_ ? Action::Drop : Action::Copy; }

  // Outside a file's lines, a USER line too short to hold a value costs only itself.
  Action OfRecordLine(ListLine kind) {
    if (owner_ == Owner::File) return OfFilesRecordLine();
    const bool holdsValues =
        kind == ListLine::Data || scanner_.Tokens().GetNumTokens() >= kUserLineTokens;
    if (!holdsValues || readingEnded_) return Action::Copy;
    if (owner_ == Owner::DamagedFile) return Action::Drop;
    readingEnded_ = true;  // At a line of no file.
    return Action::Copy;
  }

  // Every other line ends the record before it. File lines in another spelling are someone
  // else's, and stay as they are.
  Action StartOfNextFile(ListLine kind, std::string_view line) {
    newPath_ = nullptr;
    changed_ = nullptr;
    owner_ = OwnerAfter(kind);
    if (kind == ListLine::StrayBlockEnd) readingEnded_ = true;
    if (kind == ListLine::File && line.starts_with("FILE "))
      LookUp(scanner_.Tokens().GetToken(FileLineToken::kName));
    return newPath_ || changed_ ? Action::Rewrite : Action::Copy;
  }

  static Owner OwnerAfter(ListLine kind) {
    if (kind == ListLine::File) return Owner::File;
    return kind == ListLine::DamagedFile ? Owner::DamagedFile : Owner::Nobody;
  }

  void LookUp(std::string_view path) {
    newPath_ = renames_.Find(path);
    if (const RefPtr<MediaListEntry>* const changed = changes_.Find(path))
      changed_ = changed->get();
  }

  const PathIndex<PathRenames> renames_;
  const PathIndex<ChangedEntries> changes_;
  ListLineScanner scanner_;
  // The scanner splits a line in place.
  std::string copy_;
  const std::string* newPath_ = nullptr;
  const MediaListEntry* changed_ = nullptr;
  Owner owner_ = Owner::Nobody;
  // Past a line of no file, or the end of a block never opened, a reader takes no line.
  bool readingEnded_ = false;
};

std::string_view AsText(std::span<char> line) {
  return {line.data(), line.size()};
}

}  // namespace

void MediaDB_WriteLines(LineWriter& writer, const EntryList& entries,
                        std::span<const std::string> rootPaths) {
  for (const std::string& root : rootPaths) writer.WriteLine("PATH \"%s\"", root.c_str());
  for (const RefPtr<MediaListEntry>& entry : entries) {
    if (entry) MediaDB_WriteFileLines(writer, *entry);
  }
}

void MediaDB_WriteFileLines(LineWriter& writer, const MediaListEntry& entry) {
  WriteFileLine(writer, kFileLineFormat, entry.path.Get(), NumbersOf(entry));
  MediaDB_WriteRecordLines(writer, entry.info.get());
}

void MediaDB_WriteRecordLines(LineWriter& writer, const MediaInfoRecord* record) {
  static constexpr const char* kFormats[kFieldsPerLine] = {"DATA %p", "DATA %p %p", "DATA %p %p %p",
                                                           "DATA %p %p %p %p"};
  constexpr size_t kLetterAndColon = 2;
  // Kept, so that writing half a million records allocates nothing.
  static std::array<std::string, kFieldsPerLine> tokens;

  if (!record) return;
  ForEachFieldLine(*record, kLetterAndColon, [&](std::span<const MetadataField> fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
      tokens[i].clear();
      tokens[i] += MediaInfo_FieldLetter(fields[i], record->IsFieldEdited(fields[i]));
      tokens[i] += ':';
      tokens[i] += record->FieldText(fields[i]);
    }
    writer.WriteLine(kFormats[fields.size() - 1], tokens[0].c_str(), tokens[1].c_str(),
                     tokens[2].c_str(), tokens[3].c_str());
  });
  WriteUserLines(writer, "USER %p %p %d", *record);
}

bool MediaDB_LinesNeedUpdate(LineReader& reader, const PathRenames& renames,
                             const ChangedEntries& changes) {
  UpdateFinder finder(renames, changes);
  while (const std::optional<std::span<char>> line = reader.NextLine()) {
    if (finder.Examine(AsText(*line)) == UpdateFinder::Action::Rewrite) return true;
  }
  return false;
}

void MediaDB_CopyUpdatedLines(LineReader& reader, LineWriter& writer, const PathRenames& renames,
                              const ChangedEntries& changes) {
  UpdateFinder finder(renames, changes);
  while (const std::optional<std::span<char>> line = reader.NextLine()) {
    const UpdateFinder::Action action = finder.Examine(AsText(*line));
    if (action == UpdateFinder::Action::Copy) writer.CopyLine(AsText(*line));
    if (action == UpdateFinder::Action::Rewrite) finder.Rewrite(writer);
  }
}
