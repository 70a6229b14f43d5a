// The records through which samples, MIDI events and peaks are read from a PCM_source. The reader
// owns the record and its buffers; the source fills them and says how much it delivered.
#pragma once

#include <cstddef>
#include <cstdint>

struct MidiEventRecord {
  int32_t frameOffset = 0;  // Within the block.
  int32_t size = 0;         // Bytes of `message` in use.
  uint8_t message[4] = {};  // Status byte first.
};
static_assert(sizeof(MidiEventRecord) == 12);

// Collects the MIDI events of one block. The host makes, owns and deletes it, so its slot 0 is
// AddEvent and it has no destructor slot.
class MidiEventSink {
 public:
  // Copies the event.
  virtual void AddEvent(const MidiEventRecord* event) = 0;
  // Walks the events: start with `*position` at 0. Null at the end.
  virtual MidiEventRecord* NextEvent(int32_t* position) = 0;

 protected:
  ~MidiEventSink() = default;
};

struct SourceBlockRequest {
  double startTime = 0.0;   // Seconds on the source's time line.
  double sampleRate = 0.0;  // Any rate: host sources resample.
  int32_t channels = 0;
  int32_t framesWanted = 0;
  double* samples = nullptr;  // framesWanted x channels, interleaved.
  int32_t framesDelivered = 0;
  MidiEventSink* midiEvents = nullptr;  // Null when the reader wants no MIDI.
  int32_t reserved0[3] = {};
  double secondTime = 0.0;  // Scaled along with startTime by whoever changes the time line.
  int32_t reserved1[2] = {};
};

struct PeakBlockRequest {
  static constexpr int32_t kSpectralExtension = 's';

  double startTime = 0.0;  // Seconds on the source's time line.
  double peaksPerSecond = 0.0;
  int32_t peaksWanted = 0;
  int32_t channels = 0;
  // peaksWanted x channels, interleaved. Without `minima`, the largest absolute values.
  double* maxima = nullptr;
  int32_t peaksDelivered = 0;
  int32_t reserved0[4] = {};
  double* minima = nullptr;   // Laid out like `maxima`; may be null.
  double sampleRate = 0.0;    // Of the source; for drawing only.
  int32_t extensionKind = 0;  // A character that names further values per peak; 0 for none.
  int32_t extensionsDelivered = 0;
  void* extensions = nullptr;
  int32_t reserved1[27] = {};
};

#if UINTPTR_MAX == UINT32_MAX
static_assert(sizeof(SourceBlockRequest) == 64 && offsetof(SourceBlockRequest, channels) == 16 &&
              offsetof(SourceBlockRequest, samples) == 24 &&
              offsetof(SourceBlockRequest, framesDelivered) == 28 &&
              offsetof(SourceBlockRequest, midiEvents) == 32 &&
              offsetof(SourceBlockRequest, secondTime) == 48);
static_assert(sizeof(PeakBlockRequest) == 184 && offsetof(PeakBlockRequest, peaksWanted) == 16 &&
              offsetof(PeakBlockRequest, maxima) == 24 &&
              offsetof(PeakBlockRequest, peaksDelivered) == 28 &&
              offsetof(PeakBlockRequest, minima) == 48 &&
              offsetof(PeakBlockRequest, sampleRate) == 56 &&
              offsetof(PeakBlockRequest, extensionKind) == 64 &&
              offsetof(PeakBlockRequest, extensionsDelivered) == 68 &&
              offsetof(PeakBlockRequest, extensions) == 72);
#else
// The same fields at 64 bits, where the pointers are wider.
static_assert(sizeof(SourceBlockRequest) == 80 && offsetof(SourceBlockRequest, channels) == 16 &&
              offsetof(SourceBlockRequest, samples) == 24 &&
              offsetof(SourceBlockRequest, framesDelivered) == 32 &&
              offsetof(SourceBlockRequest, midiEvents) == 40 &&
              offsetof(SourceBlockRequest, secondTime) == 64);
static_assert(sizeof(PeakBlockRequest) == 200 && offsetof(PeakBlockRequest, peaksWanted) == 16 &&
              offsetof(PeakBlockRequest, maxima) == 24 &&
              offsetof(PeakBlockRequest, peaksDelivered) == 32 &&
              offsetof(PeakBlockRequest, minima) == 56 &&
              offsetof(PeakBlockRequest, sampleRate) == 64 &&
              offsetof(PeakBlockRequest, extensionKind) == 72 &&
              offsetof(PeakBlockRequest, extensionsDelivered) == 76 &&
              offsetof(PeakBlockRequest, extensions) == 80);
#endif
