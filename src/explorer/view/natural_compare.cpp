#include "explorer/view/natural_compare.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "foundation/ascii.h"
#include "foundation/utf8.h"

namespace {

constexpr bool IsDigit(int byte) {
  return IsAsciiDigit(static_cast<char>(byte));
}

// A byte's place in the order.
constexpr int FoldByte(int byte) {
  constexpr int kAfterPunctuation = 0x80;
  constexpr int kAfterOtherScripts = 0x180;
  if (byte >= 'a' && byte <= 'z') return byte - 'a' + 'A' + kAfterOtherScripts;
  if (byte >= 'A' && byte <= 'Z') return byte + kAfterOtherScripts;
  return IsDigit(byte) || byte >= 0x80 ? byte + kAfterPunctuation : byte;
}

struct AccentedLetters {
  char32_t first;
  char32_t last;
  char base;
};

// Fewer than the search folds (library/search_fold.cpp), and kept apart from those on purpose:
// sorting puts accented Latin letters beside their base letters and leaves every other script in
// its own order, while searching also matches Greek, Cyrillic and Armenian across case.
// clang-format off
constexpr AccentedLetters kAccentedLetters[] = {
    {0xC0, 0xC5, 'a'},   {0xE0, 0xE5, 'a'},   {0x100, 0x105, 'a'},
    {0xC7, 0xC7, 'c'},   {0xE7, 0xE7, 'c'},   {0x106, 0x10D, 'c'},
    {0x10E, 0x111, 'd'},
    {0xC8, 0xCB, 'e'},   {0xE8, 0xEB, 'e'},   {0x112, 0x11B, 'e'},
    {0x11C, 0x123, 'g'}, {0x124, 0x127, 'h'},
    {0xCC, 0xCF, 'i'},   {0xEC, 0xEF, 'i'},   {0x128, 0x131, 'i'},
    {0x134, 0x135, 'j'}, {0x136, 0x138, 'k'}, {0x139, 0x142, 'l'},
    {0xD1, 0xD1, 'n'},   {0xF1, 0xF1, 'n'},   {0x143, 0x149, 'n'},
    {0xD2, 0xD6, 'o'},   {0xF2, 0xF6, 'o'},   {0x14C, 0x151, 'o'},
    {0x154, 0x159, 'r'}, {0x15A, 0x161, 's'}, {0x162, 0x167, 't'},
    {0xD9, 0xDC, 'u'},   {0xF9, 0xFC, 'u'},   {0x168, 0x173, 'u'},
    {0x174, 0x175, 'w'},
    {0xDD, 0xDD, 'y'},   {0xFD, 0xFD, 'y'},   {0xFF, 0xFF, 'y'},   {0x176, 0x178, 'y'},
    {0x179, 0x17E, 'z'},
};
// clang-format on

// The end of the text reads as 0.
int FirstByte(std::string_view text) {
  return text.empty() ? 0 : static_cast<uint8_t>(text.front());
}

// 0 unless the text begins with a character of two bytes.
char32_t TwoByteCharacter(std::string_view text) {
  if (text.size() < 2 || (text[0] & 0xE0) != 0xC0 || (text[1] & 0xC0) != 0x80) return 0;
  return DecodeTwoByte(text[0], text[1]);
}

void SkipCombiningMarks(std::string_view& text) {
  while (IsCombiningMark(TwoByteCharacter(text))) text.remove_prefix(2);
}

// Takes the first character off the text and gives its place in the order; 0 at the end.
int Explorer_FoldCompareChar(std::string_view& text, NaturalFolding folding) {
  if (text.empty()) return 0;
  const char32_t character = folding == NaturalFolding::CaseAndAccents ? TwoByteCharacter(text) : 0;
  if (character != 0) {
    for (const AccentedLetters& letters : kAccentedLetters) {
      if (character < letters.first || character > letters.last) continue;
      text.remove_prefix(2);
      return FoldByte(letters.base);
    }
  }
  const char byte = text.front();
  text.remove_prefix(1);
  if (folding == NaturalFolding::AsciiLetters) return static_cast<uint8_t>(AsciiUpper(byte));
  return FoldByte(static_cast<uint8_t>(byte));
}

struct DigitRun {
  size_t leadingZeros;
  std::string_view digits;  // Those after the zeros.
};

DigitRun TakeDigitRun(std::string_view& text) {
  size_t zeros = 0;
  while (zeros < text.size() && text[zeros] == '0') ++zeros;
  size_t end = zeros;
  while (end < text.size() && IsDigit(text[end])) ++end;
  const DigitRun run{zeros, text.substr(zeros, end - zeros)};
  text.remove_prefix(end);
  return run;
}

// Of two equal numbers, the one with more leading zeros comes first.
int CompareDigitRuns(const DigitRun& a, const DigitRun& b) {
  if (a.digits.size() != b.digits.size()) return a.digits.size() < b.digits.size() ? -1 : 1;
  if (const int order = a.digits.compare(b.digits)) return order;
  if (a.leadingZeros == b.leadingZeros) return 0;
  return a.leadingZeros > b.leadingZeros ? -1 : 1;
}

// FoldByte, pressed into one byte: each byte's rank. All digits share one, which announces a run,
// and lowercase letters share their capitals'. Counted in one pass over the places, as a compiler
// bounds the steps of a constant's evaluation.
constexpr auto kKeyBytes = [] {
  const auto place = [](int byte) { return FoldByte(IsDigit(byte) ? '0' : byte); };
  const auto repeats = [](int byte) {
    return (byte >= '1' && byte <= '9') || (byte >= 'a' && byte <= 'z');
  };
  constexpr int kPlaces = FoldByte('Z') + 1;  // Past the highest; a place beyond fails to compile.
  std::array<int, kPlaces + 1> placesBelow{};
  for (int byte = 0; byte < 256; ++byte) {
    if (!repeats(byte)) ++placesBelow[place(byte) + 1];
  }
  for (int at = 1; at <= kPlaces; ++at) placesBelow[at] += placesBelow[at - 1];
  std::array<char, 256> ranks{};
  for (int byte = 0; byte < 256; ++byte)
    ranks[byte] = static_cast<char>(1 + placesBelow[place(byte)]);
  return ranks;
}();

// Writes a count of any size so that the bytes order as the counts do, or the other way round.
char* WriteCount(char* out, size_t count, bool largerFirst) {
  constexpr size_t kCarry = 254;
  const auto write = [&](size_t value) {
    *out++ = static_cast<char>(1 + (largerFirst ? kCarry - value : value));
  };
  for (; count >= kCarry; count -= kCarry) write(kCarry);
  write(count);
  return out;
}

}  // namespace

