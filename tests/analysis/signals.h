// Test signals for the meters.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/levels.h"
#include "analysis/sample_block.h"

// Holds interleaved test audio, filled directly or by chained Tone calls, and hands it to a
// consumer block by block. The frame count follows from the vector's size and the channel count,
// so channels must be set before samples are added.
struct Signal {
  int channels = 2;
  int sampleRate = 48000;
  std::vector<double> samples = {};  // Interleaved.

  int Frames() const { return static_cast<int>(samples.size()) / channels; }

  // Appends a 1 kHz sine with one peak level in dB for each channel, or one for all.
  Signal& Tone(double seconds, const std::vector<double>& decibels) {
    std::vector<double> gains;
    for (int channel = 0; channel < channels; ++channel) {
      // The modulo lets a single level serve all channels; the list must not be empty.
      const double level = decibels[channel % decibels.size()];
      gains.push_back(level <= kNoLevel ? 0.0 : YVK_DBToAmplitude(level));
    }
    const int first = Frames();
    const int end = first + static_cast<int>(std::lround(seconds * sampleRate));
    // The phase follows the frame's place in the whole signal, so a tone appended to another
    // continues its sine without a jump.
    for (int frame = first; frame < end; ++frame) {
      const double sine = std::sin(2.0 * std::numbers::pi * 1000.0 * frame / sampleRate);
      for (const double gain : gains) samples.push_back(sine * gain);
    }
    return *this;
  }

  template <class Consumer>
  void ForEachBlock(Consumer consume, int blockFrames = 4096) const {
    std::vector<const double*> starts(channels);
    for (int frame = 0; frame < Frames(); frame += blockFrames) {
      PointAtChannels(starts, &samples[static_cast<size_t>(frame) * channels]);
      // The last block may be short: 10000 frames go out as 4096, 4096 and 1808.
      const int frames = std::min(blockFrames, Frames() - frame);
      consume(SampleBlock{starts.data(), channels, channels, frames, sampleRate});
    }
  }
};
