// WAV files as the tests write them, in memory: samples between -1 and 1, interleaved when there
// are several channels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kDefaultWaveRate = 48000;

// 16-bit samples. A title goes into an INFO list.
std::string WaveFile(const std::vector<double>& samples, int rate = kDefaultWaveRate,
                     int16_t channels = 1, const std::string& title = {});

// 32-bit float samples, which keep every level as it is.
std::string FloatWaveFile(const std::vector<double>& samples, int rate = kDefaultWaveRate,
                          int16_t channels = 1);
