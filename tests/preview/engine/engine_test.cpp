// The preview engine against a host that only takes notes, and that can be made to fail.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/format.h"
#include "foundation/scope_guard.h"
#include "host_api/host_functions.h"
#include "preview/engine/preview_output.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_start.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/preview_stop.h"
#include "preview/peaks/peaks_view.h"
#include "preview/preview_options.h"
#include "preview/sources/channel_map.h"
#include "preview/sources/source_chain.h"
#include "tests/preview/fake_source.h"
#include "tests/support/temp_folder.h"

namespace {

using Calls = std::vector<std::string>;

// Runs the engine's start, stop, seek and output calls against host functions that the fixture
// replaces with lambdas. Play starts a file and hands back the strings that Note and the section
// hook gathered in order, so a test checks both what the host was asked and the engine's globals.
// Files are fakes whose suffix sets their kind, wrapped in a section that reports the length it
// was cut to. Opening a file raises openFiles and destroying it lowers the count, so the fixture's
// destructor can prove that nothing outlives a full stop.
class FakeSection final : public SourceWrapper {
 public:
  FakeSection(PCM_source* source, double length)
      : SourceWrapper(SourcePtr(source)), length_(length) {}

  PCM_source* Clone() override { return nullptr; }
  const char* KindName() override { return kSectionKind; }
  double LengthSeconds() override { return length_; }
  void ReadBlock(SourceBlockRequest*) override {}

 private:
  double length_;
};

// What a video's source does when asked whether it plays like audio.
struct VideoAnswer {
  // The two are kept apart so that a test can make the returned answer and the written number
  // disagree.
  int answer = 0;
  int32_t filled = 0;
};

class EngineTest : public testing::Test {
 protected:
  // The engine keeps its state in globals that outlive a test, so these are put back before each
  // one. KeepOnMediaChange is set because a new file would otherwise reset the rate and pitch that
  // many tests choose before they call Play.
  EngineTest() {
    InstallSources();
    InstallPlayer();
    InstallTempoMap();
    gAutoplayFlags = {};
    gTempoSyncFlags = {};
    gBeatSyncFlags = {};
    gPitchShiftFlags = PitchShift::KeepOnMediaChange;
    gPreviewRate = 1.0;
    gPreviewReverse = Reverse::Off;
    gOutputIndex = 0;
    gCurrentPreview = &gPreviewRecordA;
    calls.clear();
    tuning.clear();
    fileTempo = 100.0;
  }

  // Both records must let go of their sources before the count is read; a source still held here
  // shows as a number above 0.
  ~EngineTest() override {
    Preview_StopAll(true);
    EXPECT_EQ(openFiles, 0);
  }

  // Every file lasts ten seconds at 100 bpm.
  static void InstallSources() {
    PCM_Source_CreateForPreview = [](const char* path, int) -> PCM_source* {
      const std::string_view name = path;
      if (name == "broken.wav") return nullptr;
      auto* file = new FakeSource;
      if (name.ends_with(".mid")) file->kind = kMidiKind;
      if (name.ends_with(".mp4")) file->kind = kVideoKind;
      file->path = name;
      file->onRequest = [](SourceRequest code, void* tempo, void* semitones, void*) {
        // The number goes out through the first pointer and the verdict through the return value,
        // as a video's source can give either without the other.
        if (code == SourceRequest::IsAudioOnly) {
          *static_cast<int32_t*>(tempo) = videoAudio.filled;
          return videoAudio.answer;
        }
        if (code != SourceRequest::SetTempoAndPitch) return 0;
        // A null tempo pointer marks a call about pitch. One call yields one entry, so a start
        // that tells both shows up as two entries in the order told.
        tuning.push_back(tempo ? Format("tempo %g", *static_cast<double*>(tempo))
                               : Format("semitones %d", *static_cast<int32_t*>(semitones)));
        return 0;
      };
      ++openFiles;
      file->onDestroy = [] { --openFiles; };
      return file;
    };
    PCM_Source_CreateSection = [](PCM_source* source, double start, double length,
                                  bool reverse) -> PCM_source* {
      // Start and length are noted in seconds of the section's own time, so a file played at rate
      // 2 shows half the numbers of its selection.
      calls.push_back(Format("section %g %g%s", start, length, reverse ? " reversed" : ""));
      return new FakeSection(source, length);
    };
    GetTempoMatchPlayRateEx = [](PCM_source*, double, double, double, double*, double*,
                                 double* tempo) {
      *tempo = fileTempo;
      return 1;
    };
  }

