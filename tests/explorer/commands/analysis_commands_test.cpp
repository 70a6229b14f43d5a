// The commands that hand media to the host's own dialogs.
#include "explorer/commands/analysis_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/format.h"
#include "host_api/host_functions.h"
#include "preview/engine/preview_records.h"
#include "preview/sources/chan_map_source.h"
#include "preview/sources/channel_map.h"
#include "tests/preview/fake_source.h"

namespace {

std::vector<size_t> gBatchSizes;
// What the loudness function returns: 1 lets the next batch follow, 0 is the user's cancel.
int gAnswer = 1;
int gLiveSources = 0;

// Replaces three host functions, so that a test sees how a list of paths is filtered, opened and
// cut into batches.
class HostStatistics : public testing::Test {
 protected:
  HostStatistics() {
    gBatchSizes.clear();
    IsMediaExtension = [](const char* extension, int) {
      return std::string_view(extension) == "wav";
    };
    // Each source made here counts as live until it is destroyed. A null return stands for a file
    // that cannot be opened and adds nothing to the count.
    PCM_Source_CreateForPreview = [](const char* path, int) -> PCM_source* {
      if (std::string_view(path).starts_with("missing")) return nullptr;
      auto* source = new FakeSource;
      ++gLiveSources;
      source->onDestroy = [] { --gLiveSources; };
      return source;
    };
    CalcMediaSrcLoudness = [](const PointerListRecord<PCM_source>* sources) {
      // Only the sources of the current batch may exist during a call, so those of the batch
      // before must already be destroyed.
      EXPECT_EQ(gLiveSources, std::ssize(sources->Items()));
      gBatchSizes.push_back(sources->Items().size());
      return gAnswer;
    };
  }
  ~HostStatistics() override {
    IsMediaExtension = nullptr;
    PCM_Source_CreateForPreview = nullptr;
    CalcMediaSrcLoudness = nullptr;
    gAnswer = 1;
    // Runs after the test body, also after a cancel: whoever opened the sources must have
    // destroyed them all by then.
    EXPECT_EQ(gLiveSources, 0);
  }

  // `count` files that the host measures, among others that it cannot open or does not know.
  static std::vector<std::string> Paths(int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
      paths.push_back(Format("%d.wav", i));
      // "missing.wav" passes the extension check but fails to open, while the .mid name fails the
      // check itself. For a count of 250 this happens at 36 values of i (0, 7, ... 245), which
      // makes 322 paths.
      if (i % 7 == 0) paths.insert(paths.end(), {"missing.wav", Format("%d.mid", i)});
    }
    return paths;
  }
};

TEST_F(HostStatistics, MeasuresInBatchesOfAHundred) {
  Explorer_ShowLoudnessStatisticsOf(Paths(250));
  // The 72 unusable paths take no place in a batch; otherwise the first two would hold fewer than
  // 100 sources.
  EXPECT_EQ(gBatchSizes, (std::vector<size_t>{100, 100, 50}));

  gBatchSizes.clear();
  Explorer_ShowLoudnessStatisticsOf(Paths(0));
  EXPECT_TRUE(gBatchSizes.empty());
}

TEST_F(HostStatistics, StopsWhenTheUserCancels) {
  gAnswer = 0;
  Explorer_ShowLoudnessStatisticsOf(Paths(250));
  EXPECT_EQ(gBatchSizes, (std::vector<size_t>{100}));
}

// What the host's channel mapper was shown, and whether it was opened at all.
struct MapperNames {
  int rows = 0;
  int columns = 0;
  std::vector<std::string> sources;
  std::vector<std::string> outputs;
};
std::optional<MapperNames> gShownNames;

