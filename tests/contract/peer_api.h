// What the contract tests and the peer, a host side built with the other common Windows C++ ABI,
// exchange. Both compilers read this header, so it holds only plain types; the peer exports each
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
using PeerResetFunction = void();
using PeerReadTraceFunction = void(PeerTrace* trace);
using PeerReadStackFunction = void(PeerStack* stack);
// A host source for a file: audio with those channels, or MIDI when `midi` is non-zero.
using PeerNewSourceFunction = void*(int32_t channels, double sampleRate, double length,
                                    int32_t midi);
using PeerNewSinkFunction = void*();
using PeerSinkEventsFunction = int32_t(void* sink, PeerMidiEvent* events, int32_t room);
using PeerDeleteSinkFunction = void(void* sink);
// Calls every slot of a source but the first, as the host does, with `sink` in the block read.
using PeerCallSourceFunction = void(void* source, void* sink, PeerSourceAnswers* answers);
// Delete a module object through slot 0, as the host does.
using PeerDeleteFunction = void(void* object);
using PeerDeleteSourceFunction = PeerDeleteFunction;
using PeerDeleteFontFunction = PeerDeleteFunction;
// Destroys a source with an explicit destructor call, which leaves its memory to the caller.
using PeerDestroySourceInPlaceFunction = PeerDeleteFunction;
// Calls the slots of a font as the host's ruler drawing does, drawing into `bitmap`.
using PeerCallFontFunction = int32_t(void* font, void* bitmap);
// The host functions that make objects.
using PeerNewPitchShifterFunction = void*(int32_t version);
using PeerNewFontFunction = void*();
using PeerNewBitmapFunction = void*(int32_t kind, int32_t width, int32_t height);
using PeerCreateFileFunction = void*(const char* path);
using PeerOpenLineFileFunction = PeerCreateFileFunction;
using PeerCreateLineFileFunction = PeerCreateFileFunction;
// The scale that the peer's bitmaps answer, 256 at 96 dots per inch.
using PeerSetBitmapScaleFunction = void(int32_t scale);
