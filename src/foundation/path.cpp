#include "foundation/path.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "foundation/ascii.h"
#include "foundation/string.h"

namespace {

using Word = std::uint64_t;
constexpr Word kEveryByte = ~Word{0} / 0xFF;
constexpr Word kLowBits = kEveryByte * 0x7F;

// The top bit of each byte of `word` that is zero, and no other bit.
constexpr Word ZeroBytes(Word word) {
  return ~(((word & kLowBits) + kLowBits) | word | kLowBits);
}

constexpr Word SeparatorBytes(Word word) {
  return ZeroBytes(word ^ (kEveryByte * '\\')) | ZeroBytes(word ^ (kEveryByte * '/'));
}

}  // namespace

// Eight bytes at a time from the end: a search names each entry of half a million by it.
std::string_view FilePart(std::string_view path) {
  static_assert(std::endian::native == std::endian::little);
  std::size_t start = path.size();
  for (; start >= sizeof(Word); start -= sizeof(Word)) {
    Word word;
    std::memcpy(&word, path.data() + start - sizeof(Word), sizeof word);
    if (const Word separators = SeparatorBytes(word)) {
      const auto nameStart = static_cast<std::size_t>(std::bit_width(separators) / 8);
      return path.substr(start - sizeof(Word) + nameStart);
    }
  }
  while (start > 0 && !IsPathSeparator(path[start - 1])) --start;
  return path.substr(start);
}

std::string_view FolderPart(std::string_view path) {
  return WithoutTrailingSeparator(path.substr(0, path.size() - FilePart(path).size()));
}

std::string_view FileExtension(std::string_view path) {
  const std::string_view name = FilePart(path);
  return name.substr(std::min(name.rfind('.'), name.size()));
}

std::string_view WithoutExtension(std::string_view path) {
  return path.substr(0, path.size() - FileExtension(path).size());
}

std::string_view WithoutTrailingSeparator(std::string_view path) {
  if (!path.empty() && IsPathSeparator(path.back())) path.remove_suffix(1);
  return path;
}

std::string_view DriveRoot(std::string_view path) {
  if (path.size() > 2 && path[1] == ':' && IsPathSeparator(path[2])) return path.substr(0, 3);
  if (path.size() < 3 || !IsPathSeparator(path[0]) || !IsPathSeparator(path[1])) return {};
  // Past the server's name and the share's.
  size_t end = 2;
  for (int part = 0; part < 2; ++part) {
    const auto isSeparator = [](char c) { return IsPathSeparator(c); };
    const auto next = std::find_if(path.begin() + end, path.end(), isSeparator);
    if (next == path.begin() + end || next == path.end()) return {};
    end = next - path.begin() + 1;
  }
  return path.substr(0, end);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  path += folder;
  if (!folder.empty() && !IsPathSeparator(folder.back())) path += '\\';
  path += name;
  return path;
}

const char* YVK_GetFilePart(const char* path) {
  return FilePart(path).data();
}

const char* YVK_GetFileExtension(const char* path) {
  return FileExtension(path).data();
}

const char* YVK_JoinPath(const char* folder, const char* name, YVK_String* output) {
  if (!folder || !output) return name;
  *output = std::string(folder).append(1, '\\').append(TextOrEmpty(name));
  return output->Get();
}

std::string FixPathSeparators(std::string_view path) {
  std::string fixed(path);
  std::ranges::replace(fixed, '/', '\\');
  if (fixed.size() > 1 && fixed[1] == ':') {
    const auto bothBackslashes = [](char a, char b) { return a == '\\' && b == '\\'; };
    fixed.erase(std::unique(fixed.begin(), fixed.end(), bothBackslashes), fixed.end());
  }
  return fixed;
}

void YVK_FixPathSeparators(char* path) {
  const std::string fixed = FixPathSeparators(path);
  std::memcpy(path, fixed.c_str(), fixed.size() + 1);
}

char YVK_RemoveFilePart(char* path) {
  const char cut = std::exchange(path[FolderPart(path).size()], '\0');
  return IsPathSeparator(cut) ? cut : '\0';
}
