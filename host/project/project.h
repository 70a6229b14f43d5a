// The host's project: enough of one for a person to see what the module inserted, and for previews
// to follow a tempo and play through a track. Only the transport may be used off the user-interface
// thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace host {

// A file, or a part of it, and how it is played.
struct Take {
  std::string path;
  double sourceStart = 0.0;  // Seconds of the file.
  double sourceLength = 0.0;
  double rate = 1.0;
  double pitch = 0.0;  // Semitones.
  double volume = 1.0;
  bool preservePitch = true;
  bool reversed = false;
  std::vector<uint8_t> routing;  // The module's routing blob; empty for none.
};

struct MediaItem {
  double position = 0.0;  // Seconds of the project.
  double length = 0.0;
  bool loop = false;
  bool selected = false;
  std::vector<Take> takes;  // Never empty. The last one plays.
};

struct SamplerSlot {
  Take sample;
  int pitchNote = -1;  // The note at which the sample sounds unshifted. Each is -1 for none.
  int midiNote = -1;
  int midiChannel = -1;
};

struct AutomationItem {
  std::string path;
  double position = 0.0;
  double length = 0.0;
};

// The play position runs by the clock, whether or not a device plays.
class Transport {
 public:
  void Play(double from);
  void Stop();
  bool IsPlaying() const;
  // While stopped, where playing last began.
  double Position() const;

 private:
  mutable std::mutex mutex_;
  double from_ = 0.0;
  std::optional<std::chrono::steady_clock::time_point> since_;
};

}  // namespace host

// These two are the types that the contract hands around as opaque pointers.

class MediaTrack {
 public:
  std::string name;
  bool selected = false;
  int delayMilliseconds = 0;  // Of its effects.
  std::vector<host::MediaItem> items;
  std::vector<host::AutomationItem> automation;
  std::vector<std::string> effects;  // The chains and presets that were loaded.
  std::optional<host::SamplerSlot> sampler;
};

class HostProject {
 public:
  double SecondsPerBeat() const { return 60.0 / tempo; }
  double SecondsPerMeasure() const { return beatsPerMeasure * SecondsPerBeat(); }

  // Kept within what music uses.
  void SetTempo(double beatsPerMinute);

  // The new track becomes the only selected one.
  MediaTrack& AddTrack(std::string name = {});
  // Where new things go: the selected track, or else a new one.
  MediaTrack& TargetTrack();
  void SelectOnly(const MediaTrack& track);
  // The first selected track, or null.
  MediaTrack* SelectedTrack();
  bool HasTrack(const void* track) const;

  std::vector<host::MediaItem*> SelectedItems();
  void SelectAllItems(bool selected);

  // Blocks nest; the outermost one leaves an entry in `undoHistory`.
  void BeginUndoBlock() { ++undoDepth_; }
  void EndUndoBlock(std::string description);

  // Starts over as an empty project.
  void Clear();

  std::string path;  // Empty for a new project.
  double tempo = 120.0;
  int beatsPerMeasure = 4;
  double cursor = 0.0;  // The edit cursor, in seconds.
  double selectionStart = 0.0;
  double selectionEnd = 0.0;
  host::Transport transport;
  std::vector<std::unique_ptr<MediaTrack>> tracks;
  std::vector<std::string> undoHistory;

 private:
  int undoDepth_ = 0;
};

namespace host {

// The project of the tab in front.
HostProject& CurrentProject();

// Adds a tab with an empty project and brings it to the front. Tabs are never closed.
void OpenProjectTab();
void SelectProjectTab(size_t index);
const std::vector<std::unique_ptr<HostProject>>& ProjectTabs();

}  // namespace host