int Explorer_NaturalCompareEx(std::string_view a, std::string_view b, NaturalFolding folding) {
  for (;;) {
    if (folding == NaturalFolding::CaseAndAccents) {
      SkipCombiningMarks(a);
      SkipCombiningMarks(b);
    }
    if (a.empty() && b.empty()) return 0;
    if (IsDigit(FirstByte(a)) && IsDigit(FirstByte(b))) {
      if (const int order = CompareDigitRuns(TakeDigitRun(a), TakeDigitRun(b))) return order;
    } else if (const int order =
                   Explorer_FoldCompareChar(a, folding) - Explorer_FoldCompareChar(b, folding)) {
      return order;
    }
  }
}

int Explorer_NaturalCompare(std::string_view a, std::string_view b) {
  return Explorer_NaturalCompareEx(a, b, NaturalFolding::Case);
}

void Explorer_AppendNaturalKey(std::string& key, std::string_view text) {
  // A lone digit grows the most: into a rank, a length, itself and a count of zeros.
  constexpr size_t kMaxGrowth = 4;
  const size_t start = key.size();
  key.resize(start + text.size() * kMaxGrowth + 1);
  char* out = &key[start];
  for (auto in = text.begin(); in != text.end();) {
    const auto byte = static_cast<uint8_t>(*in);
    *out++ = kKeyBytes[byte];
    if (!IsDigit(byte)) {
      ++in;
      continue;
    }
    std::string_view rest(in, text.end());
    const DigitRun run = TakeDigitRun(rest);
    out = WriteCount(out, run.digits.size(), false);
    out = std::ranges::copy(run.digits, out).out;
    out = WriteCount(out, run.leadingZeros, true);
    in = rest.begin();
  }
  *out++ = '\0';
  key.resize(out - key.data());
}
