// The text in which the host says where a file's picture lies: "mime:image/png offset:40
// length:900". Its values come from the media file, so none of them is trusted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct PictureDescriptor {
  int64_t offset = 0;
  int length = 0;
  std::string extension;  // Without a dot, safe in a file name; may be empty.
};

// None without a usable offset, length and type.
std::optional<PictureDescriptor> MediaInfo_ParsePictureDescriptor(std::string_view text);
