// What the lines of list files and cache files have in common.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/line_tokenizer.h"
#include "host_api/line_file.h"
#include "library/media_info_record.h"

// Where a file line's tokens lie, behind its keyword: the name, then the numbers.
namespace FileLineToken {
inline constexpr int kName = 1;
inline constexpr int kSizeLow = 2;
inline constexpr int kSizeHigh = 3;
inline constexpr int kTime = 4;  // Its low 32 bits only.
inline constexpr int kFlags = 5;
}  // namespace FileLineToken

// And those of a user line.
namespace UserLineToken {
inline constexpr int kKey = 1;
inline constexpr int kText = 2;
inline constexpr int kFlag = 3;
}  // namespace UserLineToken

// The numbers behind a file's name: size low and high, the low half of the time, and the flags.
struct FileLineNumbers {
  uint64_t size = 0;
  int64_t modifiedTime = 0;
  int32_t flags = 0;
};

// `format` takes the name and the four numbers.
void WriteFileLine(LineWriter& writer, const char* format, const char* name,
                   const FileLineNumbers& numbers);
// Absent numbers read as 0.
FileLineNumbers ReadFileLineNumbers(const YVK_LineTokenizer& tokens);
// A line of another keyword with a name and all four numbers behind it: a file line whose keyword
// was damaged, so that what follows it is its own, not the file's before it.
bool HasFileLineShape(const YVK_LineTokenizer& tokens);

// One line for each user value; `format` takes key, text and flag.
void WriteUserLines(LineWriter& writer, const char* format, const MediaInfoRecord& record);
inline constexpr int kUserLineTokens = UserLineToken::kFlag;
void ReadUserLine(const YVK_LineTokenizer& tokens, MediaInfoRecord& record);

// Tells what a line that does not tokenize was meant to be, before or after the attempt.
std::string_view FirstWordOf(std::string_view line);

inline constexpr size_t kFieldsPerLine = 4;

// Deals the record's fields out to lines and calls `writeLine` with those of each. A line ends
// early once it is long; each field counts as its text and `bytesPerField` more.
template <typename WriteLine>
void ForEachFieldLine(const MediaInfoRecord& record, size_t bytesPerField, WriteLine writeLine) {
  constexpr size_t kLongLine = 1024;
  std::array<MetadataField, kFieldsPerLine> fields;
  size_t count = 0;
  size_t bytes = 0;
  for (const MetadataField field : kMetadataFields) {
    const std::string_view text = record.FieldText(field);
    if (!text.data()) continue;
    fields[count++] = field;
    bytes += text.size() + bytesPerField;
    if (count == fields.size() || bytes > kLongLine) {
      writeLine(std::span(fields).first(count));
      count = bytes = 0;
    }
  }
  if (count > 0) writeLine(std::span(fields).first(count));
}
