// Keeps what a list or cache writer writes, in memory, with plain line feeds.
#pragma once

#include <cstdarg>
#include <string>

#include "foundation/line_tokenizer.h"
#include "host_api/line_file.h"

class TextLineWriter final : public LineWriter {
 public:
  const std::string& Text() const { return text_; }

  // Deletes nothing: the fuzzers keep their writers as local variables.
  void DeletingDestructor(int32_t) override {}
  bool Close() override { return true; }

  void WriteRawLine(const char* text, size_t length) override {
    text_.append(text, length).append(1, '\n');
  }

  // Expands the format itself, taking one argument for each p, s, d or u in order: "%d:%u" with 3
  // and 7 gives "3:7" and a line feed.
  void WriteFormattedLine(const char* format, va_list arguments) override {
    for (const char* at = format; *at; ++at) {
      if (*at != '%') {
        text_ += *at;
        continue;
      }
      switch (*++at) {
        case 'p':
          YVK_AppendLineToken(text_, va_arg(arguments, const char*));
          // A tilde right after %p belongs to the specifier and is not written. Looking one
          // character ahead reaches the closing NUL at most.
          if (at[1] == '~') ++at;
          break;
        case 's':
          YVK_AppendOnOneLine(text_, va_arg(arguments, const char*));
          break;
        case 'd':
          text_ += std::to_string(va_arg(arguments, int));
          break;
        case 'u':
          text_ += std::to_string(va_arg(arguments, unsigned));
          break;
        default:
          // Takes no argument, so "%%" writes a single percent sign.
          text_ += *at;
      }
    }
    text_ += '\n';
  }

 private:
  std::string text_;
};
