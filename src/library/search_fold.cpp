/*
 * Folds UTF-8 text for searching, so that spellings that differ only in case, in the accent of a
 * Latin letter or in the shape of an apostrophe become the same bytes. The tables of letters,
 * single characters and ranges are merged at compile time into one array indexed by code point,
 * from which a second table of lead bytes is derived for the candidate search. The functions read
 * a text at a byte offset, as a pair of bytes, and treat what is no well-formed two-byte character
 * separately. Search_FoldText applies the same pieces to a whole string.
 */
#include "library/search_fold.h"

#include <algorithm>
#include <array>

#include "foundation/ascii.h"
#include "foundation/utf8.h"

namespace {

// These fold more than the file list's sorting does (explorer/view/natural_compare.cpp), and the
// two stay apart on purpose: a search matches Greek, Cyrillic and Armenian across case, while the
// sort keeps those scripts in their own order.
struct LetterFold {
  char letter;
  char16_t first;
  // Inclusive, as in the other range tables here, so a single character has it equal to `first`.
  char16_t last;
};
constexpr LetterFold kLetterFolds[] = {
    {'a', 0x00C0, 0x00C5}, {'a', 0x00E0, 0x00E5}, {'a', 0x0100, 0x0105}, {'a', 0x01CD, 0x01CD},
    {'a', 0x01CE, 0x01CE}, {'a', 0x01DE, 0x01E1}, {'a', 0x01FA, 0x01FA}, {'a', 0x01FB, 0x01FB},
    {'a', 0x0200, 0x0203}, {'a', 0x0226, 0x0226}, {'a', 0x0227, 0x0227}, {'b', 0x0180, 0x0183},
    {'b', 0x0243, 0x0243}, {'b', 0x0253, 0x0253}, {'c', 0x00C7, 0x00C7}, {'c', 0x00E7, 0x00E7},
    {'c', 0x0106, 0x010D}, {'c', 0x0187, 0x0187}, {'c', 0x0188, 0x0188}, {'c', 0x023B, 0x023B},
    {'c', 0x023C, 0x023C}, {'d', 0x010E, 0x0111}, {'d', 0x018A, 0x018C}, {'d', 0x01C5, 0x01C5},
    {'d', 0x01C6, 0x01C6}, {'d', 0x01F2, 0x01F2}, {'d', 0x01F3, 0x01F3}, {'d', 0x0257, 0x0257},
    {'e', 0x00C8, 0x00CB}, {'e', 0x00E8, 0x00EB}, {'e', 0x0112, 0x011B}, {'e', 0x0204, 0x0207},
    {'e', 0x0228, 0x0228}, {'e', 0x0229, 0x0229}, {'e', 0x0246, 0x0246}, {'e', 0x0247, 0x0247},
    {'f', 0x0191, 0x0191}, {'f', 0x0192, 0x0192}, {'g', 0x011C, 0x0123}, {'g', 0x0193, 0x0193},
    {'g', 0x01E4, 0x01E7}, {'g', 0x01F4, 0x01F4}, {'g', 0x01F5, 0x01F5}, {'g', 0x0260, 0x0260},
    {'h', 0x0124, 0x0127}, {'h', 0x021E, 0x021E}, {'h', 0x021F, 0x021F}, {'i', 0x00CC, 0x00CF},
    {'i', 0x00EC, 0x00EF}, {'i', 0x0128, 0x0130}, {'i', 0x0197, 0x0197}, {'i', 0x01CF, 0x01CF},
    {'i', 0x01D0, 0x01D0}, {'i', 0x0208, 0x020B}, {'i', 0x0268, 0x0268}, {'j', 0x0134, 0x0134},
    {'j', 0x0135, 0x0135}, {'j', 0x0248, 0x0248}, {'j', 0x0249, 0x0249}, {'k', 0x0136, 0x0136},
    {'k', 0x0137, 0x0137}, {'k', 0x0198, 0x0198}, {'k', 0x0199, 0x0199}, {'k', 0x01E8, 0x01E8},
    {'k', 0x01E9, 0x01E9}, {'l', 0x0139, 0x0142}, {'l', 0x019A, 0x019A}, {'l', 0x01C8, 0x01C8},
    {'l', 0x01C9, 0x01C9}, {'l', 0x023D, 0x023D}, {'n', 0x00D1, 0x00D1}, {'n', 0x00F1, 0x00F1},
    {'n', 0x0143, 0x0148}, {'n', 0x019D, 0x019D}, {'n', 0x019E, 0x019E}, {'n', 0x01CB, 0x01CB},
    {'n', 0x01CC, 0x01CC}, {'n', 0x01F8, 0x01F8}, {'n', 0x01F9, 0x01F9}, {'n', 0x0220, 0x0220},
    {'n', 0x0272, 0x0272}, {'o', 0x00D2, 0x00D6}, {'o', 0x00D8, 0x00D8}, {'o', 0x00F2, 0x00F6},
    {'o', 0x00F8, 0x00F8}, {'o', 0x014C, 0x0151}, {'o', 0x019F, 0x01A1}, {'o', 0x01D1, 0x01D1},
    {'o', 0x01D2, 0x01D2}, {'o', 0x01EA, 0x01ED}, {'o', 0x01FE, 0x01FE}, {'o', 0x01FF, 0x01FF},
    {'o', 0x020C, 0x020F}, {'o', 0x022A, 0x0231}, {'o', 0x0275, 0x0275}, {'p', 0x01A4, 0x01A4},
    {'p', 0x01A5, 0x01A5}, {'r', 0x0154, 0x0159}, {'r', 0x0210, 0x0213}, {'r', 0x024C, 0x024C},
    {'r', 0x024D, 0x024D}, {'s', 0x015A, 0x0161}, {'s', 0x017F, 0x017F}, {'s', 0x0218, 0x0218},
    {'s', 0x0219, 0x0219}, {'t', 0x0162, 0x0167}, {'t', 0x01AC, 0x01AE}, {'t', 0x021A, 0x021A},
    {'t', 0x021B, 0x021B}, {'t', 0x0288, 0x0288}, {'u', 0x00D9, 0x00DC}, {'u', 0x00F9, 0x00FC},
    {'u', 0x0168, 0x0173}, {'u', 0x01AF, 0x01AF}, {'u', 0x01B0, 0x01B0}, {'u', 0x01D3, 0x01DC},
    {'u', 0x0214, 0x0217}, {'u', 0x0244, 0x0244}, {'u', 0x0289, 0x0289}, {'v', 0x01B2, 0x01B2},
    {'v', 0x028B, 0x028B}, {'w', 0x0174, 0x0174}, {'w', 0x0175, 0x0175}, {'y', 0x00DD, 0x00DD},
    {'y', 0x00FD, 0x00FD}, {'y', 0x00FF, 0x00FF}, {'y', 0x0176, 0x0178}, {'y', 0x01B3, 0x01B3},
    {'y', 0x01B4, 0x01B4}, {'y', 0x0232, 0x0232}, {'y', 0x0233, 0x0233}, {'y', 0x024E, 0x024E},
    {'y', 0x024F, 0x024F}, {'z', 0x0179, 0x017E}, {'z', 0x01B5, 0x01B5}, {'z', 0x01B6, 0x01B6},
    {'z', 0x0224, 0x0224}, {'z', 0x0225, 0x0225},
};

struct SingleFold {
  char16_t from;
  char16_t to;
};
// These and the ranges below change case or a variant form but keep a Greek accent: U+0386 becomes
// U+03AC, not the plain alpha U+03B1.
constexpr SingleFold kSingleFolds[] = {
    {0x00B5, 0x03BC}, {0x00C6, 0x00E6}, {0x00D0, 0x00F0}, {0x00DE, 0x00FE}, {0x0132, 0x0133},
    {0x014A, 0x014B}, {0x0152, 0x0153}, {0x0184, 0x0185}, {0x0186, 0x0254}, {0x0189, 0x0256},
    {0x018E, 0x01DD}, {0x018F, 0x0259}, {0x0190, 0x025B}, {0x0194, 0x0263}, {0x0196, 0x0269},
    {0x019C, 0x026F}, {0x01A2, 0x01A3}, {0x01A6, 0x0280}, {0x01A7, 0x01A8}, {0x01A9, 0x0283},
    {0x01B1, 0x028A}, {0x01B7, 0x0292}, {0x01B8, 0x01B9}, {0x01BC, 0x01BD}, {0x01C4, 0x01C6},
    {0x01C7, 0x01C9}, {0x01CA, 0x01CC}, {0x01E2, 0x01E3}, {0x01EE, 0x01EF}, {0x01F1, 0x01F3},
    {0x01F6, 0x0195}, {0x01F7, 0x01BF}, {0x01FC, 0x01FD}, {0x021C, 0x021D}, {0x0222, 0x0223},
    {0x0241, 0x0242}, {0x0245, 0x028C}, {0x024A, 0x024B}, {0x0345, 0x03B9}, {0x0376, 0x0377},
    {0x037F, 0x03F3}, {0x0386, 0x03AC}, {0x038C, 0x03CC}, {0x03C2, 0x03C3}, {0x03CF, 0x03D7},
    {0x03D0, 0x03B2}, {0x03D1, 0x03B8}, {0x03D5, 0x03C6}, {0x03D6, 0x03C0}, {0x03F0, 0x03BA},
    {0x03F1, 0x03C1}, {0x03F4, 0x03B8}, {0x03F5, 0x03B5}, {0x03F7, 0x03F8}, {0x03F9, 0x03F2},
    {0x03FA, 0x03FB}, {0x04C0, 0x04CF},
};

// Every `step`th character from `first` to `last` moves by `shift`.
struct RangeFold {
  char16_t first;
  char16_t last;
  // With 2, only the capitals of an alternating run move: U+0460 becomes U+0461, which is itself
  // left alone.
  int step;
  int shift;
};
constexpr RangeFold kRangeFolds[] = {
    // Greek
    {0x0370, 0x0372, 2, 1},
    {0x0388, 0x038A, 1, 0x25},
    {0x038E, 0x038F, 1, 0x3F},
    {0x0391, 0x03A1, 1, 0x20},
    {0x03A3, 0x03AB, 1, 0x20},
    {0x03D8, 0x03EE, 2, 1},
    {0x03FD, 0x03FF, 1, -0x82},
    // Cyrillic
    {0x0400, 0x040F, 1, 0x50},
    {0x0410, 0x042F, 1, 0x20},
    {0x0460, 0x0480, 2, 1},
    {0x048A, 0x04BE, 2, 1},
    {0x04C1, 0x04CD, 2, 1},
    {0x04D0, 0x052E, 2, 1},
    // Armenian
    {0x0531, 0x0556, 1, 0x30},
};

// The fold of every code point that takes at most two bytes.
constexpr auto kFolds = [] {
  std::array<char16_t, kTwoByteLimit> folds{};
  // A character that no table names folds to itself, so a lookup needs no case for a miss.
  for (size_t c = 0; c < folds.size(); ++c) folds[c] = static_cast<char16_t>(c);
  for (const auto& [letter, first, last] : kLetterFolds) {
    for (int c = first; c <= last; ++c) folds[c] = letter;
  }
  for (const auto& [from, to] : kSingleFolds) folds[from] = to;
  for (const auto& [first, last, step, shift] : kRangeFolds) {
    // The sum is taken as an int because a shift may be negative: U+03FD less 0x82 gives U+037B.
    for (int c = first; c <= last; c += step) folds[c] = static_cast<char16_t>(c + shift);
  }
  return folds;
}();

// For every byte that can begin a folded character, the other lead bytes of the characters that
// fold to one that begins with it: bit i stands for the lead byte 0xC0 + i.
constexpr uint8_t kFirstLead = 0xC0;
constexpr uint8_t kLastLead = 0xDF;
constexpr auto kFoldingLeads = [] {
  std::array<uint32_t, 256> leads{};
  // Starts past ASCII, whose characters have no lead byte.
  for (char32_t c = 0x80; c < kTwoByteLimit; ++c) {
    const uint8_t lead = EncodeTwoByte(c)[0];
    const char16_t fold = kFolds[c];
    const uint8_t foldedFirst = fold < 0x80 ? static_cast<uint8_t>(fold) : EncodeTwoByte(fold)[0];
    // A character that keeps its lead byte is left out, since whoever looks for the folded byte
    // itself finds it already. "é" is C3 A9 and folds to "e", so the entry for "e" gets bit 3;
    // U+0420 is D0 A0 and folds to D1 80, so the entry for D1 gets bit 16.
    if (foldedFirst != lead) leads[foldedFirst] |= 1u << (lead - kFirstLead);
  }
  return leads;
}();

struct CharRange {
  char16_t first;
  char16_t last;
};
// Latin-1 signs, general punctuation and currency symbols.
constexpr CharRange kSeparators[] = {{0x00A1, 0x00B1}, {0x00B4, 0x00B4}, {0x00B6, 0x00B7},
                                     {0x00BB, 0x00BB}, {0x00BF, 0x00BF}, {0x2000, 0x206F},
                                     {0x20A0, 0x20BF}};

bool IsAmong(const auto& ranges, char16_t c) {
  return std::ranges::any_of(ranges, [c](CharRange r) { return c >= r.first && c <= r.last; });
}

// Must hold before CodePointOf is asked. A lead byte that the text's end cuts off fails, as its
// second byte reads as 0.
bool IsCharacter(BytePair pair) {
  return Search_IsPairLead(pair.lead) && Search_IsContinuation(pair.second);
}

char16_t CodePointOf(BytePair pair) {
  return static_cast<char16_t>(DecodeTwoByte(pair.lead, pair.second));
}

BytePair PairAt(std::string_view text, size_t at) {
  return {Search_ByteAt(text, at), Search_ByteAt(text, at + 1)};
}

// The character at `at` when it lies in U+2000 to U+2FFF, and 0 otherwise.
char16_t SymbolAt(std::string_view text, size_t at) {
  // In UTF-8, this byte begins exactly the characters from U+2000 to U+2FFF.
  constexpr uint8_t kSymbolLead = 0xE2;
  if (Search_ByteAt(text, at) != kSymbolLead) return 0;
  const auto [second, third] = PairAt(text, at + 1);
  if (!Search_IsContinuation(second) || !Search_IsContinuation(third)) return 0;
  // E2 80 99 gives 0x2000 | 0 << 6 | 0x19, which is U+2019.
  return static_cast<char16_t>(0x2000 | (second & 0x3F) << 6 | (third & 0x3F));
}

}  // namespace

