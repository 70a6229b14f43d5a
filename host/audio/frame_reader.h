// Random access to the frames of an audio file, at the file's own rate and channel count. Making a
// reader touches nothing: the file is opened by the first read, so scans never decode.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "host/media/media_file.h"

namespace host {

class FrameReader {
 public:
  virtual ~FrameReader() = default;
  // Fills `samples` with whole interleaved frames, as far as there are any. Returns their number.
  virtual size_t Read(uint64_t firstFrame, std::span<double> samples) = 0;
};

// For a format whose samples lie uncompressed in the file.
std::unique_ptr<FrameReader> MakePcmReader(std::string path, const AudioFormat& format);

// For the others, through Media Foundation. What was decoded stays in memory, which makes seeking
// exact and playing backwards cheap.
std::unique_ptr<FrameReader> MakeDecodingReader(std::string path, const AudioFormat& format);

}  // namespace host