// Makes a fake MIDI source the current preview and records the names that the mapper dialog is
// given.
class ChannelMapperNames : public testing::Test {
 protected:
  ChannelMapperNames() {
    gShownNames.reset();
    gChannelMap.SetSourceCount(1);
    gChannelMap.SetOutputCount(kMidiChannels, false);
    midi_.kind = "MIDI";
    // Reads usedChannels_ when asked, so a test can set it after the fixture is built. Other
    // requests get 0, for not handled.
    midi_.onRequest = [this](SourceRequest code, void* first, void*, void*) {
      if (code != SourceRequest::GetUsedMidiChannels) return 0;
      *static_cast<int32_t*>(first) = usedChannels_;
      return 1;
    };
    gCurrentPreview->source = &midi_;
    VuvorUzedorurPinConnectDialog = [](HWND, ChannelRoutingRecord*, int rows, int columns,
                                       const char* const* sources, int sourceCount,
                                       const char* const* outputs, int outputCount, int*) {
      // Copies the names into strings, so that they can be compared after the dialog call has
      // returned.
      gShownNames = MapperNames{
          rows, columns, {sources, sources + sourceCount}, {outputs, outputs + outputCount}};
    };
  }
  ~ChannelMapperNames() override {
    VuvorUzedorurPinConnectDialog = nullptr;
    // The preview points at a member of this fixture, so the pointer must go before midi_ is
    // destroyed.
    gCurrentPreview->source = nullptr;
    gChannelMap.SetSourceCount(0);
    gChannelMap.SetOutputCount(0, false);
    gChannelMap.SetIdentity();
  }

  FakeSource midi_;
  int32_t usedChannels_ = 0;
};

TEST_F(ChannelMapperNames, NamesOnlyTheMidiChannelsInUse) {
  // Bit n stands for channel n + 1: bits 0 and 2 are channels 1 and 3. The other columns stay,
  // with empty names.
  usedChannels_ = 0b101;
  Explorer_ShowChannelMapper();
  std::vector<std::string> outputs(kMidiChannels);
  outputs[0] = "Channel 1";
  outputs[2] = "Channel 3";
  ASSERT_TRUE(gShownNames);
  // One row, the MIDI stream, before the sixteen columns of the channels.
  EXPECT_EQ(gShownNames->rows, 1);
  EXPECT_EQ(gShownNames->columns, kMidiChannels);
  EXPECT_EQ(gShownNames->sources, std::vector<std::string>{"MIDI"});
  EXPECT_EQ(gShownNames->outputs, outputs);
}

TEST_F(ChannelMapperNames, StaysClosedForASingleMidiChannel) {
  // Only bit 3 is set, so channel 4 is the only one in use.
  usedChannels_ = 0b1000;
  Explorer_ShowChannelMapper();
  EXPECT_FALSE(gShownNames);
}

TEST(ChannelMapper, MutesTheMidiChannelsThatWereCleared) {
  gChannelMap.SetSourceCount(1);
  gChannelMap.SetOutputCount(kMidiChannels, false);
  for (int channel = 0; channel < kMidiChannels; ++channel) gChannelMap.SetRouted(0, channel, true);
  // Clears bit 1, channel 2, from the full mask: 0xFFFF - 0x0002 = 0xFFFD.
  gChannelMap.SetRouted(0, 1, false);

  FakeSource midi;
  midi.kind = "MIDI";
  std::vector<std::pair<SourceRequest, int32_t>> requests;
  midi.onRequest = [&](SourceRequest code, void* first, void*, void*) {
    requests.emplace_back(code, *static_cast<int32_t*>(first));
    return 1;
  };
  EXPECT_TRUE(Preview_SendMidiChannelMask(&midi));
  // Comparing the whole list also proves that the mask is sent exactly once and that no other
  // request goes out.
  EXPECT_EQ(requests, (std::vector{std::pair{SourceRequest::EnabledMidiChannels, 0xFFFD}}));
  EXPECT_FALSE(gChannelMap.IsDefault());

  // The map is shared by the tests of this process, so its counts and routing are put back.
  gChannelMap.SetSourceCount(0);
  gChannelMap.SetOutputCount(0, false);
  gChannelMap.SetIdentity();
}

}  // namespace
