#include "library/record_lines.h"

#include <algorithm>

namespace {

bool IsNumber(std::string_view token) {
  if (token.starts_with('-')) token.remove_prefix(1);
  const bool hex = token.starts_with("0x") || token.starts_with("0X");
  if (hex) token.remove_prefix(2);
  return !token.empty() && std::ranges::all_of(token, [hex](char c) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
  });
}

}  // namespace

void WriteFileLine(LineWriter& writer, const char* format, const char* name,
                   const FileLineNumbers& numbers) {
  writer.WriteLine(format, name, static_cast<unsigned>(numbers.size),
                   static_cast<unsigned>(numbers.size >> 32),
                   static_cast<unsigned>(numbers.modifiedTime), numbers.flags);
}

bool HasFileLineShape(const YVK_LineTokenizer& tokens) {
  if (tokens.GetNumTokens() <= FileLineToken::kFlags) return false;
  for (int i = FileLineToken::kSizeLow; i <= FileLineToken::kFlags; ++i) {
    if (!IsNumber(tokens.GetToken(i))) return false;
  }
  return true;
}

FileLineNumbers ReadFileLineNumbers(const YVK_LineTokenizer& tokens) {
  using namespace FileLineToken;
  const bool hasWholeSize = tokens.GetNumTokens() > kSizeHigh;
  const uint64_t sizeHigh = tokens.GetTokenUInt(kSizeHigh);
  return {
      .size = hasWholeSize ? sizeHigh << 32 | tokens.GetTokenUInt(kSizeLow) : 0,
      .modifiedTime = tokens.GetTokenUInt(kTime),
      .flags = tokens.GetTokenInt(kFlags),
  };
}

void WriteUserLines(LineWriter& writer, const char* format, const MediaInfoRecord& record) {
  record.ForEachUserValue([&](const UserValue& value) {
    writer.WriteLine(format, value.key.data(), value.text.data(), int{value.flag});
  });
}

void ReadUserLine(const YVK_LineTokenizer& tokens, MediaInfoRecord& record) {
  using namespace UserLineToken;
  record.SetUserField(tokens.GetToken(kKey), tokens.GetToken(kText),
                      tokens.GetTokenInt(kFlag) != 0);
}

std::string_view FirstWordOf(std::string_view line) {
  constexpr std::string_view kWordEnds(" \t\0", 3);
  line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
  return line.substr(0, line.find_first_of(kWordEnds));
}
