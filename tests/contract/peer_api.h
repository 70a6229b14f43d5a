// What the contract tests and the peer, a host side built with the other common Windows C++ ABI,
// exchange. Both compilers read this header, so it holds only C types; the peer exports each
// function under its own name.
#pragma once

#include <stdint.h>

// How the peer's calls into the module left the stack: every call must leave it where it was.
struct PeerStack {
  int32_t calls;
  int32_t drifted;     // Calls after which the stack pointer had moved.
  int32_t firstDrift;  // In bytes, of the first such call.
};

// What a source answered, slot by slot, when the peer called it as the host does.
struct PeerSourceAnswers {
  int32_t isReady;
  char kind[24];
  char mediaPath[40];  // Empty for none.
  int32_t auxSetter;
  const void* wrapped;
  int32_t channels;
  double sampleRate;
  double length;
  double beatLength;
  int32_t sampleBits;
  double auxValue;
  int32_t properties;
  int32_t framesDelivered;
  int32_t midiEvents;  // Added to the peer's sink by the block read.
  int32_t peaksDelivered;
  int32_t auxExchange;
  int32_t peakPrepStart;
  int32_t peakPrepStep;
  int32_t controlRequest;
  char cloneKind[24];
};

// What the peer's own objects were asked, since the last Peer_Reset.
struct PeerTrace {
  int32_t live;           // Peer objects made and not yet deleted.
  int32_t deleted;        // Freed through slot 0, which frees only when its flag is 1.
  uint32_t sourceSlots;   // Bit n: slot n of a peer source was called.
  uint32_t shifterSlots;  // Likewise for the pitch shifters, fonts, bitmaps and line files.
  uint32_t fontSlots;
  uint32_t bitmapSlots;
  uint32_t readerSlots;
  uint32_t writerSlots;
  double pitchFactor;  // The last values set on a shifter.
  double tempoFactor;
  int32_t shifterControl;
  double shifterTempo;
  int32_t fontFlags;      // Of the last AdoptGdiFont.
  int32_t fontCalls[16];  // The slots called on fonts, in order, from the last AdoptGdiFont.
  int32_t fontCallCount;
};

struct PeerMidiEvent {
  int32_t frameOffset;
  int32_t length;
  uint8_t message[4];
};

// The peer's exports, as function types.
typedef void PeerResetFunction(void);
typedef void PeerReadTraceFunction(struct PeerTrace* trace);
typedef void PeerReadStackFunction(struct PeerStack* stack);
// A host source for a file: audio with those channels, or MIDI when `midi` is non-zero.
typedef void* PeerNewSourceFunction(int32_t channels, double sampleRate, double length,
                                    int32_t midi);
typedef void* PeerNewSinkFunction(void);
typedef int32_t PeerSinkEventsFunction(void* sink, struct PeerMidiEvent* events, int32_t room);
typedef void PeerDeleteSinkFunction(void* sink);
// Calls every slot of a source but the first, as the host does, with `sink` in the block read.
typedef void PeerCallSourceFunction(void* source, void* sink, struct PeerSourceAnswers* answers);
// Delete a module object through slot 0, as the host does.
typedef void PeerDeleteFunction(void* object);
typedef PeerDeleteFunction PeerDeleteSourceFunction;
typedef PeerDeleteFunction PeerDeleteFontFunction;
// Destroys a source with an explicit destructor call, which leaves its memory to the caller.
typedef PeerDeleteFunction PeerDestroySourceInPlaceFunction;
// Calls the slots of a font as the host's ruler drawing does, drawing into `bitmap`.
typedef int32_t PeerCallFontFunction(void* font, void* bitmap);
// The host functions that make objects.
typedef void* PeerNewPitchShifterFunction(int32_t version);
typedef void* PeerNewFontFunction(void);
typedef void* PeerNewBitmapFunction(int32_t kind, int32_t width, int32_t height);
typedef void* PeerCreateFileFunction(const char* path);
typedef PeerCreateFileFunction PeerOpenLineFileFunction;
typedef PeerCreateFileFunction PeerCreateLineFileFunction;
// The scale that the peer's bitmaps answer, 256 at 96 dots per inch.
typedef void PeerSetBitmapScaleFunction(int32_t scale);
