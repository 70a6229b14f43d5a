/*
 * Checks how channels are routed to outputs, how a routing is remembered from file to file, and
 * how notes are released. One global map holds the current routing: a ChanMapSource loads it from
 * the memory when it is made and stores it there when it is destroyed. Tests therefore change the
 * map while a source is alive and let its scope end before they look at the next file. The mode
 * decides which files share an entry. For MIDI files the same map becomes a mask of enabled
 * channels that is sent to the source.
 */
#include <gtest/gtest.h>

#include <string>

#include "preview/sources/all_note_off_source.h"
#include "preview/sources/apply_channel_map.h"
#include "preview/sources/chan_map_source.h"
#include "preview/sources/channel_map.h"
#include "preview/sources/channel_map_memory.h"
#include "tests/preview/fake_source.h"

namespace {

using Samples = std::vector<double>;

class RoutingTest : public testing::Test {
 protected:
  RoutingTest() {
    gChannelMap = {};
    gChannelMapMemory = {};
    SetMode(ChanMapMode::PerFile);
  }

  static void SetMode(ChanMapMode mode) { gChanMapMode = static_cast<int32_t>(mode); }

  static ChanMapSource Audio(const std::string& name, int channels = 2) {
    auto* file = new FakeSource;
    file->channels = channels;
    // Returned without a copy or move, so making and destroying it, which load and store the
    // routing, happen once each.
    return ChanMapSource(SourcePtr(file), name);
  }

  // Like the host's, each new source starts with every channel on.
  ChanMapSource Midi(const std::string& name) {
    // A new file starts with all channels on, so a mask with bits missing must have been sent by
    // the wrapper.
    enabledChannels = 0xFFFF;
    midiFile = new FakeSource;
    midiFile->kind = "MIDIPOOL";
    midiFile->onRequest = [this](SourceRequest, void* first, void* second, void*) {
      // A null second argument asks for the mask, any other sets it.
      int32_t& mask = *static_cast<int32_t*>(first);
      (second ? enabledChannels : mask) = second ? mask : enabledChannels;
      return 1;
    };
    return ChanMapSource(SourcePtr(midiFile), name);
  }

  // Previews a file and sends its second channel to the first output meanwhile.
  static void FoldToLeft(const std::string& name, int channels = 2) {
    // Needs a name: a temporary would be gone before the map changes and would store the old
    // routing.
    const auto source = Audio(name, channels);
    gChannelMap.ClearRow(1);
    gChannelMap.SetRouted(1, 0, true);
  }

  static bool IsFolded(const std::string& name, int channels = 2) {
    const auto source = Audio(name, channels);
    // The answer is taken before `source` goes. Its end then stores a routing for this file too,
    // which matters to later checks.
    return gChannelMap.IsRouted(1, 0);
  }

