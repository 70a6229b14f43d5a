#include "library/record_lines.h"

#include <algorithm>

void WriteFileLine(LineWriter& writer, const char* format, const char* name,
                   const FileLineNumbers& numbers) {
  writer.WriteLine(format, name, static_cast<unsigned>(numbers.size),
                   static_cast<unsigned>(numbers.size >> 32),
                   static_cast<unsigned>(numbers.modifiedTime), numbers.flags);
}

FileLineNumbers ReadFileLineNumbers(const YVK_LineTokenizer& tokens) {
  const bool hasWholeSize = tokens.GetNumTokens() > 3;
  return {
      .size = hasWholeSize ? uint64_t{tokens.GetTokenUInt(3)} << 32 | tokens.GetTokenUInt(2) : 0,
      .modifiedTime = tokens.GetTokenUInt(4),
      .flags = tokens.GetTokenInt(5),
  };
}

void WriteUserLines(LineWriter& writer, const char* format, const MediaInfoRecord& record) {
  record.ForEachUserValue([&](const UserValue& value) {
    writer.WriteLine(format, value.key.data(), value.text.data(), int{value.flag});
  });
}

void ReadUserLine(const YVK_LineTokenizer& tokens, MediaInfoRecord& record) {
  record.SetUserField(tokens.GetToken(1), tokens.GetToken(2), tokens.GetTokenInt(3) != 0);
}

std::string_view FirstWordOf(std::string_view line) {
  constexpr std::string_view kWordEnds(" \t\0", 3);
  line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
  return line.substr(0, line.find_first_of(kWordEnds));
}
