// The interfaces that cross between the workstation and the module, declared as a host built by
// the other common Windows C++ compiler declares them: straight from their slot tables, each with a
// real virtual destructor, which that compiler gives one slot taking a flag. Nothing here comes
// from the module's own headers, so a misreading there cannot hide here.
#pragma once

#include <stddef.h>
#include <stdint.h>

typedef void* HWND;
typedef void* HFONT;
typedef void* HDC;
struct RECT {
  int32_t left, top, right, bottom;
};

struct MidiEventRecord {
  int32_t frameOffset;
  int32_t length;
  uint8_t message[4];
};

// Made by the host; the module only adds and walks, so it has no destructor slot.
class MidiEventSink {
 public:
  virtual void AddEvent(MidiEventRecord* event) = 0;
  virtual MidiEventRecord* NextEvent(int32_t* position) = 0;
};

struct SourceBlockRequest {
  double startTime;
  double sampleRate;
  int32_t channels;
  int32_t framesWanted;
  double* samples;
  int32_t framesDelivered;
  MidiEventSink* midiEvents;
  int32_t host0[3];
  double secondTime;
  int32_t host1[2];
};

struct PeakBlockRequest {
  double startTime;
  double peaksPerSecond;
  int32_t peaksWanted;
  int32_t channels;
  double* maxima;
  int32_t peaksDelivered;
  int32_t host0[4];
  double* minima;
  double sampleRate;
  int32_t kind;
  int32_t host1;
  void* extension;
  int32_t host2[27];
};

class PCM_source {
 public:
  virtual ~PCM_source() {}
  virtual PCM_source* Clone() = 0;
  virtual int IsReady() = 0;
  virtual void SetReadyState(int /*ready*/) {}
  virtual const char* KindName() = 0;
  virtual const char* MediaPath() { return nullptr; }
  virtual int AuxSetter(void* argument) = 0;
  virtual PCM_source* WrappedSource() { return nullptr; }
  virtual void SetWrappedSource(PCM_source* /*source*/) {}
  virtual int ChannelCount() = 0;
  virtual double SampleRateHz() = 0;
  virtual double LengthSeconds() = 0;
  virtual double BeatLength() { return -1.0; }
  virtual int SampleBits() { return 0; }
  virtual double AuxValue() { return -1.0; }
  virtual int ShowSourceProperties(HWND parent) = 0;
  virtual void ReadBlock(SourceBlockRequest* request) = 0;
  virtual void ReadPeaks(PeakBlockRequest* request) = 0;
  virtual void AuxInput(int32_t argument) = 0;
  virtual int AuxExchange(int32_t first, int32_t second) = 0;
  virtual void PeakPrepReset(uint8_t flag) = 0;
  virtual int PeakPrepStart() = 0;
  virtual int PeakPrepStep() = 0;
  virtual void PeakPrepFinish() = 0;
  virtual int ControlRequest(int /*code*/, void* /*first*/, void* /*second*/, void* /*third*/) {
    return 0;
  }
};

class HostPitchShifter {
 public:
  virtual ~HostPitchShifter() {}
  virtual void SetSampleRate(double hertz) = 0;
  virtual void SetChannelCount(int channels) = 0;
  virtual void SetPitchFactor(double factor) = 0;
  virtual void Slot4() {}
  virtual void SetTempoFactor(double factor) = 0;
  virtual void Reset() = 0;
  virtual double* GetInputBuffer(int frames) = 0;
  virtual void CommitInput(int frames) = 0;
  virtual void EndInput() = 0;
  virtual void Slot10() {}
  virtual int TakeOutput(int frames, double* output) = 0;
  virtual void Slot12() {}
  virtual int Control(int code, void* first, void* second, void* third) = 0;
};

// Slots 1 to 7 are the module's to define; slot 8 is the one the font uses.
class PAVO_IBitmap {
 public:
  virtual ~PAVO_IBitmap() {}
  virtual uint32_t* Pixels() = 0;
  virtual int Width() = 0;
  virtual int Height() = 0;
  virtual int RowSpan() = 0;
  virtual void Slot5() {}
  virtual bool Resize(int width, int height) = 0;
  virtual HDC DeviceContext() = 0;
  virtual intptr_t Query(int code, void* data) = 0;
};

