// Where a preview sounds: the track or hardware output that a start picks, and the user's choice.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/settings.h"
#include "host_api/host_functions.h"
#include "preview/engine/preview_output.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "tests/support/temp_folder.h"

namespace {

// Checks which track or hardware output Preview_ChooseOutput picks, and when Preview_SetOutput
// saves the user's choice. The project is the vector gTracks, read through replaced host
// functions, and the results are read from the preview records. Settings go to a file in a
// temporary folder, so each fixture starts with its own.
constexpr int kSelected = kTrackSelected;
constexpr int kTakesMidi = 4;
constexpr int kThroughTrack = PreviewRecord::kThroughTrack;

struct Track {
  std::string name;
  int flags = 0;
};

// Track n of the project is the pointer n.
std::vector<Track> gTracks;

// Number 0 gives the null pointer, which is how the cases say that no track is used.
MediaTrack* TrackNumber(intptr_t number) {
  return reinterpret_cast<MediaTrack*>(number);
}

class OutputTest : public testing::Test {
 protected:
  OutputTest() {
    GetNumTracks = [] { return static_cast<int>(gTracks.size()); };
    CSurf_TrackFromID = [](int number, int) { return TrackNumber(number); };
    GetTrackInfo = [](MediaTrack* track, int* flags) {
      // Track numbers start at 1 and the vector at 0. With at(), a question about the null track
      // throws instead of reading out of bounds.
      const Track& found = gTracks.at(reinterpret_cast<intptr_t>(track) - 1);
      *flags = found.flags;
      return found.name.c_str();
    };
    get_ini_file = [] { return iniPath.c_str(); };
    iniPath = folder.Path("tervox.ini");
    gCurrentPreview = &gPreviewRecordA;
    gPreviewRecordA = {};
    gPreviewRecordB = {};
  }

  ~OutputTest() override {
    gTracks.clear();
    get_ini_file = nullptr;
  }

  TempFolder folder;
  static inline std::string iniPath;
};

// The named track is found whatever its case and wins over a selected one, which comes next.
// Failing both, MIDI takes the first track that accepts it, or else track 1, while audio falls
// back to output 0. MIDI ignores the chosen output, and video never goes through a track.
TEST_F(OutputTest, FindsTheTrackThatAPreviewPlaysThrough) {
  const std::vector<Track> named = {{"a", 0}, {"b", kSelected}, {"VUVOR uzedorur Preview", 0}};
  const std::vector<Track> selected = {{"a", 0}, {"b", kSelected | kTakesMidi}};
  const std::vector<Track> forMidi = {{"a", 0}, {"b", kTakesMidi}, {"c", kTakesMidi}};
  const std::vector<Track> plain = {{"a", 0}};
  const struct {
    PreviewMedia media;
    int outputIndex;
    const std::vector<Track>& tracks;
    int channel;
    intptr_t track;  // Its number, 0 for none.
  } cases[] = {
      {PreviewMedia::Audio, 3, named, 3, 0},
      {PreviewMedia::Audio, kThroughTrack, named, kThroughTrack, 3},
      {PreviewMedia::Audio, kThroughTrack, selected, kThroughTrack, 2},
      {PreviewMedia::Audio, kThroughTrack, plain, 0, 0},
      {PreviewMedia::Midi, 5, named, kThroughTrack, 3},
      {PreviewMedia::Midi, 0, selected, kThroughTrack, 2},
      {PreviewMedia::Midi, 0, forMidi, kThroughTrack, 2},
      {PreviewMedia::Midi, 0, plain, kThroughTrack, 1},
      {PreviewMedia::Video, kThroughTrack, named, 0, 0},
  };
  for (const auto& c : cases) {
    gTracks = c.tracks;
    gOutputIndex = c.outputIndex;
    Preview_ChooseOutput(c.media);
    EXPECT_EQ(gCurrentPreview->outputChannel, c.channel) << c.track;
    EXPECT_EQ(gCurrentPreview->track, TrackNumber(c.track)) << c.channel;
    EXPECT_EQ(gPreviewRecordB.outputChannel, c.channel);  // The next switch keeps it.
  }
}

TEST_F(OutputTest, WithoutTheTrackFunctionsAudioPlaysOnTheFirstOutput) {
  GetNumTracks = nullptr;
  gOutputIndex = kThroughTrack;
  Preview_ChooseOutput(PreviewMedia::Audio);
  EXPECT_EQ(gCurrentPreview->outputChannel, 0);
  EXPECT_EQ(gCurrentPreview->track, nullptr);
}

// The new choice is held against the stored one and not just against the channel in use. In the
// first two cases the record already has the chosen channel, yet the stored 5 must still be
// replaced.
TEST_F(OutputTest, SavesEveryChangeOfTheChoice) {
  constexpr int kUnwritten = 999;
  const struct {
    int stored;
    int playing;  // The record's channel.
    int chosen;
    int written;
  } cases[] = {
      // Nothing played since the stored choice was made.
      {5, 0, 0, 0},
      // A MIDI file plays through a track whatever the choice.
      {5, kThroughTrack, kThroughTrack, kThroughTrack},
      {2, 2, 4, 4},
      {2, 2, 2, kUnwritten},
  };
  for (const auto& c : cases) {
    // With the key gone, reading back 999 proves that this round wrote nothing.
    Settings_Delete("outputidx");
    gOutputIndex = c.stored;
    gCurrentPreview->outputChannel = c.playing;
    Preview_SetOutput(nullptr, c.chosen);
    EXPECT_EQ(gOutputIndex, c.chosen);
    EXPECT_EQ(Settings_ReadInt("outputidx", kUnwritten), c.written) << c.stored << c.chosen;
  }
  EXPECT_EQ(gCurrentPreview->outputChannel, 2);
}

}  // namespace
