/*
 * Checks conversion between UTF-8 and wide text, including the ANSI fallback, cutting to a buffer,
 * tolerance of bad bytes and double-terminated lists.
 */
#include "foundation/wide_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_view_literals;

TEST(WideText, RoundTripsAndFallsBackToTheAnsiCodePage) {
  EXPECT_EQ(Widen("a音🎵"), L"a音🎵");
  EXPECT_EQ(Narrow(L"a音🎵"), "a音🎵");
  EXPECT_EQ(Widen("caf\xE9"), L"café");
  EXPECT_EQ(Widen(""), L"");
}

TEST(WideText, NarrowingNeverSplitsACharacter) {
  // The size includes the terminator. "é🎵a" takes 2 + 4 + 1 bytes, so size 6 leaves five and has
  // room only for é, while size 7 also takes the 🎵.
  const char* const heads[] = {"", "", "é", "é", "é", "é", "é🎵", "é🎵a"};
  for (int size = 1; size <= 8; ++size) {
    std::string buffer(9, '#');
    NarrowAndCut(buffer.data(), L"é🎵a", size);
    EXPECT_STREQ(buffer.c_str(), heads[size - 1]);
    // The byte just past the given size must keep its filler.
    EXPECT_EQ(buffer[size], '#');
  }
}

TEST(WideText, LenientConversionToleratesOnlyAFewInvalidBytes) {
  // One bad byte in seven is too many; four after twenty good ones are dropped.
  EXPECT_FALSE(WideText::Lenient("abc\xE9xyz"));
  EXPECT_STREQ(WideText::Lenient("éééééééééé\xE9\xE9\xE9\xE9").Get(), L"éééééééééé");
  EXPECT_FALSE(WideText::Strict("éééééééééé\xE9"));

  const std::string longText = std::string(5000, 'a') + "🎵";
  EXPECT_EQ(WideText::Lenient(longText.c_str()).Get(), Widen(longText));
  EXPECT_EQ(WideText::Strict(longText.c_str()).Get(), Widen(longText));

  wchar_t four[4];
  EXPECT_STREQ(YVK_UTF8ToWideAlloc("abcdef", four, sizeof four, WhenTooLong::Cut), L"abc");
  // The capacity is in bytes. With 16-bit wchar_t the 🎵 needs two units, but only one is left
  // before the terminator.
  EXPECT_STREQ(YVK_UTF8ToWideAlloc("ab🎵", four, sizeof four, WhenTooLong::Cut), L"ab");
}

TEST(WideText, CopiesListsWithTheirTerminators) {
  // The literal's own terminator closes the list, and the entry that is not UTF-8 falls back to
  // ANSI.
  EXPECT_EQ(std::wstring_view(YVK_AllocWideFromUTF8("音\0\xE9\0", true).get(), 5), L"音\0é\0\0"sv);
  EXPECT_EQ(std::wstring_view(YVK_AllocWideFromUTF8("", true).get(), 2), L"\0\0"sv);
  EXPECT_EQ(YVK_AllocWideFromUTF8(nullptr), nullptr);
}

}  // namespace
