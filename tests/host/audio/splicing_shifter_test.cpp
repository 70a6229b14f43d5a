/*
 * Feeds a sine through the splicing shifter block by block and measures the length, frequency and
 * evenness of the result. Shift sets up a mono shifter, drains it after each block and drains it
 * again once the input has ended.
 */
#include "host/audio/splicing_shifter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/host/audio/sounds.h"

namespace {

std::vector<double> Shift(const std::vector<double>& input, double pitch, double tempo) {
  constexpr int kBlock = 480;
  const PitchShifterPtr shifter = host::MakeSplicingShifter();
  shifter->SetSampleRate(kRate);
  shifter->SetChannelCount(1);
  shifter->SetPitchFactor(pitch);
  shifter->SetTempoFactor(tempo);

  std::vector<double> output;
  const auto drain = [&] {
    double block[kBlock];
    while (const int n = shifter->TakeOutput(kBlock, block))
      output.insert(output.end(), block, block + n);
  };
  for (size_t at = 0; at < input.size(); at += kBlock) {
    // Copies whole blocks, so the input's length must be a multiple of 480; one second at kRate is
    // 100 blocks.
    std::copy_n(&input[at], kBlock, shifter->GetInputBuffer(kBlock));
    shifter->CommitInput(kBlock);
    drain();
  }
  // Releases what the shifter still holds back for later splices.
  shifter->EndInput();
  drain();
  return output;
}

TEST(SplicingShifter, ChangesPitchAndLengthIndependently) {
  const std::vector<double> input = Sine(440, kRate);
  // With both factors at 1 the samples must pass through unchanged.
  EXPECT_EQ(Shift(input, 1.0, 1.0), input);

  for (const auto& [pitch, tempo] : {std::pair{2.0, 1.0}, {0.5, 1.0}, {1.0, 2.0}, {1.5, 0.5}}) {
    const std::vector<double> output = Shift(input, pitch, tempo);
    ASSERT_NEAR(output.size(), kRate / tempo, 1.0);
    // The last tenth is left out of the measurements.
    const auto steady = std::span(output).first(output.size() * 9 / 10);
    EXPECT_NEAR(Frequency(steady), 440 * pitch, 4.0) << pitch << ' ' << tempo;

    // A badly placed splice would cancel the tone for a moment.
    for (size_t at = 0; at + 240 < steady.size(); at += 240) {
      // Even at 220 Hz, 240 frames span 1.1 periods, so each window contains a crest near 0.5.
      ASSERT_GT(std::ranges::max(steady.subspan(at, 240)), 0.45) << pitch << ' ' << tempo;
    }
  }
}

}  // namespace
