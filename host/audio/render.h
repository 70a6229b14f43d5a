// Reading a source from end to end, outside the preview engine.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "host_api/pcm_source.h"

namespace host {

// Hands over all of the source as interleaved blocks, with its own channel count.
void ForEachBlock(PCM_source& source, double sampleRate,
                  const std::function<void(std::span<const double> samples)>& consume);

// Writes a stretch of an audio file, between two fractions of its length, as a float WAV file. The
// rate works like the speed of a tape. A failure leaves no file.
bool RenderSection(const std::string& sourcePath, const std::string& targetPath, double start,
                   double end, double rate);

// An unused name for a WAV file beside `sourcePath`: "kick.flac" gives "kick render 001.wav".
std::string MediaCopyName(std::string_view sourcePath, const char* suffix);

}  // namespace host
