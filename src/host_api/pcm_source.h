// The interface of everything that plays: the host's sources for files and sections, and the
// module's wrappers around them. Both sides call it by slot, so the order of the 25 operations is
// fixed. ReadBlock runs on the host's audio thread, the rest on the user-interface thread.
#pragma once

#include <cstdint>

#include "host_api/host_object.h"
#include "host_api/source_blocks.h"
#include "host_api/source_requests.h"

// Kind names of the host's sources. That of a MIDI source only begins with kMidiKind.
inline constexpr char kMidiKind[] = "MIDI";
inline constexpr char kSectionKind[] = "SECTION";
inline constexpr char kBeatSlicedKind[] = "REX";
inline constexpr char kVideoKind[] = "VIDEO";

// The flags of PCM_Source_CreateForPreview.
inline constexpr int kSourceMetadataOnly = 1;
inline constexpr int kSourceNoProjectAudio = 2;

// Slot 0 deletes the source and whatever it wraps.
class PCM_source : public HostObject {
 public:
  // The caller owns the copy.
  virtual PCM_source* Clone() = 0;
  virtual int IsReady() = 0;
  virtual void SetReadyState(int /*ready*/) {}
  virtual const char* KindName() = 0;
  virtual const char* MediaPath() { return nullptr; }
  virtual int AuxSetter(void* argument) = 0;
  virtual PCM_source* WrappedSource() { return nullptr; }
  // Takes over `source`. The source held so far is not destroyed: it is the caller's again.
  virtual void SetWrappedSource(PCM_source* /*source*/) {}
  virtual int ChannelCount() = 0;
  virtual double SampleRateHz() = 0;
  virtual double LengthSeconds() = 0;
  // Negative unless the source is measured in beats.
  virtual double BeatLength() { return -1.0; }
  virtual int SampleBits() { return 0; }
  // For a file, the start position recorded in it, in seconds; negative for none.
  virtual double AuxValue() { return -1.0; }
  // `parentWindow` is an HWND. Non-zero when the user changed something.
  virtual int ShowSourceProperties(void* parentWindow) = 0;
  virtual void ReadBlock(SourceBlockRequest* request) = 0;
  virtual void ReadPeaks(PeakBlockRequest* request) = 0;
  virtual void AuxInput(int32_t argument) = 0;
  virtual int AuxExchange(int32_t first, int32_t second) = 0;
  // Forgets the prepared peaks, with `discardStored` also those kept beyond this source.
  virtual void PeakPrepReset(bool discardStored) = 0;
  // Non-zero when peaks have to be prepared.
  virtual int PeakPrepStart() = 0;
  // Does a short stretch of the work. Non-zero while more remains.
  virtual int PeakPrepStep() = 0;
  virtual void PeakPrepFinish() = 0;
  // See SourceRequest for the arguments and the answer of each code.
  virtual int ControlRequest(SourceRequest /*code*/, void* /*first*/, void* /*second*/,
                             void* /*third*/) {
    return 0;
  }

  // ControlRequest without its trailing null arguments.
  int Request(SourceRequest code, void* first, void* second = nullptr, void* third = nullptr) {
    return ControlRequest(code, first, second, third);
  }

 protected:
  ~PCM_source() = default;
};

using SourcePtr = HostPtr<PCM_source>;
