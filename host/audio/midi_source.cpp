/*
 * Plays a parsed MIDI file as a source whose samples are silent and whose messages go to the
 * request's event sink. Time arrives in seconds and is turned into beats by the current tempo, so
 * a new tempo moves the events and the length while the file's data stay as they are. PlayEvents
 * carries on from the last event sent as long as blocks follow one another; after a gap, JumpTo
 * first releases what sounds and then looks up the new place. Play and Release share the table of
 * pending note-offs, which keeps a release matched to the pitch that was sent.
 */
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <map>

#include "foundation/format.h"
#include "foundation/number_text.h"
#include "host/audio/file_source.h"
#include "host/audio/media_sources.h"
#include "host/audio/midi_file.h"
#include "host/audio/whole_file.h"

namespace host {
namespace {

// One bit for each channel, the lowest for channel 0: (1 << 16) - 1 is 0xFFFF.
constexpr int kAllChannels = (1 << MidiMessage::kChannels) - 1;
constexpr double kHighestVelocity = 127.0;
// A block that starts further than this from the end of the last one is a jump.
constexpr double kJumpFrames = 2.0;

std::string NumberText(double value) {
  return TrimTrailingZeros(Format("%.3f", value));
}

// The record lives only for the call, so a sink has to copy what it keeps. The request must have a
// sink; ReadBlock checks that before anything is played.
void Send(const SourceBlockRequest& request, int frame, MidiMessage message) {
  const MidiEventRecord event{
      frame, message.Size(), {message.status, message.first, message.second}};
  request.midiEvents->AddEvent(&event);
}

class MidiSource final : public FileSource {
 public:
  MidiSource(std::string path, MidiFile file, double tempo)
      : FileSource(std::move(path)), file_(std::move(file)), tempo_(tempo) {
    if (!file_.title.empty()) tags_.Insert("TITLE", file_.title);
    tags_.Insert("BPM", NumberText(file_.firstTempo));
  }

  // The copy plays at the tempo in force now, but has its own place in the file and no sounding
  // notes.
  PCM_source* Clone() override { return new MidiSource(path_, file_, tempo_); }
  const char* KindName() override { return kMidiKind; }
  // Eight beats at 120 bpm are 2 beats per second and so last 4 seconds. BeatLength stays at 8
  // whatever the tempo.
  double LengthSeconds() override { return file_.beats / BeatsPerSecond(); }
  double BeatLength() override { return file_.beats; }

  void ReadBlock(SourceBlockRequest* request) override {
    request->framesDelivered = FramesBefore(LengthSeconds(), *request);
    Silence(*request, request->framesDelivered);
    if (request->midiEvents && request->framesDelivered > 0) PlayEvents(*request);
  }

  // Outlines the velocities of the notes that sound.
  void ReadPeaks(PeakBlockRequest* request) override {
    std::map<int, int> velocities;
    // The iterator and the map live across the peaks, so the events are walked once. The first
    // peak also takes in everything before the start time, which is how a note held from earlier
    // still counts.
    auto event = file_.events.begin();
    for (int peak = 0; peak < request->peaksWanted; ++peak) {
      // A peak shows the state at its end. From second 1 at 10 peaks per second, the first one
      // ends at 1.1 s, which is beat 2.2 at 120 bpm.
      const double seconds = request->startTime + (peak + 1) / request->peaksPerSecond;
      for (; event != file_.events.end() && event->beat < seconds * BeatsPerSecond(); ++event) {
        const MidiMessage& message = event->message;
        if (message.EndsNote() || !IsEnabled(message))
          velocities.erase(message.NoteIndex());
        else if (message.StartsNote())
          velocities[message.NoteIndex()] = message.second;
      }
      double level = 0.0;
      // The loudest note sets the level, not the sum, so it stays within 1: velocities 64 and 127
      // together give 1.0.
      for (const auto& note : velocities) level = std::max(level, note.second / kHighestVelocity);
      const int index = peak * request->channels;
      std::fill_n(request->maxima + index, request->channels, level);
      if (request->minima) std::fill_n(request->minima + index, request->channels, -level);
    }
    request->peaksDelivered = request->peaksWanted;
  }

  int ControlRequest(SourceRequest code, void* first, void* second, void* third) override {
    switch (code) {
      case SourceRequest::GetUsedMidiChannels:
        *static_cast<int32_t*>(first) = file_.usedChannels;
        return 1;
      case SourceRequest::EnabledMidiChannels:
        // The mask is written back in either case, so a caller that only asks and one that sets
        // both end up with the mask in force.
        if (RequestValueOf(second) == kSetMask) enabledChannels_ = *static_cast<int32_t*>(first);
        *static_cast<int32_t*>(first) = enabledChannels_;
        return 1;
      case SourceRequest::SetTempoAndPitch:
        // A null pointer leaves its setting alone. A tempo of zero or less is ignored too, as the
        // length and the frames per beat divide by it.
        if (auto* tempo = static_cast<double*>(first); tempo && *tempo > 0.0) tempo_ = *tempo;
        if (second) semitones_ = *static_cast<int32_t*>(second);
        return 1;
      default:
        return FileSource::ControlRequest(code, first, second, third);
    }
  }

