/*
 * Checks a source that changes the rate and pitch of a file, with a fake shifter in place of the
 * host's. The file's samples are their own times, so the first value and the step of a block show
 * which part of the file was read and how fast. Positions given to the source are in stretched
 * time: at rate 2, position 0.1 is 0.2 in the file. The shifter counts its resets, which tells a
 * seek from blocks that follow one another. The source gets plain functions for making a shifter
 * and for asking about looping, so the fixture keeps what they use in static members.
 */
#include "preview/sources/stretching_source.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "preview/preview_options.h"
#include "preview/sources/source_chain.h"
#include "tests/preview/fake_source.h"

namespace {

// Mono. It changes the tempo by dropping frames, for whole factors, and holds some input back until
// told that no more comes, as a real shifter does.
class FakeShifter final : public HostPitchShifter {
 public:
  ~FakeShifter() {
    if (onDestroy) onDestroy();
  }
  void DeletingDestructor(int32_t flags) override { DestroyHostObject(this, flags); }
  void SetSampleRate(double) override {}
  void SetChannelCount(int) override {}
  void SetPitchFactor(double factor) override { pitchFactor = factor; }
  void SetTempoFactor(double factor) override { tempoFactor = factor; }
  // Also takes back EndInput; without that a shifter used after a seek would hold nothing back.
  void Reset() override {
    ++resets;
    held_.clear();
    ended_ = false;
  }
  // The pointer is good until the next call, which may move the buffer.
  double* GetInputBuffer(int frames) override {
    input_.resize(frames);
    return input_.data();
  }
  void CommitInput(int frames) override {
    held_.insert(held_.end(), input_.begin(), input_.begin() + frames);
  }
  void EndInput() override { ended_ = true; }
  int TakeOutput(int frames, double* output) override {
    // The fraction is dropped, so a tempo of 1.5 acts as 1 here; the test that uses it looks at
    // the factors only.
    const int step = static_cast<int>(tempoFactor);
    int written = 0;
    // Before EndInput 50 frames stay behind: at tempo 2, 200 frames of input give 75 of output,
    // and the other 25 come only after EndInput.
    while (written < frames && std::ssize(held_) >= step + (ended_ ? 0 : kLatency)) {
      output[written++] = held_.front();
      held_.erase(held_.begin(), held_.begin() + step);
    }
    return written;
  }
  int Control(int, void*, void*, void*) override { return 0; }

  double pitchFactor = 0.0;
  double tempoFactor = 0.0;
  int resets = 0;
  std::function<void()> onDestroy;

 private:
  static constexpr int kLatency = 50;

  std::vector<double> input_;
  std::deque<double> held_;
  bool ended_ = false;
};

class StretchingSourceTest : public testing::Test {
 protected:
  StretchingSourceTest() {
    gTempoSyncFlags = {};
    hostLendsShifter = true;
    looping = false;
  }

  // The file lasts one second, and each of its samples is its own time.
  StretchingSource Make(double rate, double pitch) {
    // The returned source owns the file, so `file` may be used only while that source lives.
    file = new FakeSource;
    file->length = 1.0;
    return StretchingSource(SourcePtr(file), rate, pitch, 120.0, {CreateShifter, IsLooping});
  }

  static PitchShifterPtr CreateShifter() {
    // Points to the newest shifter, which belongs to the source, or is null when the host lends
    // none.
    shifter = hostLendsShifter ? new FakeShifter : nullptr;
    return PitchShifterPtr(shifter);
  }
  static bool IsLooping() { return looping; }

  static void ExpectRamp(const std::vector<double>& samples, size_t count, double first,
                         double step) {
    // A failed ASSERT leaves only this helper; the test itself goes on.
    ASSERT_EQ(samples.size(), count);
    for (size_t i = 0; i < count; ++i) ASSERT_NEAR(samples[i], first + i * step, 1e-9) << i;
  }

