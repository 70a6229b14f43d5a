// Plays preview records on a thread of its own. The thread runs, and holds the sound device, only
// while something plays or the device is wanted.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "host/audio/preview_voice.h"

namespace host {

// Hears what the engine plays. Both are called on the audio thread, under the track lock.
struct PreviewListener {
  std::function<void(const OutputBlock& block)> onAudio = {};
  std::function<void(const MediaTrack* track, const MidiEventRecord& event)> onMidi = {};
};

class PreviewEngine {
 public:
  PreviewEngine() = default;
  PreviewEngine(const PreviewEngine&) = delete;
  PreviewEngine& operator=(const PreviewEngine&) = delete;
  ~PreviewEngine();

  // `sync` is one of the values of preview_record.h. Playing a record again starts it over.
  void Play(PreviewRecord& record, bool throughTrack, double sync);
  // False when the record does not play that way. Afterwards the engine no longer touches it.
  bool Stop(const PreviewRecord* record, bool throughTrack);
  bool StartFade(const PreviewRecord* record, double seconds, bool fadeIn);
  // Counts those who want the device kept open between previews.
  void HoldDevice(int change);

  // No block is read while this is held.
  std::recursive_mutex& TrackLock() { return mutex_; }

  // The notes that a track was sent and that nothing has released yet.
  int SoundingNotes(const MediaTrack* track);
  void SetListener(PreviewListener listener);

 private:
  bool IsWanted() const { return !voices_.empty() || deviceHolds_ > 0; }
  void Run();
  bool WaitUntilWanted();
  bool Render(OutputBlock& mix);
  void DeliverToTrack(const MediaTrack* track, const MidiEventRecord& event);

  std::recursive_mutex mutex_;
  std::condition_variable_any wanted_;
  std::vector<PreviewVoice> voices_;
  int deviceHolds_ = 0;
  std::map<const MediaTrack*, std::set<int>> soundingNotes_;
  PreviewListener listener_;
  // Set under the mutex before a notification, so that a waiting thread cannot miss it.
  bool stopping_ = false;
  std::thread thread_{[this] { Run(); }};  // Last: it uses the rest.
};

PreviewEngine& ThePreviewEngine();

}  // namespace host
