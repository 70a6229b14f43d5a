// The module's part of a preview chain on 48 kHz stereo, with routing and pitch detection on and
// without the host's shifter. The audio thread has to stay far ahead of real time and must not
// allocate; the program fails when it does.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <numbers>
#include <random>
#include <vector>

#include "preview/preview_options.h"
#include "preview/sources/chan_map_source.h"
#include "preview/sources/channel_map.h"
#include "preview/sources/pitch_detect_source.h"
#include "preview/sources/stretching_source.h"

namespace {

constexpr int kChannels = 2;
constexpr int kSampleRate = 48000;
constexpr int kBlockFrames = 480;
constexpr int kBlocksPerRound = 2000;
constexpr int kRounds = 5;

long gAllocations = 0;

// Plays a second of audio over and over.
class MemorySource final : public SourceWrapper {
 public:
  explicit MemorySource(std::vector<double> second)
      : SourceWrapper(nullptr), second_(std::move(second)) {}

  PCM_source* Clone() override { return new MemorySource(second_); }
  const char* KindName() override { return "WAVE"; }
  int ChannelCount() override { return kChannels; }
  void ReadBlock(SourceBlockRequest* request) override {
    const long frame = std::lround(request->startTime * kSampleRate) % kSampleRate;
    std::copy_n(&second_[frame * kChannels], kBlockFrames * kChannels, request->samples);
    request->framesDelivered = kBlockFrames;
  }

 private:
  std::vector<double> second_;
};

template <typename Signal>
SourcePtr MakeChain(Signal signal) {
  std::vector<double> second(kSampleRate * kChannels);
  for (size_t i = 0; i < second.size(); ++i) {
    const size_t frame = i / kChannels;
    second[i] = signal(static_cast<double>(frame) / kSampleRate);
  }

  SourcePtr chain(new MemorySource(std::move(second)));
  chain = SourcePtr(new ChanMapSource(std::move(chain), "bench.wav"));
  gChannelMap.SetRouted(1, 0, true);
  const StretchServices services{[] { return PitchShifterPtr(); }, [] { return false; }};
  chain = SourcePtr(new StretchingSource(std::move(chain), 1.0, 0.0, 120.0, services));
  return SourcePtr(new PitchDetectSource(std::move(chain)));
}

// Reports the best of several rounds. False when the running chain allocated.
bool Measure(const char* what, const SourcePtr& chain) {
  std::vector<double> samples(kBlockFrames * kChannels);
  SourceBlockRequest block{.sampleRate = kSampleRate,
                           .channels = kChannels,
                           .framesWanted = kBlockFrames,
                           .samples = samples.data()};
  const auto playRound = [&] {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBlocksPerRound; ++i, block.startTime += 1.0 * kBlockFrames / kSampleRate) {
      chain->ReadBlock(&block);
    }
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return 1.0 * kBlocksPerRound * kBlockFrames / kSampleRate / taken.count();
  };

  double speed = playRound();
  gAllocations = 0;
  for (int round = 1; round < kRounds; ++round) speed = std::max(speed, playRound());
  const long allocations = gAllocations;
  std::printf("preview chain, %-6s %6.0f x real time, %ld allocations\n", what, speed, allocations);
  return allocations == 0;
}

}  // namespace

[[gnu::noinline]] void* operator new(size_t size) {
  ++gAllocations;
  if (void* block = std::malloc(size)) return block;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, size_t) noexcept {
  operator delete(block);
}

int main() {
  gLayoutFlags.Set(Layout::PitchDetection);
  std::mt19937 random;
  const auto tone = [](double time) { return std::sin(2 * std::numbers::pi * 440 * time); };
  // The worst case: no dip ever ends the search for a period.
  const auto noise = [&](double) { return std::uniform_real_distribution(-0.5, 0.5)(random); };

  const bool toneIsSteady = Measure("tone", MakeChain(tone));
  const bool noiseIsSteady = Measure("noise", MakeChain(noise));
  return toneIsSteady && noiseIsSteady ? EXIT_SUCCESS : EXIT_FAILURE;
}
