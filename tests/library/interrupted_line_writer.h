// The host's writer, which lets another process do its part once: after the given line, or after
// the file is closed and before it is put in place.
#pragma once

#include <functional>
#include <utility>

#include "host/line_files.h"
#include "host_api/line_file.h"

class InterruptedLineWriter final : public LineWriter {
 public:
  static constexpr int kAtClose = 0;
  static inline int gLine = kAtClose;
  static inline std::function<void()> gMeanwhile;

  static LineWriter* Create(const char* path) {
    LineWriter* const file = host::CreateLineWriter(path);
    return file ? new InterruptedLineWriter(file) : nullptr;
  }

  void DeletingDestructor(int32_t flags) override { DestroyHostObject(this, flags); }
  void WriteFormattedLine(const char* format, va_list arguments) override {
    file_->WriteFormattedLine(format, arguments);
    if (++lines_ == gLine) Interrupt();
  }
  void WriteRawLine(const char* text, size_t length) override { file_->WriteRawLine(text, length); }
  bool Close() override {
    const bool closed = file_->Close();
    if (gLine == kAtClose) Interrupt();
    return closed;
  }

 private:
  explicit InterruptedLineWriter(LineWriter* file) : file_(file) {}
  static void Interrupt() {
    if (gMeanwhile) std::exchange(gMeanwhile, nullptr)();
  }

  LineWriterPtr file_;
  int lines_ = 0;
};
