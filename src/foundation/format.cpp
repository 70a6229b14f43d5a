#include "foundation/format.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <ranges>
#include <utility>
#include <vector>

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

struct FormatSpan {
  std::size_t start;
  std::size_t end;
};

// Where the format converts a floating-point number, from its '%' to its letter.
std::vector<FormatSpan> FloatingConversions(std::string_view format) {
  constexpr char kConversionLetters[] = "%diouxXcspnaAeEfFgG";
  std::vector<FormatSpan> found;
  for (std::size_t start = format.find('%'); start != format.npos;) {
    const std::size_t letter = format.find_first_of(kConversionLetters, start + 1);
    if (letter == format.npos) break;
    if (ContainsNoCase("aefg", format.substr(letter, 1))) found.push_back({start, letter + 1});
    start = format.find('%', letter + 1);
  }
  return found;
}

// The locale is shared with the host and its threads, so it cannot be switched for one call. The
// head of a format gives the head of the text, so formatting up to a conversion and up to its end
// tells which bytes it wrote, and only there the decimal point is replaced.
std::string FormatWithPlainPoint(std::string_view format, va_list arguments,
                                 std::string_view localPoint) {
  const auto textLengthUpTo = [&](std::size_t formatLength) {
    return FormatInLocale(std::string(format.substr(0, formatLength)).c_str(), arguments).size();
  };
  std::string text = FormatInLocale(std::string(format).c_str(), arguments);
  // From the last, so that the places of those before stay where they are.
  for (const FormatSpan conversion : FloatingConversions(format) | std::views::reverse) {
    const std::size_t end = textLengthUpTo(conversion.end);
    const std::size_t point = text.find(localPoint, textLengthUpTo(conversion.start));
    if (point != text.npos && point + localPoint.size() <= end) {
      text.replace(point, localPoint.size(), 1, '.');
    }
  }
  return text;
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
