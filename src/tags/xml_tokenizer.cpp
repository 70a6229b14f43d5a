/*
 * Feeds the parser one character of lookahead and, on top of it, tokens, decoded references and
 * skipped stretches. Each reading method starts at the current character and leaves the one after
 * its last as current. Tokens are gathered in a single reused buffer, and a failure is an empty
 * token with its cause kept in the detail.
 */
#include "tags/xml_tokenizer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <utility>

#include "foundation/ascii.h"
#include "foundation/number_text.h"
#include "foundation/utf8.h"

namespace {

constexpr std::size_t kMaxEntityNameBytes = 30;
constexpr std::size_t kMaxTokenBytes = 512 << 20;
constexpr std::string_view kTokenTooLong =
    "token buffer tried to malloc() more than 512MB, probably unsafe and invalid XML";

constexpr std::pair<std::string_view, char> kNamedEntities[] = {
    {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};

// 0 for a name that stands for nothing.
int EntityCodePoint(std::string_view name) {
  for (const auto& [known, character] : kNamedEntities) {
    if (name == known) return character;
  }
  if (name.starts_with("#x")) {
    // Values above INT_MAX are clamped, so the conversion to int cannot turn negative.
    return static_cast<int>(std::min<std::uint32_t>(ParseUInt32(name.substr(2), 16), INT_MAX));
  }
  return name.starts_with('#') ? ParseInt(name.substr(1)) : 0;
}

}  // namespace

XmlTokenizer::CharKind XmlTokenizer::CharClass(char c) {
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return CharKind::Whitespace;
  if (c == '-' || c == '.') return CharKind::NameContinuation;
  if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == ':' || c == '_') return CharKind::Name;
  // Control characters and bytes beyond ASCII count as name characters. So does the zero that
  // marks the end, which is why callers test AtEnd first.
  return c > ' ' && c <= '~' ? CharKind::Punctuation : CharKind::Name;
}

std::nullopt_t XmlTokenizer::Fail(std::string_view detail) {
  detail_ = detail;
  return std::nullopt;
}

void XmlTokenizer::ReadChar() {
  if (input_.empty()) input_ = FetchInput();
  if (input_.empty()) {
    current_ = '\0';
    return;
  }
  current_ = input_.front();
  input_.remove_prefix(1);
  if (current_ == '\n') {
    // The line feed itself takes column 0 of the new line, so the first byte after it has column
    // 1.
    position_ = {position_.line + 1, 0};
  } else {
    ++position_.column;
  }
}

XmlTokenizer::Token XmlTokenizer::GetToken(Whitespace whitespace) try {
  while (whitespace == Whitespace::Skip && CharClass(current_) == CharKind::Whitespace) ReadChar();
  // The current character is already the first of the token, so its position is taken before
  // anything more is read.
  tokenPosition_ = position_;
  token_.clear();

  if (AtEnd()) return Fail(kEndOfInput);
  if (CharClass(current_) == CharKind::Whitespace) return Fail("unexpected whitespace");
  if (CharClass(current_) == CharKind::Name) return ReadName();
  if (current_ == '"' || current_ == '\'') return ReadQuoted();
  MoveCharToToken();
  return token_;
} catch (const std::bad_alloc&) {
  return Fail("token buffer malloc fail");
}

XmlTokenizer::Token XmlTokenizer::ReadName() {
  const auto continuesName = [](CharKind kind) {
    return kind == CharKind::Name || kind == CharKind::NameContinuation;
  };
  while (!AtEnd() && continuesName(CharClass(current_))) {
    if (token_.size() >= kMaxTokenBytes) return Fail(kTokenTooLong);
    MoveCharToToken();
  }
  return token_;
}

XmlTokenizer::Token XmlTokenizer::ReadQuoted() {
  const char quote = current_;
  MoveCharToToken();
  while (!AtEnd() && current_ != quote) {
    if (token_.size() >= kMaxTokenBytes) return Fail(kTokenTooLong);
    if (current_ == '<') return Fail("illegal '<' character in quoted string");
    if (current_ != '&') {
      // A decoded quote goes straight into the token and is never compared with the closing one,
      // so "a&quot;b" stays one string.
      MoveCharToToken();
    } else if (!ReadEntity(token_)) {
      return Fail("unknown entity in quoted string");
    }
  }
  if (!AtEnd()) MoveCharToToken();
  return token_;
}

void XmlTokenizer::MoveCharToToken() {
  token_ += current_;
  ReadChar();
}

bool XmlTokenizer::ReadEntity(std::string& text) {
  std::string name;
  for (ReadChar(); current_ != ';'; ReadChar()) {
    const bool belongs = !AtEnd() && (CharClass(current_) == CharKind::Name || current_ == '#');
    if (!belongs || name.size() == kMaxEntityNameBytes) return false;
    name += current_;
  }
  const int codePoint = EntityCodePoint(name);
  // Zero covers unknown names, the empty reference &; and &#0; alike. By contrast, &#x41; gives 65
  // and appends A.
  if (codePoint == 0) return false;
  AppendUTF8Char(text, codePoint);
  ReadChar();
  return true;
}

bool XmlTokenizer::SkipPast(std::string_view literal) {
  for (std::size_t matched = 0; matched < literal.size(); ReadChar()) {
    if (AtEnd()) return false;
    if (current_ == literal[matched]) {
      ++matched;
    } else {
      matched = current_ == literal.front() ? 1 : 0;
    }
  }
  return true;
}
