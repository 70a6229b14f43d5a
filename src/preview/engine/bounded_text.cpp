/*
 * Appends to a fixed buffer by finding the end of its text and giving a bounded copy the space
 * that is left, terminator included. Formatted text is built whole first and cut only when copied.
 */
#include "preview/engine/bounded_text.h"

#include <cstring>

#include "foundation/format.h"
#include "foundation/utf8.h"

void Preview_AppendText(PreviewText& buffer, const char* text) {
  // The buffer must hold a terminated text already, even if an empty one.
  const size_t used = std::strlen(buffer);
  CopyWholeCharacters(buffer + used, text, static_cast<int>(kPreviewTextSize - used));
}

void Preview_AppendFormat(PreviewText& buffer, const char* format, ...) {
  const size_t used = std::strlen(buffer);
  va_list arguments;
  va_start(arguments, format);
  Preview_VFormatInto(buffer + used, kPreviewTextSize - used, format, arguments);
  va_end(arguments);
}

void Preview_VFormatInto(char* destination, size_t size, const char* format, va_list arguments) {
  YVK_CopyStringBounded(destination, FormatV(format, arguments), static_cast<int>(size));
}

void Preview_CutDbSuffix(char* text) {
  if (char* suffix = std::strstr(text, "dB")) *suffix = '\0';
}