  static void InstallPlayer() {
    PlayPreviewImpl = [](PreviewRecord* record, int, double sync, double fade) {
      return Note(record, Format("play sync %g fade %g", sync, fade));
    };
    PlayTrackPreviewImpl = [](HostProject*, PreviewRecord* record, int, double, double) {
      return Note(record, "play on track");
    };
    StartPreviewFade = [](HostProject*, PreviewRecord* record, double seconds, int direction) {
      return Note(record, Format("fade %g", seconds * direction));
    };
    // Stopping an empty record leaves no note, so a "stop" in the calls means that a source was
    // really loaded there.
    StopPreview = [](PreviewRecord* record) { return record->source ? Note(record, "stop") : 0; };
    // Notes nothing; the "A stop" that a track preview leaves comes from StopPreview.
    StopTrackPreview = [](PreviewRecord*) { return 0; };
    MainThread_LockTracks = [] {};
    // As if the audio thread had been waiting for the lock.
    MainThread_UnlockTracks = [] {
      // One short read of each loaded source stands for the audio thread's next block. Events
      // appear in the calls only if the source sent some, which is how note releases become
      // visible before the stop.
      for (PreviewRecord* record : {&gPreviewRecordA, &gPreviewRecordB}) {
        FakeSink sink;
        if (record->source) Read(*record->source, 0.0, 1, {.sink = &sink});
        if (!sink.events.empty()) Note(record, Format("%zu events", sink.events.size()));
      }
    };
  }

  // A bar lasts two seconds.
  static void InstallTempoMap() {
    GetPlayState = nullptr;
    GetPlayPosition2 = [] { return 3.0; };
    TimeMap2_GetDividedBpmAtTime = [](HostProject*, double) { return 120.0; };
    // Whole bars only: the play position 3.0 lies in measure 1, which beatsToTime puts at 2.0, and
    // the bar after it at 4.0.
    TimeMap2_timeToBeats = [](HostProject*, double time, int* measure, int*, double*, int*) {
      *measure = static_cast<int>(time / 2);
      return 0.0;
    };
    TimeMap2_beatsToTime = [](HostProject*, double, const int* measure) { return *measure * 2.0; };
  }

  // Any record other than A is written as B. The 1 that it returns is what the hooks hand to the
  // engine as the host's answer.
  static int Note(const PreviewRecord* record, const std::string& what) {
    calls.push_back((record == &gPreviewRecordA ? "A " : "B ") + what);
    return 1;
  }

  // Returns what the host was asked to do.
  static Calls Play(const char* path, double start = 0.0, StartMode mode = StartMode::Fresh) {
    // The exchange leaves calls empty, so what a test finds there later came after the start. A
    // null path plays the loaded file again, while an empty one unloads it.
    calls.clear();
    Preview_Start(nullptr, start, true, mode, path);
    return std::exchange(calls, {});
  }

