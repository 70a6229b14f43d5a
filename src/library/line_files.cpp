#include "library/line_files.h"

#include <cstring>
#include <utility>

#include "foundation/replace_file.h"
#include "foundation/utf8.h"
#include "host_api/host_functions.h"

namespace {

// The host's reader, but for a byte-order mark before the first line, which an editor may have
// written there and which would hide the line's keyword.
class ReaderPastTheMark final : public LineReader {
 public:
  explicit ReaderPastTheMark(LineReaderPtr file) : file_(std::move(file)) {}

  void DeletingDestructor(int32_t flags) override { DestroyHostObject(this, flags); }
  bool HasFailed() override { return file_->HasFailed(); }

  LineStatus ReadLine(char* buffer, int size) override {
    const LineStatus status = file_->ReadLine(buffer, size);
    if (status == LineStatus::Ok && IsFirstLine() && size > 0) {
      const std::string_view line = WithoutByteOrderMark(buffer);
      std::memmove(buffer, line.data(), line.size() + 1);
    }
    return status;
  }

  LineStatus ReadWholeLine(char** text, size_t* length) override {
    const LineStatus status = file_->ReadWholeLine(text, length);
    if (status == LineStatus::Ok && IsFirstLine()) {
      const std::string_view line = WithoutByteOrderMark({*text, *length});
      *text += *length - line.size();
      *length = line.size();
    }
    return status;
  }

 private:
  bool IsFirstLine() { return !std::exchange(readLine_, true); }

  LineReaderPtr file_;
  bool readLine_ = false;
};

// The host's writer, but for a line kept as it was that would come first and begins with a
// byte-order mark: an empty line goes before it. Where it came from the mark stood inside the file,
// where no reader passes over it, and at the start it would be passed over and the line read anew.
class WriterBeforeTheMark final : public LineWriter {
 public:
  explicit WriterBeforeTheMark(LineWriterPtr file) : file_(std::move(file)) {}

  void DeletingDestructor(int32_t flags) override { DestroyHostObject(this, flags); }
  bool Close() override { return file_->Close(); }

  void WriteFormattedLine(const char* format, va_list arguments) override {
    wroteLine_ = true;
    file_->WriteFormattedLine(format, arguments);
  }

  void WriteRawLine(const char* text, size_t length) override {
    if (!std::exchange(wroteLine_, true) &&
        std::string_view(text, length).starts_with(kByteOrderMark))
      file_->WriteRawLine("", 0);
    file_->WriteRawLine(text, length);
  }

 private:
  LineWriterPtr file_;
  bool wroteLine_ = false;
};

}  // namespace

LineReaderPtr OpenLineFile(const std::string& path) {
  LineReaderPtr file(ProjectCreateFileRead ? ProjectCreateFileRead(path.c_str()) : nullptr);
  return file ? LineReaderPtr(new ReaderPastTheMark(std::move(file))) : nullptr;
}

LineWriterPtr CreateLineFile(const std::string& path) {
  LineWriterPtr file(ProjectCreateFileWrite ? ProjectCreateFileWrite(path.c_str()) : nullptr);
  return file ? LineWriterPtr(new WriterBeforeTheMark(std::move(file))) : nullptr;
}

bool ReplaceLineFile(std::string_view path, std::string_view temporarySuffix,
                     const std::function<bool(LineWriter&)>& write,
                     const std::function<void(const std::string&)>& written) {
  FileReplacement replacement(path, temporarySuffix);
  const LineWriterPtr writer = CreateLineFile(replacement.TemporaryPath());
  if (!writer || !write(*writer) || !writer->Close()) return false;
  if (written) written(replacement.TemporaryPath());
  return replacement.Commit();
}
