// Numbers in text, whatever the locale.
//
// The readers work like atoi and atof: they skip leading white space, take an optional sign and
// stop at the first byte that does not belong to the number. A number out of range saturates.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A text that starts with no number reads as 0.
int ParseInt(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
// Decimal, with '.' and an optional exponent. The result is always finite.
double ParseDouble(std::string_view text);
// Like strtoul: a minus sign wraps around, and base 16 accepts "0x".
std::uint32_t ParseUInt32(std::string_view text, int base = 10);

// These take the number off the front of `text`, or leave it unchanged when it starts with none.
std::optional<int> TakeInt(std::string_view& text);
std::optional<std::int64_t> TakeInt64(std::string_view& text);
std::optional<double> TakeDouble(std::string_view& text);

// Drops the zeros that end a fraction, and its '.' or ',' when no digit is left behind that:
// "1.500" gives "1.5", "1.000" gives "1", "100" stays.
std::string TrimTrailingZeros(std::string_view number);
// The same in place.
void YVK_TrimTrailingZeros(char* number);
