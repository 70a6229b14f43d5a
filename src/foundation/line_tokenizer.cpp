#include "foundation/line_tokenizer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "foundation/ascii.h"
#include "foundation/number_text.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsQuote(char c, TokenRules rules) {
  return c == '"' || c == '\'' || (c == '`' && rules.allowBackquote);
}

bool StartsComment(char c, TokenRules rules) {
  return !rules.commentsAreText && (c == '#' || c == ';');
}

char* SkipBlanks(char* text) {
  while (IsBlank(*text)) ++text;
  return text;
}

char* FindBlankOrEnd(char* text) {
  while (*text && !IsBlank(*text)) ++text;
  return text;
}

char* FindQuoteOrEnd(char* text, char quote) {
  char* const found = std::strchr(text, quote);
  return found ? found : text + std::strlen(text);
}

}  // namespace

YVK_LineTokenizer::Result YVK_LineTokenizer::Parse(char* line, TokenRules rules) {
  count_ = 0;
  if (!line) return Result::Failed;
  line_ = line;
  furtherTokens_.Clear();
  const Result result = Split(line, rules);
  if (result != Result::Ok) count_ = 0;
  return result;
}

const char* YVK_LineTokenizer::GetToken(int index) const {
  if (index < 0 || index >= count_) return "";
  return index < kInlineTokens ? firstTokens_[index] : furtherTokens_[index - kInlineTokens];
}

std::uint32_t YVK_LineTokenizer::GetTokenUInt(int index) const {
  std::string_view token = GetToken(index);
  if (token.starts_with('-')) token.remove_prefix(1);
  return ParseUInt32(token, StartsWithNoCase(token, "0x") ? 16 : 10);
}

std::int32_t YVK_LineTokenizer::GetTokenInt(int index) const {
  const char* const token = GetToken(index);
  return *token == '-' ? ParseInt(token) : static_cast<std::int32_t>(GetTokenUInt(index));
}

YVK_LineTokenizer::Result YVK_LineTokenizer::Split(char* line, TokenRules rules) {
  char* next = SkipBlanks(line);
  while (*next && !StartsComment(*next, rules)) {
    const bool quoted = IsQuote(*next, rules);
    char* const token = quoted ? next + 1 : next;
    char* const end = quoted ? FindQuoteOrEnd(token, *next) : FindBlankOrEnd(token);
    if (!Store(token)) return Result::Failed;
    if (!*end) return quoted && !rules.allowOpenQuote ? Result::OpenQuote : Result::Ok;
    *end = '\0';
    next = SkipBlanks(end + 1);
  }
  return Result::Ok;
}

bool YVK_LineTokenizer::Store(const char* token) {
  if (count_ < kInlineTokens) {
    firstTokens_[count_] = token;
  } else if (!furtherTokens_.Add(token)) {
    return false;
  }
  ++count_;
  return true;
}

void YVK_AppendOnOneLine(std::string& line, std::string_view text) {
  const size_t start = line.size();
  line += text;
  std::replace_if(
      line.begin() + start, line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
}

void YVK_AppendLineToken(std::string& line, std::string_view text) {
  constexpr std::string_view kQuotes = "\"'`";
  const auto holds = [&](char c) { return text.find(c) != text.npos; };
  const bool needsQuotes = text.empty() || kQuotes.find(text.front()) != kQuotes.npos ||
                           text.front() == '#' || text.front() == ';' ||
                           std::ranges::any_of(std::string_view(" \t\r\n"), holds);
  if (!needsQuotes) {
    line += text;
    return;
  }

  const auto unused = std::ranges::find_if_not(kQuotes, holds);
  const char quote = unused != kQuotes.end() ? *unused : '`';
  line += quote;
  const size_t start = line.size();
  YVK_AppendOnOneLine(line, text);
  std::replace(line.begin() + start, line.end(), quote, '\'');
  line += quote;
}
