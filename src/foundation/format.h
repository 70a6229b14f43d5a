// printf-style formatting, and copying into fixed buffers.
//
// Formats follow C99 ("%lld", "%zu") on every platform, and the decimal point is always '.'.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

// The formatted text; empty when the formatter reports an error.
[[gnu::format(gnu_printf, 1, 2)]] std::string Format(const char* format, ...);
[[gnu::format(gnu_printf, 1, 0)]] std::string FormatV(const char* format, va_list arguments);

// These write at most size - 1 bytes and a terminator, and nothing when size is below 1. The cut
// is byte-wise. The source may lie inside the destination.
[[gnu::format(gnu_printf, 3, 4)]] void YVK_FormatBounded(char* destination, int size,
                                                         const char* format, ...);
void YVK_CopyStringBounded(char* destination, std::string_view source, int size);
void YVK_CopyStringBounded(char* destination, const char* source, int size);

// For text that must not be cut, such as a path: copies all of it with a terminator and returns
// true, or leaves the destination untouched.
bool CopyIfFits(char* destination, std::string_view source, int size);
