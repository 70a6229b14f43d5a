/*
 * Plays previews through the running engine and checks what its listener receives. The fixture
 * collects the right channel and the MIDI notes while a test waits, up to a deadline, for enough
 * of them. Listener data and engine state are guarded by the track lock. A Record must stay alive
 * while it plays and stops itself when destroyed.
 */
#include "host/audio/preview_engine.h"

#include <algorithm>
#include <chrono>

#include "host/project/project.h"
#include "tests/host/audio/audio_fixture.h"

namespace {

using host::ThePreviewEngine;

// A preview record that owns its source and its critical section.
class Record : public PreviewRecord {
 public:
  Record(host::FunctionTable& api, SourcePtr played) : api_(api), owned_(std::move(played)) {
    InitializeCriticalSection(&lock);
    source = owned_.get();
    volume = 1.0;
  }
  ~Record() {
    // The engine must let go of the record before the lock and the source disappear. Both stops
    // are called because the record does not note how it was started.
    api_.StopPreview(this);
    api_.StopTrackPreview(this);
    DeleteCriticalSection(&lock);
  }

 private:
  host::FunctionTable& api_;
  SourcePtr owned_;
};

class PreviewEngine : public AudioFixture {
 protected:
  PreviewEngine() {
    ThePreviewEngine().SetListener({.onAudio =
                                        [this](const host::OutputBlock& block) {
                                          // Output is interleaved stereo, so the odd samples are
                                          // the right channel.
                                          for (size_t i = 1; i < block.size(); i += 2)
                                            right_.push_back(block[i]);
                                        },
                                    .onMidi =
                                        [this](auto*, const MidiEventRecord& event) {
                                          notes.emplace_back(event.message[0], event.message[1]);
                                        }});
  }
  // The listener captures this fixture, so it is removed before the vectors it fills are
  // destroyed.
  ~PreviewEngine() override { ThePreviewEngine().SetListener({}); }

  static bool WaitUntil(const std::function<bool()>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (; std::chrono::steady_clock::now() < deadline; Sleep(1)) {
      // The lock is released before the Sleep between two polls, which lets the engine go on.
      const std::lock_guard lock(ThePreviewEngine().TrackLock());
      if (holds()) return true;
    }
    return false;
  }

  // The first frames that the right channel played.
  std::vector<double> Heard(size_t frames) {
    EXPECT_TRUE(WaitUntil([&] { return right_.size() >= frames; }));
    const std::lock_guard lock(ThePreviewEngine().TrackLock());
    // After a timeout there may be fewer frames than asked for, hence the min.
    return {right_.begin(), right_.begin() + std::min(frames, right_.size())};
  }

  std::vector<std::pair<int, int>> notes;

 private:
  std::vector<double> right_;
};

TEST_F(PreviewEngine, PlaysTheFilesSamplesToTheEnd) {
  std::vector<double> expected = Ramp(1000);
  Record record(api, Open(WriteWave("ramp.wav", expected)));
  api.PlayPreviewImpl(&record, kPreviewPlayFlags, kSyncNone, 0.0);
  // The added zeros stand for the silence expected after the end of the file.
  expected.resize(2000);
  EXPECT_EQ(Heard(2000), expected);
  EXPECT_TRUE(api.StopPreview(&record));
  EXPECT_NEAR(record.position, record.source->LengthSeconds(), 1e-9);
}

TEST_F(PreviewEngine, LoopsWithoutAGap) {
  const std::vector<double> ramp = Ramp(320);
  Record record(api, Open(WriteWave("ramp.wav", ramp)));
  record.loop = true;
  record.volume = 0.5;
  api.PlayPreviewImpl(&record, kPreviewPlayFlags, kSyncNone, 0.0);
  const std::vector<double> heard = Heard(2000);
  // 320 frames are far fewer than the 2000 heard, so the loop point is crossed several times.
  for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], ramp[i % 320] / 2) << i;
}

