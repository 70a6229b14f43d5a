/*
 * Checks the foundation's text helpers against fixed inputs: ASCII case folding, FNV-1 hashing,
 * number parsing and trimming, decibels, formatting and SHA-1. The tests share no fixture and
 * mostly walk a table of input and expected result. The hash checks are static_asserts, so a wrong
 * value stops the build instead of failing a run. The locale test changes process-wide state and
 * sets the numeric locale to "C" at its end.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <string>

#include "foundation/ascii.h"
#include "foundation/decibels.h"
#include "foundation/fnv_hash.h"
#include "foundation/format.h"
#include "foundation/number_text.h"
#include "foundation/sha1.h"

namespace {

// É and é, like [ and {, differ only by the bit 0x20 in their last byte, so folding by that bit
// alone would wrongly equate them. é sorts after z because its bytes count as unsigned.
TEST(Ascii, OnlyAsciiLettersFold) {
  EXPECT_TRUE(EqualsNoCase("Kick.WAV", "kICK.wav"));
  EXPECT_FALSE(EqualsNoCase("É", "é"));
  EXPECT_FALSE(EqualsNoCase("[", "{"));
  EXPECT_LT(CompareNoCase("ab", "ABC"), 0);
  EXPECT_GT(CompareNoCase("é", "z"), 0);
  EXPECT_FALSE(EndsWithNoCase("wav", ".WAV"));
  EXPECT_EQ(NoCaseHash()("Kick"), NoCaseHash()("kICK"));

  // The match starts at the second a, so the search has to restart inside a failed partial match.
  EXPECT_STREQ(YVK_FindTextNoCase("aaAb!", "AAB"), "aAb!");
  EXPECT_STREQ(YVK_FindTextNoCase("ab", ""), "ab");
  EXPECT_EQ(YVK_FindTextNoCase("ab", "abc"), nullptr);
  EXPECT_EQ(YVK_FindTextNoCase("", ""), nullptr);
}

TEST(FnvHash, IsThePublishedFnv1) {
  static_assert(YVK_Fnv1Hash64("") == 0xcbf29ce484222325);
  static_assert(YVK_Fnv1Hash64("a") == 0xaf63bd4c8601b7be);
  static_assert(YVK_Fnv1Hash64("foobar") == 0x340d8765a4dda9c2);
  static_assert(YVK_Fnv1Hash64("FOOBAR", [](char c) { return AsciiLower(c); }) ==
                YVK_Fnv1Hash64("foobar"));
}

// ParseInt stops at the point or the exponent, so "100e-999" is 100 as an int but underflows to
// 0.0 as a double. Overflow gives the largest finite value, not infinity.
TEST(NumberText, ReadsALeadingNumberAndSaturates) {
  const struct {
    const char* text;
    int whole;
    double real;
  } cases[] = {
      {" +12.5dB", 12, 12.5},
      {"-.5", 0, -0.5},
      {"1,5", 1, 1.0},
      {"1e", 1, 1.0},
      {"+-1", 0, 0.0},
      {"nan", 0, 0.0},
      {"1e999", 1, DBL_MAX},
      {"-0.01e999", 0, -DBL_MAX},
      {"100e-999", 100, 0.0},
      {"-99999999999999999999", INT32_MIN, -1e20},
      {"2147483648", INT32_MAX, 2147483648.0},
      // The nearest double, which a product rounded first to 64 bits misses.
      {"6.387271724864e26", 6, 6.387271724864e26},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseInt(c.text), c.whole) << c.text;
    EXPECT_EQ(ParseDouble(c.text), c.real) << c.text;
  }

  // The Take functions consume what they read. At the colon TakeInt yields nothing, so the caller
  // steps over the separator itself.
  std::string_view rest = "3:04.5x";
  EXPECT_EQ(TakeInt(rest), 3);
  EXPECT_FALSE(TakeInt(rest));
  rest.remove_prefix(1);
  EXPECT_EQ(TakeDouble(rest), 4.5);
  EXPECT_EQ(rest, "x");
}

TEST(NumberText, TrimsOnlyTheZerosOfAFraction) {
  const std::pair<std::string, const char*> cases[] = {
      {"1.500", "1.5"}, {"10,000", "10"}, {"12.", "12"},    {"100", "100"}, {".000", "0"},
      {"-0.00", "-0"},  {"1e10", "1e10"}, {"1.0x", "1.0x"}, {".", ""},      {"", ""}};
  // The pair is copied because the text is trimmed in place.
  for (auto [text, trimmed] : cases) {
    YVK_TrimTrailingZeros(text.data());
    EXPECT_STREQ(text.c_str(), trimmed);
  }
}

TEST(Decibels, HaveAFloor) {
  EXPECT_NEAR(YVK_AmplitudeToDB(0.5), -6.0206, 1e-4);
  // 3e-8 would come to about -150.5 dB, just under the floor; zero and negative amplitudes have no
  // finite logarithm.
  for (const double amplitude : {3e-8, 0.0, -1.0}) EXPECT_EQ(YVK_AmplitudeToDB(amplitude), -150.0);
}

TEST(Format, HasNoLengthLimitButBoundedFormsStayInTheirBuffer) {
  for (const int length : {255, 256, 5000}) {
    EXPECT_EQ(Format("%*lld", length, 7LL), std::string(length - 1, ' ') + "7");
  }
  char buffer[] = "abcdef";
  YVK_FormatBounded(buffer, 0, "x");
  // The buffer is also the argument, so it must be read before it is overwritten. "<abcdef>" is
  // cut to three characters and a terminator, which leaves e and f untouched.
  YVK_FormatBounded(buffer, 4, "<%s>", buffer);
  EXPECT_EQ(std::string(buffer, 6), std::string("<ab\0ef", 6));
  // "four" needs five bytes with its terminator; a refused copy leaves the old text.
  EXPECT_FALSE(CopyIfFits(buffer, "four", 4));
  EXPECT_STREQ(buffer, "<ab");
}

// Linux machines seldom have such a locale installed.
#ifdef _WIN32
TEST(Format, KeepsThePointWhenTheHostChoosesACommaLocale) {
  ASSERT_NE(std::setlocale(LC_NUMERIC, "German"), nullptr);
  EXPECT_EQ(Format("%s, %.*f%%, %g,", "a,b", 2, 1.5, 0.25), "a,b, 1.50%, 0.25,");
  EXPECT_EQ(Format("%s%.1f%s|%9.2e|%x", "1,", 2.5, ",3", 1500.0, 255), "1,2.5,3| 1.50e+03|ff");
  EXPECT_EQ(ParseDouble("1.5"), 1.5);
  std::setlocale(LC_NUMERIC, "C");
}
#endif

// With the 0x80 byte and the 8-byte length, 55 bytes just fill one 64-byte block, and 56 need a
// second.
TEST(Sha1, MatchesKnownDigestsAroundTheBlockBoundary) {
  const std::pair<std::string, const char*> cases[] = {
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {std::string(55, 'a'), "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
      {std::string(56, 'a'), "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
      {std::string(1'000'000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"}};
  // One hasher serves all the messages, so Result must leave it ready for a new one.
  YVK_SHA1Hasher hasher;
  for (const auto& [message, expected] : cases) {
    hasher.Add(message.data(), static_cast<int>(message.size()));
    std::string digest;
    for (const std::uint8_t byte : hasher.Result()) digest += Format("%02x", byte);
    EXPECT_EQ(digest, expected);
  }
}

}  // namespace