// A second byte of 0 means that the fold is one byte long. A pair that is no two-byte character
// comes back as it was, even an ASCII capital, and its second byte may then belong to the next
// character.
BytePair Search_FoldPair(BytePair pair) {
  if (!IsCharacter(pair)) return pair;
  const char16_t fold = kFolds[CodePointOf(pair)];
  if (fold < 0x80) return {static_cast<uint8_t>(fold), 0};
  const auto [lead, second] = EncodeTwoByte(fold);
  return {lead, second};
}

bool Search_LeadFoldsTo(uint8_t lead, uint8_t foldedFirst) {
  // Also keeps the shift below within the 32 bits of an entry.
  if (lead < kFirstLead || lead > kLastLead) return false;
  // False for a lead byte that equals `foldedFirst`, which the table leaves out; CandidateBytes
  // admits that byte on its own.
  return (kFoldingLeads[foldedFirst] >> (lead - kFirstLead) & 1) != 0;
}

// Each round consumes at least one byte, so malformed text ends the loop too. C3 89 and an "e"
// followed by a combining mark both come out as "e".
std::string Search_FoldText(std::string_view text) {
  std::string folded;
  for (size_t at = 0; at < text.size();) {
    const BytePair pair = PairAt(text, at);
    if (Search_IsCurlyApostrophe(text, at)) {
      folded += '\'';
      // Comes before the branch for characters in general, because a two-byte mark is one of these
      // as well and would be kept instead of dropped.
      at += kCurlyApostropheSize;
    } else if (Search_IsCombiningMark(pair)) {
      at += 2;
    } else if (IsCharacter(pair)) {
      const BytePair fold = Search_FoldPair(pair);
      folded += static_cast<char>(fold.lead);
      if (fold.second != 0) folded += static_cast<char>(fold.second);
      at += 2;
    } else {
      // Bytes of longer characters and stray bytes pass one at a time; lowering changes only ASCII
      // letters.
      folded += AsciiLower(text[at++]);
    }
  }
  return folded;
}

