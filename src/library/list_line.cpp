#include "library/list_line.h"

#include <algorithm>

#include "foundation/ascii.h"
#include "library/record_lines.h"

namespace {

bool IsNumber(std::string_view token) {
  if (token.starts_with('-')) token.remove_prefix(1);
  const bool hex = token.starts_with("0x") || token.starts_with("0X");
  if (hex) token.remove_prefix(2);
  return !token.empty() && std::ranges::all_of(token, [hex](char c) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
  });
}

// A file line whose keyword was damaged: what follows it is its own, not the file's before it.
bool HasFileLineNumbers(const YVK_LineTokenizer& tokens) {
  if (tokens.GetNumTokens() <= FileLineToken::kFlags) return false;
  for (int i = FileLineToken::kSizeLow; i <= FileLineToken::kFlags; ++i) {
    if (!IsNumber(tokens.GetToken(i))) return false;
  }
  return true;
}

}  // namespace

ListLine ListLineScanner::Scan(std::span<char> line) {
  if (tokens_.Parse(line.data()) != YVK_LineTokenizer::Result::Ok) {
    const bool isFile = EqualsNoCase(FirstWordOf({line.data(), line.size()}), "FILE");
    return isFile && !IsInBlock() ? ListLine::DamagedFile : ListLine::Other;
  }

  const std::string_view keyword = tokens_.GetToken(0);
  if (keyword.starts_with('<')) ++openBlocks_;
  if (IsInBlock()) {
    if (keyword.starts_with('>')) --openBlocks_;
    return ListLine::Other;
  }
  if (EqualsNoCase(keyword, "DATA")) return ListLine::Data;
  if (EqualsNoCase(keyword, "FILE")) {
    return tokens_.GetNumTokens() > FileLineToken::kName ? ListLine::File : ListLine::DamagedFile;
  }
  if (EqualsNoCase(keyword, "USER")) return ListLine::User;
  if (EqualsNoCase(keyword, "PATH")) return ListLine::Path;
  if (keyword.starts_with('>')) return ListLine::StrayBlockEnd;
  return HasFileLineNumbers(tokens_) ? ListLine::DamagedFile : ListLine::Other;
}
