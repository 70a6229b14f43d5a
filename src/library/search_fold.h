// The characters that a search treats as alike, and those that it takes as the edge of a word.
// Texts are UTF-8 but need not be valid.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The byte at `at`, and 0 beyond the end.
inline uint8_t Search_ByteAt(std::string_view text, size_t at) {
  return at < text.size() ? static_cast<uint8_t>(text[at]) : 0;
}
constexpr bool Search_IsContinuation(uint8_t byte) {
  return byte >= 0x80 && byte <= 0xBF;
}
constexpr bool Search_IsPairLead(uint8_t byte) {
  return byte >= 0xC2 && byte <= 0xDF;
}

// A two-byte character, or an ASCII letter in `lead` with `second` 0.
struct BytePair {
  uint8_t lead;
  uint8_t second;

  friend bool operator==(BytePair, BytePair) = default;
};

// Removes case and accents. Bytes that form no two-byte character come back unchanged.
BytePair Search_FoldPair(BytePair pair);
inline uint8_t Search_FoldLeadToAscii(BytePair pair) {
  return Search_FoldPair(pair).lead;
}
// Whether a character with this lead byte, other than `foldedFirst` itself, can fold to one that
// begins with the byte `foldedFirst`: 0xC3 can fold to 'e' (from "é"), 0xCE to 0xCF ("Σ" to "σ").
bool Search_LeadFoldsTo(uint8_t lead, uint8_t foldedFirst);
// Also straightens curly apostrophes and drops combining marks. Never longer than `text`.
std::string Search_FoldText(std::string_view text);

bool Search_IsCombiningMark(BytePair pair);
inline constexpr size_t kCurlyApostropheSize = 3;
bool Search_IsCurlyApostrophe(std::string_view text, size_t at);

// The end of the text counts as one.
bool Search_IsSeparator(std::string_view text, size_t at);
size_t Search_SkipCombiningMarks(std::string_view text, size_t at);
size_t Search_StepBackToCharStart(std::string_view text, size_t at);
