/*
 * Keeps the list of playing voices and mixes them, block by block, on the engine's own thread.
 * Callers change the list and the device holds under the mutex and wake the thread, which opens an
 * output, renders until nothing is wanted and then closes it again. Render takes the same mutex
 * for a whole block, so a change falls between two blocks. Events of voices also pass through
 * DeliverToTrack, which keeps count of the sounding notes and tells the listener.
 */
#include "host/audio/preview_engine.h"

#include <algorithm>
#include <cmath>

#include "host/audio/midi_file.h"
#include "host/project/project.h"

namespace host {
namespace {

constexpr int kAllSoundOff = 120;
constexpr int kAllNotesOff = 123;

// Moves the record into step with the transport, or returns how long it has to wait for that.
double Synchronize(PreviewRecord& record, double sync) {
  const HostProject& project = CurrentProject();
  if (!project.transport.IsPlaying()) return 0.0;
  // With bars of 2 s and the transport at 5 s, this is 1 s. Joining the bar moves the record on by
  // 1 s, while waiting for the next bar delays it by the other 1 s.
  const double intoBar = std::fmod(project.transport.Position(), project.SecondsPerMeasure());
  if (sync == kSyncJoinBar || sync == kSyncJoinBarLoop) record.position += intoBar;
  return sync == kSyncNextBar ? project.SecondsPerMeasure() - intoBar : 0.0;
}

}  // namespace

PreviewEngine& ThePreviewEngine() {
  // Never destroyed, so never joined while the program exits: the ending thread may first need the
  // run-time's exit lock, which the exiting thread holds, and both would wait for ever.
  static PreviewEngine& engine = *new PreviewEngine;
  return engine;
}

void PreviewEngine::Play(PreviewRecord& record, bool throughTrack, double sync) {
  const std::lock_guard lock(mutex_);
  // A record has one voice at most, whichever way it played before. Two voices would both advance
  // its position.
  std::erase_if(voices_, [&](const PreviewVoice& voice) { return &voice.Record() == &record; });
  voices_.emplace_back(record, throughTrack, Synchronize(record, sync));
  wanted_.notify_one();
}

bool PreviewEngine::Stop(const PreviewRecord* record, bool throughTrack) {
  const std::lock_guard lock(mutex_);
  // Render holds the mutex for its whole block, so once this returns no voice is still reading the
  // record.
  return 0 < std::erase_if(voices_, [&](const PreviewVoice& voice) {
           return &voice.Record() == record && voice.IsThroughTrack() == throughTrack;
         });
}

bool PreviewEngine::StartFade(const PreviewRecord* record, double seconds, bool fadeIn) {
  const std::lock_guard lock(mutex_);
  const auto voice = std::ranges::find(voices_, record, [](auto& each) { return &each.Record(); });
  if (voice == voices_.end()) return false;
  voice->StartFade(seconds, fadeIn);
  return true;
}

void PreviewEngine::HoldDevice(int change) {
  const std::lock_guard lock(mutex_);
  deviceHolds_ += change;
  wanted_.notify_one();
}

int PreviewEngine::SoundingNotes(const MediaTrack* track) {
  const std::lock_guard lock(mutex_);
  // A lookup with find does not add an empty entry for a track that was never played to.
  const auto notes = soundingNotes_.find(track);
  return notes == soundingNotes_.end() ? 0 : static_cast<int>(notes->second.size());
}

void PreviewEngine::SetListener(PreviewListener listener) {
  const std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

PreviewEngine::~PreviewEngine() {
  {
    // The lock has to be given up before the join, as the thread needs it to see the flag and
    // leave.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wanted_.notify_all();
  thread_.join();
}

void PreviewEngine::Run() {
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
  while (WaitUntilWanted()) {
    // Lives for one stretch of playing; leaving the inner loop destroys it and so lets go of the
    // device. Blocks are played outside the mutex, so callers can get in between renders.
    const std::unique_ptr<AudioOutput> output = OpenAudioOutput();
    OutputBlock mix;
    while (Render(mix)) output->Play(mix);
  }
}

bool PreviewEngine::WaitUntilWanted() {
  std::unique_lock lock(mutex_);
  wanted_.wait(lock, [this] { return stopping_ || IsWanted(); });
  return !stopping_;
}

bool PreviewEngine::Render(OutputBlock& mix) {
  const std::lock_guard lock(mutex_);
  // Asked again for each block, as the last voice or hold may have gone since. WaitUntilWanted
  // then tells stopping from idling.
  if (stopping_ || !IsWanted()) return false;
  mix.fill(0.0);
  for (PreviewVoice& voice : voices_) {
    voice.Render(mix);
    for (const MidiEventRecord& event : voice.MidiEvents()) {
      DeliverToTrack(voice.Record().track, event);
    }
  }
  if (listener_.onAudio) listener_.onAudio(mix);
  return true;
}

void PreviewEngine::DeliverToTrack(const MediaTrack* track, const MidiEventRecord& event) {
  const MidiMessage message{event.message[0], event.message[1], event.message[2]};
  std::set<int>& notes = soundingNotes_[track];
  if (message.StartsNote()) notes.insert(message.NoteIndex());
  if (message.EndsNote()) notes.erase(message.NoteIndex());
  if (message.Kind() == MidiMessage::kControl &&
      (message.first == kAllSoundOff || message.first == kAllNotesOff)) {
    // Undoes NoteIndex: note 60 on channel 1 is 188, and 188 / 128 is 1 again. Notes of other
    // channels stay.
    std::erase_if(notes, [&](int note) { return note / MidiMessage::kNotes == message.Channel(); });
  }
  if (listener_.onMidi) listener_.onMidi(track, event);
}

}  // namespace host