TEST_F(PreviewEngine, Crossfades) {
  Record outgoing(api, Open(WriteWave("a.wav", std::vector(kRate, 0.25))));
  Record incoming(api, Open(WriteWave("b.wav", std::vector(kRate, 0.75))));
  // Holding the lock over both starts makes the two fades begin on the same frame.
  api.MainThread_LockTracks();
  for (const auto& [record, direction] : {std::pair{&outgoing, kFadeOut}, {&incoming, kFadeIn}}) {
    api.PlayPreviewImpl(record, kPreviewPlayFlags, kSyncNone, 0.0);
    api.StartPreviewFade(nullptr, record, 1000.0 / kRate, direction);
  }
  api.MainThread_UnlockTracks();

  const std::vector<double> heard = Heard(2000);
  for (size_t i = 0; i < heard.size(); ++i) {
    // With gain g the sum is 0.25(1 - g) + 0.75g, or 0.25 + 0.5g. At frame 499 g is 0.5 and the
    // sum 0.5; from frame 999 on it stays at 0.75.
    ASSERT_NEAR(heard[i], 0.25 + 0.5 * std::min((i + 1) / 1000.0, 1.0), 1e-9) << i;
  }
}

TEST_F(PreviewEngine, WaitsForTheBarOrJoinsIt) {
  const std::string path = WriteWave("a.wav", std::vector(3 * kRate, 0.25));
  Record waiting(api, Open(path));
  Record joining(api, Open(path));
  // Muted, so that what is heard comes from the waiting record alone.
  joining.volume = 0.0;

  // A bar lasts two seconds. The transport runs on, so allow for the time that the calls take.
  api.MainThread_LockTracks();
  host::Transport& transport = host::CurrentProject().transport;
  // At 3.0 seconds the transport is halfway through the bar from 2 to 4: the joining record starts
  // one second in, and the waiting one stays silent for a second.
  transport.Play(3.0);
  api.PlayPreviewImpl(&waiting, kPreviewPlayFlags, kSyncNextBar, 0.0);
  api.PlayPreviewImpl(&joining, kPreviewPlayFlags, kSyncJoinBar, 0.0);
  // The distance the transport ran during the calls, plus one frame for rounding.
  const double slack = transport.Position() - 3.0 + 1.0 / kRate;
  transport.Stop();
  EXPECT_NEAR(joining.position, 1.0, slack);
  api.MainThread_UnlockTracks();

  const std::vector<double> heard = Heard(kRate + 1);
  EXPECT_NEAR(1.0 * (std::ranges::find(heard, 0.25) - heard.begin()) / kRate, 1.0, slack);
  EXPECT_EQ(heard.back(), 0.25);
}

TEST_F(PreviewEngine, SendsMidiToTheTrackAndReleasesWhatItTransposed) {
  // Declared before the record, so it outlives the stop in the record's destructor.
  MediaTrack track;
  Record record(api, Open(folder.Write("a.mid", TwoNoteMidiFile())));
  record.track = &track;
  double tempo = 600.0;
  int32_t semitones = 2;
  record.source->Request(SourceRequest::SetTempoAndPitch, &tempo, &semitones);
  // Two beats at 600 bpm last 0.2 seconds.
  EXPECT_DOUBLE_EQ(record.source->LengthSeconds(), 0.2);

  api.PlayTrackPreviewImpl(nullptr, &record, kPreviewPlayFlags, kSyncNone, 0.0);
  ASSERT_TRUE(WaitUntil([&] { return notes.size() == 4; }));
  // Note 60 sounds as 62 and note 64 as 66. The note-offs must carry the transposed pitch too, or
  // the notes would hang.
  EXPECT_EQ(notes, (decltype(notes){{0x90, 62}, {0x80, 62}, {0x91, 66}, {0x81, 66}}));
  EXPECT_EQ(ThePreviewEngine().SoundingNotes(&track), 0);
}

}  // namespace