class PAVO_IFont {
 public:
  virtual ~PAVO_IFont() {}
  virtual void AdoptGdiFont(HFONT font, int32_t flags) = 0;
  virtual uint32_t ChangeTextColour(uint32_t colour) = 0;
  virtual int32_t ChangeSetting3(int32_t value) = 0;
  virtual int32_t ChangeSetting4(int32_t value) = 0;
  virtual int32_t ChangeSetting5(int32_t value) = 0;
  virtual void SetModeAndOpacity(int32_t mode, float opacity) = 0;
  virtual int32_t DrawTextScaled(PAVO_IBitmap* bitmap, const char* text, int32_t length, RECT* rect,
                                 uint32_t flags) = 0;
  virtual uint32_t CurrentTextColour() = 0;
  virtual int32_t StubZero() = 0;
  virtual int32_t QueryMetric() = 0;
  virtual void ChangeSetting11(int32_t value) = 0;
};

// Slot 1 of each is the operation that the host's interface gives; the rest are the module's.
class LineReader {
 public:
  virtual ~LineReader() {}
  virtual int32_t ReadLine(char* buffer, int32_t size) = 0;
  virtual int32_t ReadWholeLine(char** text, size_t* length) = 0;
  virtual bool HasFailed() = 0;
};

class LineWriter {
 public:
  virtual ~LineWriter() {}
  virtual void WriteFormattedLine(const char* format, __builtin_va_list arguments) = 0;
  virtual void WriteRawLine(const char* text, size_t length) = 0;
  virtual bool Close() = 0;
};

struct PreviewRecord {
  uint8_t lock[sizeof(void*) == 4 ? 24 : 40];
  PCM_source* source;
  int32_t outputChannel;
  double position;
  uint8_t loop;
  double volume;
  double host0[2];
  void* track;
  int32_t host1[5];
};

// The layouts the host shares, as this compiler lays them out; the 32-bit offsets are the given
// ones, and the 64-bit ones follow from the same fields.
constexpr bool kNarrow = sizeof(void*) == 4;
static_assert(sizeof(MidiEventRecord) == 12);
static_assert(offsetof(SourceBlockRequest, channels) == 16 &&
              offsetof(SourceBlockRequest, samples) == 24);
static_assert(kNarrow ? sizeof(SourceBlockRequest) == 64 &&
                            offsetof(SourceBlockRequest, framesDelivered) == 28 &&
                            offsetof(SourceBlockRequest, midiEvents) == 32 &&
                            offsetof(SourceBlockRequest, secondTime) == 48
                      : sizeof(SourceBlockRequest) == 80 &&
                            offsetof(SourceBlockRequest, framesDelivered) == 32 &&
                            offsetof(SourceBlockRequest, midiEvents) == 40 &&
                            offsetof(SourceBlockRequest, secondTime) == 64);
static_assert(kNarrow ? sizeof(PeakBlockRequest) == 184 &&
                            offsetof(PeakBlockRequest, peaksDelivered) == 28 &&
                            offsetof(PeakBlockRequest, minima) == 48 &&
                            offsetof(PeakBlockRequest, sampleRate) == 56 &&
                            offsetof(PeakBlockRequest, kind) == 64 &&
                            offsetof(PeakBlockRequest, extension) == 72
                      : offsetof(PeakBlockRequest, peaksDelivered) == 32 &&
                            offsetof(PeakBlockRequest, minima) == 56 &&
                            offsetof(PeakBlockRequest, sampleRate) == 64 &&
                            offsetof(PeakBlockRequest, kind) == 72 &&
                            offsetof(PeakBlockRequest, extension) == 80);
static_assert(
    kNarrow ? sizeof(PreviewRecord) == 96 && offsetof(PreviewRecord, source) == 24 &&
                  offsetof(PreviewRecord, outputChannel) == 28 &&
                  offsetof(PreviewRecord, position) == 32 && offsetof(PreviewRecord, loop) == 40 &&
                  offsetof(PreviewRecord, volume) == 48 && offsetof(PreviewRecord, track) == 72
            : offsetof(PreviewRecord, source) == 40 && offsetof(PreviewRecord, position) == 56 &&
                  offsetof(PreviewRecord, volume) == 72 && offsetof(PreviewRecord, track) == 96);
