// The frames of a file's old ID3v2 tag, kept as bytes so that a rewrite loses none that the tag
// list cannot express.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tags/byte_source.h"

// Always in the form of version 4.
struct ID3RawFrame {
  std::string id;
  std::uint8_t statusFlags = 0;
  std::uint8_t formatFlags = 0;
  std::string data;

  // Of a TXXX or COMM frame, or the owner of a PRIV frame; nothing when it cannot be read.
  std::optional<std::string> Description() const;
};

using ID3RawFrames = std::vector<ID3RawFrame>;

// Appends the frames of the version 3 or 4 tag at `offset` and returns the tag's whole length.
// Returns 0 for no such tag, an empty one or a damaged one, whose first frames are still appended.
// Compressed and encrypted frames of version 3 cannot be carried over; `dropped` counts them.
int ID3_LoadRawFrames(ByteSource& source, ID3RawFrames& frames, std::uint64_t offset = 0,
                      int* dropped = nullptr);

// Removes the frames that ID3_BuildTag writes anew for a record with this key.
void ID3_RemoveRawFrames(ID3RawFrames& frames, std::string_view key);