  // Static because the hooks are lambdas without captures and cannot reach a fixture object.
  static inline Calls calls;
  static inline Calls tuning;              // What the files were told of tempo and pitch.
  static inline double fileTempo = 100.0;  // As the host finds it.
  static inline int openFiles = 0;
  static inline VideoAnswer videoAudio;
};

// There are two records, so a third file needs the one that is still fading: starting "c.wav"
// stops A, which held "a.wav". That leaves "b.wav" fading in B and "c.wav" in A, two open files,
// until the idle record is released.
TEST_F(EngineTest, CrossfadesAndKeepsTheOldFileUntilItsFadeIsOver) {
  gFadeLength = 0.3;
  gAutoplayFlags = Autoplay::FadeOut;
  EXPECT_EQ(Play("a.wav"), (Calls{"section 0 10", "A play sync 0 fade 0.3"}));

  gAutoplayFlags.Set(Autoplay::FadeIn);
  EXPECT_EQ(Play("b.wav"),
            (Calls{"A fade -0.3", "section 0 10", "B play sync 0 fade 0", "B fade 0.3"}));
  EXPECT_EQ(gPreviousPreviewPath, "a.wav");
  EXPECT_EQ(Play("c.wav")[1], "A stop");
  EXPECT_EQ(openFiles, 2);

  Preview_ReleaseIdleRecord();
  EXPECT_EQ(calls, Calls{"B stop"});
  EXPECT_EQ(openFiles, 1);
}

// The match is 120 / 100 = 1.2, doubled to 2.4, and times 2 / 2.4 the file plays at rate 2. The
// selection from 2 to 8 seconds becomes a section at 1 lasting 3, and a start at 4 becomes
// position 2. Callers still read and seek in the file's own seconds.
TEST_F(EngineTest, PositionsStayInSourceSecondsAtAnyRate) {
  gTempoSyncFlags = TempoSync::Double;
  gPreviewRate = 2 / 2.4;
  Play("a.wav");
  Preview_SetSelection({0.2, 0.8});
  EXPECT_EQ(Play(nullptr, 4.0)[1], "section 1 3");
  EXPECT_DOUBLE_EQ(gCurrentPreview->position, 2.0);
  EXPECT_DOUBLE_EQ(Preview_SourcePosition(), 4.0);
  EXPECT_EQ(gLastSeekPosition, 4.0);

  gPreviewPlayState = PlayState::Paused;
  Preview_Seek(1.5);
  EXPECT_EQ(gPreviewPlayState, PlayState::Paused);
  EXPECT_EQ(gLastSeekPosition, 1.5);
}

// A reversed section counts its start from the file's end: the selection from 2 to 5 seconds of
// ten starts at 10 - 5 = 5 and lasts 3. Playing the same file again keeps the reversal; the next
// file drops it.
TEST_F(EngineTest, AReversalLastsForOneFileAndNeverAppliesToMidi) {
  gPreviewReverse = Reverse::Requested;
  EXPECT_EQ(Play("a.wav")[0], "section 0 10 reversed");
  Preview_SetSelection({0.2, 0.5});
  EXPECT_EQ(Play(nullptr)[1], "section 5 3 reversed");
  EXPECT_EQ(Play("b.wav")[2], "section 0 10");

  gPreviewReverse = Reverse::Requested;
  EXPECT_EQ(Play("c.mid")[2], "section 0 10");
  EXPECT_FALSE(Preview_IsReversed());
}

// The audio takes over the second record while the MIDI source stays in A. Its events must be read
// before the stop, since a released source can send no more.
TEST_F(EngineTest, MidiThatFadesBehindAudioStillReleasesItsNotes) {
  gOutputIndex = 5;
  EXPECT_EQ(Play("a.mid").back(), "A play on track");
  Play("b.wav");
  EXPECT_EQ(gCurrentPreview->outputChannel, 5);
  Preview_ReleaseIdleRecord();
  EXPECT_EQ(calls, (Calls{"A 48 events", "A stop"}));
}

TEST_F(EngineTest, AFileThatCannotBeOpenedOrCutLeavesNothingPlaying) {
  // The file played before may wait in the idle record, so that one is released before the count
  // is taken.
  const auto expectUnloaded = [] {
    EXPECT_FALSE(Preview_IsActive() || Preview_HasSource());
    EXPECT_EQ(gChannelMap.SourceCount(), 0);
    Preview_ReleaseIdleRecord();
    EXPECT_EQ(openFiles, 0);
  };
  Play("a.wav");
  Play("broken.wav");
  expectUnloaded();

  // Here the file opens but the cut fails, so no section ever owns the file and the engine has to
  // close it itself. The next test's constructor puts the usual hook back.
  PCM_Source_CreateSection = [](PCM_source*, double, double, bool) -> PCM_source* { return {}; };
  EXPECT_EQ(Play("a.wav"), Calls{});
  expectUnloaded();
}

TEST_F(EngineTest, OnlyTheSameFileKeepsItsPeakPreparation) {
  Play("a.wav");
  for (const auto& [path, state] : {std::pair("a.wav", PeakPrep::NotStarted),
                                    {"a.wav", PeakPrep::Done},
                                    {"b.wav", PeakPrep::NotStarted}}) {
    // Both are set again each round, so what is read after Play was decided by that round's start.
    gPreviewPeakPrepState = PeakPrep::Done;
    gPeaksDirty = false;
    Play(path);
    EXPECT_EQ(gPreviewPeakPrepState, state);
    // Else the view would go on showing the waveform of the file before.
    EXPECT_EQ(gPeaksDirty, std::string_view(path) == "b.wav") << path;
  }
  // The peaks of a track of an audio disc would be read from the disc.
  Play("Track01.CDA");
  // The last round left NotStarted, so this Done was set by the start itself.
  EXPECT_EQ(gPreviewPeakPrepState, PeakPrep::Done);
}

// The same file keeps pitch, rate and selection. Another file returns to pitch 0 and rate 1
// without the flag and keeps both with it, but loses the selection either way.
TEST_F(EngineTest, ANewFileForgetsPitchRateAndSelectionUnlessAskedToKeepPitchAndRate) {
  gPitchShiftFlags = {};
  const auto alter = [] {
    gPreviewPitch = 3.0;
    gPreviewRate = 1.5;
    Preview_SetSelection({0.2, 0.4});
  };
  Play("a.wav");
  alter();
  Play("a.wav");
  EXPECT_EQ(gPreviewPitch, 3.0);
  EXPECT_EQ(gPlaySelEnd, 0.4);

  Play("b.wav");
  EXPECT_EQ(gPreviewPitch, 0.0);
  EXPECT_EQ(gPreviewRate, 1.0);
  EXPECT_EQ(Preview_PlaySelection(), kNoSelection);
  EXPECT_EQ(Preview_ViewSelection(), kNoSelection);

  gPitchShiftFlags = PitchShift::KeepOnMediaChange;
  alter();
  Play("c.wav");
  EXPECT_EQ(gPreviewPitch, 3.0);
  EXPECT_EQ(gPreviewRate, 1.5);
  EXPECT_EQ(Preview_PlaySelection(), kNoSelection);

  // Nothing to load is no new file to tune.
  gPitchShiftFlags = {};
  Play("");
  EXPECT_FALSE(Preview_HasSource());
  EXPECT_EQ(gPreviewPitch, 3.0);
  EXPECT_EQ(gPreviewRate, 1.5);
}

// A 100 bpm file in a 120 bpm project plays at 1.2. The second case comes to 1.000001 and is taken
// as exactly 1. A tempo of 0 or less gives nothing to match, so the user's rate stands alone.
// Starts are divided by the result: 6 / 1.2 = 5.
TEST_F(EngineTest, TempoMatchingAimsAtTheProjectAndTakesAlmostOneForOne) {
  const struct {
    double fileTempo;
    double rate;
    double playrate;
  } cases[] = {
      {100.0, 1.0, 1.2},
      {100.0, 100.0 / 120.0 * (1 + 1e-6), 1.0},
      {0.0, 1.0, 1.0},
      {-5.0, 1.5, 1.5},
  };
  gTempoSyncFlags = TempoSync::Match;
  for (const auto& c : cases) {
    fileTempo = c.fileTempo;
    gPreviewRate = c.rate;
    Play("a.wav", 6.0);
    EXPECT_DOUBLE_EQ(Preview_ChainPlayrate(gCurrentPreview->source), c.playrate) << c.rate;
    EXPECT_DOUBLE_EQ(gCurrentPreview->position, 6.0 / c.playrate);
  }
  // What a file is told is the project's own tempo; the rate of 1.5 in the last case is not
  // multiplied in.
  EXPECT_EQ(tuning.back(), "tempo 120");
}

TEST_F(EngineTest, MidiIsToldOnlyWhatDepartsFromTheProject) {
  const struct {
    double rate;
    double pitch;
    Calls tuning;
  } cases[] = {
      {1.0, 0.4, {}},
      {1.0, -0.5, {"semitones -1"}},
      {1.2, 2.6, {"tempo 144", "semitones 3"}},
  };
  for (const auto& c : cases) {
    gPreviewRate = c.rate;
    gPreviewPitch = c.pitch;
    tuning.clear();
    Play("a.mid");
    EXPECT_EQ(tuning, c.tuning) << c.rate << " " << c.pitch;
  }
  // No stretching link divides where it starts.
  Play("a.mid", 4.0);
  // The rate is still 1.2 here; dividing by it would give about 3.33.
  EXPECT_EQ(gCurrentPreview->position, 4.0);
}

// Bars last two seconds, so a loop of 4 seconds holds whole bars and one of 5 does not, which
// gives them different sync values. Continuing and seeking never wait for a bar, whatever the
// length.
TEST_F(EngineTest, AStartOnTheBarFitsWhatPlaysToTheBar) {
  const struct {
    double seconds;
    bool loop;
    StartMode mode;
    const char* sync;
  } cases[] = {
      {4, true, StartMode::Fresh, "2048"},  {10, false, StartMode::Fresh, "1024"},
      {5, true, StartMode::Fresh, "1"},     {4, false, StartMode::Fresh, "1"},
      {4, true, StartMode::Continue, "-1"}, {4, true, StartMode::Seek, "0"},
  };
  gBeatSyncFlags = BeatSync::StartOnBar;
  // GetPlayState is still null at this point, and the flag alone does not bring about a start on
  // the bar.
  EXPECT_EQ(Play("a.wav").back(), "A play sync 0 fade 0");

  GetPlayState = [] { return 1; };
  for (const auto& c : cases) {
    Preview_SetSelection({0.0, c.seconds / 10});
    // Set on both records, as either may be the one that plays next; substr(2) drops the record's
    // letter for the same reason.
    gPreviewRecordA.loop = gPreviewRecordB.loop = c.loop;
    EXPECT_EQ(Play(nullptr, 0.0, c.mode).back().substr(2), Format("play sync %s fade 0", c.sync));
  }
}

// The answer tells, not the number that the source may write.
TEST_F(EngineTest, AVideoPlaysLikeAudioWhenItsSourceAnswersSo) {
  GetNumTracks = [] { return 1; };
  CSurf_TrackFromID = [](int number, int) { return reinterpret_cast<MediaTrack*>(number); };
  GetTrackInfo = [](MediaTrack*, int* flags) {
    *flags = 0;
    return "Vuvor Uzedorur Preview";
  };
  // The fixture's constructor does not reset these three, so a later test would otherwise find a
  // track.
  const ScopeExit forgetTracks([] {
    GetNumTracks = nullptr;
    CSurf_TrackFromID = nullptr;
    GetTrackInfo = nullptr;
  });
  gOutputIndex = PreviewRecord::kThroughTrack;  // Where audio goes, and a video cannot.

  const struct {
    int answer;
    int32_t filled;
    int32_t channel;
  } cases[] = {
      {0, 0, 0},
      {0, 1, 0},
      {1, 0, PreviewRecord::kThroughTrack},
  };
  for (const auto& c : cases) {
    videoAudio = {c.answer, c.filled};
    // The numbers in the name make each case a new file, so the source is opened and asked again.
    Play(Format("%d%d.mp4", c.answer, c.filled).c_str());
    EXPECT_EQ(gCurrentPreview->outputChannel, c.channel) << c.answer << " " << c.filled;
  }
  videoAudio = {};
}

// The saving of the choice is the output test's.
TEST_F(EngineTest, OnlyAChangeOfRouteRestartsThePreview) {
  const TempFolder home;
  static std::string configuration;
  configuration = home.Path("tervox.ini");
  get_ini_file = [] { return configuration.c_str(); };
  // Play has emptied calls, so a match can only come from Preview_SetOutput. The word covers both
  // ways of playing, on an output and on a track.
  const auto played = [] {
    return std::ranges::any_of(
        calls, [](const std::string& call) { return call.find("play") != std::string::npos; });
  };

  Play("a.wav");
  // Both records take the channel, so the file started next, in the idle one, sounds on the same
  // output.
  Preview_SetOutput(nullptr, 3);
  EXPECT_EQ(gCurrentPreview->outputChannel, 3);
  EXPECT_EQ(Preview_IdleRecord().outputChannel, 3);
  EXPECT_FALSE(played()) << "another hardware output only moves the record";

  Preview_SetOutput(nullptr, PreviewRecord::kThroughTrack);
  EXPECT_TRUE(played()) << "a track plays in another way";
  get_ini_file = nullptr;
}

}  // namespace
