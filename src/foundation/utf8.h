// UTF-8 itself: decoding, encoding, and telling it from text in a legacy code page.
// Conversion to and from the wide text of Windows is in wide_text.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The answers of YVK_HasUTF8.
inline constexpr int kNotUTF8 = -1;
inline constexpr int kPlainAscii = 0;
inline constexpr int kMultiByteUTF8 = 1;

// Null counts as plain ASCII.
int YVK_HasUTF8(std::string_view text);
int YVK_HasUTF8(const char* text);

struct UTF8Char {
  int codePoint;
  int length;
};

// The sequence that starts `text`. An invalid one has length 1 and its byte as the code point;
// the obsolete forms of 5 and 6 bytes read as '_'. An empty text reads as its terminator.
UTF8Char DecodeUTF8Char(std::string_view text);
// The same for terminated text: returns the length.
int YVK_DecodeUTF8Char(const char* text, int* codePoint = nullptr);

// The count of bytes written (no terminator), 0 when they do not fit, -1 for a code point that is
// negative or needs more than four bytes.
int YVK_EncodeUTF8Char(int codePoint, char* destination, int room);
// The same with a terminator; writes "_" for a character that cannot be written.
int YVK_EncodeUTF8CharBounded(char* destination, int codePoint, int size);
// Appends '_' for a code point that cannot be encoded.
void AppendUTF8Char(std::string& text, int codePoint);

// The characters that begin within the first `byteCount` bytes of a terminated text.
int YVK_CountUTF8Chars(const char* text, int byteCount);

// The longest head of at most `maxBytes` bytes that splits no character.
std::string_view CutUTF8(std::string_view text, std::size_t maxBytes);
// Copies such a head with a terminator into `size` bytes, and returns its length.
int CopyWholeCharacters(char* destination, std::string_view text, int size);

// Characters of two bytes: all of Latin, Greek, Cyrillic and Armenian lie below this.
inline constexpr char32_t kTwoByteLimit = 0x800;

constexpr char32_t DecodeTwoByte(std::uint8_t lead, std::uint8_t second) {
  return static_cast<char32_t>((lead & 0x1F) << 6 | (second & 0x3F));
}
// For a character from U+0080 up to kTwoByteLimit.
constexpr std::array<std::uint8_t, 2> EncodeTwoByte(char32_t character) {
  return {static_cast<std::uint8_t>(0xC0 | character >> 6),
          static_cast<std::uint8_t>(0x80 | (character & 0x3F))};
}

// The marks that sorting and searching pass over as part of the letter before them: the general
// ones up to U+036E (U+036F is not among them) and the Cyrillic ones.
constexpr bool IsCombiningMark(char32_t character) {
  return (character >= 0x300 && character <= 0x36E) || (character >= 0x483 && character <= 0x488);
}

// UTF-16: the characters from here on take two units, a high and a low surrogate.
inline constexpr char32_t kFirstSupplementary = 0x10000;
constexpr bool IsHighSurrogate(int unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(int unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}
constexpr char32_t CombineSurrogates(int high, int low) {
  return kFirstSupplementary + static_cast<char32_t>((high - 0xD800) << 10 | (low - 0xDC00));
}
// For a character from kFirstSupplementary up to U+10FFFF.
constexpr std::array<char16_t, 2> SplitSurrogates(char32_t character) {
  const char32_t offset = character - kFirstSupplementary;
  return {static_cast<char16_t>(0xD800 + (offset >> 10 & 0x3FF)),
          static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
}

// U+FEFF, which some editors put at the start of a UTF-8 text file. The module never writes it.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

// Whether the text is UTF-8, or so nearly that its few invalid bytes are better dropped than the
// whole read in a legacy code page.
bool LooksLikeUTF8(std::string_view text);

// 0 when `ansiText` is what becomes of `utf8Text` in Latin-1, where any character outside ASCII
// may have turned into '?'; otherwise 1.
int YVK_UTF8MatchesAnsiText(const char* utf8Text, const char* ansiText);
