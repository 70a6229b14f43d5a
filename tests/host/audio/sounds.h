// Small sounds for the tests of the host's audio, and what to hear in the results. WaveFile puts
// them into files.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "tests/support/wave_file.h"

inline constexpr int kRate = kDefaultWaveRate;

inline std::vector<double> Sine(double hertz, int frames, int rate = kRate) {
  std::vector<double> samples(frames);
  for (int i = 0; i < frames; ++i)
    samples[i] = std::sin(2 * std::numbers::pi * hertz * i / rate) / 2;
  return samples;
}

// From the rising zero crossings of mono audio at kRate.
inline double Frequency(std::span<const double> samples) {
  int crossings = 0;
  for (size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
  return 1.0 * crossings * kRate / samples.size();
}

// Two beats at 100 bpm: a marker and note 60 on the first, note 64 on channel 2 on the second.
inline std::string TwoNoteMidiFile() {
  using namespace std::string_literals;
  const std::string track = "\0\xFF\x51\3\x09\x27\xC0"s + "\0\xFF\6\2go"s + "\0\x90\x3C\x7F"s +
                            "\x60\x3C\0"s + "\0\x91\x40\x40"s + "\x60\x81\x40\0"s + "\0\xFF\x2F\0"s;
  return "MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0"s + static_cast<char>(track.size()) + track;
}
