/*
 * Writes folders and entries as the lines that the parser takes back. The folders come first,
 * because a reader of the folders alone stops at the first file, and each file line comes right
 * before its DATA and USER lines, because those belong to the file line that they follow.
 */
#include <array>
#include <span>
#include <string>

#include "library/list_format.h"
#include "library/list_line.h"
#include "library/record_lines.h"

namespace {

FileLineNumbers NumbersOf(const MediaListEntry& entry) {
  return {entry.size, entry.modifiedTime, entry.FileFlags()};
}

}  // namespace

void MediaDB_WriteLines(LineWriter& writer, const EntryList& entries,
                        std::span<const std::string> rootPaths) {
  for (const std::string& root : rootPaths) writer.WriteLine("PATH \"%s\"", root.c_str());
  for (const RefPtr<MediaListEntry>& entry : entries) {
    // Null entries are left out.
    if (entry) MediaDB_WriteFileLines(writer, *entry);
  }
}

void MediaDB_WriteFileLines(LineWriter& writer, const MediaListEntry& entry) {
  MediaDB_WriteFileLineAlone(writer, entry);
  MediaDB_WriteRecordLines(writer, entry.info.get());
}

void MediaDB_WriteFileLineAlone(LineWriter& writer, const MediaListEntry& entry) {
  WriteFileLine(writer, kFileLineFormat, entry.path.Get(), NumbersOf(entry));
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
    // The number of fields picks the format: two fields take "DATA %p %p", which uses the first
    // two tokens, while the other two may hold text of an earlier line and go unused.
    writer.WriteLine(kFormats[fields.size() - 1], tokens[0].c_str(), tokens[1].c_str(),
                     tokens[2].c_str(), tokens[3].c_str());
  });
  WriteUserLines(writer, "USER %p %p %d", *record);
}
