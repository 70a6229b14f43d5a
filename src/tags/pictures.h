// Embedded pictures, which pass through a tag list in two forms. A picture that was read stays in
// its media file, and the list holds a descriptor: "mime:image/png offset:1034 length:20480". A
// picture to be written is named by the path of an image file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/heap_buffer.h"
#include "tags/tag_list.h"

struct TagPictureKeys {
  std::string_view descriptor;
  std::string_view file;
  std::string_view type;
  std::string_view description;
};

inline constexpr TagPictureKeys kID3PictureKeys{"ID3:APIC", "ID3:APIC_FILE", "ID3:APIC_TYPE",
                                                "ID3:APIC_DESC"};
inline constexpr TagPictureKeys kFlacPictureKeys{"FLACPIC:APIC", "FLACPIC:APIC_FILE",
                                                 "FLACPIC:APIC_TYPE", "FLACPIC:APIC_DESC"};

// A descriptor is one of the first two, followed by the range. They keep only harmless characters
// of a file's own text, which could otherwise forge a range or steer the temporary file's path.
std::string Tag_DescribePictureMime(std::string_view mimeType);
std::string Tag_DescribePictureExtension(std::string_view extension);
std::string Tag_DescribePictureRange(std::uint64_t offset, std::uint64_t length);

// By the extension; only JPEG and PNG can be embedded.
std::optional<std::string_view> Tag_ImageMimeType(std::string_view path);

// One of the types 0 to 20 that ID3 and FLAC define; the front cover for any other text.
int Tag_ParsePictureType(std::string_view text);

// Copies the described bytes of a media file into a new temporary file and returns its path, as
// MediaInfo_ExtractEmbeddedImage does.
using PictureExtractor = std::function<std::optional<std::string>(const std::string& mediaPath,
                                                                  std::string_view descriptor)>;

// Replaces the list's descriptors by an image file, so that a rewrite keeps the picture. The caller
// deletes the temporary files afterwards.
void Tag_ExtractPictureFile(const std::string& mediaPath, TagList& list,
                            std::vector<std::string>& temporaryFiles,
                            const PictureExtractor& extract);

struct FlacPicture {
  int type = 0;
  std::string_view mimeType;
  std::string_view description;
  int width = 0;
  int height = 0;
  int colourDepth = 0;
  std::string_view image;
};

std::string FLAC_BuildPictureBlock(const FlacPicture& picture);

// Appends the picture block for "FLACPIC:APIC_FILE" as terminated base64 text: the value of the
// Vorbis comment METADATA_BLOCK_PICTURE. The image is padded with zeros to a multiple of 8 bytes.
bool FLAC_BuildPictureText(const TagList& list, int width, int height, int colourDepth,
                           YVK_HeapBuffer& output);