 private:
  const TagList& Tags() const override { return tags_; }
  std::span<const Cue> Cues() const override { return file_.markers; }

  std::string Tag(std::string_view key) const override {
    if (key == kMidiTempoKey) return NumberText(file_.firstTempo);
    return key == kMidiBeatLengthKey ? NumberText(file_.beats) : FileSource::Tag(key);
  }

  std::string InfoText() override {
    return Format("MIDI\r\nLength: %s beats\r\nTempo: %s bpm\r\nChannels: %d\r\nEvents: %zu\r\n",
                  NumberText(file_.beats).c_str(), NumberText(file_.firstTempo).c_str(),
                  std::popcount<unsigned>(file_.usedChannels), file_.events.size());
  }

  double BeatsPerSecond() const { return tempo_ / 60.0; }
  // The shift binds tighter than the &, so this picks the bit of the message's channel.
  bool IsEnabled(MidiMessage message) const { return enabledChannels_ >> message.Channel() & 1; }

  void PlayEvents(const SourceBlockRequest& request) {
    const double framesPerBeat = request.sampleRate / BeatsPerSecond();
    const double startBeat = request.startTime * BeatsPerSecond();
    // The gap is measured in frames, so the tolerance does not depend on the tempo. A tempo change
    // in mid-play counts as a jump as well: second 10 is beat 20 at 120 bpm but beat 10 at 60.
    if (std::abs(startBeat - expectedBeat_) * framesPerBeat > kJumpFrames) {
      // Half a frame early, because an event that close before the start still rounds to frame 0
      // of this block.
      JumpTo(startBeat - 0.5 / framesPerBeat, request);
    }
    expectedBeat_ = startBeat + request.framesDelivered / framesPerBeat;

    // The events on the very end, which release the last notes, go with the last block.
    const bool isLastBlock = (file_.beats - expectedBeat_) * framesPerBeat < 0.5;
    for (; nextEvent_ < file_.events.size(); ++nextEvent_) {
      const auto& [beat, message] = file_.events[nextEvent_];
      const double frame = std::round((beat - startBeat) * framesPerBeat);
      // This event belongs to a later block. nextEvent_ stays on it, so the next call begins with
      // it.
      if (frame >= request.framesDelivered && !isLastBlock) return;
      // Rounding can put an event just before the block, and in the last block on or past its end;
      // both are pulled to the nearest frame inside. ReadBlock calls only with at least one frame,
      // so the upper limit is never below 0.
      Play(request, std::clamp(static_cast<int>(frame), 0, request.framesDelivered - 1), message);
    }
  }

  void JumpTo(double beat, const SourceBlockRequest& request) {
    while (!noteOffs_.empty()) Release(request, 0, noteOffs_.begin()->first);
    // The search needs the events in order of time. It finds the first one at or after the beat,
    // so events on the very beat are played.
    const auto next = std::ranges::lower_bound(file_.events, beat, {}, &MidiFile::Event::beat);
    nextEvent_ = next - file_.events.begin();
  }

  void Play(const SourceBlockRequest& request, int frame, MidiMessage message) {
    const int note = message.NoteIndex();
    // This comes before the channel check, so a note still ends after its channel was switched
    // off. A second start of a sounding note ends the first one, and an end without a start sends
    // nothing.
    if (message.StartsNote() || message.EndsNote()) Release(request, frame, note);
    if (message.EndsNote() || !IsEnabled(message)) return;
    if (message.StartsNote()) {
      const int pitch = message.first + semitones_;
      // A note moved out of range is dropped, and as nothing is stored for it, its end is silent
      // too.
      if (pitch < 0 || pitch >= MidiMessage::kNotes) return;
      message.first = pitch;
      const uint8_t status = MidiMessage::kNoteOff | message.Channel();
      // Stored under the file's own note, with the pitch that was sent. With 3 semitones up, note
      // 60 sends 63, and its end sends 63 even if the transposition has changed since.
      noteOffs_[note] = {status, message.first};
    }
    Send(request, frame, message);
  }

  void Release(const SourceBlockRequest& request, int frame, int note) {
    // Taking the entry out of the table means that a note-off is sent once at most.
    if (const auto noteOff = noteOffs_.extract(note)) Send(request, frame, noteOff.mapped());
  }

  const MidiFile file_;
  TagList tags_{KeyCase::Ignored};

  // The module changes these while the source plays, without a lock.
  std::atomic<double> tempo_;
  std::atomic<int> semitones_ = 0;
  std::atomic<int> enabledChannels_ = kAllChannels;

  size_t nextEvent_ = 0;
  double expectedBeat_ = 0.0;
  // What ends each sounding note of the file, at the pitch with which it began.
  std::map<int, MidiMessage> noteOffs_;
};

}  // namespace

SourcePtr OpenMidiFile(const std::string& path, std::optional<double> tempo) {
  std::optional<MidiFile> file = ParseMidiFile(AsBytes(ReadFileContents(path)));
  if (!file) return nullptr;
  // Without a given tempo the mean one is used, which keeps the playing time of a file with tempo
  // changes.
  const double playTempo = tempo.value_or(file->meanTempo);
  return SourcePtr(new MidiSource(path, std::move(*file), playTempo));
}

}  // namespace host
