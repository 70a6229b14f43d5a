// The module's growable UTF-8 text: a value type that is always terminated and never throws.
//
// An operation that cannot get its memory leaves the text as it was. Everything counts bytes. A
// source may lie inside the string itself, may be null, and ends at its first zero byte; a
// maximum length below 1 means all of it.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdarg>
#include <string>
#include <string_view>

#include "foundation/heap_buffer.h"

class YVK_String {
 public:
  constexpr YVK_String() = default;
  YVK_String(const char* text, int maxLength = 0);
  YVK_String(std::string_view text) { Set(text); }
  YVK_String(const std::string& text) { Set(text); }
  YVK_String(const YVK_String& other) { Set(other.View()); }
  YVK_String(YVK_String&&) noexcept = default;
  // Without room to grow, for texts that are kept in great numbers.
  static YVK_String Tight(std::string_view text);

  YVK_String& operator=(const char* text) { return *this = Measure(text, 0); }
  YVK_String& operator=(std::string_view text) {
    Set(text);
    return *this;
  }
  YVK_String& operator=(const std::string& text) { return *this = std::string_view(text); }
  YVK_String& operator=(const YVK_String& other) { return *this = other.View(); }
  YVK_String& operator=(YVK_String&&) noexcept = default;

  // Never null.
  const char* Get() const {
    return buffer_.GetSize() > 0 ? reinterpret_cast<const char*>(buffer_.Get()) : "";
  }
  int GetLength() const { return std::max(buffer_.GetSize() - 1, 0); }
  bool IsEmpty() const { return GetLength() == 0; }
  std::string_view View() const { return {Get(), static_cast<std::size_t>(GetLength())}; }
  operator std::string_view() const { return View(); }

  template <std::convertible_to<std::string_view> Text>
  friend bool operator==(const YVK_String& a, const Text& b) {
    return a.View() == std::string_view(b);
  }

  void Set(std::string_view text);
  void Set(const char* text, int maxLength = 0) { Set(Measure(text, maxLength)); }
  void Append(std::string_view text);
  void Append(const char* text, int maxLength = 0) { Append(Measure(text, maxLength)); }
  // The position is clamped into 0..length.
  void Insert(std::string_view text, int position);
  void Insert(const char* text, int position, int maxLength = 0) {
    Insert(Measure(text, maxLength), position);
  }
  // Does nothing for a position outside the text.
  void DeleteSub(int position, int count);
  // Keeps the block.
  void Clear() { Truncate(0); }

  [[gnu::format(gnu_printf, 3, 4)]] void SetFormatted(int maxLength, const char* format, ...);
  [[gnu::format(gnu_printf, 3, 4)]] void AppendFormatted(int maxLength, const char* format, ...);
  // New bytes get `fill`. False when the memory cannot be had.
  bool SetLength(int length, bool allowShrink = false, char fill = ' ');

  // For a text that is a path; the pointers point into it.
  const char* GetFilePart() const;
  const char* GetFileExtension() const;
  // Cuts at the last separator behind the first byte; without one the text becomes empty.
  void RemoveFilePart(bool keepSeparator = false);
  // True when there was an extension to cut.
  bool RemoveFileExtension();

 private:
  static constexpr int kGranularity = 128;

  static std::string_view Measure(const char* text, int maxLength);
  char* Data() { return reinterpret_cast<char*>(buffer_.Get()); }
  void Replace(int position, int count, std::string_view text);
  void Truncate(std::size_t length);

  YVK_HeapBuffer buffer_{kGranularity};
};
