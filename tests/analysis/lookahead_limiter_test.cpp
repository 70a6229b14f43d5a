/*
 * Checks the limiter's delay, gain curve and ceiling, and the queue of gain points beneath it.
 * Blocks are processed in place, and a call returns how many frames it wrote, which is fewer than
 * it took in while the lookahead fills. Frames held back come out when a later call asks for
 * draining, so a complete output needs calls without input at the end. The last two tests work on
 * the gain points directly.
 */
#include "analysis/lookahead_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "analysis/sample_block.h"

namespace {

constexpr LimiterFormat kMono{.channels = 1, .sampleRate = 48000};

// The whole output for an input that arrives in blocks and is then drained in small ones.
std::vector<double> Limit(const std::vector<double>& input, const LimiterFormat& format) {
  // A multiple of neither the lookahead nor the drain size, so that block edges fall at changing
  // places.
  constexpr size_t kBlockFrames = 333;
  constexpr int kDrainFrames = 7;
  LookaheadLimiter limiter;
  const int stride = format.channels;
  std::vector<double> output;
  std::vector<double> block(kBlockFrames * stride);
  // Once the input is used up, the copy shrinks to nothing and the loop goes on with drain
  // requests until the limiter is empty.
  for (size_t at = 0; at < input.size() || limiter.BufferedFrames() > 0;) {
    const size_t values = std::min(block.size(), input.size() - at);
    std::copy_n(input.begin() + at, values, block.begin());
    at += values;
    const int frames = static_cast<int>(values) / stride;
    const int written = limiter.Process({block.data(), stride, frames, kDrainFrames}, format, 1.0);
    // Just the frames reported as written are output. What follows them in the block is left over.
    output.insert(output.end(), block.begin(), block.begin() + written * stride);
  }
  return output;
}

TEST(LookaheadLimiter, DelaysByItsLookaheadAndDrainsEverything) {
  // The lookahead is 10 ms, or 480 frames here: of 1000 frames 520 come out at once, while 100
  // frames all stay inside.
  for (const auto& [frames, atOnce] : {std::pair{1000, 520}, {100, 0}}) {
    LookaheadLimiter limiter;
    std::vector<double> block(frames, 0.25);
    EXPECT_EQ(limiter.Process({block.data(), 1, frames}, kMono, 1.0), atOnce);
    EXPECT_EQ(limiter.BufferedFrames(), frames - atOnce);
    EXPECT_EQ(limiter.Process({block.data(), 1, 0, frames}, kMono, 1.0), frames - atOnce);
    EXPECT_EQ(block, std::vector<double>(frames, 0.25));
  }
}

TEST(LookaheadLimiter, AChangeOfFormatDropsTheBufferedFrames) {
  LookaheadLimiter limiter;
  std::vector<double> block(1000);
  limiter.Process({block.data(), 1, 1000}, kMono, 1.0);
  // At 44.1 kHz the lookahead is 441 frames. Had the 480 frames from the first call been kept,
  // more would come out.
  EXPECT_EQ(limiter.Process({block.data(), 1, 1000}, {1, 44100}, 1.0), 1000 - 441);
}

TEST(LookaheadLimiter, RampsDownToALonePeakAndRecovers) {
  std::vector<double> block(6000, 0.1);
  std::vector<double> gains(block.size());
  // Needs a gain of 0.5. Output starts with the first input frame and not with silence, so the
  // peak is at index 1000 there too.
  block[1000] = 2.0;
  const int written =
      LookaheadLimiter().Process({block.data(), 1, 6000, 0, gains.data()}, kMono, 1);
  // The ramp covers the 96 frames, or 2 ms, before the peak, so 904 is the last frame at full gain
  // and 952 is halfway down.
  EXPECT_EQ(gains[904], 1.0);
  EXPECT_LT(gains[905], 1.0);
  EXPECT_NEAR(gains[952], 0.75, 0.001);
  EXPECT_DOUBLE_EQ(block[1000], 0.999999);
  // Halfway back up, 240 frames or 5 ms after the peak.
  EXPECT_NEAR(gains[1240], 0.75, 0.001);
  EXPECT_EQ(gains[written - 1], 1.0);
}

TEST(LookaheadLimiter, ReleasesAtTheChosenRateAfterLongLimiting) {
  std::vector<double> block(48000, 0.1);
  std::vector<double> gains(block.size());
  std::fill_n(block.begin(), 24000, 4.0);
  LookaheadLimiter limiter;
  limiter.SetReleaseRate(20.0);
  limiter.Process({block.data(), 1, 48000, 0, gains.data()}, kMono, 1.0);
  // Limiting ends at frame 24000 with a gain of 0.25. A quarter of a second later, at 20 dB per
  // second, the gain must have risen by 5 dB.
  EXPECT_NEAR(20.0 * std::log10(gains[24000 + 12000] / 0.25), 5.0, 0.05);
}

TEST(LookaheadLimiter, BurstsNeverPassTheCeiling) {
  std::mt19937 random(1);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  std::vector<double> input;
  for (int burst = 0; burst < 60; ++burst) {
    const double level = random() % 2 ? 0.3 : 1.0 + random() % 6;
    // The count is even, which keeps the interleaved stereo frames whole.
    for (int n = 2 * (1 + random() % 400); n > 0; --n) input.push_back(level * noise(random));
  }
  input.insert(input.end(), 4000, 0.0);
  input.back() = 3.0;  // Still inside the true-peak detector when the drain begins.

  for (const int rate : {8000, 48000, 96000}) {
    for (const bool truePeak : {false, true}) {
      for (const bool fast : {false, true}) {
        const std::vector<double> output = Limit(input, {2, rate, truePeak, fast});
        ASSERT_EQ(output.size(), input.size());
        EXPECT_LE(LargestMagnitude(output), 1.0) << rate << truePeak << fast;
        // Guards against meeting the ceiling by turning everything down too far.
        EXPECT_GT(LargestMagnitude(output), 0.9) << rate << truePeak << fast;
      }
    }
  }
}

TEST(GainEnvelope, StaysTheLowestLineThroughAllRequirements) {
  GainPoints points;
  const auto require = [&](int position, double gain) {
    return LookaheadLimiter::AddGainPoint(points, {}, {GainPoint::Kind::Peak, position, gain},
                                          {.attack = 50, .hold = 10, .release = 100});
  };
  const auto positions = [&] {
    std::vector<int> all;
    for (size_t i = 0; i < points.Size(); ++i) all.push_back(points.Locate(i)->position);
    return all;
  };
  EXPECT_TRUE(require(100, 0.5));
  EXPECT_EQ(positions(), (std::vector{50, 100, 110, 210}));
  // The release from 0.5 at 110 to 1 at 210 passes 0.75 at 160, so this requirement is already met
  // and adds nothing.
  EXPECT_FALSE(require(160, 0.75));
  // Now 0.6 lies below that line. The point goes in, with its own hold to 170 and release to 270.
  EXPECT_TRUE(require(160, 0.6));
  EXPECT_EQ(positions(), (std::vector{50, 100, 110, 160, 170, 270}));
  // The line from 0.5 at 100 down to 0.1 at 165 runs below the points at 110 and 160, so both
  // disappear.
  EXPECT_TRUE(require(165, 0.1));
  EXPECT_EQ(positions(), (std::vector{50, 100, 165, 175, 275}));
}

TEST(ChunkQueue, KeepsItsOrderAcrossChunksAndReusesThem) {
  constexpr int kChunk = GainPoints::kRecordsPerChunk;
  GainPoints points;
  // One record more than a chunk holds, which starts a second chunk.
  for (int i = 0; i <= kChunk; ++i) points.Append({.position = i});
  for (int i = 0; i < kChunk; ++i) points.PopFront();
  EXPECT_EQ(points.PooledChunks(), 1u);

  // The second chunk has one record already, so the last of these overflows it and takes the
  // pooled chunk back into use.
  for (int i = 1; i <= kChunk; ++i) points.Append({.position = kChunk + i});
  EXPECT_EQ(points.PooledChunks(), 0u);
  EXPECT_EQ(points.Locate(0)->position, kChunk);
  EXPECT_EQ(points.Locate(kChunk)->position, 2 * kChunk);
  EXPECT_EQ(points.Locate(kChunk + 1), nullptr);
}

}  // namespace
