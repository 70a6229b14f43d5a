// Routes whole buffers of interleaved samples through a channel map.
#pragma once

#include <algorithm>
#include <cstddef>

#include "preview/sources/channel_map.h"

template <typename Sample>
struct Interleaved {
  Sample* samples = nullptr;
  int frames = 0;
  int channels = 0;

  Sample& At(int frame, int channel) const {
    return samples[ptrdiff_t{frame} * channels + channel];
  }
  void Silence() const { std::fill_n(samples, ptrdiff_t{frames} * channels, 0.0); }
};

struct RoutingOptions {
  bool transposed = false;   // The map's columns feed its rows.
  bool clearOutput = false;  // Otherwise whatever receives nothing keeps its contents.
};

// Routes as many frames as both buffers hold. An empty map routes like the identity.
void Preview_ApplyChannelMap(Interleaved<const double> input, Interleaved<double> output,
                             const PreviewChannelMap& map, RoutingOptions options);

// Mixes `input` into `output` wherever `isRouted(input channel, output channel)` says so. The first
// input to reach an output channel replaces its contents; a channel that none reaches keeps them.
template <typename IsRouted>
void Preview_MixChannels(Interleaved<const double> input, Interleaved<double> output,
                         IsRouted isRouted) {
  const int frames = std::min(input.frames, output.frames);
  for (int to = 0; to < output.channels; ++to) {
    bool written = false;
    for (int from = 0; from < input.channels; ++from) {
      if (!isRouted(from, to)) continue;
      for (int frame = 0; frame < frames; ++frame) {
        double& sample = output.At(frame, to);
        sample = written ? sample + input.At(frame, from) : input.At(frame, from);
      }
      written = true;
    }
  }
}
