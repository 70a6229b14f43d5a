// What the preview reads from a file's source: its markers and its tempo.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "preview/engine/bounded_text.h"
#include "preview/engine/markers.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/tempo.h"
#include "preview/preview_options.h"
#include "tests/preview/fake_source.h"

namespace {

using Markers = std::vector<std::pair<double, std::string>>;

// Feeds markers and tempo to the preview through one fake source, whose requests all end in
// Answer. The tests fill cues, beats and metadata, call the reader, and compare the shared globals
// it fills or the text it builds. Marker positions are fractions of the file's length, not
// seconds. The constructor resets most of the globals involved, because the text depends on them
// as much as on the file.
class FileFactsTest : public testing::Test {
 protected:
  FileFactsTest() {
    gPreviewMarkers.clear();
    gTempoSyncFlags = {};
    gPreviewRate = gTempoMatchFactor = 1.0;
    gProjectTempo = 120.0;
    gPreviewTempo = 0.0;
    file.onRequest = [this](SourceRequest code, void* first, void* second, void* third) {
      return Answer(code, first, second, third);
    };
  }

  int Answer(SourceRequest code, void* first, void* second, void* third) {
    // Each cue takes up two indexes and the answer 2 is the step to the next: index 0 gives
    // cues[0] and index 2 gives cues[1]. Past the end the request falls through to 0.
    if (code == SourceRequest::EnumCues && RequestValueOf(first) / 2 < std::ssize(cues)) {
      *static_cast<CueRecord*>(second) = cues[RequestValueOf(first) / 2];
      return 2;
    }
    if (code == SourceRequest::GetBeatPoint && *static_cast<int32_t*>(first) < std::ssize(beats)) {
      static_cast<BeatPointRecord*>(second)->beats = beats[*static_cast<int32_t*>(first)];
      *static_cast<double*>(third) = 120.0;
      return 1;
    }
    if (code == SourceRequest::GetMetadata) {
      metadataAsked.emplace_back(static_cast<const char*>(first), RequestValueOf(third));
      // The buffer is filled before the answer is decided, so a reader that looks at the text
      // alone is caught.
      if (metadata) std::strcpy(static_cast<char*>(second), metadata);
      return metadata && answersMetadata;
    }
    // The tempo is written although the answer stays 0.
    if (code == SourceRequest::GetTempo) *static_cast<double*>(first) = 90.0;
    return 0;
  }

  static Markers Shown() {
    Markers markers;
    for (const auto& marker : gPreviewMarkers) {
      markers.emplace_back(marker.position, marker.label.Get());
    }
    return markers;
  }

  std::string TempoText() { return Preview_TempoText(&file, "Maybe: "); }

  FakeSource file;
  std::vector<CueRecord> cues;
  std::vector<double> beats;
  const char* metadata = nullptr;
  bool answersMetadata = true;  // A source may fill the buffer and still answer 0.
  std::vector<std::pair<std::string, intptr_t>> metadataAsked;  // Keys with their buffer sizes.
};

// At 120 bpm the beats 0, 5 and 20 lie at 0, 2.5 and 10 seconds, and the last is the file's end,
// so it is dropped like the cue at 10. A region that runs past the end is cut at 1, one without
// length becomes a plain marker, and one that starts before 0 is left out.
TEST_F(FileFactsTest, ReadsBeatPointsMarkersAndRegionsThatLieInTheFile) {
  beats = {0, 5, 20};
  cues = {{.position = 2.5, .name = "hit"},
          {.position = 8, .end = 12, .isRegion = true, .name = "tail"},
          {.position = 3, .end = 3, .isRegion = true},
          {.position = -1, .end = 4, .isRegion = true},
          {.position = 10}};
  EXPECT_EQ(Preview_ReadMarkers(&file), 11);
  EXPECT_EQ(Shown(),
            (Markers{{0, ""}, {0.25, ""}, {0.25, "hit"}, {0.8, ">tail"}, {1, "<"}, {0.3, ""}}));
}

// The metadata gives the length as 16 beats, so the region from 4 to 8 lies at 4 / 16 = 0.25 and 8
// / 16 = 0.5. Without that length no position can be found and nothing is shown. Two regions cost
// a single question.
TEST_F(FileFactsTest, MeasuresBothEndsOfABeatCountedRegionInBeats) {
  file.length = 8.0;
  cues = {{.position = 4, .end = 8, .isRegion = true, .flags = CueRecord::kInBeats},
          {.position = 12, .end = 14, .isRegion = true, .flags = CueRecord::kInBeats}};
  Preview_ReadMarkers(&file);
  EXPECT_EQ(Shown(), Markers{});

  metadata = "16";
  answersMetadata = false;
  Preview_ReadMarkers(&file);
  EXPECT_EQ(Shown(), Markers{}) << "a text without an answer is none";

  answersMetadata = true;
  metadataAsked.clear();
  Preview_ReadMarkers(&file);
  EXPECT_EQ(Shown(), (Markers{{0.25, ">"}, {0.5, "<"}, {0.75, ">"}, {0.875, "<"}}));
  EXPECT_EQ(metadataAsked, (decltype(metadataAsked){{"MIDI_SOURCE_BEATLEN", 256}}));
}

TEST_F(FileFactsTest, DescribesTheTempoAndRateOfAudio) {
  EXPECT_EQ(TempoText(), "");
  gPreviewRate = 0.5;
  EXPECT_EQ(TempoText(), "x0.500");

  gPreviewTempo = 98.5;
  gTempoGuessCount = 3;
  EXPECT_EQ(TempoText(), "Maybe: 98.5 bpm x0.500");

  gPreviewTempo = 120.0;
  gTempoGuessCount = 2;
  // With the rate still at 0.5 the product is 1.0000005, close enough to 1 that no rate is shown.
  // Two guesses also do without the prefix that three bring.
  gTempoMatchFactor = 2.000001;
  EXPECT_EQ(TempoText(), "120 bpm");
}

TEST_F(FileFactsTest, DescribesSourcesThatFollowTheProjectByThemselves) {
  file.kind = "MIDI";
  EXPECT_EQ(TempoText(), "120 bpm");
  metadata = "100";
  answersMetadata = false;
  EXPECT_EQ(TempoText(), "120 bpm");
  answersMetadata = true;
  metadataAsked.clear();
  // The factor is the project's tempo over the file's own, 120 / 100.
  EXPECT_EQ(TempoText(), "100 bpm x1.200");
  EXPECT_EQ(metadataAsked, (decltype(metadataAsked){{"MIDI_SOURCE_BPM", 512}}));

  file.kind = "REX";
  EXPECT_EQ(TempoText(), "");
  gTempoSyncFlags = TempoSync::Match;
  // 120 / 90 gives 1.333; without tempo matching the same source has no text at all.
  EXPECT_EQ(TempoText(), "90 bpm x1.333");
}

// The text holds 511 bytes and its terminator. The two-byte letter would need 512, so it is
// dropped whole rather than split, while formatted digits are cut to the one that fits.
TEST(BoundedTextTest, CutsWhatDoesNotFit) {
  PreviewText text = "";
  Preview_AppendText(text, std::string(510, 'a').c_str());
  Preview_AppendText(text, "\xC3\xA9");
  EXPECT_EQ(std::strlen(text), 510u);
  Preview_AppendFormat(text, "%d", 123);
  Preview_AppendText(text, "more");
  EXPECT_EQ(text, std::string(510, 'a') + "1");
}

}  // namespace
