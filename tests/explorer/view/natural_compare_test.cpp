/*
 * Checks the comparison that orders names as people read them, with digit runs taken as numbers,
 * and the sort keys that must give the same order when compared byte by byte. ExpectAscending
 * takes a list in its expected order and tests each pair in it, while Key wraps the building of
 * one key for the comparison with random texts.
 */
#include "explorer/view/natural_compare.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Only the sign of a comparison has a meaning, so results are reduced to -1, 0 or 1 before they
// are compared.
int Sign(int value) {
  return (value > 0) - (value < 0);
}

// The texts must be strictly ascending. Each is compared with all, itself included, so both
// directions and equality are tested.
void ExpectAscending(const std::vector<std::string>& texts, NaturalFolding folding) {
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = 0; j < texts.size(); ++j) {
      EXPECT_EQ(Sign(Explorer_NaturalCompareEx(texts[i], texts[j], folding)), (i > j) - (i < j))
          << texts[i] << " against " << texts[j];
    }
  }
}

std::string Key(std::string_view text) {
  std::string key;
  Explorer_AppendNaturalKey(key, text);
  return key;
}

TEST(NaturalCompare, OrdersPunctuationNumbersOtherScriptsAndLetters) {
  // Of equal numbers, the one with more leading zeros comes first: 007, 07, 7. The twenty nines do
  // not fit into 64 bits and must still come after 10.
  ExpectAscending({"", "_", "00", "0", "007", "07", "7", "10", "99999999999999999999", "é", "a_b",
                   "a1b", "aab", "file", "File1", "Track 2", "track 10"},
                  NaturalFolding::Case);
  EXPECT_EQ(Explorer_NaturalCompare("B.wav", "b.WAV"), 0);
  ExpectAscending({"2", "10", "a", "_"}, NaturalFolding::AsciiLetters);
}

TEST(NaturalCompare, FoldsAccentsAlsoWhereTheLeadBytesAgree) {
  // "Ł2" comes before "l10" only if both letters fold to l, which leaves 2 against 10.
  ExpectAscending({"Æ", "à", "b", "É", "f", "Ł2", "l10", "ž"}, NaturalFolding::CaseAndAccents);
  EXPECT_EQ(Explorer_NaturalCompareEx("Café 1", "cafe\u0301 1", NaturalFolding::CaseAndAccents), 0);
}

TEST(NaturalCompare, KeysOrderAsTheComparisonDoes) {
  const std::vector<std::string> pieces = {"0",
                                           "1",
                                           "9",
                                           "a",
                                           "A",
                                           "z",
                                           " ",
                                           "~",
                                           "é",
                                           "\xff",
                                           "\x01",
                                           std::string(253, '0'),
                                           std::string(253, '5')};
  std::mt19937 random(1);
  std::vector<std::string> texts(400);
  for (std::string& text : texts) {
    // Up to four pieces are joined, so empty texts occur, and digit runs may pass 255 digits, as
    // 253 and three more make 256.
    for (int count = random() % 5; count > 0; --count) text += pieces[random() % pieces.size()];
  }
  std::vector<std::string> keys;
  for (const std::string& text : texts) keys.push_back(Key(text));

  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = 0; j < texts.size(); ++j) {
      ASSERT_EQ(Sign(keys[i].compare(keys[j])), Sign(Explorer_NaturalCompare(texts[i], texts[j])))
          << texts[i] << " against " << texts[j];
    }
  }
}

}  // namespace
