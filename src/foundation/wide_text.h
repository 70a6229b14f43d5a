// Conversion between the module's UTF-8 and the UTF-16 of the wide Windows calls.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Text that is not valid UTF-8 is read in the ANSI code page.
std::wstring Widen(std::string_view text);
// Widen, with the long-path prefix where the path needs it.
std::wstring WidenPath(std::string_view path);
std::string Narrow(std::wstring_view text);

// These write terminated UTF-8 into `size` bytes and return its length. When it does not fit,
// the first stops after the last whole character and the second writes nothing.
int NarrowAndCut(char* destination, std::wstring_view text, int size);
std::optional<int> NarrowIfFits(char* destination, std::wstring_view text, int size);
// The bytes of the UTF-8 form, without a terminator.
int NarrowLength(std::wstring_view text);

struct FreeDeleter {
  void operator()(void* block) const { std::free(block); }
};
using UniqueWideText = std::unique_ptr<wchar_t[], FreeDeleter>;

// A wide copy with room for at least `minCapacity` units; null for a null text or without memory.
// Text that is not valid UTF-8 is read in the ANSI code page. A list is a run of terminated texts
// that ends with an empty one.
UniqueWideText YVK_AllocWideFromUTF8(const char* text, bool isList = false, int minCapacity = 0,
                                     int* capacity = nullptr);

enum class WhenTooLong { Allocate = 0, Cut = 2 };

// Converts text that LooksLikeUTF8, dropping its invalid bytes; null for other text. The result
// is `buffer`, or a block that the caller must free.
wchar_t* YVK_UTF8ToWideAlloc(const char* text, wchar_t* buffer, int bufferBytes,
                             WhenTooLong whenTooLong = WhenTooLong::Allocate);

// Wide text for the duration of one Windows call: on the stack unless it is long. It never
// throws; it tests false when there is no wide text, which means "make the ANSI call".
class WideText {
 public:
  // Valid UTF-8 only. A null text counts as converted and stays null.
  static WideText Strict(const char* text);
  // Text that LooksLikeUTF8. A null text counts as converted and stays null.
  static WideText Lenient(const char* text);
  // Lenient, but false for null and plain ASCII, which the ANSI call handles just as well.
  static WideText IfNotAscii(const char* text);
  // Strict, with the long-path prefix where the path needs it.
  static WideText Path(const char* path);
  // Path, but false unless YVK_PathNeedsWide.
  static WideText PathIfNeeded(const char* path);
  // An empty text with room for at least `capacity` units, for a call to fill.
  static WideText Buffer(std::int64_t capacity);
  static WideText None() { return WideText(); }

  explicit operator bool() const { return state_ != State::Failed; }
  wchar_t* Get();
  const wchar_t* Get() const { return const_cast<WideText*>(this)->Get(); }
  // In units, for a Buffer.
  int Capacity() const { return capacity_; }
  // The text of a Buffer up to its terminator.
  std::wstring_view View() const;

 private:
  enum class State { Failed, Null, Text };
  static constexpr int kInlineCapacity = 1024;

  explicit WideText(State state = State::Failed) : state_(state) { inline_[0] = L'\0'; }

  State state_;
  int capacity_ = kInlineCapacity;
  UniqueWideText heap_;
  wchar_t inline_[kInlineCapacity];
};
