// Character classes and case-blind comparison for ASCII letters only.
//
// Unlike <cctype> these ignore the locale, which the host may change at any time, and leave the
// bytes of UTF-8 sequences alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsAsciiLower(char c) {
  return c >= 'a' && c <= 'z';
}
constexpr bool IsAsciiUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
constexpr bool IsAsciiLetter(char c) {
  return IsAsciiLower(c) || IsAsciiUpper(c);
}
constexpr bool IsAsciiSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr char AsciiLower(char c) {
  return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char AsciiUpper(char c) {
  return IsAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

// The text without the white space at both of its ends.
std::string_view TrimSpace(std::string_view text);

// A possibly null C string as a view.
constexpr std::string_view TextOrEmpty(const char* text) {
  return text ? text : "";
}

// Negative, zero or positive. Letters fold to lower case, so '_' sorts before every letter.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);
bool ContainsNoCase(std::string_view text, std::string_view pattern);
// Whether one of `texts` equals `text`.
template <typename Texts>
bool IsAmongNoCase(std::string_view text, const Texts& texts) {
  for (std::string_view listed : texts) {
    if (EqualsNoCase(text, listed)) return true;
  }
  return false;
}
// The offset of the first occurrence, or npos.
std::size_t FindNoCase(std::string_view text, std::string_view pattern);
// The first occurrence, or null. Nothing occurs in an empty text, not even an empty pattern.
const char* YVK_FindTextNoCase(const char* text, const char* pattern);

// Function objects for the standard containers; all allow look-up by view.
struct NoCaseLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareNoCase(a, b) < 0; }
};

struct NoCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsNoCase(a, b); }
};

struct NoCaseHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const;
};
