// Small sounds for the tests of the host's audio, and what to hear in the results.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <vector>

inline constexpr int kRate = 48000;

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

// 16 bits; the samples of several channels are interleaved. A title goes into an INFO list.
inline std::string WaveFile(const std::vector<double>& samples, int rate = kRate,
                            int16_t channels = 1, const std::string& title = {}) {
  const auto bytes = [](auto value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
  };
  const auto chunk = [&](const std::string& id, std::string body) {
    const auto size = static_cast<uint32_t>(body.size());
    if (body.size() % 2) body += '\0';
    return id + bytes(size) + body;
  };
  std::string data;
  for (const double sample : samples) data += bytes(static_cast<int16_t>(sample * 32768));
  const int16_t frameBytes = static_cast<int16_t>(2 * channels);
  std::string chunks =
      "WAVE" + chunk("fmt ", bytes(int16_t{1}) + bytes(channels) + bytes(rate) +
                                 bytes(frameBytes * rate) + bytes(frameBytes) + bytes(int16_t{16}));
  if (!title.empty()) chunks += chunk("LIST", "INFO" + chunk("INAM", title + '\0'));
  chunks += chunk("data", data);
  return "RIFF" + bytes(uint32_t(chunks.size())) + chunks;
}

// Two beats at 100 bpm: a marker and note 60 on the first, note 64 on channel 2 on the second.
inline std::string TwoNoteMidiFile() {
  using namespace std::string_literals;
  const std::string track = "\0\xFF\x51\3\x09\x27\xC0"s + "\0\xFF\6\2go"s + "\0\x90\x3C\x7F"s +
                            "\x60\x3C\0"s + "\0\x91\x40\x40"s + "\x60\x81\x40\0"s + "\0\xFF\x2F\0"s;
  return "MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0"s + static_cast<char>(track.size()) + track;
}
