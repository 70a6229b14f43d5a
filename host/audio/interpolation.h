// Reading interleaved audio between its frames.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

namespace host {

struct InterleavedAudio {
  // How many frames before and after a position its value depends on.
  static constexpr int kReach = 2;

  std::span<const double> samples;
  int channels;

  ptrdiff_t Frames() const { return std::ssize(samples) / channels; }

  // Silence outside the audio.
  double At(ptrdiff_t frame, int channel) const {
    const ptrdiff_t index = frame * channels + channel;
    return frame >= 0 && index < std::ssize(samples) ? samples[index] : 0.0;
  }

  // By a cubic Hermite spline; exact on a whole frame.
  double Between(double position, int channel) const {
    const auto frame = static_cast<ptrdiff_t>(std::floor(position));
    const double t = position - frame;
    const double here = At(frame, channel);
    if (t == 0.0) return here;
    const double next = At(frame + 1, channel);
    const double slope = (next - At(frame - 1, channel)) / 2.0;
    const double nextSlope = (At(frame + 2, channel) - here) / 2.0;
    const double cubic = slope + nextSlope - 2.0 * (next - here);
    return here + t * (slope + t * (next - here - slope - cubic + t * cubic));
  }
};

}  // namespace host
