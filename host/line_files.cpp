#include "host/line_files.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/ascii.h"
#include "foundation/line_tokenizer.h"
#include "tags/stdio_file.h"

namespace host {
namespace {

constexpr size_t kBlockSize = 64 * 1024;

class FileLineReader final : public LineReader {
 public:
  explicit FileLineReader(StdioFile file) : file_(std::move(file)) {}

  void DeletingDestructor(int32_t flags) override { DestroyHostObject(this, flags); }
  bool HasFailed() override { return failed_; }

  LineStatus ReadLine(char* buffer, int size) override {
    char* text = nullptr;
    size_t length = 0;
    const LineStatus status = ReadWholeLine(&text, &length);
    if (size > 0) *std::copy_n(text, std::min(length, static_cast<size_t>(size - 1)), buffer) = 0;
    return status;
  }

  LineStatus ReadWholeLine(char** text, size_t* length) override {
    const size_t lineEnd = FindLineEnd();
    if (failed_) return LineStatus::Error;
    if (begin_ == end_) return LineStatus::End;

    *text = &buffer_[begin_];
    *length = lineEnd - begin_;
    if (*length > 0 && (*text)[*length - 1] == '\r') --*length;
    (*text)[*length] = 0;
    begin_ = std::min(lineEnd + 1, end_);
    return LineStatus::Ok;
  }

 private:
  // Reads on until the buffer holds a whole line. The last line may lack its line feed.
  size_t FindLineEnd() {
    size_t searched = 0;
    do {
      const size_t from = begin_ + searched;
      if (const void* feed = std::memchr(&buffer_[from], '\n', end_ - from)) {
        return static_cast<const char*>(feed) - buffer_.data();
      }
      searched = end_ - begin_;
    } while (ReadMore());
    return end_;
  }

  bool ReadMore() {
    std::memmove(buffer_.data(), &buffer_[begin_], end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    // One byte always stays free for a terminator.
    if (buffer_.size() <= end_ + kBlockSize) buffer_.resize(end_ + kBlockSize + 1);
    const size_t count = std::fread(&buffer_[end_], 1, kBlockSize, file_.get());
    end_ += count;
    if (std::ferror(file_.get())) failed_ = true;
    return count > 0 && !failed_;
  }

  StdioFile file_;
  std::vector<char> buffer_ = {0};
  size_t begin_ = 0;  // The bytes not yet handed out.
  size_t end_ = 0;
  bool failed_ = false;
};

void AppendNumber(std::string& line, int64_t number) {
  char digits[24];
  line.append(digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr);
}

class FileLineWriter final : public LineWriter {
 public:
  explicit FileLineWriter(StdioFile file) : file_(std::move(file)) {}

  ~FileLineWriter() { Close(); }

  void DeletingDestructor(int32_t flags) override { DestroyHostObject(this, flags); }

  void WriteFormattedLine(const char* format, va_list arguments) override {
    // A copy, which every platform's va_list lets the conversions take by reference.
    va_list rest;
    va_copy(rest, arguments);
    const bool known = AppendFormatted(format, rest);
    va_end(rest);
    if (!known) {
      // The arguments behind an unknown conversion cannot be found, so the file is spoilt.
      failed_ = true;
      return;
    }
    EndLine();
  }

  void WriteRawLine(const char* text, size_t length) override {
    pending_.append(text, length);
    EndLine();
  }

  bool Close() override {
    if (file_) {
      Flush();
      if (std::fclose(file_.release()) != 0) failed_ = true;
    }
    return !failed_ && pending_.empty();
  }

 private:
  // False at a conversion that it does not know.
  bool AppendFormatted(const char* format, va_list& arguments) {
    for (const char* at = format; *at; ++at) {
      if (*at != '%' || !at[1]) {
        pending_ += *at;
      } else if (!AppendConversion(*++at, arguments)) {
        return false;
      } else if (*at == 'p' && at[1] == '~') {
        ++at;
      }
    }
    return true;
  }

  // False for a conversion that it does not know.
  bool AppendConversion(char conversion, va_list& arguments) {
    switch (conversion) {
      case 's':
        YVK_AppendOnOneLine(pending_, TextOrEmpty(va_arg(arguments, const char*)));
        return true;
      case 'p':
        YVK_AppendLineToken(pending_, TextOrEmpty(va_arg(arguments, const char*)));
        return true;
      // NOLINTNEXTLINE(bugprone-branch-clone): the two read arguments of different types.
      case 'd':
        AppendNumber(pending_, va_arg(arguments, int));
        return true;
      case 'u':
        AppendNumber(pending_, va_arg(arguments, unsigned));
        return true;
      case '%':
        pending_ += '%';
        return true;
      default:
        return false;
    }
  }

  void EndLine() {
    pending_ += "\r\n";
    if (file_ && pending_.size() >= kBlockSize) Flush();
  }

  void Flush() {
    if (std::fwrite(pending_.data(), 1, pending_.size(), file_.get()) != pending_.size()) {
      failed_ = true;
    }
    pending_.clear();
  }

  StdioFile file_;
  std::string pending_;
  bool failed_ = false;
};

// Both classes move whole blocks, which the library's small buffer would only cut up.
StdioFile OpenUnbuffered(const char* path, const char* mode) {
  StdioFile file = OpenStdioFile(std::string(TextOrEmpty(path)), mode);
  if (file) std::setvbuf(file.get(), nullptr, _IONBF, 0);
  return file;
}

}  // namespace

LineReader* OpenLineReader(const char* path) {
  StdioFile file = OpenUnbuffered(path, "rb");
  return file ? new FileLineReader(std::move(file)) : nullptr;
}

LineWriter* CreateLineWriter(const char* path) {
  StdioFile file = OpenUnbuffered(path, "wb");
  return file ? new FileLineWriter(std::move(file)) : nullptr;
}

}  // namespace host
