#include "foundation/string.h"

#include <cstring>
#include <functional>

#include "foundation/format.h"
#include "foundation/path.h"

namespace {

std::string_view BeforeTerminator(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

bool PointsInto(std::string_view whole, const char* pointer) {
  return std::less_equal()(whole.data(), pointer) &&
         std::less()(pointer, whole.data() + whole.size());
}

}  // namespace

YVK_String::YVK_String(const char* text, int maxLength) {
  if (text) Set(text, maxLength);
}

YVK_String YVK_String::Tight(std::string_view text) {
  YVK_String tight;
  if (text.size() < INT32_MAX) tight.buffer_.Reserve(static_cast<int>(text.size()) + 1);
  tight.Set(text);
  return tight;
}

void YVK_String::Set(std::string_view text) {
  Replace(0, GetLength(), BeforeTerminator(text));
}

void YVK_String::Append(std::string_view text) {
  Replace(GetLength(), 0, BeforeTerminator(text));
}

void YVK_String::Insert(std::string_view text, int position) {
  text = BeforeTerminator(text);
  if (!text.empty()) Replace(std::clamp(position, 0, GetLength()), 0, text);
}

void YVK_String::DeleteSub(int position, int count) {
  if (position < 0 || position >= GetLength() || count <= 0) return;
  Replace(position, std::min(count, GetLength() - position), {});
}

void YVK_String::SetFormatted(int maxLength, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  Set(FormatV(format, arguments).c_str(), maxLength);
  va_end(arguments);
}

void YVK_String::AppendFormatted(int maxLength, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  Append(FormatV(format, arguments).c_str(), maxLength);
  va_end(arguments);
}

bool YVK_String::SetLength(int length, bool allowShrink, char fill) {
  length = std::max(length, 0);
  const int kept = std::min(GetLength(), length);
  if (!buffer_.TryResize(std::int64_t{length} + 1, allowShrink)) return false;
  std::fill(Data() + kept, Data() + length, fill);
  Data()[length] = '\0';
  return true;
}

const char* YVK_String::GetFilePart() const {
  return FilePart(View()).data();
}

const char* YVK_String::GetFileExtension() const {
  return FileExtension(View()).data();
}

void YVK_String::RemoveFilePart(bool keepSeparator) {
  const std::size_t folderLength = FolderPart(View()).size();
  Truncate(keepSeparator && folderLength > 0 ? folderLength + 1 : folderLength);
}

bool YVK_String::RemoveFileExtension() {
  if (FileExtension(View()).empty()) return false;
  Truncate(WithoutExtension(View()).size());
  return true;
}

std::string_view YVK_String::Measure(const char* text, int maxLength) {
  if (!text) return {};
  if (maxLength < 1) return text;
  return {text, strnlen(text, static_cast<std::size_t>(maxLength))};
}

// Puts `text` in place of the `count` bytes at `position`.
void YVK_String::Replace(int position, int count, std::string_view text) {
  if (text.size() >= INT32_MAX) return;
  if (!text.empty() && PointsInto(View(), text.data())) {
    const YVK_String copy(text);
    if (!copy.IsEmpty()) Replace(position, count, copy.View());
    return;
  }

  const int added = static_cast<int>(text.size());
  const int tail = GetLength() - position - count;
  const std::int64_t length = std::int64_t{position} + added + tail;
  // Without permission to shrink, a smaller size leaves the old tail where it is.
  if (!buffer_.TryResize(length + 1)) return;
  YVK_MoveElements(Data() + position + added, Data() + position + count, tail, 1);
  YVK_MoveElements(Data() + position, text.data(), added, 1);
  Data()[length] = '\0';
}

void YVK_String::Truncate(std::size_t length) {
  if (!IsEmpty()) SetLength(static_cast<int>(length));
}
