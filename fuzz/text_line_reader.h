// Serves a fuzzer's input as a line file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/format.h"
#include "host_api/line_file.h"

class TextLineReader final : public LineReader {
 public:
  TextLineReader(const uint8_t* data, size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  void DeletingDestructor(int32_t) override {}
  bool HasFailed() override { return false; }

  LineStatus ReadLine(char* buffer, int size) override {
    const auto line = NextLine();
    if (line) YVK_CopyStringBounded(buffer, line->data(), size);
    return line ? LineStatus::Ok : LineStatus::End;
  }

  LineStatus ReadWholeLine(char** text, size_t* length) override {
    if (rest_.empty()) return LineStatus::End;
    *length = std::min(rest_.find('\n'), rest_.size());
    // A block of the exact size, so that the sanitizer sees any access beyond the line.
    line_ = std::make_unique<char[]>(*length + 1);
    *text = line_.get();
    rest_.copy(*text, *length);
    rest_.remove_prefix(std::min(*length + 1, rest_.size()));
    return LineStatus::Ok;
  }

 private:
  std::string_view rest_;
  std::unique_ptr<char[]> line_;
};
