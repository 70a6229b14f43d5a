// Where the preview engine's blocks go, and what paces them.
#pragma once

#include <array>
#include <memory>

namespace host {

inline constexpr int kOutputRate = 48000;
inline constexpr int kOutputChannels = 2;
inline constexpr int kOutputFrames = 480;

using OutputBlock = std::array<double, kOutputFrames * kOutputChannels>;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Returns when the next block is due.
  virtual void Play(const OutputBlock& block) = 0;
};

// The default sound device; where there is none, a silent output that keeps time by the clock.
std::unique_ptr<AudioOutput> OpenAudioOutput();

}  // namespace host
