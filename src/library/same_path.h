// Paths that differ only in the case of ASCII letters or the kind of separator name one file.
#pragma once

#include <algorithm>
#include <string_view>

#include "foundation/ascii.h"

// Cache files are named by a digest of these, so this must never change.
constexpr char CanonicalPathByte(char c) {
  return c == '\\' ? '/' : AsciiUpper(c);
}

inline bool IsSamePath(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, CanonicalPathByte, CanonicalPathByte);
}