bool Search_IsCombiningMark(BytePair pair) {
  return IsCharacter(pair) && IsCombiningMark(CodePointOf(pair));
}

bool Search_IsCurlyApostrophe(std::string_view text, size_t at) {
  const char16_t symbol = SymbolAt(text, at);
  return symbol == u'\u2018' || symbol == u'\u2019';
}

// `at` must be the start of a character, as a continuation byte is no separator. The text's end is
// one, because its 0 is neither letter nor digit.
bool Search_IsSeparator(std::string_view text, size_t at) {
  const BytePair pair = PairAt(text, at);
  if (pair.lead < 0x80) return !IsAsciiLetter(pair.lead) && !IsAsciiDigit(pair.lead);
  // SymbolAt's 0 lies in none of the ranges, so other characters are no separators. E2 82 AC gives
  // U+20AC, which lies in the last range.
  return IsAmong(kSeparators, IsCharacter(pair) ? CodePointOf(pair) : SymbolAt(text, at));
}

// Stops at the text's end, where the bytes read as 0 and make no mark.
size_t Search_SkipCombiningMarks(std::string_view text, size_t at) {
  while (Search_IsCombiningMark(PairAt(text, at))) at += 2;
  return at;
}

// In "aé", offset 2 is the second byte of "é" and goes back to 1. The text's size stays as it is,
// since the 0 read there is no continuation byte.
size_t Search_StepBackToCharStart(std::string_view text, size_t at) {
  while (at > 0 && Search_IsContinuation(Search_ByteAt(text, at))) --at;
  return at;
}
