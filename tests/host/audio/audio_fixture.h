// The host's audio functions as the module gets them, and a folder to put sounds in.
#pragma once

#include <gtest/gtest.h>

#include "host/audio/host_source.h"
#include "host/audio/render.h"
#include "host/function_table.h"
#include "tests/host/audio/sounds.h"
#include "tests/support/temp_folder.h"

// Base for tests that reach the host through its function table. Sounds are written to the
// temporary folder and opened by path, as the module would do it.
class AudioFixture : public testing::Test {
 protected:
  AudioFixture() { host::AddAudioFunctions(api); }
  // A test's local sources are gone by the time this runs, so a source still counted here has
  // leaked.
  ~AudioFixture() override { EXPECT_EQ(host::LiveSourceCount(), 0); }

  std::string WriteWave(const char* name, const std::vector<double>& samples, int rate = kRate) {
    return folder.Write(name, WaveFile(samples, rate));
  }

  // Every sample differs, and survives 16 bits exactly.
  static std::vector<double> Ramp(int frames) {
    std::vector<double> samples(frames);
    // Starting at 1 keeps silence out of the ramp; up to 32767 frames fit the 16-bit range.
    for (int i = 0; i < frames; ++i) samples[i] = (i + 1) / 32768.0;
    return samples;
  }

  SourcePtr Open(const std::string& path) {
    return SourcePtr(api.PCM_Source_CreateForPreview(path.c_str(), 0));
  }

  // Blocks are appended as they come, so samples of several channels stay interleaved.
  static std::vector<double> ReadAll(PCM_source& source, double rate = kRate) {
    std::vector<double> all;
    host::ForEachBlock(source, rate, [&](std::span<const double> block) {
      all.insert(all.end(), block.begin(), block.end());
    });
    return all;
  }

  host::FunctionTable api;
  TempFolder folder;
};
