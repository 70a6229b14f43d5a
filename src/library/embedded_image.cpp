/*
 * Shows a media file's picture by way of a temporary file that is handed to the host's viewer. The
 * tag source yields a descriptor in text form, and its parsed offset, length and extension tell
 * which bytes of the media file to copy and what to call the result. The bytes are copied as they
 * are, without being decoded.
 */
#include "library/embedded_image.h"

#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/utf8_files.h"
#include "host_api/host_functions.h"
#include "library/media_source.h"
#include "library/new_file_copy.h"
#include "library/picture_descriptor.h"

namespace {

constexpr int kImageNamesToTry = 1000;

// The name of the image file in the temporary folder: "song.mp3.png", then "song.mp3 2.png" and
// so on.
std::string ImageFileName(std::string_view mediaPath, int attempt, std::string_view extension) {
  std::string name(FilePart(mediaPath));
  if (attempt > 1) name += Format(" %d", attempt);
  return name.append(1, '.').append(extension);
}

std::optional<std::string> ReadDescriptor(const std::string& path, std::string& description) {
  const SourcePtr source = MediaInfo_CreatePictureSource(path.c_str());
  return source ? MediaInfo_GetPictureDescriptor(*source, &description) : std::nullopt;
}

}  // namespace

bool MediaInfo_ShowEmbeddedImage(HWND parent, const std::string& path) {
  std::string description;
  const std::optional<std::string> descriptor = ReadDescriptor(path, description);
  const std::optional<std::string> image =
      descriptor ? MediaInfo_ExtractEmbeddedImage(path, *descriptor) : std::nullopt;
  if (!image) return false;
  if (OpenImageModal) OpenImageModal(parent, image->c_str(), description.c_str());
  // The file is deleted as soon as the viewer's call returns, so the viewer must be done with it
  // by then. The result tells that a picture was extracted, even when the host offers no viewer.
  YVK_DeleteFileUTF8(image->c_str());
  return true;
}

std::optional<std::string> MediaInfo_ExtractEmbeddedImage(const std::string& path,
                                                          std::string_view descriptor) {
  const std::optional<PictureDescriptor> picture = MediaInfo_ParsePictureDescriptor(descriptor);
  const std::string folder = TempFolderPath();
  if (!picture || folder.empty()) return std::nullopt;

  YVK_FileReader reader(path.c_str());
  if (!reader.IsOpen() || picture->length > reader.GetSize() - picture->offset) return std::nullopt;
  // Set once for all attempts, so an attempt that leads to another must leave the reader at this
  // position.
  reader.SetPosition(picture->offset);

  for (int attempt = 1; attempt <= kImageNamesToTry; ++attempt) {
    std::string image = JoinPath(folder, ImageFileName(path, attempt, picture->extension));
    const NewFileCopy result = FileOps_CopyIntoNewFile(reader, picture->length, image);
    if (result == NewFileCopy::Done) return image;
    // A failed copy ends the search for a name; any result besides these two goes on to the next
    // one.
    if (result == NewFileCopy::Failed) break;
  }
  return std::nullopt;
}
