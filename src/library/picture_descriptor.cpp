#include "library/picture_descriptor.h"

#include <algorithm>

#include "foundation/ascii.h"
#include "foundation/number_text.h"

namespace {

constexpr std::string_view kImageMimePrefix = "image/";
constexpr size_t kLongestExtension = 16;
constexpr double kOffsetLimit = 0x1p63;

std::string_view ValueOf(std::string_view text, std::string_view keyword) {
  const size_t at = text.find(keyword);
  if (at == std::string_view::npos) return {};
  text.remove_prefix(at + keyword.size());
  return text.substr(0, text.find(' '));
}

bool IsPlainExtension(std::string_view text) {
  return text.size() <= kLongestExtension && std::ranges::all_of(text, [](char c) {
           return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '-';
         });
}

std::optional<std::string_view> ExtensionOf(std::string_view text) {
  const std::string_view extension = ValueOf(text, "ext:");
  if (!extension.empty() && IsPlainExtension(extension)) return extension;

  const std::string_view mime = ValueOf(text, "mime:");
  if (mime.empty()) return std::nullopt;
  if (!mime.starts_with(kImageMimePrefix)) return "";
  const std::string_view subtype = mime.substr(kImageMimePrefix.size());
  return IsPlainExtension(subtype) ? std::optional(subtype) : std::nullopt;
}

}  // namespace

std::optional<PictureDescriptor> MediaInfo_ParsePictureDescriptor(std::string_view text) {
  const double offset = ParseDouble(ValueOf(text, "offset:"));
  const int length = ParseInt(ValueOf(text, "length:"));
  const std::optional<std::string_view> extension = ExtensionOf(text);
  if (offset < 1 || offset >= kOffsetLimit || length < 1 || !extension) return std::nullopt;
  return PictureDescriptor{static_cast<int64_t>(offset), length, std::string(*extension)};
}
