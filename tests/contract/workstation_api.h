// What the loaded-module tests and the workstation side exchange. The workstation side is built by
// the other common Windows C++ compiler's rules and stands in for the parts of the host that the
// module meets in that ABI: the objects it is handed or makes through the host, the preview engine
// with its audio thread, and the calls into the module's hooks, exports and objects. Both compilers
// read this header, so it holds only plain types.
#pragma once

#include <stdint.h>

// The length of every file of the workstation, in seconds, and the title that its source gives.
constexpr double kWsFileLength = 10.0;
constexpr char kWsFileTitle[] = "Tone";

// A call into the module, made by the workstation side as its compiler makes calls: `this` in ECX
// and the words on the stack, last first, at 32 bits; the first four in registers at 64 bits.
struct WsCall {
  void* function;  // Or null, to take slot `slot` of `self`'s table.
  void* self;      // For a member function: `this`; else null.
  const uintptr_t* words;
  int32_t count;
  int32_t slot;
  int32_t returnsDouble;
  // Out: the result register in full (at 32 bits EAX held 0xA5A5A500 before the call), the
  // double that came back, and how far the stack pointer moved beyond what the convention says.
  uint32_t result;
  int32_t drift;
  double real;
  uintptr_t wide;  // The result register at full width: a pointer's.
};

// What the workstation side has seen since the last Ws_Reset.
struct WsTally {
  int32_t made;   // Objects of the workstation side that were made.
  int32_t live;   // Made and not destroyed.
  int32_t freed;  // Destroyed through slot 0 with the flag 1, which frees them.
  int32_t kept;   // Destroyed through slot 0 with the flag 0: destroyed, memory not freed.
  int32_t twice;  // Destroyed again after they were destroyed.
  int32_t liveSources;
  int32_t liveSections;
  int32_t liveShifters;
  int32_t liveFonts;
  int32_t fontsMade;
  int32_t rulers;        // Rulers drawn, each with the module's font called slot by slot.
  int32_t unknownSlots;  // Calls of slots that the Parts do not give (the shifter's 4, 10, 12).
  int32_t calls;         // Calls into the module.
  int32_t drifted;       // Of them, those after which the stack pointer was off.
  int32_t firstDrift;
  int32_t failures;  // Module answers that the workstation side found wrong.
  char firstFailure[96];
  int32_t blocksRead;  // By the audio thread, through the module's chains.
  int32_t records;     // Preview records that played.
  // What the last call of PlayPreviewImpl or PlayTrackPreviewImpl was given.
  int32_t playFlags;
  double playSync;
  double playFade;
  int32_t sectionsMade;
  int32_t lastSectionReverse;  // The low byte that PCM_Source_CreateSection received.
  int32_t sectionsAsked;       // Calls of PCM_Source_CreateSection, failed ones too.
  double lastSectionStart;
  double lastSectionLength;
  double shifterPitch;
  double shifterTempoFactor;
  int32_t shifterControlCode;
  double shifterTempo;
  uint32_t midiMaskSet;  // The last mask given to a MIDI source with request 0x90032 and 1.
  int32_t midiMaskSets;
  // The module's objects that reached the workstation side, with the links of their chains, and
  // what became of their memory as the module's heap calls tell it (see Ws_NoteModuleHeap).
  int32_t moduleMade;
  int32_t moduleFreed;
  int32_t moduleDestroyedInPlace;  // Through slot 0 with the flag 0, which must not free them.
  int32_t moduleFreedAgain;
};

struct WsMidiEvent {
  int32_t frameOffset;
  int32_t length;
  uint8_t message[4];
};

// What the workstation's callback of API_EnumMetadataFromCacheOrFile, "Ws_MetadataCallback", was
// told since the last Ws_Reset.
struct WsMetadataSeen {
  int32_t calls;
  void* context;   // Of the last call.
  char title[16];  // The value given under "TITLE".
};

// The arguments of the last call of the channel-mapper dialog.
struct WsPinDialog {
  int32_t calls;
  void* owner;
  void* routing;
  int32_t first;   // Rows, the file's channels.
  int32_t second;  // Columns, the outputs.
  int32_t firstNames;
  int32_t secondNames;
  char firstName0[16];
  void* mode;
};

// What the workstation's files look like when the module opens them for preview.
struct WsFileKind {
  int32_t midi;               // Non-zero: a MIDI source, else audio.
  int32_t channels;           // Of audio.
  uint32_t midiChannelsUsed;  // The mask that request 0x80000 answers.
  int32_t uncut = 0;          // Non-zero: PCM_Source_CreateSection fails, as for a damaged file.
};

// What the test program calls.
using WsResetFunction = void(WsFileKind kind);
// Tells of a block of the module's heap: given out, or freed when `freed` is non-zero.
using WsNoteModuleHeapFunction = void(void* block, int32_t freed);
// The module's objects that were destroyed in place, whose memory the test is to free. The count.
using WsTakeDestroyedInPlaceFunction = int32_t(void** blocks, int32_t room);
using WsReadTallyFunction = void(WsTally* tally);
using WsCallFunction = void(WsCall* call);
// Calls every slot but the first of a module source as the host does, checks the answers that
// the Parts fix, and deletes a clone of it through slot 0. Non-zero when the source is a wrapper.
using WsProbeSourceFunction = int32_t(void* source, const char* expectedKind);
// Deletes a module object through slot 0 with the flag 1.
using WsDeleteFunction = void(void* object);
// The head of the source chain of the record the engine plays, or null.
using WsPlayingSourceFunction = void*();
using WsReadEventsFunction = int32_t(WsMidiEvent* events, int32_t room);
using WsReadPinDialogFunction = void(WsPinDialog* dialog);
using WsReadMetadataSeenFunction = void(WsMetadataSeen* seen);
// The column that the next channel-mapper dialog switches off in row 0, or -1 for none.
using WsSetPinEditFunction = void(int32_t column);
