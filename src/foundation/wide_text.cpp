/*
 * Converts between UTF-8 and UTF-16 for the wide calls. Strict conversion hands the whole text to
 * Windows, which refuses invalid bytes; lenient conversion decodes character by character and
 * skips them. The way back measures the UTF-8 form first, then writes it or cuts it. WideText
 * builds on both, keeping short text in its inline array and long text in a heap block, and turns
 * failure into a state that callers test.
 */
#include "foundation/wide_text.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>

#include "foundation/utf8.h"
#include "foundation/wide_path.h"

namespace {

UniqueWideText Allocate(std::size_t units) {
  // Keeps the size in bytes within an int. The zeroed block that follows is already an empty,
  // terminated text.
  if (units > INT_MAX / sizeof(wchar_t)) return nullptr;
  return UniqueWideText(static_cast<wchar_t*>(std::calloc(units, sizeof(wchar_t))));
}

// No text has more units than bytes, so room for its bytes always suffices. Returns the units.
int Convert(UINT codePage, std::string_view text, wchar_t* destination) {
  const int length = static_cast<int>(text.size());
  // The flag makes a single invalid byte fail the whole call with 0, which is what sends the text
  // to the ANSI code page. A terminator is written only if `text` includes one.
  return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), length, destination,
                             length);
}

int ConvertUTF8OrAnsi(std::string_view text, wchar_t* destination) {
  const int units = Convert(CP_UTF8, text, destination);
  return units > 0 ? units : Convert(CP_ACP, text, destination);
}

// The bytes of a text or a list, with all their terminators.
std::size_t SizeOf(const char* text, bool isList) {
  if (!isList) return std::strlen(text) + 1;
  const char* end = text;
  while (*end) end += std::strlen(end) + 1;
  // For "a", "bc" and the closing empty text this gives 2 + 3 + 1 = 6.
  return end - text + 1;
}

void ConvertList(const char* list, wchar_t* destination) {
  for (; *list; list += std::strlen(list) + 1) {
    // Each text picks its code page alone, so one ANSI entry does not change how the others are
    // read.
    destination += ConvertUTF8OrAnsi({list, std::strlen(list) + 1}, destination);
  }
  std::fill_n(destination, 2, L'\0');
}

// Calls `visit` with the units of each valid character until it returns false.
template <class Visitor>
void ForEachCharacter(std::string_view text, Visitor visit) {
  while (!text.empty()) {
    const UTF8Char c = DecodeUTF8Char(text);
    const bool valid = YVK_HasUTF8(text.substr(0, c.length)) != kNotUTF8;
    text.remove_prefix(c.length);
    if (!valid) continue;

    const auto [high, low] = SplitSurrogates(static_cast<char32_t>(c.codePoint));
    const wchar_t single = static_cast<wchar_t>(c.codePoint);
    const wchar_t pair[] = {static_cast<wchar_t>(high), static_cast<wchar_t>(low)};
    // Below the supplementary range one unit is enough; U+1F600, for example, is passed on as the
    // pair D83D DE00.
    const bool isSingle = c.codePoint < static_cast<int>(kFirstSupplementary);
    if (!visit(isSingle ? std::wstring_view(&single, 1) : std::wstring_view(pair, 2))) return;
  }
}

std::size_t CountUnits(std::string_view text) {
  std::size_t count = 0;
  ForEachCharacter(text, [&](std::wstring_view units) {
    count += units.size();
    return true;
  });
  return count;
}

wchar_t* StoreWholeCharacters(std::string_view text, wchar_t* destination, std::size_t capacity) {
  // A failed allocation arrives here as a null destination and is returned as null.
  if (!destination || capacity == 0) return nullptr;
  std::size_t length = 0;
  ForEachCharacter(text, [&](std::wstring_view units) {
    // Stops while a unit is left for the terminator: with a capacity of 4 and 2 units stored, a
    // surrogate pair no longer goes in, and is not split either.
    if (length + units.size() >= capacity) return false;
    length += units.copy(destination + length, units.size());
    return true;
  });
  destination[length] = L'\0';
  return destination;
}

int ToUTF8(std::wstring_view text, char* destination, int room) {
  return WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), destination,
                             room, nullptr, nullptr);
}

// The longest head of whole characters whose UTF-8 form has at most `room` bytes.
std::wstring_view HeadThatFits(std::wstring_view text, int room) {
  if (NarrowLength(text) <= room) return text;
  std::size_t length = 0;
  while (true) {
    const std::wstring_view character =
        text.substr(length, IS_HIGH_SURROGATE(text[length]) ? 2 : 1);
    room -= NarrowLength(character);
    // With 4 bytes of room, "é€" needs 2 + 3: the first character leaves 2, the second brings it
    // to -1, and only "é" is returned.
    if (room < 0 || length + character.size() == text.size()) return text.substr(0, length);
    length += character.size();
  }
}

}  // namespace

std::wstring Widen(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  // The first size was an upper bound. A conversion that fails in both code pages gives 0 and so
  // an empty string.
  wide.resize(ConvertUTF8OrAnsi(text, wide.data()));
  return wide;
}

