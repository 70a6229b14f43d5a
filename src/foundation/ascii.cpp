/*
 * Compares, searches and hashes text byte by byte, with ASCII letters folded to lower case. The
 * equality, prefix and suffix tests all come down to CompareNoCase, and searching and hashing use
 * the same fold, so texts that compare equal also hash alike. Lengths come from the views, so a
 * zero byte is an ordinary character everywhere but in the C string function.
 */
#include "foundation/ascii.h"

#include <algorithm>
#include <cstdint>

#include "foundation/fnv_hash.h"

namespace {

// Unsigned, so that bytes from 0x80 up sort after ASCII instead of before it.
unsigned char Folded(char c) {
  return static_cast<unsigned char>(AsciiLower(c));
}

bool SameNoCase(char a, char b) {
  return a == b || Folded(a) == Folded(b);
}

}  // namespace

std::string AsciiLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiLower(c);
  return result;
}

std::string AsciiUpper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiUpper(c);
  return result;
}

std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (!SameNoCase(a[i], b[i])) return Folded(a[i]) - Folded(b[i]);
  }
  // When the common part is equal the longer text is the greater: "ab" against "abc" gives 0 - 1 =
  // -1.
  return (a.size() > common) - (b.size() > common);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // substr stops at the end of the text, so a text shorter than the prefix fails on its size.
  return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  // The size test must come first: the unsigned subtraction would wrap around for a longer suffix,
  // and substr would throw.
  return text.size() >= suffix.size() &&
         EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool ContainsNoCase(std::string_view text, std::string_view pattern) {
  return FindNoCase(text, pattern) != std::string_view::npos;
}

std::size_t FindNoCase(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return 0;
  const auto found =
      std::search(text.begin(), text.end(), pattern.begin(), pattern.end(), SameNoCase);
  return found == text.end() ? std::string_view::npos
                             : static_cast<std::size_t>(found - text.begin());
}

const char* YVK_FindTextNoCase(const char* text, const char* pattern) {
  // FindNoCase would find an empty pattern at 0 even here. This also keeps a null `text` away from
  // the addition below.
  if (TextOrEmpty(text).empty()) return nullptr;
  const std::size_t offset = FindNoCase(text, TextOrEmpty(pattern));
  return offset == std::string_view::npos ? nullptr : text + offset;
}

std::size_t NoCaseHash::operator()(std::string_view text) const {
  return static_cast<std::size_t>(YVK_Fnv1Hash64(text, Folded));
}
