// What the module's sources answer when there is nothing behind them.

#include <gtest/gtest.h>

#include <memory>

#include "preview/sources/all_note_off_source.h"
#include "preview/sources/chan_map_source.h"
#include "preview/sources/pitch_detect_source.h"
#include "tests/preview/fake_source.h"

namespace {

void ExpectNoPeaks(PCM_source& source) {
  // Starts at 9, so a source that leaves the count alone fails.
  PeakBlockRequest request{.peaksWanted = 4, .peaksDelivered = 9};
  source.ReadPeaks(&request);
  EXPECT_EQ(request.peaksDelivered, 0);
}

TEST(SourceWrapperTest, AWrapperWithoutASourceAnswersZero) {
  // Built on a null source, so each call below has to get by without one to ask.
  const std::unique_ptr<SourceWrapper> empties[] = {
      std::make_unique<ChanMapSource>(nullptr, ""),
      std::make_unique<PitchDetectSource>(nullptr),
  };
  for (const auto& source : empties) {
    SCOPED_TRACE(source->KindName());
    EXPECT_EQ(source->IsReady(), 0);
    EXPECT_EQ(source->ChannelCount(), 0);
    EXPECT_EQ(source->SampleRateHz(), 0.0);
    EXPECT_EQ(source->LengthSeconds(), 0.0);
    EXPECT_EQ(source->MediaPath(), nullptr);
    EXPECT_EQ(source->ShowSourceProperties(nullptr), 0);
    double time = 1.0;
    // The argument is valid, so the 0 comes from the absence of a source.
    EXPECT_EQ(source->Request(SourceRequest::PlaybackHint, &time), 0);
    EXPECT_EQ(source->PeakPrepStart(), 0);
    EXPECT_EQ(source->PeakPrepStep(), 0);
    EXPECT_TRUE(Read(*source, 0.0, 8).empty());
    ExpectNoPeaks(*source);
    // Clone hands over a new object, which the SourcePtr frees. A copy of an empty wrapper must be
    // empty as well.
    EXPECT_EQ(SourcePtr(source->Clone())->WrappedSource(), nullptr);
  }
}

TEST(SourceWrapperTest, TheNoteReleaseEndsAnyWalkAlongAChain) {
  AllNoteOffSource source;
  // Unlike the empty wrappers it is ready by itself, and it reports a length no preview will
  // reach.
  EXPECT_EQ(source.IsReady(), 1);
  EXPECT_EQ(source.ChannelCount(), 1);
  EXPECT_EQ(source.SampleRateHz(), 0.0);
  EXPECT_EQ(source.LengthSeconds(), 1.0e13);
  EXPECT_EQ(source.ShowSourceProperties(nullptr), -1);
  EXPECT_EQ(source.MediaPath(), nullptr);
  ExpectNoPeaks(source);

  // It takes nothing over, so the caller keeps what it offered.
  FakeSource offered;
  // `offered` lives on the stack; a source that took ownership would destroy it a second time.
  source.SetWrappedSource(&offered);
  EXPECT_EQ(source.WrappedSource(), nullptr);
}

}  // namespace