std::wstring WidenPath(std::string_view path) {
  std::wstring wide = Widen(path).append(kLongPathPrefixRoom, L'\0');
  YVK_ApplyLongPathPrefix(wide.data());
  // The prefix may have used 0, 4 or 6 of the added units; the rest are cut off again.
  wide.resize(std::wcslen(wide.c_str()));
  return wide;
}

std::string Narrow(std::wstring_view text) {
  std::string narrow(NarrowLength(text), '\0');
  ToUTF8(text, narrow.data(), static_cast<int>(narrow.size()));
  return narrow;
}

int NarrowAndCut(char* destination, std::wstring_view text, int size) {
  if (size < 1) return 0;
  // The head leaves a byte for the terminator, so this fails only for a null destination, which
  // gives 0.
  return NarrowIfFits(destination, HeadThatFits(text, size - 1), size).value_or(0);
}

std::optional<int> NarrowIfFits(char* destination, std::wstring_view text, int size) {
  const int length = NarrowLength(text);
  if (!destination || length >= size) return std::nullopt;
  ToUTF8(text, destination, length);
  destination[length] = '\0';
  return length;
}

int NarrowLength(std::wstring_view text) {
  return text.empty() ? 0 : ToUTF8(text, nullptr, 0);
}

UniqueWideText YVK_AllocWideFromUTF8(const char* text, bool isList, int minCapacity,
                                     int* capacity) {
  if (!text) return nullptr;
  const std::size_t size = SizeOf(text, isList);
  const std::size_t units = std::max<std::size_t>(size, std::max(minCapacity, 0));
  // The extra unit gives even an empty list its two terminators.
  UniqueWideText wide = Allocate(units + 1);
  if (!wide) return nullptr;
  if (isList) {
    ConvertList(text, wide.get());
  } else if (ConvertUTF8OrAnsi({text, size}, wide.get()) == 0) {
    // Text that neither code page accepts becomes empty, not null, so null keeps its meaning of no
    // text or no memory.
    wide[0] = L'\0';
  }
  if (capacity) *capacity = static_cast<int>(units);
  return wide;
}

wchar_t* YVK_UTF8ToWideAlloc(const char* text, wchar_t* buffer, int bufferBytes,
                             WhenTooLong whenTooLong) {
  if (!text || !LooksLikeUTF8(text)) return nullptr;
  const std::size_t room = buffer ? std::max(bufferBytes, 0) / sizeof(wchar_t) : 0;
  if (whenTooLong == WhenTooLong::Cut) return StoreWholeCharacters(text, buffer, room);
  const std::size_t needed = CountUnits(text) + 1;
  // A result other than `buffer` is a new block, and this comparison is how the caller knows that
  // it must free it.
  return StoreWholeCharacters(text, needed <= room ? buffer : Allocate(needed).release(), needed);
}

WideText WideText::Strict(const char* text) {
  if (!text) return WideText(State::Null);
  const std::string_view terminated(text, std::strlen(text) + 1);
  // The extra room lets Path add its prefix in place, without another allocation.
  WideText wide = Buffer(static_cast<int>(terminated.size()) + kLongPathPrefixRoom);
  if (wide && Convert(CP_UTF8, terminated, wide.Get()) == 0) wide.state_ = State::Failed;
  return wide;
}

WideText WideText::Lenient(const char* text) {
  WideText wide(text ? State::Text : State::Null);
  wchar_t* const converted = YVK_UTF8ToWideAlloc(text, wide.inline_, sizeof wide.inline_);
  // The inline array must not reach the heap owner, which would free it. A null result just leaves
  // the owner empty.
  if (converted != wide.inline_) wide.heap_.reset(converted);
  if (text && !converted) wide.state_ = State::Failed;
  return wide;
}

WideText WideText::IfNotAscii(const char* text) {
  return YVK_HasUTF8(text) == kPlainAscii ? None() : Lenient(text);
}

WideText WideText::Path(const char* path) {
  WideText wide = Strict(path);
  // Get is null for a null or failed text, which the call leaves alone.
  YVK_ApplyLongPathPrefix(wide.Get());
  return wide;
}

WideText WideText::PathIfNeeded(const char* path) {
  return YVK_PathNeedsWide(path) ? Path(path) : None();
}

WideText WideText::Buffer(std::int64_t capacity) {
  WideText wide(State::Text);
  // A request of up to 1024 units, even zero or a negative one, stays inline and reports a
  // capacity of 1024. Oversized requests are clamped, then refused by Allocate, and test false.
  if (capacity > kInlineCapacity) {
    wide.capacity_ = static_cast<int>(std::min<std::int64_t>(capacity, INT_MAX));
    wide.heap_ = Allocate(wide.capacity_);
    if (!wide.heap_) wide.state_ = State::Failed;
  }
  return wide;
}

wchar_t* WideText::Get() {
  if (state_ != State::Text) return nullptr;
  // Looked up on each call and not stored, because moving the object gives the inline array a new
  // address.
  return heap_ ? heap_.get() : inline_;
}

std::wstring_view WideText::View() const {
  const wchar_t* const text = Get();
  // The capacity bounds the search, in case a call fills the buffer without a terminator.
  return {text, text ? wcsnlen(text, capacity_) : 0};
}
