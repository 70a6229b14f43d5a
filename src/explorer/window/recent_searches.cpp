/*
 * Keeps a list of searches with the newest first, where a new text pushes out the entries that
 * begin with it or that it begins with, if their lengths are close.
 */
#include "explorer/window/recent_searches.h"

#include <algorithm>

#include "foundation/ascii.h"

namespace {

// Both in bytes.
constexpr size_t kMinLength = 3;
constexpr size_t kMaxDifference = 3;

bool IsNearDuplicate(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  // "drum" and "drums 1" differ by 3 bytes and count as one search; "drum" and "drum loop" differ
  // by 5, so both stay. Equal texts differ by 0, so a repeated search only moves to the front.
  return a.size() >= kMinLength && b.size() - a.size() <= kMaxDifference && StartsWithNoCase(b, a);
}

}  // namespace

bool Explorer_RememberSearch(std::vector<std::string>& searches, std::string_view text) {
  if (text.size() < kMinLength) return false;
  // Copied before anything is erased, so `text` may even view an entry of `searches`.
  std::string newest(text);
  std::erase_if(searches, [&](const std::string& old) { return IsNearDuplicate(old, newest); });
  searches.insert(searches.begin(), std::move(newest));
  return true;
}
