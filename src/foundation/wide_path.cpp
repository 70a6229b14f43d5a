/*
 * Decides from a path's length and bytes whether it needs the wide calls, and rewrites long
 * absolute paths in place with a literal prefix. The caller must provide the room that the longer
 * form takes.
 */
#include "foundation/wide_path.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

#include "foundation/ascii.h"
#include "foundation/utf8.h"

namespace {

constexpr std::size_t kLongPathLength = 256;
constexpr std::wstring_view kDrivePrefix = LR"(\\?\)";
constexpr std::wstring_view kDevicePrefix = LR"(\\.\)";
constexpr std::wstring_view kNetworkPrefix = LR"(\\?\UNC\)";
constexpr std::wstring_view kNetworkStart = LR"(\\)";

// The network form drops 2 units and adds 8, a growth of 6. The drive form adds only 4, so the
// same room covers both.
static_assert(kNetworkPrefix.size() - kNetworkStart.size() == kLongPathPrefixRoom);

bool StartsLikeMultiByteCharacter(std::string_view text) {
  const auto byteIn = [text](std::size_t index, unsigned char low, unsigned char high) {
    return index < text.size() && static_cast<unsigned char>(text[index]) >= low &&
           static_cast<unsigned char>(text[index]) <= high;
  };
  const auto continues = [&](std::size_t index) { return byteIn(index, 0x80, 0xBF); };
  // C3 A9 passes, while E9 before a plain letter does not. The fourth byte of a longer character
  // is not looked at.
  return continues(1) && (byteIn(0, 0xC2, 0xDF) || (byteIn(0, 0xE0, 0xF4) && continues(2)));
}

// A prefixed path is taken literally, so its slashes are no longer separators.
void PutPrefix(wchar_t* path, std::wstring_view prefix, std::wstring_view rest) {
  // `rest` lies inside `path`, so it must move, terminator included, before the prefix overwrites
  // its start.
  wchar_t* const moved = std::wmemmove(path + prefix.size(), rest.data(), rest.size() + 1);
  std::ranges::copy(prefix, path);
  std::replace(moved, moved + rest.size(), L'/', L'\\');
}

}  // namespace

bool YVK_PathNeedsWide(const char* path) {
  const std::string_view text = TextOrEmpty(path);
  return text.size() >= kLongPathLength || YVK_HasUTF8(text) == kMultiByteUTF8;
}

bool YVK_FileIO_NeedsWidePath(const char* path) {
  std::string_view text = TextOrEmpty(path);
  if (text.size() >= kLongPathLength) return true;
  while (!text.empty() && !StartsLikeMultiByteCharacter(text)) text.remove_prefix(1);
  return !text.empty();
}

void YVK_ApplyLongPathPrefix(wchar_t* path) {
  const std::wstring_view text = path ? path : L"";
  if (text.size() < kLongPathLength) return;
  // Must come before the network test, since these prefixes also begin with two backslashes. It
  // also makes a second call harmless.
  if (text.starts_with(kDrivePrefix) || text.starts_with(kDevicePrefix)) return;
  if (text[1] == L':') {
    PutPrefix(path, kDrivePrefix, text);
  } else if (text.starts_with(kNetworkStart)) {
    PutPrefix(path, kNetworkPrefix, text.substr(kNetworkStart.size()));
  }
}
