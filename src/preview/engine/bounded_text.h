// The short texts of the preview's information line, built in fixed buffers: the position is made
// anew sixty times a second. Whatever does not fit is cut off; the text is always terminated.
#pragma once

#include <cstdarg>
#include <cstddef>

inline constexpr size_t kPreviewTextSize = 512;
using PreviewText = char[kPreviewTextSize];

void Preview_AppendText(PreviewText& buffer, const char* text);

[[gnu::format(gnu_printf, 2, 3)]] void Preview_AppendFormat(PreviewText& buffer, const char* format,
                                                            ...);

// Does nothing when `size` is 0.
[[gnu::format(gnu_printf, 3, 0)]] void Preview_VFormatInto(char* destination, size_t size,
                                                           const char* format, va_list arguments);

// Ends `text` at its first "dB".
void Preview_CutDbSuffix(char* text);
