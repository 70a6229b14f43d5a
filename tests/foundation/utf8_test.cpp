/*
 * Checks UTF-8 decoding, encoding, cutting and comparison, and the decision when a path needs wide
 * calls or the long-path prefix. Malformed input matters as much as valid text: the tables fix how
 * many bytes are consumed and which code point comes back. Sizes passed to these functions are
 * bytes, and whether they include the terminator depends on the function.
 */
#include "foundation/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/wide_path.h"

namespace {

TEST(UTF8, DecodesAndClassifies) {
  // length and codePoint describe the first character, kind the whole text: "é\xE9" decodes as é
  // but is not UTF-8. Overlong forms such as C1 BF, which would spell 0x7F, are taken as one plain
  // byte. Lead bytes from F8 up consume their whole sequence and give '_'.
  const struct {
    const char* text;
    int length, codePoint, kind;
  } cases[] = {
      {"a", 1, 'a', kPlainAscii},
      {"é", 2, 0xE9, kMultiByteUTF8},
      {"€", 3, 0x20AC, kMultiByteUTF8},
      {"🎵", 4, 0x1F3B5, kMultiByteUTF8},
      {"é\xE9", 2, 0xE9, kNotUTF8},
      {"\x80\x80", 1, 0x80, kNotUTF8},
      {"\xE2\x82", 1, 0xE2, kNotUTF8},
      {"\xC1\xBF", 1, 0xC1, kNotUTF8},
      {"\xE0\x9F\xBF", 1, 0xE0, kNotUTF8},
      {"\xF0\x8F\xBF\xBF", 1, 0xF0, kNotUTF8},
      {"\xF8\x88\x80\x80\x80", 5, '_', kNotUTF8},
      {"\xFF\x80\x80\x80\x80\x80", 6, '_', kNotUTF8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    int codePoint = 0;
    EXPECT_EQ(YVK_DecodeUTF8Char(c.text, &codePoint), c.length);
    EXPECT_EQ(codePoint, c.codePoint);
    EXPECT_EQ(YVK_HasUTF8(c.text), c.kind);
  }
  EXPECT_EQ(YVK_HasUTF8(nullptr), kPlainAscii);
  // Four bytes end inside the €, which still counts, so the answer is 3.
  EXPECT_EQ(YVK_CountUTF8Chars("aé€b", 4), 3);
}

TEST(UTF8, EncodesEveryLengthAndSubstitutesWhatItCannot) {
  char buffer[5];
  // These are the values on either side of each change in encoded length, up to the largest that
  // four bytes can hold.
  for (const int codePoint : {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x1FFFFF}) {
    const int length = YVK_EncodeUTF8CharBounded(buffer, codePoint, sizeof buffer);
    EXPECT_EQ(DecodeUTF8Char(buffer).codePoint, codePoint);
    EXPECT_EQ(DecodeUTF8Char(buffer).length, length);
  }
  EXPECT_EQ(YVK_EncodeUTF8Char(0x20AC, buffer, 2), 0);
  EXPECT_EQ(YVK_EncodeUTF8Char(0x200000, buffer, 5), -1);
  // The bounded form counts the terminator: € needs four bytes, so with three it writes "_"
  // instead.
  EXPECT_EQ(YVK_EncodeUTF8CharBounded(buffer, 0x20AC, 3), 1);
  EXPECT_STREQ(buffer, "_");
}

TEST(UTF8, CutsBetweenCharacters) {
  // The index is the byte limit. "a€é" takes 1 + 3 + 2 bytes, so a limit of 5 still ends after the
  // €.
  const char* const heads[] = {"", "a", "a", "a", "a€", "a€", "a€é", "a€é"};
  for (std::size_t size = 0; size < std::size(heads); ++size) {
    EXPECT_EQ(CutUTF8("a€é", size), heads[size]);
  }
}

TEST(UTF8, MatchesItsLossyAnsiForm) {
  // Zero means a match, as with strcmp. 音 has no ANSI form and appears as a question mark.
  EXPECT_EQ(YVK_UTF8MatchesAnsiText("é音x", "\xE9?x"), 0);
  for (const char* other : {"\xE9??", "\xE9?", "\xE9?xy"}) {
    EXPECT_EQ(YVK_UTF8MatchesAnsiText("é音x", other), 1);
  }
}

TEST(WidePath, IsNeededForUTF8AndForLongPaths) {
  for (const auto needsWide : {YVK_PathNeedsWide, YVK_FileIO_NeedsWidePath}) {
    EXPECT_FALSE(needsWide(nullptr));
    EXPECT_FALSE(needsWide("caf\xE9.wav"));
    EXPECT_FALSE(needsWide(std::string(255, 'a').c_str()));
    EXPECT_TRUE(needsWide(std::string(256, 'a').c_str()));
    EXPECT_TRUE(needsWide("a音"));
  }
}

TEST(WidePath, OnlyLongAbsolutePathsGetThePrefixAndOnlyOnce) {
  // With 253 characters behind it, "C:" makes 255 and stays as it is, while "C:/" makes 256 and
  // gets the prefix.
  const std::wstring tail(253, L'x');
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"C:", L"C:"},     {L"C:/", LR"(\\?\C:\)"},        {LR"(\\nas/)", LR"(\\?\UNC\nas\)"},
      {L"dir/", L"dir/"}, {LR"(\\?\C:\)", LR"(\\?\C:\)"}, {LR"(\\.\C:\)", LR"(\\.\C:\)"}};
  for (const auto& [head, prefixedHead] : cases) {
    std::wstring path = head + tail + std::wstring(kLongPathPrefixRoom, L'\0');
    YVK_ApplyLongPathPrefix(path.data());
    // c_str() ends the comparison at the first terminator, so unused prefix room does not count.
    EXPECT_EQ(path.c_str(), prefixedHead + tail);
  }
}

}  // namespace
