#include "foundation/format.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <utility>

#include "foundation/ascii.h"

namespace {

constexpr std::size_t kShortTextSize = 256;

int Print(char* buffer, std::size_t size, const char* format, va_list arguments) {
  va_list copy;
  va_copy(copy, arguments);
  const int length = std::vsnprintf(buffer, size, format, copy);
  va_end(copy);
  return length;
}

// For a formatter that answers -1 when the text does not fit, in place of the length it needs:
// the room is doubled up to this, and beyond it -1 counts as an error.
constexpr std::size_t kLargestGuessedSize = std::size_t{1} << 24;

// Without a length from the formatter, tries ever larger buffers.
std::string FormatByGuessing(const char* format, va_list arguments) {
  for (std::size_t size = 2 * kShortTextSize; size <= kLargestGuessedSize; size *= 2) {
    std::string text(size, '\0');
    const int printed = Print(text.data(), size, format, arguments);
    if (printed >= 0 && static_cast<std::size_t>(printed) < size) {
      text.resize(static_cast<std::size_t>(printed));
      return text;
    }
  }
  return {};
}

std::string FormatInLocale(const char* format, va_list arguments) {
  std::array<char, kShortTextSize> buffer;
  const int printed = Print(buffer.data(), buffer.size(), format, arguments);
  if (printed < 0) return FormatByGuessing(format, arguments);
  const auto length = static_cast<std::size_t>(printed);
  if (length < buffer.size()) return std::string(buffer.data(), length);

  std::string text(length, '\0');
  Print(text.data(), length + 1, format, arguments);
  return text;
}

// The locale is shared with the host and its threads, so it cannot be switched for one call.
// Formatting ever longer heads of the format tells which bytes come from a floating-point
// conversion, and only those have their decimal point replaced.
std::string FormatWithPlainPoint(std::string_view format, va_list arguments,
                                 std::string_view localPoint) {
  const auto formatHead = [&](std::size_t length) {
    return FormatInLocale(std::string(format.substr(0, length)).c_str(), arguments);
  };
  std::string text;
  std::size_t consumed = 0;
  const auto advanceTo = [&](std::size_t length) {
    const std::string head = formatHead(length);
    return head.substr(std::min(std::exchange(consumed, head.size()), head.size()));
  };

  for (std::size_t start = format.find('%'); start != format.npos;) {
    const std::size_t kindAt = format.find_first_of("%diouxXcspnaAeEfFgG", start + 1);
    if (kindAt == format.npos) break;
    if (ContainsNoCase("aefg", format.substr(kindAt, 1))) {
      text += advanceTo(start);
      std::string number = advanceTo(kindAt + 1);
      const std::size_t pointAt = number.find(localPoint);
      if (pointAt != number.npos) number.replace(pointAt, localPoint.size(), ".");
      text += number;
    }
    start = format.find('%', kindAt + 1);
  }
  return text + advanceTo(format.size());
}

}  // namespace

std::string Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = FormatV(format, arguments);
  va_end(arguments);
  return text;
}

std::string FormatV(const char* format, va_list arguments) {
  const std::string_view localPoint = std::localeconv()->decimal_point;
  return localPoint == "." ? FormatInLocale(format, arguments)
                           : FormatWithPlainPoint(format, arguments, localPoint);
}

void YVK_FormatBounded(char* destination, int size, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  YVK_CopyStringBounded(destination, FormatV(format, arguments), size);
  va_end(arguments);
}

void YVK_CopyStringBounded(char* destination, std::string_view source, int size) {
  if (size < 1) return;
  const std::size_t length = std::min(source.size(), static_cast<std::size_t>(size - 1));
  if (length > 0) std::memmove(destination, source.data(), length);
  destination[length] = '\0';
}

void YVK_CopyStringBounded(char* destination, const char* source, int size) {
  YVK_CopyStringBounded(destination, TextOrEmpty(source), size);
}

bool CopyIfFits(char* destination, std::string_view source, int size) {
  if (!destination || std::cmp_greater_equal(source.size(), size)) return false;
  YVK_CopyStringBounded(destination, source, size);
  return true;
}
