// Text files that the host reads and writes line by line, for databases and caches. They are made
// by ProjectCreateFileRead and ProjectCreateFileWrite, and slot 0 deletes one and closes its file.
//
// The workstation's interface gives slot 0 and slot 1 of each: a reader's ReadLine and a writer's
// WriteFormattedLine. The slots after them are this project's own, and so are these choices: the
// formatted call takes a va_list (a pointer in both Windows ABIs) rather than being variadic, a
// failed read is told from the end of the file, a failed write or close is reported, and a line
// of any length can be read whole.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "host_api/host_object.h"

enum class LineStatus : int32_t { Ok = 0, End = 1, Error = 2 };

// Lines end with LF or CR LF, and come without their ending.
class LineReader : public HostObject {
 public:
  // Copies the next line, terminated. What does not fit is dropped. Anything but Ok ends the file.
  virtual LineStatus ReadLine(char* buffer, int size) = 0;
  // Lends the next line, however long. It is terminated, the caller may change it in place, and
  // it stays valid until the next read.
  virtual LineStatus ReadWholeLine(char** text, size_t* length) = 0;
  // True once a read has failed: the lines seen so far are then not the whole file.
  virtual bool HasFailed() = 0;

  // ReadWholeLine for loops. The terminator lies just behind the span. Ask HasFailed afterwards.
  std::optional<std::span<char>> NextLine() {
    char* text = nullptr;
    size_t length = 0;
    if (ReadWholeLine(&text, &length) != LineStatus::Ok) return std::nullopt;
    return std::span(text, length);
  }

 protected:
  ~LineReader() = default;
};

// Writes are buffered and report nothing; Close tells whether all of them reached the file.
class LineWriter : public HostObject {
 public:
  // Writes one line of any length. The conversions are %s, %d, %u and %% as in printf, without
  // flags or widths, and %p or %p~ for a text (const char*) as ONE token of the line tokenizer.
  // CR and LF inside a text become blanks. Tokens have no escapes, so a text that needs quoting
  // and holds all three quote characters goes in backquotes, its own becoming apostrophes.
  virtual void WriteFormattedLine(const char* format, va_list arguments) = 0;
  // Writes these bytes and a line ending.
  virtual void WriteRawLine(const char* text, size_t length) = 0;
  // Flushes and closes. False when this or any earlier write failed. May be repeated.
  virtual bool Close() = 0;

  void WriteLine(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    WriteFormattedLine(format, arguments);
    va_end(arguments);
  }
  void CopyLine(std::string_view line) { WriteRawLine(line.data(), line.size()); }

 protected:
  ~LineWriter() = default;
};

using LineReaderPtr = HostPtr<LineReader>;
using LineWriterPtr = HostPtr<LineWriter>;
