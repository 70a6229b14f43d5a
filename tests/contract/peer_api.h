// What the contract tests and the peer, a host side built with the other common Windows C++ ABI,
// exchange. Both compilers read this header, so it holds only plain types; the peer exports each
// function under its own name.
#pragma once

#include <stdint.h>

// How the peer's calls into the module left the stack: every call must leave it where it was. And
// how the module called the peer's host functions: as the plain functions that they are.
struct PeerStack {
  int32_t calls;
  int32_t drifted;            // Calls after which the stack pointer had moved.
  int32_t firstDrift;         // In bytes, of the first such call.
  int32_t wrongCallers;       // Host functions called as if they removed their arguments.
  char firstWrongCaller[40];  // The first of them.
};

// What a source answered, slot by slot, when the peer called it as the host does.
struct PeerSourceAnswers {
  int32_t isReady;
  char kind[24];
  char mediaPath[40];  // Empty for none.
  int32_t auxSetter;
  const void* wrapped;
  int32_t tookOffered;  // Slot 7 gave the source that slot 8 had been given.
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

constexpr int32_t kPeerTraceRoom = 96;

// The slots of a source, by which the peer's trace names them.
enum PeerSourceSlot : int32_t {
  kSlotDestroy,
  kSlotClone,
  kSlotIsReady,
  kSlotSetReadyState,
  kSlotKindName,
  kSlotMediaPath,
  kSlotAuxSetter,
  kSlotWrapped,
  kSlotSetWrapped,
  kSlotChannels,
  kSlotRate,
  kSlotLength,
  kSlotBeatLength,
  kSlotSampleBits,
  kSlotAuxValue,
  kSlotProperties,
  kSlotReadBlock,
  kSlotReadPeaks,
  kSlotAuxInput,
  kSlotAuxExchange,
  kSlotPrepReset,
  kSlotPrepStart,
  kSlotPrepStep,
  kSlotPrepFinish,
  kSlotControl,
};

// What the peer's sources answer in the slots that give a number other than a count: each its own
// number, with a low byte of 0, so that an answer from the wrong slot, or one read as a bool,
// shows.
constexpr int32_t kPeerReady = 0x100;
constexpr int32_t kPeerAuxSetter = 0x500;
constexpr int32_t kPeerProperties = 0x700;
constexpr int32_t kPeerAuxExchange = 0x900;
constexpr int32_t kPeerPrepStart = 0xB00;
constexpr int32_t kPeerPrepStep = 0xD00;  // Once; then 0, the preparation done.
constexpr int32_t kPeerControl = 0x1100;
// The pixels beyond the width of each row of the peer's bitmaps, so that a row span read as the
// width, or the width as the row span, shows.
constexpr int32_t kPeerRowPadding = 8;
// GetPeaksBitmap's answer when it drew: a number with a low byte of 0.
constexpr int32_t kPeerDrew = 0x100;
// Above the low byte of each bool that the peer's host functions answer, as a host that returns a
// C++ bool leaves it.
constexpr uint32_t kPeerBoolJunk = 0xABCDEF00;

// The last call of the peer's GetPeaksBitmap, and what it read of the request.
struct PeerPeaksDrawing {
  int32_t calls;
  int32_t channels;
  int32_t peaksWanted;
  int32_t peaksDelivered;
  double sampleRate;
  int32_t width;
  int32_t height;
  const void* bitmap;
};

// The last call of the peer's folder chooser.
struct PeerFolderChoice {
  int32_t calls;
  char initial[64];
  int32_t intoInitial;  // The buffer to write the folder into was the initial folder's.
  int32_t size;
  int32_t keepCurrentFolder;
};

// What the peer's own objects were asked, since the last Peer_Reset.
struct PeerTrace {
  int32_t live;     // Peer objects made and not yet deleted.
  int32_t deleted;  // Freed through slot 0, which frees only when its flag is 1.
  // The slots called on the peer's sources, in order; the count goes on past the room.
  int32_t sourceCalls[kPeerTraceRoom];
  int32_t sourceCallCount;
  uint32_t shifterSlots;  // Bit n: slot n of a pitch shifter was called. Likewise for the fonts,
  uint32_t fontSlots;     // bitmaps and line files.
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
  PeerPeaksDrawing peaksDrawing;
  int32_t tagWrites;  // Requests 0x20008, which the peer's sources answer as written in place.
  // What the last block read of a peer source carried in the host's own fields of the request,
  // those at offsets 36 to 44 and then 56 to 60 at 32 bits, and its second time.
  int32_t blockHostFields[5];
  double blockSecondTime;
  PeerFolderChoice folderChoice;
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
using PeerCreateForPreviewFunction = void*(const char* path, int32_t flags);
using PeerNewPitchShifterFunction = void*(int32_t version);
using PeerNewFontFunction = void*();
using PeerNewBitmapFunction = void*(int32_t kind, int32_t width, int32_t height);
using PeerCreateFileFunction = void*(const char* path);
using PeerOpenLineFileFunction = PeerCreateFileFunction;
using PeerCreateLineFileFunction = PeerCreateFileFunction;
// The scale that the peer's bitmaps answer, 256 at 96 dots per inch.
using PeerSetBitmapScaleFunction = void(int32_t scale);
// More host functions, as the host's function table gives them.
using PeerFileExistsFunction = int32_t(const char* path);
// A bool in its low byte: the peer plays only "ogg".
using PeerIsMediaExtensionFunction = int32_t(const char* extension, int32_t includeProjects);
using PeerGetPeaksBitmapFunction = int32_t(const void* peaks, double amplitude, int32_t width,
                                           int32_t height, void* bitmap);
using PeerChooseDirectoryFunction = int32_t(void* owner, const char* title, const char* initial,
                                            char* buffer, int32_t size, int32_t keepCurrentFolder);
// What the next folder choice answers, and writes into the buffer when that is not 0.
using PeerSetFolderChoiceFunction = void(const char* folder, int32_t answer);
