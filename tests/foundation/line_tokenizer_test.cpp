/*
 * Pins down how a text line is split into tokens, how tokens read as numbers, and how
 * YVK_AppendLineToken must quote a text so that the tokenizer gets it back. Parse replaces the
 * tokens of the previous line, so one tokenizer serves many lines. TokenRules vary the treatment
 * of backquotes, comments and unclosed quotes.
 */
#include "foundation/line_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Result = YVK_LineTokenizer::Result;

TEST(LineTokenizer, SplitsByItsRules) {
  struct Case {
    std::string line;
    std::vector<std::string> tokens;
    TokenRules rules = {};
    Result result = Result::Ok;
  };
  // A quote opens a quoted token only at the token's start, and only the same character closes it;
  // a backslash before it escapes nothing. What follows the closing quote starts a new token even
  // without a blank. Comment marks likewise count only at a token's start, so `a#b` stays whole.
  Case cases[] = {
      {" \t", {}},
      {"FILE\t\"C:\\a b\\\"  123 ", {"FILE", "C:\\a b\\", "123"}},
      {R"("abc"def "" ab"c)", {"abc", "def", "", "ab\"c"}},
      {R"('a"b' `c' d`)", {"a\"b", "c' d"}},
      {"`c d`", {"`c", "d`"}, {.allowBackquote = false}},
      {"a # b", {"a", "#", "b"}},
      {"a#b ;c d", {"a#b"}, {.commentsAreText = false}},
      {"a \"bc", {}, {}, Result::OpenQuote},
      {"a \"bc", {"a", "bc"}, {.allowOpenQuote = true}},
  };
  YVK_LineTokenizer tokenizer;
  for (Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(tokenizer.Parse(c.line.data(), c.rules), c.result);
    std::vector<std::string> tokens;
    for (int i = 0; i < tokenizer.GetNumTokens(); ++i) tokens.push_back(tokenizer.GetToken(i));
    EXPECT_EQ(tokens, c.tokens);
    EXPECT_STREQ(tokenizer.GetToken(-1), "");
    EXPECT_STREQ(tokenizer.GetToken(tokenizer.GetNumTokens()), "");
  }
  // The last case left two tokens, so the zero below also shows that a failed parse drops them.
  EXPECT_EQ(tokenizer.Parse(nullptr), Result::Failed);
  EXPECT_EQ(tokenizer.GetNumTokens(), 0);
}

TEST(LineTokenizer, TakesLongLinesOneAfterAnother) {
  YVK_LineTokenizer tokenizer;
  // The lines have 690 and 1000 characters, so the second needs more room than the first and must
  // not show its tokens.
  for (const int first : {0, 1000}) {
    std::string line;
    for (int i = 0; i < 200; ++i) line += std::to_string(first + i) + " ";
    tokenizer.Parse(line.data());
    ASSERT_EQ(tokenizer.GetNumTokens(), 200);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(tokenizer.GetTokenInt(i), first + i);
  }
}

TEST(LineTokenizer, ReadsNumbersAsStoredFilesExpect) {
  struct Case {
    std::string token;
    std::uint32_t asUnsigned;
    std::int32_t asSigned;
  };
  // A leading zero does not mean octal. The unsigned read skips a minus sign and stops at
  // UINT32_MAX; the signed read wraps large positive values, so 4294967295 gives -1, but stops at
  // INT32_MIN. Signed, "-0x10" ends at the x and gives 0.
  Case cases[] = {{"0X1f", 31, 31},
                  {"010", 10, 10},
                  {"-7", 7, -7},
                  {"-0x10", 16, 0},
                  {"abc", 0, 0},
                  {"4294967295", UINT32_MAX, -1},
                  {"4294967296", UINT32_MAX, -1},
                  {"-9999999999", UINT32_MAX, INT32_MIN}};
  YVK_LineTokenizer tokenizer;
  for (Case& c : cases) {
    tokenizer.Parse(c.token.data());
    EXPECT_EQ(tokenizer.GetTokenUInt(0), c.asUnsigned) << c.token;
    EXPECT_EQ(tokenizer.GetTokenInt(0), c.asSigned) << c.token;
  }
}

// What the writer makes of a text, the reader must give back: the same text, except where quotes
// without escapes leave no choice.
TEST(LineTokenizer, ReadsBackEveryTokenTheWriterMakes) {
  // A text that holds blanks and all three quote characters cannot be enclosed unchanged, so its
  // backquotes come back as single quotes. Without blanks, `a'"`` needs no enclosing and survives.
  // Line breaks become blanks, since a token must not end its line.
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"a b\tc", "a b\tc"},
      {R"(a "b")", R"(a "b")"},
      {R"('a' "b")", R"('a' "b")"},
      {"#1", "#1"},
      {";x", ";x"},
      {"'tis", "'tis"},
      {R"(a'"`)", R"(a'"`)"},
      {R"('a' "b" `c`)", R"('a' "b" 'c')"},
      {"a\r\nb", "a  b"},
      {"C:\\Sounds\\", "C:\\Sounds\\"},
  };
  for (const TokenRules rules : {TokenRules{}, TokenRules{.commentsAreText = false}}) {
    // The leading token takes index 0, hence the i + 1 below.
    std::string line = "F";
    for (const auto& [text, readBack] : cases) {
      line += ' ';
      YVK_AppendLineToken(line, text);
    }
    ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;

    YVK_LineTokenizer tokenizer;
    ASSERT_EQ(tokenizer.Parse(line.data(), rules), Result::Ok) << line;
    ASSERT_EQ(tokenizer.GetNumTokens(), std::ssize(cases) + 1);
    for (int i = 0; i < std::ssize(cases); ++i) {
      EXPECT_EQ(tokenizer.GetToken(i + 1), cases[i].second) << cases[i].first;
    }
  }
}

}  // namespace
