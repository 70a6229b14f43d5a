// The ID3v1 block: the last 128 bytes of an older MP3 file. Its fields are stored under the keys of
// ID3v2.3 and never replace a value, so those of an ID3v2 tag that was read first win.
#pragma once

#include <cstddef>
#include <string_view>

#include "foundation/byte_reader.h"
#include "tags/tag_list.h"

inline constexpr std::size_t kID3v1Size = 128;

struct ID3v1Field {
  std::string_view key;
  std::size_t offset;
  std::size_t size;
};

inline constexpr ID3v1Field kID3v1Title{"ID3:TIT2", 3, 30};
inline constexpr ID3v1Field kID3v1Artist{"ID3:TPE1", 33, 30};
inline constexpr ID3v1Field kID3v1Album{"ID3:TALB", 63, 30};
inline constexpr ID3v1Field kID3v1Year{"ID3:TYER", 93, 4};
inline constexpr ID3v1Field kID3v1Comment{"ID3:COMM", 97, 30};
// In version 1.1 the comment's last byte, when a zero byte precedes it.
inline constexpr ID3v1Field kID3v1Track{"ID3:TRCK", 126, 1};
inline constexpr ID3v1Field kID3v1Genre{"ID3:TCON", 127, 1};
inline constexpr std::uint8_t kID3v1NoGenre = 255;

enum class ID3v1Track { Read, Ignore };

bool ID3_IsV1Block(ByteSpan block);
bool ID3_HasV1Track(ByteSpan block);

// True when a key was stored.
bool ID3_ReadV1(ByteSpan block, TagList& list, ID3v1Track track = ID3v1Track::Read);

// Stores the trimmed text, unless it is empty or the key is present.
bool ID3_SetV1Field(std::string_view key, std::string_view text, TagList& list);
