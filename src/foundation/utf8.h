// UTF-8 itself: decoding, encoding, and telling it from text in a legacy code page.
// Conversion to and from the wide text of Windows is in wide_text.h.
#pragma once

#include <cstddef>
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

// Whether the text is UTF-8, or so nearly that its few invalid bytes are better dropped than the
// whole read in a legacy code page.
bool LooksLikeUTF8(std::string_view text);

// 0 when `ansiText` is what becomes of `utf8Text` in Latin-1, where any character outside ASCII
// may have turned into '?'; otherwise 1.
int YVK_UTF8MatchesAnsiText(const char* utf8Text, const char* ansiText);
