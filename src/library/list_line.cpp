/*
 * Splits one line at a time and names its kind by the first token. The count of open blocks
 * carries over from line to line, so the lines must come in file order.
 */
#include "library/list_line.h"

#include "foundation/ascii.h"
#include "library/record_lines.h"

ListLine ListLineScanner::Scan(std::span<char> line) {
  if (tokens_.Parse(line.data()) != YVK_LineTokenizer::Result::Ok) {
    if (IsInBlock()) return ListLine::Other;
    const std::string_view keyword = FirstWordOf({line.data(), line.size()});
    if (EqualsNoCase(keyword, "FILE")) return ListLine::DamagedFile;
    const bool isData = EqualsNoCase(keyword, "DATA") || EqualsNoCase(keyword, "USER");
    return isData ? ListLine::DamagedData : ListLine::Other;
  }

  const std::string_view keyword = tokens_.GetToken(0);
  if (keyword.starts_with('<')) ++openBlocks_;
  // Tested after the opening and before the closing is counted, so that the "<" line and its ">"
  // line both belong to the block and come out as Other.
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
  return HasFileLineShape(tokens_) ? ListLine::DamagedFile : ListLine::Other;
}
