// The format of an MPEG audio stream, from its first frames.
#pragma once

#include <cstdint>
#include <optional>

#include "host/media/media_file.h"
#include "tags/byte_source.h"

namespace host {

// The range is the file without its tags. The length is what an encoder noted in the first frame,
// and otherwise follows from that frame's bitrate.
std::optional<AudioFormat> ReadMpegFormat(ByteSource& source, std::uint64_t begin,
                                          std::uint64_t end);

}  // namespace host
