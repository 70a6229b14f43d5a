#include "foundation/utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "foundation/ascii.h"
#include "foundation/format.h"

namespace {

constexpr int kLongestValidSequence = 4;
constexpr int kLongestSequence = 6;
constexpr int kBitsPerContinuation = 6;
constexpr int kContinuationMask = 0x3F;
constexpr int kContinuationMark = 0x80;
constexpr char kSubstitute = '_';
// By length: the first code point that is too large for a sequence.
constexpr std::array<int, kLongestValidSequence + 1> kCodePointLimit = {0, 0x80, 0x800, 0x10000,
                                                                        0x200000};

unsigned char Byte(char c) {
  return static_cast<unsigned char>(c);
}

bool IsAscii(char c) {
  return Byte(c) < kCodePointLimit[1];
}

bool IsContinuation(char c) {
  return std::countl_one(Byte(c)) == 1;
}

bool IsValidMultiByte(UTF8Char c) {
  return c.length > 1 && c.length <= kLongestValidSequence;
}

}  // namespace

int YVK_HasUTF8(std::string_view text) {
  int kind = kPlainAscii;
  while (!text.empty()) {
    if (IsAscii(text.front())) {
      text.remove_prefix(1);
      continue;
    }
    const UTF8Char c = DecodeUTF8Char(text);
    if (!IsValidMultiByte(c)) return kNotUTF8;
    kind = kMultiByteUTF8;
    text.remove_prefix(c.length);
  }
  return kind;
}

int YVK_HasUTF8(const char* text) {
  return YVK_HasUTF8(TextOrEmpty(text));
}

UTF8Char DecodeUTF8Char(std::string_view text) {
  if (text.empty()) return {0, 1};
  const unsigned char lead = Byte(text.front());
  const UTF8Char singleByte = {lead, 1};
  const int length = std::min(std::countl_one(lead), kLongestSequence);
  if (length < 2 || text.size() < static_cast<std::size_t>(length)) return singleByte;

  const std::string_view continuation = text.substr(1, length - 1);
  if (!std::ranges::all_of(continuation, IsContinuation)) return singleByte;
  if (length > kLongestValidSequence) return {kSubstitute, length};

  int codePoint = lead & (0x7F >> length);
  for (char c : continuation) {
    codePoint = codePoint << kBitsPerContinuation | (Byte(c) & kContinuationMask);
  }
  const bool overlong = codePoint < kCodePointLimit[length - 1];
  return overlong ? singleByte : UTF8Char{codePoint, length};
}

int YVK_DecodeUTF8Char(const char* text, int* codePoint) {
  const UTF8Char c = DecodeUTF8Char({text, strnlen(text, kLongestSequence)});
  if (codePoint) *codePoint = c.codePoint;
  return c.length;
}

int YVK_EncodeUTF8Char(int codePoint, char* destination, int room) {
  if (codePoint < 0 || codePoint >= kCodePointLimit.back()) return -1;
  int length = 1;
  while (codePoint >= kCodePointLimit[length]) ++length;
  if (room < length) return 0;

  for (int i = length - 1; i > 0; --i) {
    destination[i] = static_cast<char>(kContinuationMark | (codePoint & kContinuationMask));
    codePoint >>= kBitsPerContinuation;
  }
  const int leadMark = length > 1 ? 0xFF00 >> length : 0;
  destination[0] = static_cast<char>(leadMark | codePoint);
  return length;
}

int YVK_EncodeUTF8CharBounded(char* destination, int codePoint, int size) {
  if (size < 2) {
    if (size == 1) destination[0] = '\0';
    return 0;
  }
  int length = YVK_EncodeUTF8Char(std::max(codePoint, 0), destination, size - 1);
  if (length < 1) {
    destination[0] = kSubstitute;
    length = 1;
  }
  destination[length] = '\0';
  return length;
}

void AppendUTF8Char(std::string& text, int codePoint) {
  char bytes[kLongestValidSequence];
  const int length = YVK_EncodeUTF8Char(codePoint, bytes, kLongestValidSequence);
  if (length > 0) {
    text.append(bytes, length);
  } else {
    text += kSubstitute;
  }
}

int YVK_CountUTF8Chars(const char* text, int byteCount) {
  int count = 0;
  for (int offset = 0; offset < byteCount && text[offset]; ++count) {
    offset += YVK_DecodeUTF8Char(text + offset);
  }
  return count;
}

std::string_view CutUTF8(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t start = maxBytes;
  while (start > 0 && IsContinuation(text[start])) --start;
  const bool splits = start + DecodeUTF8Char(text.substr(start)).length > maxBytes;
  return text.substr(0, splits ? start : maxBytes);
}

int CopyWholeCharacters(char* destination, std::string_view text, int size) {
  if (!destination || size < 1) return 0;
  const std::string_view head = CutUTF8(text, size - 1);
  YVK_CopyStringBounded(destination, head, size);
  return static_cast<int>(head.size());
}

bool LooksLikeUTF8(std::string_view text) {
  constexpr std::size_t kValidBytesPerInvalidByte = 5;
  const std::size_t mostOfTheText = text.size() * 3 / 4;
  std::size_t valid = 0;
  std::size_t invalid = 0;
  while (!text.empty()) {
    const UTF8Char c = DecodeUTF8Char(text);
    if (!IsAscii(text.front())) (IsValidMultiByte(c) ? valid : invalid) += c.length;
    text.remove_prefix(c.length);
  }
  return valid >= kValidBytesPerInvalidByte * invalid || valid >= mostOfTheText;
}

int YVK_UTF8MatchesAnsiText(const char* utf8Text, const char* ansiText) {
  for (; *utf8Text && *ansiText; ++ansiText) {
    int codePoint = 0;
    utf8Text += YVK_DecodeUTF8Char(utf8Text, &codePoint);
    const bool replaced = codePoint >= kCodePointLimit[1] && *ansiText == '?';
    if (Byte(*ansiText) != codePoint && !replaced) return 1;
  }
  return *utf8Text || *ansiText ? 1 : 0;
}
