// Splits one line into tokens at blanks and tabs, in place; and the other way, writes a text as a
// token that splits back into that text.
//
// A token may be quoted; quotes have no escapes. The tokens point into the caller's line, so they
// last until that is reused. A line of up to 64 tokens allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/typed_buffer.h"

// The defaults are the rules of the module's own files.
struct TokenRules {
  // Otherwise a token that starts with '#' or ';' ends the line.
  bool commentsAreText = true;
  bool allowBackquote = true;
  // The end of the line closes a quote that is still open.
  bool allowOpenQuote = false;
};

class YVK_LineTokenizer {
 public:
  enum class Result { Ok = 0, Failed = -1, OpenQuote = -2 };

  // Writes terminators into `line`. Failed means a null line or no memory; after any result but
  // Ok there are no tokens.
  Result Parse(char* line, TokenRules rules = {});

  // The start of the line last parsed.
  const char* GetLine() const { return line_; }
  int GetNumTokens() const { return count_; }
  // Empty for an index out of range.
  const char* GetToken(int index) const;
  // Decimal, or hexadecimal after "0x". A minus sign is skipped: "-5" reads as 5.
  std::uint32_t GetTokenUInt(int index) const;
  // Decimal with a minus sign; otherwise the bits of GetTokenUInt, so "4294967295" reads as -1.
  std::int32_t GetTokenInt(int index) const;

 private:
  static constexpr int kInlineTokens = 64;

  Result Split(char* line, TokenRules rules);
  bool Store(const char* token);

  const char* line_ = nullptr;
  int count_ = 0;
  std::array<const char*, kInlineTokens> firstTokens_{};
  YVK_TypedBuffer<const char*> furtherTokens_;
};

// Appends `text` with its line breaks turned into blanks, so that it cannot end the line.
void YVK_AppendOnOneLine(std::string& line, std::string_view text);

// Appends `text` as one token that Parse, with the default rules, reads back as the same text.
// Quotes have no escapes, so the one case that cannot come back whole is changed: a text that must
// be quoted and holds all three quote characters goes in backquotes, its own backquotes becoming
// apostrophes. Line breaks become blanks.
void YVK_AppendLineToken(std::string& line, std::string_view text);