  FakeSource* midiFile = nullptr;
  int32_t enabledChannels = 0;
};

TEST_F(RoutingTest, MixesTheFilesChannelsIntoTheOutputs) {
  auto source = Audio("a");
  // The file has two channels, yet 201 is a third one: the default routing hands the request on as
  // it is.
  EXPECT_EQ(Read(source, 1.0, 1, {.channels = 3}), (Samples{1, 101, 201}));

  gChannelMap.SetRouted(1, 0, true);
  gChannelMap.SetRouted(1, 1, false);
  gChannelMap.SetRouted(1, 2, true);
  // Only two frames are left before the end at 10. In the first, output 0 adds 8 and 108, output 1
  // has no input, and output 2 gets 108.
  EXPECT_EQ(Read(source, 8.0, 5, {.sampleRate = 1.0, .channels = 3}),
            (Samples{116, 0, 108, 118, 0, 109}));
}

TEST_F(RoutingTest, TheModeDecidesWhichFilesShareARouting) {
  const struct {
    ChanMapMode mode;
    bool otherStereo, sixChannels, firstAgain;
  } cases[] = {
      {ChanMapMode::LastFileOnly, false, false, false},
      {ChanMapMode::PerFile, false, false, true},
      {ChanMapMode::PerChannelCount, true, false, true},
      {ChanMapMode::AllFiles, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    gChannelMapMemory = {};
    SetMode(c.mode);
    FoldToLeft("a");
    EXPECT_TRUE(IsFolded("a"));
    EXPECT_EQ(IsFolded("b"), c.otherStereo);
    // Six channels after two: even a shared routing has to grow, and the new channels go to the
    // outputs of the same number.
    EXPECT_EQ(IsFolded("c", 6), c.sixChannels);
    EXPECT_EQ(gChannelMap.OutputCount(), 6);
    EXPECT_TRUE(gChannelMap.IsRouted(5, 5));
    // With LastFileOnly the files previewed since have taken the place of "a".
    EXPECT_EQ(IsFolded("a"), c.firstAgain);
  }
}

TEST_F(RoutingTest, AFadingChainDoesNotRememberTheNextFilesRouting) {
  {
    auto fading = Audio("a");
    // Stores the routing now and not again at the end, when the map already belongs to "b".
    fading.RememberOnce();
    FoldToLeft("b");
  }
  EXPECT_FALSE(IsFolded("a"));
}

TEST_F(RoutingTest, AFullMemoryStartsOver) {
  // These are 1001 files. Storing the last one empties the memory first, so it alone is left.
  for (int i = 0; i <= 1000; ++i) FoldToLeft(std::to_string(i));
  EXPECT_FALSE(IsFolded("999"));
  EXPECT_TRUE(IsFolded("1000"));
}

TEST_F(RoutingTest, AMutedMidiChannelIsSilencedAndStaysMutedAfterASeek) {
  {
    auto source = Midi("a.mid");
    EXPECT_TRUE(gChannelMap.IsDefault());
    // The fake file would give eight frames; without a sink the wrapper gives none.
    EXPECT_TRUE(Read(source, 0.0, 8).empty());

    FakeSink before;
    // A note on channel 9, and a system message whose low four bits are 2 but name no channel.
    midiFile->events = {{.size = 3, .message = {0x99, 36, 100}}, {.size = 1, .message = {0xF2}}};
    Read(source, 0.0, 8, {.sink = &before});

    gChannelMap.SetRouted(0, 9, false);
    gChannelMap.SetRouted(0, 2, false);
    ASSERT_TRUE(Preview_SendMidiChannelMask(midiFile));
    FakeSink after;
    midiFile->events.clear();
    Read(source, 0.0, 8, {.sink = &after});
    // Both channels were muted, but only channel 9 had carried a note, so it alone gets the
    // controller 123 that ends all notes.
    EXPECT_EQ(after.Messages(), std::vector{0xB97B00});
  }
  const auto again = Midi("a.mid");
  // 0xFFFF without bit 9 (0x200) and bit 2 (0x4).
  EXPECT_EQ(enabledChannels, 0xFDFB);
}

TEST_F(RoutingTest, MidiFilesShareARoutingUnlessItIsKeptPerFile) {
  const struct {
    ChanMapMode mode;
    int32_t otherFile;
  } cases[] = {
      {ChanMapMode::PerFile, 0xFFFF},
      {ChanMapMode::PerChannelCount, 0xFDFF},
      {ChanMapMode::AllFiles, 0xFDFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    gChannelMapMemory = {};
    SetMode(c.mode);
    {
      const auto muted = Midi("a.mid");
      gChannelMap.SetRouted(0, 9, false);
    }
    const auto other = Midi("b.mid");
    EXPECT_EQ(gChannelMap.MidiChannelMask(), c.otherFile);
    EXPECT_EQ(enabledChannels, c.otherFile);
  }
}

TEST_F(RoutingTest, LeavingAFileWithTheDefaultRoutingForgetsItsOldOne) {
  FoldToLeft("a");
  {
    const auto source = Audio("a");
    // A default routing at the end of the preview must also remove the entry that "a" already had.
    gChannelMap.SetIdentity();
  }
  EXPECT_FALSE(IsFolded("a"));
  EXPECT_TRUE(gChannelMap.IsDefault());
}

TEST_F(RoutingTest, TheBlobHasAFixedLayoutAndSurvivesARoundTrip) {
  FoldToLeft("a");
  const auto stereo = gChannelMap.Serialize();
  // Little-endian: 1000, two outputs, two sources, then 64 bits for each source. Both rows have
  // only bit 0 set, since both channels go to output 0.
  EXPECT_EQ(std::vector(stereo.begin(), stereo.end()),
            (std::vector<uint8_t>{0xE8, 3, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0,
                                  0,    0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));

  PreviewChannelMap wide;
  // Each row is a low and a high word: source 0 goes to output 2, source 1 nowhere, source 2 to
  // output 64. With 65 outputs a row takes 16 bytes, so the blob has 12 + 3 * 16 = 60.
  const PreviewChannelMap::Row rows[] = {{4, 0}, {0, 0}, {0, 1}};
  wide.SetRows(rows);
  wide.SetOutputCount(65, false);
  const auto blob = wide.Serialize();
  ASSERT_EQ(blob.size(), 60u);
  EXPECT_EQ(blob[4], 65);

  PreviewChannelMap copy;
  // Too short for the header of 12 bytes; the next one does not begin with 1000. Neither changes
  // `copy`.
  EXPECT_FALSE(copy.Deserialize(blob.first(11)));
  EXPECT_FALSE(copy.Deserialize(blob.subspan(4)));
  EXPECT_EQ(copy.SourceCount(), 0);
  // One byte short of 12 + 3 * 8, a single word for each row, and so refused. With 59 bytes only
  // the last word is cut short, and output 64 stays off.
  EXPECT_FALSE(copy.Deserialize(blob.first(35)));
  EXPECT_TRUE(copy.Deserialize(blob.first(59)));
  EXPECT_FALSE(copy.IsRouted(2, 64));
  EXPECT_TRUE(copy.Deserialize(blob));
  EXPECT_TRUE(std::ranges::equal(copy.Serialize(), blob));
}

TEST(RoutingKeyTest, HashesWithFnv1) {
  EXPECT_EQ(Preview_HashBytes64(""), 0xcbf29ce484222325u);
  // This value tells FNV-1 from FNV-1a, which does its xor before the multiplication.
  EXPECT_EQ(Preview_HashBytes64("foobar"), 0x340d8765a4dda9c2u);
}

TEST(ApplyChannelMapTest, RoutesOnlyTheFramesThatBothBuffersHold) {
  PreviewChannelMap map;
  const Samples input{1, 2, 10, 20, 100, 200};
  const auto apply = [&](RoutingOptions options) {
    Samples output(6, -1.0);
    Preview_ApplyChannelMap({input.data(), 3, 2}, {output.data(), 2, 3}, map, options);
    return output;
  };
  // A map without rows sends each channel to the output of the same number. The third input frame
  // has no place, and the output without input keeps its -1.
  EXPECT_EQ(apply({}), (Samples{1, 2, -1, 10, 20, -1}));

  const PreviewChannelMap::Row bothToSecond[] = {{2, 0}, {2, 0}};
  map.SetRows(bothToSecond);
  EXPECT_EQ(apply({}), (Samples{-1, 3, -1, -1, 30, -1}));
  // Transposed, a row belongs to an output and its bits to the inputs: outputs 0 and 1 both take
  // input 1, and output 2 is cleared.
  EXPECT_EQ(apply({.transposed = true, .clearOutput = true}), (Samples{2, 2, 0, 20, 20, 0}));
}

TEST(AllNoteOffSourceTest, ReleasesEveryChannelOnceInTheFirstBlockThatCarriesMidi) {
  AllNoteOffSource source;
  // Without a sink nothing could be sent, so the release must stay pending.
  EXPECT_TRUE(Read(source, 0.0, 4).empty());
  EXPECT_FALSE(source.WasSent());

  FakeSink sink;
  EXPECT_EQ(Read(source, 0.0, 4, {.channels = 2, .sink = &sink}), Samples(8, 0.0));
  EXPECT_TRUE(Read(source, 0.0, 4, {.sink = &sink}).empty());
  EXPECT_TRUE(source.WasSent());

  const auto messages = sink.Messages();
  // Sixteen channels with three messages each: sustain off (0x40), all sound off (0x78) and all
  // notes off (0x7B).
  ASSERT_EQ(messages.size(), 48u);
  EXPECT_EQ(std::vector(messages.begin(), messages.begin() + 4),
            (std::vector{0xB04000, 0xB07800, 0xB07B00, 0xB14000}));
  EXPECT_EQ(messages.back(), 0xBF7B00);
}

}  // namespace