  FakeSource* file = nullptr;
  static inline FakeShifter* shifter;
  static inline bool hostLendsShifter;
  static inline bool looping;
};

TEST_F(StretchingSourceTest, PassesTheFileThroughAtRateOne) {
  auto source = Make(1.0, 0.0);
  ExpectRamp(Read(source, 0.25, 100), 100, 0.25, 0.001);
  // Still the initial value: the shifter exists but was given no work.
  EXPECT_EQ(shifter->tempoFactor, 0.0);
}

TEST_F(StretchingSourceTest, ResamplesWhenThePitchMayFollowTheRate) {
  gTempoSyncFlags.Set(TempoSync::NoPreservePitch);
  auto source = Make(2.0, 0.0);
  EXPECT_EQ(source.LengthSeconds(), 0.5);
  // Position 0.1 at rate 2 is 0.2 in the file, and each output frame moves on by two of the
  // file's.
  ExpectRamp(Read(source, 0.1, 100), 100, 0.2, 0.002);
  EXPECT_EQ(shifter->tempoFactor, 0.0);
}

TEST_F(StretchingSourceTest, LeavesNoGapsBetweenBlocksWithoutAShifter) {
  hostLendsShifter = false;
  auto source = Make(2.0, 3.0);
  // Without a shifter the source falls back to resampling: the rate is kept, the pitch of 3 is not
  // applied.
  ExpectRamp(Read(source, 0.0, 100), 100, 0.0, 0.002);
  ExpectRamp(Read(source, 0.1, 100), 100, 0.2, 0.002);
}

TEST_F(StretchingSourceTest, GivesTheShifterItsFactors) {
  // The factor is 2^(pitch / 12), multiplied by the rate when the pitch may follow it: 1.5 * 2 =
  // 3.
  const struct {
    double rate, pitch;
    bool preservePitch;
    double pitchFactor;
  } cases[] = {{2, 0, true, 1}, {1, 12, true, 2}, {2, -12, true, 0.5}, {1.5, 12, false, 3}};
  for (const auto& c : cases) {
    gTempoSyncFlags.Set(TempoSync::NoPreservePitch, !c.preservePitch);
    auto source = Make(c.rate, c.pitch);
    Read(source, 0.0, 10);
    EXPECT_DOUBLE_EQ(shifter->pitchFactor, c.pitchFactor);
    EXPECT_EQ(shifter->tempoFactor, c.rate);
  }
}

TEST_F(StretchingSourceTest, ResetsTheShifterOnlyOnASeekAndDrainsItAtTheEnd) {
  auto source = Make(2.0, 0.0);
  ExpectRamp(Read(source, 0.0, 100), 100, 0.0, 0.002);
  ExpectRamp(Read(source, 0.1, 100), 100, 0.2, 0.002);
  EXPECT_EQ(shifter->resets, 0);

  // The last block ended at 0.2, so this is a seek and the one reset counted below.
  ExpectRamp(Read(source, 0.35, 100), 100, 0.7, 0.002);
  // From 0.9 the file has 100 frames left, which make 50. They arrive in full only if the shifter
  // is told that the input has ended.
  ExpectRamp(Read(source, 0.45, 100), 50, 0.9, 0.002);
  EXPECT_TRUE(Read(source, 0.5, 100).empty());
  EXPECT_EQ(shifter->resets, 1);
}

TEST_F(StretchingSourceTest, LoopsWithoutAReset) {
  looping = true;
  auto source = Make(1.0, 1.0);
  ExpectRamp(Read(source, 0.9, 256), 100, 0.9, 0.001);
  ExpectRamp(Read(source, 0.0, 256), 256, 0.0, 0.001);
  // The reset belongs to the first read, which starts at 0.9 instead of 0. The jump back to 0
  // continues the loop and adds none.
  EXPECT_EQ(shifter->resets, 1);
}

TEST_F(StretchingSourceTest, GoesOnAtTheSamePlaceAfterALiveChange) {
  auto source = Make(1.0, 5.0);
  Read(source, 0.0, 200);
  // The change returns the factor that turns an old position into a new one. At rate 2 the place
  // 0.2 is reached at 0.1, so the factor is 0.5.
  const double position = 0.2 * source.ChangeRateAndPitch(2.0, 5.0);
  ExpectRamp(Read(source, position, 200), 200, 0.2, 0.002);

  // With nothing left to shift, the shifter idles along until the next seek.
  source.ChangeRateAndPitch(1.0, 0.0);
  ExpectRamp(Read(source, 0.6, 100), 100, 0.6, 0.001);
  EXPECT_EQ(shifter->pitchFactor, 1.0);
  // This seek leaves the shifter out from here on, so it needs no reset.
  ExpectRamp(Read(source, 0.1, 100), 100, 0.1, 0.001);
  EXPECT_EQ(shifter->resets, 0);
}

TEST_F(StretchingSourceTest, ScalesAPlaybackHintInACopy) {
  auto source = Make(2.0, 0.0);
  double received = 0.0;
  file->onRequest = [&](SourceRequest, void* first, void*, void*) {
    received = *static_cast<double*>(first);
    return 7;
  };
  double time = 10.0;
  // The file's own answer, 7, comes back unchanged.
  EXPECT_EQ(source.Request(SourceRequest::PlaybackHint, &time), 7);
  EXPECT_EQ(received, 20.0);
  source.Request(SourceRequest::GetTempo, &time);
  // Other requests are not scaled. The 10 also shows that the hint before did not alter the
  // caller's `time`.
  EXPECT_EQ(received, 10.0);
}

TEST_F(StretchingSourceTest, AChainMultipliesItsRatesAndOwnsItsFile) {
  bool destroyed = false;
  file = new FakeSource;
  file->onDestroy = [&] { destroyed = true; };
  SourcePtr chain(file);
  // The product is 1.5, so a rate of 0 has to count as 1.
  for (const double rate : {3.0, 0.0, 0.5}) {
    chain =
        SourcePtr(new StretchingSource(std::move(chain), rate, 0, 0, {CreateShifter, IsLooping}));
  }
  EXPECT_EQ(Preview_ChainPlayrate(chain.get()), 1.5);
  // The copied chain dies at the end of this line. Its file is a clone without `onDestroy`, so
  // `destroyed` stays false.
  EXPECT_EQ(Preview_ChainPlayrate(SourcePtr(chain->Clone()).get()), 1.5);
  EXPECT_EQ(Preview_InnermostSource(chain.get()), file);
  EXPECT_FALSE(destroyed);
  chain.reset();
  EXPECT_TRUE(destroyed);
}

TEST_F(StretchingSourceTest, ReleasesItsFileBeforeTheShifter) {
  // Declared outside the block, because the callbacks write to it while the source is being
  // destroyed.
  std::string released;
  {
    auto source = Make(1.0, 0.0);
    file->onDestroy = [&] { released += "file "; };
    shifter->onDestroy = [&] { released += "shifter"; };
  }
  EXPECT_EQ(released, "file shifter");
}

}  // namespace
