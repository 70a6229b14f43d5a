/*
 * Feeds Explorer_AudioChannelNames a stub source that answers metadata enumeration from a fixed
 * list of tags, and compares the names it returns for a four-channel source.
 */
#include "explorer/commands/channel_names.h"

#include <gtest/gtest.h>

#include <utility>

#include "host_api/pcm_source.h"

namespace {

// A source that has nothing but metadata.
class TaggedSource final : public PCM_source {
 public:
  using Tags = std::vector<std::pair<const char*, const char*>>;
  explicit TaggedSource(Tags tags) : tags_(std::move(tags)) {}

  int ControlRequest(SourceRequest code, void* index, void* key, void* value) override {
    // Tags are handed out by index in list order; 0 from the first index past the end tells the
    // caller that there are no more. A negative index is not checked.
    if (code != SourceRequest::EnumMetadata || RequestValueOf(index) >= std::ssize(tags_)) return 0;
    *static_cast<const char**>(key) = tags_[RequestValueOf(index)].first;
    *static_cast<const char**>(value) = tags_[RequestValueOf(index)].second;
    return 1;
  }

  void DeletingDestructor(int32_t) override {}
  PCM_source* Clone() override { return nullptr; }
  int IsReady() override { return 1; }
  const char* KindName() override { return "WAVE"; }
  int AuxSetter(void*) override { return 0; }
  int ChannelCount() override { return 0; }
  double SampleRateHz() override { return 0; }
  double LengthSeconds() override { return 0; }
  int ShowSourceProperties(void*) override { return 0; }
  void ReadBlock(SourceBlockRequest*) override {}
  void ReadPeaks(PeakBlockRequest*) override {}
  void AuxInput(int32_t) override {}
  int AuxExchange(int32_t, int32_t) override { return 0; }
  void PeakPrepReset(bool) override {}
  int PeakPrepStart() override { return 0; }
  int PeakPrepStep() override { return 0; }
  void PeakPrepFinish() override {}

 private:
  Tags tags_;
};

TEST(ChannelNames, TrackNumbersFromTheFileStayWithinItsChannels) {
  // Expected for 4 channels: the name without a number lands on channel 1, number 3 on channel 3,
  // and 2000000000 is cut to the last channel, 4. Channel 2 has no tag and stays empty, and "Lost"
  // must not survive in the result.
  TaggedSource source({{"IXML:TRACK_LIST:TRACK:NAME:-2147483648", "Lost"},
                       {"IXML:TRACK_LIST:TRACK:NAME", "Boom"},
                       {"IXML:PROJECT", "Film"},
                       {"IXML:TRACK_LIST:TRACK:NAME:3", "Lav"},
                       {"IXML:TRACK_LIST:TRACK:NAME:2000000000", "Mix"}});
  EXPECT_EQ(Explorer_AudioChannelNames(source, 4),
            (std::vector<std::string>{"Boom", "", "Lav", "Mix"}));
}

}  // namespace
