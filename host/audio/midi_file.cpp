/*
 * Parses a standard MIDI file into events, markers and tempos, all placed in beats. ParseMidiFile
 * checks the header and passes each track chunk to one Parser, which gathers everything in the
 * same file record and tempo map. Each track counts from beat 0 again, so Finish must come last,
 * to sort the events and work out the mean tempo. A damaged track ends early but keeps what was
 * read before the damage.
 */
#include "host/audio/midi_file.h"

#include <algorithm>
#include <map>

namespace host {
namespace {

constexpr uint8_t kStatusBit = 0x80;
constexpr uint8_t kSystemStatus = 0xF0;
constexpr uint8_t kMetaStatus = 0xFF;
constexpr uint16_t kFilmTimeBit = 0x8000;
enum Meta : uint8_t { kTrackName = 0x03, kMarker = 0x06, kEndOfTrack = 0x2F, kTempo = 0x51 };

// Each byte adds seven bits, and a clear top bit marks the last: 0x81 0x48 gives 1 * 128 + 72 =
// 200. Data that ends too soon gives nothing.
std::optional<uint32_t> ReadVariableLength(ByteReader& in) {
  uint32_t value = 0;
  while (const std::optional<uint8_t> byte = in.ReadU8()) {
    value = value << 7 | (*byte & ~kStatusBit);
    if (!(*byte & kStatusBit)) return value;
  }
  return std::nullopt;
}

class Parser {
 public:
  explicit Parser(int ticksPerBeat) : ticksPerBeat_(ticksPerBeat) {}

  void ReadTrack(ByteReader in) {
    uint64_t tick = 0;
    uint8_t runningStatus = 0;
    while (const std::optional<uint32_t> delta = ReadVariableLength(in)) {
      tick += *delta;
      beat_ = static_cast<double>(tick) / ticksPerBeat_;
      if (in.AtEnd()) return;
      file_.beats = std::max(file_.beats, beat_);
      // A byte without the top bit is already data, so it stays unread and the last channel status
      // applies again. If there was none, the status is 0 and ReadMessage ends the track.
      const uint8_t status = in.Rest().front() & kStatusBit ? *in.ReadU8() : runningStatus;
      if (status < kSystemStatus) runningStatus = status;
      if (!(status < kSystemStatus ? ReadMessage(in, status) : ReadSystemEvent(in, status))) return;
    }
  }

  MidiFile Finish() {
    // The sort is stable because events on the same beat must keep their order, such as the end of
    // a note before its repetition.
    std::ranges::stable_sort(file_.events, {}, &MidiFile::Event::beat);
    tempos_.try_emplace(0.0, file_.firstTempo);
    file_.firstTempo = tempos_.begin()->second;

    double minutes = 0.0;
    double end = file_.beats;
    // The walk runs backwards, each tempo lasting until the change after it. For 8 beats at 120,
    // with 60 from beat 4, the minutes are 4 / 60 + 4 / 120 = 0.1, and the mean is 80.
    for (auto change = tempos_.rbegin(); change != tempos_.rend(); ++change) {
      minutes += (end - change->first) / change->second;
      end = change->first;
    }
    file_.meanTempo = minutes > 0.0 ? file_.beats / minutes : file_.firstTempo;
    return std::move(file_);
  }

 private:
  bool ReadMessage(ByteReader& in, uint8_t status) {
    MidiMessage message{status};
    const std::optional<ByteSpan> data = in.Take(message.Size() - 1);
    if (status == 0 || !data) return false;
    message.first = data->front() & ~kStatusBit;
    if (data->size() > 1) message.second = data->back() & ~kStatusBit;
    file_.events.push_back({beat_, message});
    file_.usedChannels |= 1 << message.Channel();
    return true;
  }

  bool ReadSystemEvent(ByteReader& in, uint8_t status) {
    // Other system events get 0 here, so their data is read past and ignored. A missing type byte
    // counts as the end of the track.
    const uint8_t meta = status == kMetaStatus ? in.ReadU8().value_or(kEndOfTrack) : 0;
    const std::optional<uint32_t> size = ReadVariableLength(in);
    const std::optional<std::string_view> data = size ? in.TakeText(*size) : std::nullopt;
    if (!data) return false;

    if (meta == kTrackName && file_.title.empty()) file_.title = *data;
    if (meta == kMarker) file_.markers.push_back({.start = beat_, .name = std::string(*data)});
    if (meta == kTempo) {
      const uint32_t microsecondsPerBeat = ByteReader(*data).ReadU24BE().value_or(0);
      // 500000 microseconds per beat give 120. A zero is skipped, as it would divide by zero, and
      // a second change on the same beat replaces the first.
      if (microsecondsPerBeat > 0) tempos_[beat_] = 60e6 / microsecondsPerBeat;
    }
    return meta != kEndOfTrack;
  }

  int ticksPerBeat_;
  double beat_ = 0.0;
  std::map<double, double> tempos_;  // From the beat of each change.
  MidiFile file_;
};

// What is left of a chunk's body, after its name.
ByteReader TakeChunk(ByteReader& in) {
  const uint32_t size = in.ReadU32BE().value_or(UINT32_MAX);
  // A size that is missing or too large is cut to what remains, so Take cannot fail and a
  // truncated last chunk is still read.
  return ByteReader(*in.Take(std::min<uint64_t>(size, in.Remaining())));
}

}  // namespace

std::optional<MidiFile> ParseMidiFile(ByteSpan bytes) {
  constexpr int kFormatAndTrackCountSize = 4;
  constexpr int kChunkNameSize = 4;
  ByteReader in(bytes);
  if (!in.SkipIf("MThd")) return std::nullopt;
  ByteReader header = TakeChunk(in);
  if (!header.Skip(kFormatAndTrackCountSize)) return std::nullopt;
  const uint16_t ticksPerBeat = header.ReadU16BE().value_or(0);
  // With the top bit set, the field counts ticks by film frames, not beats, so no beat could be
  // worked out.
  if (ticksPerBeat == 0 || (ticksPerBeat & kFilmTimeBit)) return std::nullopt;

  Parser parser(ticksPerBeat);
  while (const std::optional<std::string_view> name = in.TakeText(kChunkNameSize)) {
    const ByteReader chunk = TakeChunk(in);
    if (name == "MTrk") parser.ReadTrack(chunk);
  }
  return parser.Finish();
}

}  // namespace host
