#include "tags/pictures.h"

#include <new>
#include <utility>

#include "foundation/ascii.h"
#include "foundation/number_text.h"
#include "foundation/path.h"
#include "tags/base64.h"
#include "tags/byte_source.h"
#include "tags/byte_writer.h"

namespace {

constexpr int kFrontCover = 3;
constexpr int kLastPictureType = 20;
constexpr std::uint64_t kImageSizeLimit = 1 << 30;
constexpr std::size_t kImageAlignment = 8;

constexpr std::pair<std::string_view, std::string_view> kMimeTypes[] = {
    {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}, {".png", "image/png"}};

std::string HarmlessCharacters(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.') kept += c;
  }
  return kept;
}

std::string CountedText(std::string_view text) {
  return BigEndian(text.size()).append(text);
}

std::optional<std::string> ReadPaddedImage(const std::string& path) {
  FileSource file(path);
  if (file.Size() == 0 || file.Size() >= kImageSizeLimit) return std::nullopt;
  auto image = file.Read(0, file.Size());
  while (image && image->size() % kImageAlignment != 0) *image += '\0';
  return image;
}

}  // namespace

std::string Tag_DescribePictureMime(std::string_view mimeType) {
  const std::size_t slash = mimeType.find('/');
  const std::string type = "mime:" + HarmlessCharacters(mimeType.substr(0, slash));
  return slash == mimeType.npos ? type : type + '/' + HarmlessCharacters(mimeType.substr(slash));
}

std::string Tag_DescribePictureExtension(std::string_view extension) {
  return "ext:" + HarmlessCharacters(extension);
}

std::string Tag_DescribePictureRange(std::uint64_t offset, std::uint64_t length) {
  return " offset:" + std::to_string(offset) + " length:" + std::to_string(length);
}

std::optional<std::string_view> Tag_ImageMimeType(std::string_view path) {
  for (const auto& [extension, mimeType] : kMimeTypes) {
    if (EqualsNoCase(FileExtension(path), extension)) return mimeType;
  }
  return std::nullopt;
}

int Tag_ParsePictureType(std::string_view text) {
  const bool valid =
      !text.empty() && IsAsciiDigit(text.front()) && ParseInt(text) <= kLastPictureType;
  return valid ? ParseInt(text) : kFrontCover;
}

void Tag_ExtractPictureFile(const std::string& mediaPath, TagList& list,
                            std::vector<std::string>& temporaryFiles,
                            const PictureExtractor& extract) {
  const auto& keys = list.Contains(kID3PictureKeys.descriptor) ? kID3PictureKeys : kFlacPictureKeys;
  const std::string* descriptor = list.Find(keys.descriptor);
  const auto path = descriptor ? extract(mediaPath, *descriptor) : std::nullopt;
  if (!path) return;

  list.Delete(kID3PictureKeys.descriptor);
  list.Delete(kFlacPictureKeys.descriptor);
  list.Insert(keys.file, *path);
  temporaryFiles.push_back(*path);
}

std::string FLAC_BuildPictureBlock(const FlacPicture& picture) {
  constexpr int kPaletteColours = 0;
  return BigEndian(picture.type) + CountedText(picture.mimeType) +
         CountedText(picture.description) + BigEndian(picture.width) + BigEndian(picture.height) +
         BigEndian(picture.colourDepth) + BigEndian(kPaletteColours) + CountedText(picture.image);
}

bool FLAC_BuildPictureText(const TagList& list, int width, int height, int colourDepth,
                           YVK_HeapBuffer& output) try {
  const std::string path(TagList_Value(list, kFlacPictureKeys.file));
  const auto mimeType = Tag_ImageMimeType(path);
  if (width < 1 || height < 1 || !mimeType) return false;
  const auto image = ReadPaddedImage(path);
  if (!image) return false;

  const std::string* type = list.Find(kFlacPictureKeys.type);
  const std::string block = FLAC_BuildPictureBlock(
      {type ? ParseInt(*type) : kFrontCover, *mimeType,
       TagList_Value(list, kFlacPictureKeys.description), width, height, colourDepth, *image});
  return Tag_AppendBlock(output, Base64_Encode(AsBytes(block)) + '\0') > 0;
} catch (const std::bad_alloc&) {
  return false;
}
