#include "foundation/number_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

#include "foundation/ascii.h"

namespace {

// Takes white space and a sign off the front; true for a minus.
bool TakeSign(std::string_view& text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  return negative;
}

std::optional<std::uint64_t> TakeDigits(std::string_view& text, int base) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error == std::errc::invalid_argument) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return error == std::errc() ? value : std::numeric_limits<std::uint64_t>::max();
}

// Whether an unsigned number that no double can hold is too large rather than too small.
bool Overflows(std::string_view number) {
  const std::size_t exponentAt = number.find_first_of("eE");
  const std::string_view digits = number.substr(0, exponentAt);
  const int exponent = exponentAt == number.npos ? 0 : ParseInt(number.substr(exponentAt + 1));
  const auto pointAt = static_cast<std::int64_t>(std::min(digits.find('.'), digits.size()));
  const auto firstDigitAt = static_cast<std::int64_t>(digits.find_first_not_of("0."));
  return pointAt - firstDigitAt + exponent > 0;
}

// At 32 bits the library reads a decimal with the x87 unit. Where the program that loaded us left
// it rounding to 64 bits, as MinGW's start-up does, a product rounded there and then to a double
// now and then misses the nearest double, and one text would read as two numbers in the two
// widths. Rounding to doubles while the library reads gives the nearest in both.
class DoubleRoundingScope {
 public:
  DoubleRoundingScope() {
#if defined(__i386__)
    __asm__ volatile("fnstcw %0" : "=m"(saved_));
    const std::uint16_t doubles = (saved_ & ~kPrecisionBits) | kDoublePrecision;
    __asm__ volatile("fldcw %0" : : "m"(doubles));
#endif
  }
  ~DoubleRoundingScope() {
#if defined(__i386__)
    __asm__ volatile("fldcw %0" : : "m"(saved_));
#endif
  }
  DoubleRoundingScope(const DoubleRoundingScope&) = delete;
  DoubleRoundingScope& operator=(const DoubleRoundingScope&) = delete;

 private:
#if defined(__i386__)
  // The control word's field of precision, and its value for doubles.
  static constexpr std::uint16_t kPrecisionBits = 0x300;
  static constexpr std::uint16_t kDoublePrecision = 0x200;
  std::uint16_t saved_ = 0;
#endif
};

bool IsDecimalSeparator(char c) {
  return c == '.' || c == ',';
}

}  // namespace

int ParseInt(std::string_view text) {
  return TakeInt(text).value_or(0);
}

std::int64_t ParseInt64(std::string_view text) {
  return TakeInt64(text).value_or(0);
}

double ParseDouble(std::string_view text) {
  return TakeDouble(text).value_or(0.0);
}

std::uint32_t ParseUInt32(std::string_view text, int base) {
  constexpr std::uint32_t kLargest = std::numeric_limits<std::uint32_t>::max();
  const bool negative = TakeSign(text);
  if (base == 16 && StartsWithNoCase(text, "0x")) text.remove_prefix(2);
  const std::uint64_t value = TakeDigits(text, base).value_or(0);
  if (value > kLargest) return kLargest;
  return static_cast<std::uint32_t>(negative ? 0 - value : value);
}

std::optional<int> TakeInt(std::string_view& text) {
  using Limits = std::numeric_limits<int>;
  const auto value = TakeInt64(text);
  if (!value) return std::nullopt;
  return static_cast<int>(std::clamp<std::int64_t>(*value, Limits::min(), Limits::max()));
}

std::optional<std::int64_t> TakeInt64(std::string_view& text) {
  using Limits = std::numeric_limits<std::int64_t>;
  std::string_view rest = text;
  const bool negative = TakeSign(rest);
  const auto magnitude = TakeDigits(rest, 10);
  if (!magnitude) return std::nullopt;
  text = rest;
  if (*magnitude > static_cast<std::uint64_t>(Limits::max())) {
    return negative ? Limits::min() : Limits::max();
  }
  const auto value = static_cast<std::int64_t>(*magnitude);
  return negative ? -value : value;
}

std::optional<double> TakeDouble(std::string_view& text) {
  std::string_view rest = text;
  const bool negative = TakeSign(rest);
  // Keeps out "inf", "nan" and a second sign.
  if (rest.empty() || !(IsAsciiDigit(rest.front()) || rest.front() == '.')) return std::nullopt;

  double value = 0.0;
  const DoubleRoundingScope rounding;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (error == std::errc::invalid_argument) return std::nullopt;
  const std::string_view number(rest.data(), end);
  if (error == std::errc::result_out_of_range) {
    value = Overflows(number) ? std::numeric_limits<double>::max() : 0.0;
  }
  text = rest.substr(number.size());
  return negative ? -value : value;
}

std::string TrimTrailingZeros(std::string_view number) {
  const std::size_t separatorAt = number.find_last_not_of("0123456789");
  if (separatorAt == number.npos || !IsDecimalSeparator(number[separatorAt])) {
    return std::string(number);
  }
  const std::size_t lastKept = number.find_last_not_of('0');
  if (lastKept != separatorAt) return std::string(number.substr(0, lastKept + 1));

  const std::string_view whole = number.substr(0, separatorAt);
  const bool hadFraction = separatorAt + 1 < number.size();
  const bool nothingLeft = whole.empty() || whole == "." || whole == ",";
  return std::string(hadFraction && nothingLeft ? "0" : whole);
}

void YVK_TrimTrailingZeros(char* number) {
  const std::string trimmed = TrimTrailingZeros(number);
  std::memcpy(number, trimmed.c_str(), trimmed.size() + 1);
}
