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

// Follows a list file line by line and finds the lines that an update concerns.
class UpdateFinder {
 public:
  enum class Action { Copy, Drop, Rewrite };

  UpdateFinder(const PathRenames& renames, const ChangedEntries& changes)
      : renames_(renames), changes_(changes) {}

  Action Examine(std::string_view line) {
    const ListLine kind = Scan(line);
    if (kind == ListLine::Data || kind == ListLine::User)
      return changed_ ? Action::Drop : Action::Copy;
    if (kind == ListLine::Other) return Action::Copy;

    newPath_ = nullptr;
    changed_ = nullptr;
    // File lines in another spelling are someone else's, and stay as they are.
    if (kind == ListLine::File && line.starts_with("FILE "))
      LookUp(scanner_.Tokens().GetToken(FileLineToken::kName));
    return newPath_ || changed_ ? Action::Rewrite : Action::Copy;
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
  ListLine Scan(std::string_view line) {
    // Most of a file is these lines, and what they hold does not matter here.
    if (line.starts_with("DATA ") || line.starts_with("USER ")) {
      return scanner_.IsInBlock() ? ListLine::Other : ListLine::Data;
    }
    copy_ = line;
    return scanner_.Scan(copy_);
  }

  void LookUp(std::string_view path) {
    newPath_ = renames_.Find(path);
    if (const RefPtr<MediaListEntry>* const changed = changes_.Find(path))
      changed_ = changed->get();
  }

  const PathIndex<PathRenames> renames_;
  const PathIndex<ChangedEntries> changes_;
  ListLineScanner scanner_;
  std::string copy_;
  const std::string* newPath_ = nullptr;
  const MediaListEntry* changed_ = nullptr;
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
