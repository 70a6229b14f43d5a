// The workstation's side of the contract, declared from the workstation's own description of its
// interfaces and built by the other common Windows C++ compiler's rules: a virtual destructor is
// one slot that takes `this` and an int flag, and at 32 bits every member function is a thiscall
// whose callee takes its arguments off the stack. It runs with no run-time library.
//
// It makes the objects that the host hands the module (file sources, sections, pitch shifters,
// fonts), plays preview records on an audio thread of its own, shows a channel mapper that only
// notes what it was given, and makes every call into the module through WsCallRaw, which notes
// how the stack pointer came back. Its host functions check how the module called them (see
// host_function.h), and it follows each of the module's objects that it meets until the module's
// heap has its memory back.
#include <stddef.h>
#include <stdint.h>

#include "tests/contract/host_function.h"
#include "tests/contract/workstation_api.h"

#define EXPORT extern "C" __declspec(dllexport)

// ---- What a program without a run-time library needs ----------------------------------------

extern "C" {
__declspec(dllimport) void* __stdcall GetProcessHeap();
__declspec(dllimport) void* __stdcall HeapAlloc(void* heap, unsigned long flags, size_t bytes);
__declspec(dllimport) void* __stdcall CreateThread(void* security, size_t stack,
                                                   unsigned long(__stdcall* start)(void*),
                                                   void* parameter, unsigned long flags,
                                                   unsigned long* id);
__declspec(dllimport) unsigned long __stdcall WaitForSingleObject(void* handle,
                                                                  unsigned long milliseconds);
__declspec(dllimport) int __stdcall CloseHandle(void* handle);
__declspec(dllimport) void __stdcall Sleep(unsigned long milliseconds);

int _fltused = 0;

// A pure slot called: the tally's failures tell.
int _purecall();

void* memset(void* target, int value, size_t bytes) {
  auto* bytesOut = static_cast<volatile unsigned char*>(target);
  for (size_t i = 0; i < bytes; ++i) bytesOut[i] = static_cast<unsigned char>(value);
  return target;
}

void* memcpy(void* target, const void* source, size_t bytes) {
  auto* out = static_cast<volatile unsigned char*>(target);
  const auto* in = static_cast<const unsigned char*>(source);
  for (size_t i = 0; i < bytes; ++i) out[i] = in[i];
  return target;
}
}

constexpr unsigned long kZeroMemory = 8;

// Memory is never given back, so that an object destroyed twice is still there to tell.
void* operator new(size_t bytes) {
  return HeapAlloc(GetProcessHeap(), kZeroMemory, bytes ? bytes : 1);
}
void* operator new[](size_t bytes) {
  return operator new(bytes);
}
void operator delete(void*) noexcept {}
void operator delete(void*, size_t) noexcept {}
void operator delete[](void*) noexcept {}
void operator delete[](void*, size_t) noexcept {}

// A Windows CRITICAL_SECTION, opaque here.
struct CriticalSection {
  alignas(void*) unsigned char bytes[sizeof(void*) == 4 ? 24 : 40];
};
extern "C" {
__declspec(dllimport) void __stdcall InitializeCriticalSection(CriticalSection* section);
__declspec(dllimport) void __stdcall EnterCriticalSection(CriticalSection* section);
__declspec(dllimport) void __stdcall LeaveCriticalSection(CriticalSection* section);
}

namespace {

WsTally gTally;
WsFileKind gFileKind;

bool SameText(const char* a, const char* b) {
  if (!a || !b) return a == b;
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

void CopyText(char* target, size_t room, const char* text) {
  size_t i = 0;
  for (; text && text[i] && i + 1 < room; ++i) target[i] = text[i];
  target[i] = 0;
}

void Fail(const char* what) {
  if (gTally.failures++ == 0) CopyText(gTally.firstFailure, sizeof gTally.firstFailure, what);
}

// ---- Calls into the module --------------------------------------------------------------------

extern "C" void WsCallRaw(WsCall* call);

#if defined(_M_IX86)
static_assert(offsetof(WsCall, result) == 24 && offsetof(WsCall, drift) == 28 &&
              offsetof(WsCall, real) == 32 && offsetof(WsCall, wide) == 40);
// The words go on the stack last first, `self` into ECX; EAX and EDX hold junk, so that a result
// that sets only AL shows. The stack pointer must come back where the words left it for a plain
// function, and where it was before them for a member function, whose callee removes them.
asm(R"(
  .text
  .globl _WsCallRaw
_WsCallRaw:
  pushl %ebp
  movl %esp, %ebp
  pushl %ebx
  pushl %esi
  pushl %edi
  movl 8(%ebp), %ebx
  movl %esp, %edi
  movl (%ebx), %eax
  testl %eax, %eax
  jnz 1f
  movl 4(%ebx), %eax
  movl (%eax), %eax
  movl 16(%ebx), %ecx
  movl (%eax,%ecx,4), %eax
  movl %eax, (%ebx)
1:
  movl 12(%ebx), %ecx
  movl 8(%ebx), %esi
2:
  testl %ecx, %ecx
  jz 3f
  decl %ecx
  pushl (%esi,%ecx,4)
  jmp 2b
3:
  movl 4(%ebx), %ecx
  movl $0xA5A5A500, %eax
  movl $0x5A5A5A00, %edx
  calll *(%ebx)
  movl %eax, 24(%ebx)
  movl %eax, 40(%ebx)
  cmpl $0, 20(%ebx)
  je 4f
  fstpl 32(%ebx)
4:
  movl %edi, %edx
  cmpl $0, 4(%ebx)
  jne 5f
  movl 12(%ebx), %ecx
  shll $2, %ecx
  subl %ecx, %edx
5:
  movl %esp, %eax
  subl %edx, %eax
  movl %eax, 28(%ebx)
  movl %edi, %esp
  popl %edi
  popl %esi
  popl %ebx
  popl %ebp
  retl
)");
#else
// At 64 bits the caller cleans up, so only the answers can be checked.
extern "C" void WsCallRaw(WsCall* call) {
  void* function = call->function;
  if (!function) function = (*static_cast<void***>(call->self))[call->slot];
  uintptr_t a[14] = {};
  int n = 0;
  if (call->self) a[n++] = reinterpret_cast<uintptr_t>(call->self);
  for (int i = 0; i < call->count && n < 14; ++i) a[n++] = call->words[i];
  if (call->returnsDouble) {
    using F = double(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t,
                     uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t);
    call->real = reinterpret_cast<F*>(function)(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7],
                                                a[8], a[9], a[10], a[11], a[12], a[13]);
  } else {
    using F =
        uintptr_t(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t,
                  uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t);
    call->wide = reinterpret_cast<F*>(function)(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7],
                                                a[8], a[9], a[10], a[11], a[12], a[13]);
    call->result = static_cast<uint32_t>(call->wide);
  }
  call->drift = 0;
}
#endif

// The audio thread counts too.
void Count(const WsCall& call) {
  __atomic_fetch_add(&gTally.calls, 1, __ATOMIC_SEQ_CST);
  if (call.drift != 0 && __atomic_fetch_add(&gTally.drifted, 1, __ATOMIC_SEQ_CST) == 0) {
    gTally.firstDrift = call.drift;
  }
}

template <typename... Words>
WsCall CallSlot(void* object, int slot, int returnsDouble, Words... words) {
  const uintptr_t list[] = {0, (uintptr_t)words...};
  WsCall call = {};
  call.self = object;
  call.words = list + 1;
  call.count = static_cast<int32_t>(sizeof...(words));
  call.slot = slot;
  call.returnsDouble = returnsDouble;
  WsCallRaw(&call);
  Count(call);
  return call;
}

int32_t IntSlot(void* object, int slot, auto... words) {
  return static_cast<int32_t>(CallSlot(object, slot, 0, words...).result);
}

double DoubleSlot(void* object, int slot) {
  return CallSlot(object, slot, 1).real;
}

void* PointerSlot(void* object, int slot) {
  return reinterpret_cast<void*>(CallSlot(object, slot, 0).wide);
}

// ---- The module's objects ----------------------------------------------------------------------

extern "C" const uint8_t __ImageBase;

// Whether `object` is one of the workstation side's own: its table lies in this image.
bool IsOurs(const void* object) {
  constexpr uint32_t kNtHeadersAt = 0x3C;
  constexpr uint32_t kImageSizeAt = 0x50;  // From the NT headers, at either width.
  const uint8_t* const base = &__ImageBase;
  uint32_t headers = 0;
  uint32_t size = 0;
  memcpy(&headers, base + kNtHeadersAt, sizeof headers);
  memcpy(&size, base + headers + kImageSizeAt, sizeof size);
  const uint8_t* table = nullptr;
  memcpy(&table, object, sizeof table);
  return table >= base && table < base + size;
}

enum class Memory { Held, Freed, DestroyedInPlace };

struct ModuleObject {
  void* block;
  Memory memory;
};

constexpr int kMostModuleObjects = 1024;
constexpr int kMostLinks = 16;

// Never held across a call into the module, whose heap calls take it on any thread.
CriticalSection gHeapLock;
ModuleObject gModuleObjects[kMostModuleObjects];
int gModuleObjectCount = 0;

class HeapLocked {
 public:
  HeapLocked() { EnterCriticalSection(&gHeapLock); }
  ~HeapLocked() { LeaveCriticalSection(&gHeapLock); }
};

// The newest entry of the block; null when it was never met or its memory was given out again.
ModuleObject* Known(const void* block) {
  for (int i = gModuleObjectCount; i-- > 0;) {
    if (gModuleObjects[i].block == block) return &gModuleObjects[i];
  }
  return nullptr;
}

void Forget(ModuleObject* object) {
  *object = gModuleObjects[--gModuleObjectCount];
}

void Meet(void* object) {
  const HeapLocked locked;
  ModuleObject* const known = Known(object);
  if (known && known->memory == Memory::Held) return;
  if (known) {
    Forget(known);  // Its memory was given out again unseen.
  } else if (gModuleObjectCount == kMostModuleObjects) {
    return Fail("too many of the module's objects to follow");
  }
  gModuleObjects[gModuleObjectCount++] = {object, Memory::Held};
  ++gTally.moduleMade;
}

// The module's source and the module's links of the chain below it.
void MeetChain(void* source) {
  void* links[kMostLinks];
  int count = 0;
  for (void* link = source; link && !IsOurs(link) && count < kMostLinks;
       link = PointerSlot(link, 7)) {
    links[count++] = link;
  }
  for (int i = 0; i < count; ++i) Meet(links[i]);
}

bool StillHeld(const void* object) {
  const HeapLocked locked;
  const ModuleObject* const known = Known(object);
  return known && known->memory == Memory::Held;
}

void NoteModuleHeap(void* block, bool freed) {
  const HeapLocked locked;
  ModuleObject* const known = Known(block);
  if (!known) return;
  if (!freed) {
    if (known->memory == Memory::Held) Fail("the module gave out the memory of a live object");
    return Forget(known);
  }
  if (known->memory == Memory::Held) {
    known->memory = Memory::Freed;
    ++gTally.moduleFreed;
  } else if (known->memory == Memory::Freed) {
    ++gTally.moduleFreedAgain;
  } else {
    Fail("the module freed an object that slot 0 with the flag 0 had only destroyed");
  }
}

// Slot 0 with the flag 1: destroy and free.
void DeleteModuleObject(void* object) {
  if (!object) return;
  CallSlot(object, 0, 0, 1);
  if (StillHeld(object)) Fail("slot 0 with the flag 1 did not free the module's object");
}

// Slot 0 with the flag 0: destroy, and leave the memory to the caller.
void DestroyModuleObjectInPlace(void* object) {
  CallSlot(object, 0, 0, 0);
  const HeapLocked locked;
  ModuleObject* const known = Known(object);
  if (!known || known->memory != Memory::Held) {
    return Fail("slot 0 with the flag 0 freed the module's object");
  }
  known->memory = Memory::DestroyedInPlace;
  ++gTally.moduleDestroyedInPlace;
}

// ---- The workstation's objects -----------------------------------------------------------------

// The answers that are numbers other than counts have a low byte of 0, so that one that the module
// reads as a bool shows.
constexpr int kReady = 0x100;
constexpr int kAnswered = 0x100;  // A source request served.
constexpr int kDone = 0x100;      // By the preview engine.

constexpr uint32_t kAlive = 0x4C495645;
constexpr uint32_t kDestroyed = 0x44454144;

// Notes its own life, so that the tally shows what was destroyed, how and how often.
class Counted {
 public:
  Counted() {
    ++gTally.made;
    ++gTally.live;
  }
  virtual ~Counted() {
    if (state_ != kAlive) {
      ++gTally.twice;
      return;
    }
    state_ = kDestroyed;
    --gTally.live;
    ++gTally.kept;  // Until operator delete says otherwise.
  }
  // Reached only through slot 0 with bit 0 of the flag set.
  static void operator delete(void*) {
    --gTally.kept;
    ++gTally.freed;
  }

 private:
  uint32_t state_ = kAlive;
};

struct MidiEventRecord {
  int32_t frameOffset;
  int32_t length;
  uint8_t message[4];
};
static_assert(sizeof(MidiEventRecord) == 12);

// The host's event list of one block. It has no destructor slot: the host owns it.
class MidiEventSink {
 public:
  virtual void AddEvent(const MidiEventRecord* event) {
    if (count_ < kRoom) events_[count_++] = *event;
  }
  virtual MidiEventRecord* NextEvent(int32_t* position) {
    if (!position || *position < 0 || *position >= count_) return nullptr;
    return &events_[(*position)++];
  }

  int count() const { return count_; }
  const MidiEventRecord& at(int i) const { return events_[i]; }
  void Clear() { count_ = 0; }

 private:
  static constexpr int kRoom = 128;
  MidiEventRecord events_[kRoom] = {};
  int count_ = 0;
};

struct SourceBlockRequest {
  double startTime;
  double sampleRate;
  int32_t channels;
  int32_t frames;
  double* samples;
  int32_t delivered;
  MidiEventSink* midi;
  int32_t host1[3];
  double secondTime;
  int32_t host2[2];
};

struct PeakBlockRequest {
  double startTime;
  double peaksPerSecond;
  int32_t count;
  int32_t channels;
  double* maxima;
  int32_t delivered;
  int32_t host1[4];
  double* minima;
  double extra;
  int32_t kind;
  int32_t host2;
  void* buffer;
  int32_t host3[27];
};

#if defined(_M_IX86)
static_assert(sizeof(SourceBlockRequest) == 64 && offsetof(SourceBlockRequest, channels) == 16 &&
              offsetof(SourceBlockRequest, frames) == 20 &&
              offsetof(SourceBlockRequest, samples) == 24 &&
              offsetof(SourceBlockRequest, delivered) == 28 &&
              offsetof(SourceBlockRequest, midi) == 32 &&
              offsetof(SourceBlockRequest, secondTime) == 48);
static_assert(sizeof(PeakBlockRequest) == 184 && offsetof(PeakBlockRequest, count) == 16 &&
              offsetof(PeakBlockRequest, maxima) == 24 &&
              offsetof(PeakBlockRequest, delivered) == 28 &&
              offsetof(PeakBlockRequest, minima) == 48 && offsetof(PeakBlockRequest, extra) == 56 &&
              offsetof(PeakBlockRequest, kind) == 64 && offsetof(PeakBlockRequest, buffer) == 72);
#endif

// The media-source interface in its slot order.
class PCM_source : public Counted {
 public:
  virtual PCM_source* Clone() = 0;
  virtual int IsReady() { return kReady; }
  virtual void SetReadyState(int) {}
  virtual const char* KindName() = 0;
  virtual const char* MediaPath() { return nullptr; }
  virtual int AuxSetter(void*) { return 0; }
  virtual PCM_source* WrappedSource() { return nullptr; }
  virtual void SetWrappedSource(PCM_source*) {}
  virtual int ChannelCount() = 0;
  virtual double SampleRateHz() = 0;
  virtual double LengthSeconds() = 0;
  virtual double BeatLength() { return -1.0; }
  virtual int SampleBits() { return 0; }
  virtual double AuxValue() { return -1.0; }
  virtual int ShowSourceProperties(void*) { return 0; }
  virtual void ReadBlock(SourceBlockRequest* request) = 0;
  virtual void ReadPeaks(PeakBlockRequest* request) = 0;
  virtual void AuxInput(int) {}
  virtual int AuxExchange(int, int) { return 0; }
  // A byte flag: only the low byte of its word is the callee's to read.
  virtual void PeakPrepReset(uint32_t) {}
  virtual int PeakPrepStart() { return 0; }
  virtual int PeakPrepStep() { return 0; }
  virtual void PeakPrepFinish() {}
  virtual int ControlRequest(int, void*, void*, void*) { return 0; }
};

constexpr int kReadBlockSlot = 16;
// The flag that a file source's PeakPrepReset received last.
uint32_t gPrepResetFlag = 0xFF;
constexpr int kGetMidiMask = 0x90032;
constexpr int kGetMetadata = 0x10007;
constexpr int kMidiChannelsUsed = 0x80000;
constexpr double kFileRate = 44100.0;

class FileSource : public PCM_source {
 public:
  explicit FileSource(const char* path) : kind_(gFileKind), mask_(gFileKind.midiChannelsUsed) {
    CopyText(path_, sizeof path_, path);
    ++gTally.liveSources;
  }
  ~FileSource() override { --gTally.liveSources; }

  PCM_source* Clone() override { return new FileSource(path_); }
  const char* KindName() override { return kind_.midi ? "MIDI" : "WAVE"; }
  const char* MediaPath() override { return path_; }
  int ChannelCount() override { return kind_.midi ? 1 : kind_.channels; }
  double SampleRateHz() override { return kind_.midi ? 0.0 : kFileRate; }
  double LengthSeconds() override { return kWsFileLength; }
  void ReadBlock(SourceBlockRequest* request) override {
    if (!request) return;
    for (int i = 0; i < request->frames * request->channels; ++i) {
      if (request->samples) request->samples[i] = 0.25 * (i % request->channels + 1);
    }
    request->delivered = request->frames;
    if (kind_.midi && request->midi) {
      // A note on every channel in use.
      for (int channel = 0; channel < 16; ++channel) {
        if (!(kind_.midiChannelsUsed >> channel & 1)) continue;
        const MidiEventRecord note = {0, 3, {static_cast<uint8_t>(0x90 + channel), 60, 100, 0}};
        request->midi->AddEvent(&note);
      }
    }
  }
  void ReadPeaks(PeakBlockRequest* request) override {
    if (request) request->delivered = request->count;
  }
  void PeakPrepReset(uint32_t discard) override { gPrepResetFlag = discard & 0xFF; }
  int ControlRequest(int code, void* first, void* second, void* third) override {
    auto* word = static_cast<uint32_t*>(first);
    if (code == kGetMidiMask && kind_.midi && word) {
      if (reinterpret_cast<uintptr_t>(second) == 0) {
        *word = mask_;
      } else {
        mask_ = *word;
        gTally.midiMaskSet = mask_;
        ++gTally.midiMaskSets;
      }
      return kAnswered;
    }
    if (code == kMidiChannelsUsed && kind_.midi && word) {
      *word = kind_.midiChannelsUsed;
      return kAnswered;
    }
    if (code == kGetMetadata && SameText(static_cast<const char*>(first), "TITLE") && second) {
      CopyText(static_cast<char*>(second), reinterpret_cast<uintptr_t>(third), kWsFileTitle);
      return kAnswered;
    }
    return 0;
  }

 private:
  char path_[260] = {};
  WsFileKind kind_;
  uint32_t mask_;
};

// A section over a chain of the module's. It owns the chain and deletes it through slot 0.
class SectionSource : public PCM_source {
 public:
  SectionSource(void* chain, double length) : chain_(chain), length_(length) {
    ++gTally.liveSections;
    ++gTally.sectionsMade;
  }
  ~SectionSource() override {
    DeleteModuleObject(chain_);
    --gTally.liveSections;
  }

  PCM_source* Clone() override {
    void* clone = PointerSlot(chain_, 1);
    MeetChain(clone);
    return clone ? new SectionSource(clone, length_) : nullptr;
  }
  int IsReady() override { return IntSlot(chain_, 2); }
  const char* KindName() override { return "SECTION"; }
  const char* MediaPath() override { return static_cast<const char*>(PointerSlot(chain_, 5)); }
  PCM_source* WrappedSource() override { return static_cast<PCM_source*>(chain_); }
  int ChannelCount() override { return IntSlot(chain_, 9); }
  double SampleRateHz() override { return DoubleSlot(chain_, 10); }
  double LengthSeconds() override { return length_; }
  void ReadBlock(SourceBlockRequest* request) override {
    CallSlot(chain_, kReadBlockSlot, 0, request);
  }
  void ReadPeaks(PeakBlockRequest* request) override { CallSlot(chain_, 17, 0, request); }
  void PeakPrepReset(uint32_t discard) override { CallSlot(chain_, 20, 0, discard & 0xFF); }
  int PeakPrepStart() override { return IntSlot(chain_, 21); }
  int PeakPrepStep() override { return IntSlot(chain_, 22); }
  void PeakPrepFinish() override { CallSlot(chain_, 23, 0); }
  int ControlRequest(int code, void* first, void* second, void* third) override {
    return IntSlot(chain_, 24, code, first, second, third);
  }

 private:
  void* chain_;
  double length_;
};

// The pitch shifter's slots as the workstation lends them; 4, 10 and 12 exist but are not named.
class PitchShifter : public Counted {
 public:
  PitchShifter() { ++gTally.liveShifters; }
  ~PitchShifter() override { --gTally.liveShifters; }
  virtual void SetSampleRate(double hertz) { rate_ = hertz; }
  virtual void SetChannelCount(int channels) { channels_ = channels > 0 ? channels : 1; }
  virtual void SetPitchFactor(double factor) { gTally.shifterPitch = factor; }
  virtual void Slot4() { ++gTally.unknownSlots; }
  virtual void SetTempoFactor(double factor) { gTally.shifterTempoFactor = factor; }
  virtual void Reset() { held_ = 0; }
  virtual double* GetInputBuffer(int frames) {
    if (frames * channels_ > kRoom) return nullptr;
    return input_;
  }
  virtual void CommitInput(int frames) {
    for (int i = 0; i < frames * channels_ && held_ < kRoom; ++i) output_[held_++] = input_[i];
  }
  virtual void EndInput() {}
  virtual void Slot10() { ++gTally.unknownSlots; }
  virtual int TakeOutput(int frames, double* out) {
    const int wanted = frames * channels_;
    const int taken = wanted < held_ ? wanted : held_;
    for (int i = 0; i < taken; ++i) out[i] = output_[i];
    for (int i = taken; i < held_; ++i) output_[i - taken] = output_[i];
    held_ -= taken;
    return taken / channels_;
  }
  virtual void Slot12() { ++gTally.unknownSlots; }
  virtual int Control(int code, void* first, void*, void*) {
    gTally.shifterControlCode = code;
    if (first) gTally.shifterTempo = *static_cast<double*>(first);
    return 0;
  }

 private:
  static constexpr int kRoom = 1 << 15;
  double input_[kRoom] = {};
  double output_[kRoom] = {};
  int held_ = 0;
  int channels_ = 1;
  double rate_ = 0.0;
};

struct Rect {
  int32_t left, top, right, bottom;
};

// The raster library's font interface, slots 0 to 11.
class Font : public Counted {
 public:
  Font() {
    ++gTally.liveFonts;
    ++gTally.fontsMade;
  }
  ~Font() override { --gTally.liveFonts; }
  virtual void AdoptGdiFont(void* font, int flags) {
    font_ = font;
    flags_ = flags;
  }
  virtual uint32_t ChangeTextColour(uint32_t colour) { return Exchange(colour_, colour); }
  virtual int ChangeSetting3(int value) { return static_cast<int>(Exchange(settings_[0], value)); }
  virtual int ChangeSetting4(int value) { return static_cast<int>(Exchange(settings_[1], value)); }
  virtual int ChangeSetting5(int value) { return static_cast<int>(Exchange(settings_[2], value)); }
  virtual void SetModeAndOpacity(int mode, float opacity) {
    mode_ = mode;
    opacity_ = opacity;
  }
  virtual int DrawTextScaled(void*, const char*, int, Rect* rect, uint32_t) {
    if (rect) rect->bottom = rect->top + kLineHeight;
    return kLineHeight;
  }
  virtual uint32_t CurrentTextColour() { return colour_; }
  virtual int StubZero() { return 0; }
  virtual int QueryMetric() { return kLineHeight; }
  virtual void ChangeSetting11(int value) { settings_[3] = static_cast<uint32_t>(value); }

 private:
  static constexpr int kLineHeight = 13;
  static uint32_t Exchange(uint32_t& stored, uint32_t value) {
    const uint32_t old = stored;
    stored = value;
    return old;
  }
  void* font_ = nullptr;
  int flags_ = 0;
  uint32_t colour_ = 0;
  uint32_t settings_[4] = {};
  int mode_ = 0;
  float opacity_ = 1.0f;
};

// ---- The preview engine and its audio thread ---------------------------------------------------

// The layout the workstation reads on its audio thread.
struct PreviewRecord {
  CriticalSection lock;
  void* source;
  int32_t outputChannel;
  double position;
  uint8_t loop;
  double volume;
  double host1[2];
  void* track;
  int32_t host2[5];
};
#if defined(_M_IX86)
static_assert(sizeof(PreviewRecord) == 96 && offsetof(PreviewRecord, source) == 24 &&
              offsetof(PreviewRecord, outputChannel) == 28 &&
              offsetof(PreviewRecord, position) == 32 && offsetof(PreviewRecord, loop) == 40 &&
              offsetof(PreviewRecord, volume) == 48 && offsetof(PreviewRecord, track) == 72);
#endif

constexpr int kMaxPlaying = 4;
constexpr int kBlockFrames = 256;
constexpr int kBlockChannels = 2;
constexpr int kEventRoom = 512;

CriticalSection gTrackLock;
bool gTrackLockReady = false;
PreviewRecord* gPlaying[kMaxPlaying] = {};
void* gThread = nullptr;
volatile bool gRunning = false;
double gBlock[kBlockFrames * kBlockChannels];
MidiEventSink gSink;
WsMidiEvent gEvents[kEventRoom];
int gEventCount = 0;
WsPinDialog gPin = {};
WsMetadataSeen gMetadataSeen = {};
int gPinEdit = -1;

void ReadOneBlock(PreviewRecord* record) {
  EnterCriticalSection(&record->lock);
  if (record->source) {
    gSink.Clear();
    SourceBlockRequest request = {};
    request.startTime = record->position;
    request.sampleRate = kFileRate;
    request.channels = kBlockChannels;
    request.frames = kBlockFrames;
    request.samples = gBlock;
    request.midi = &gSink;
    CallSlot(record->source, kReadBlockSlot, 0, &request);
    record->position += request.delivered / kFileRate;
    for (int i = 0; i < gSink.count() && gEventCount < kEventRoom; ++i) {
      const MidiEventRecord& event = gSink.at(i);
      WsMidiEvent& copy = gEvents[gEventCount++];
      copy.frameOffset = event.frameOffset;
      copy.length = event.length;
      for (int b = 0; b < 4; ++b) copy.message[b] = event.message[b];
    }
    ++gTally.blocksRead;
  }
  LeaveCriticalSection(&record->lock);
}

unsigned long __stdcall AudioThread(void*) {
  while (gRunning) {
    EnterCriticalSection(&gTrackLock);
    for (PreviewRecord* record : gPlaying) {
      if (record) ReadOneBlock(record);
    }
    LeaveCriticalSection(&gTrackLock);
    Sleep(2);
  }
  return 0;
}

void StartAudio() {
  if (!gTrackLockReady) {
    InitializeCriticalSection(&gTrackLock);
    InitializeCriticalSection(&gHeapLock);
    gTrackLockReady = true;
  }
  if (gThread) return;
  gRunning = true;
  gThread = CreateThread(nullptr, 0, AudioThread, nullptr, 0, nullptr);
}

void StopAudio() {
  if (!gThread) return;
  gRunning = false;
  WaitForSingleObject(gThread, 0xFFFFFFFF);
  CloseHandle(gThread);
  gThread = nullptr;
}

int Play(PreviewRecord* record, int flags, double sync, double fade) {
  gTally.playFlags = flags;
  gTally.playSync = sync;
  gTally.playFade = fade;
  if (!record) return 0;
  MeetChain(record->source);
  EnterCriticalSection(&gTrackLock);
  bool known = false;
  for (PreviewRecord* playing : gPlaying) known = known || playing == record;
  for (PreviewRecord*& slot : gPlaying) {
    if (!known && !slot) {
      slot = record;
      known = true;
      ++gTally.records;
    }
  }
  LeaveCriticalSection(&gTrackLock);
  return kDone;
}

// Once it returns, the audio thread has let go of the record.
int Stop(PreviewRecord* record) {
  EnterCriticalSection(&gTrackLock);
  for (PreviewRecord*& slot : gPlaying) {
    if (slot == record) slot = nullptr;
  }
  LeaveCriticalSection(&gTrackLock);
  return kDone;
}

// ---- Probing the module's sources --------------------------------------------------------------

bool Near(double a, double b) {
  return a - b < 1e-9 && b - a < 1e-9;
}

void Expect(bool condition, const char* what) {
  if (!condition) Fail(what);
}

int32_t ProbeSource(void* source, const char* kind) {
  if (!source) return 0;
  Expect(SameText(static_cast<const char*>(PointerSlot(source, 4)), kind), "slot 4, KindName");
  const bool noteOff = SameText(kind, "ALLNOTEOFFS");
  Expect(IntSlot(source, 2) == 1 || !noteOff, "slot 2, IsReady");
  CallSlot(source, 3, 0, 1);
  PointerSlot(source, 5);
  Expect(IntSlot(source, 6, nullptr) == 0, "slot 6, AuxSetter");
  void* wrapped = PointerSlot(source, 7);
  Expect(!noteOff || !wrapped, "slot 7 of the note release");
  if (!noteOff) CallSlot(source, 8, 0, wrapped);
  const int channels = IntSlot(source, 9);
  Expect(channels >= 0 && channels <= 128, "slot 9, ChannelCount");
  DoubleSlot(source, 10);
  Expect(DoubleSlot(source, 11) > 0.0, "slot 11, LengthSeconds");
  Expect(Near(DoubleSlot(source, 12), -1.0), "slot 12, BeatLength");
  Expect(IntSlot(source, 13) == 0, "slot 13, SampleBits");
  Expect(Near(DoubleSlot(source, 14), -1.0), "slot 14, AuxValue");
  IntSlot(source, 15, nullptr);

  static double samples[64 * kBlockChannels];
  static MidiEventSink sink;
  sink.Clear();
  SourceBlockRequest block = {};
  block.sampleRate = kFileRate;
  block.channels = kBlockChannels;
  block.frames = 64;
  block.samples = samples;
  block.midi = &sink;
  CallSlot(source, kReadBlockSlot, 0, &block);
  Expect(block.delivered >= 0 && block.delivered <= 64, "slot 16, ReadBlock's delivered count");

  static double maxima[8];
  PeakBlockRequest peaks = {};
  peaks.peaksPerSecond = 4.0;
  peaks.count = 4;
  peaks.channels = 1;
  peaks.maxima = maxima;
  peaks.delivered = -1;
  CallSlot(source, 17, 0, &peaks);
  Expect(peaks.delivered == (noteOff ? 0 : 4), "slot 17, ReadPeaks's delivered count");
  CallSlot(source, 18, 0, 0);
  Expect(IntSlot(source, 19, 0, 0) == -1, "slot 19, AuxExchange");
  // The byte flag as the workstation may pass it: junk above a low byte that says false.
  constexpr uint32_t kFlags[] = {0xABCDEF00u, 1u};
  for (const uint32_t flag : kFlags) {
    gPrepResetFlag = 0xFF;
    CallSlot(source, 20, 0, flag);
    Expect(noteOff || gPrepResetFlag == (flag & 0xFF), "slot 20 forwards its byte flag as it is");
  }
  IntSlot(source, 21);
  IntSlot(source, 22);
  CallSlot(source, 23, 0);
  Expect(IntSlot(source, 24, 0x7FFF0001, nullptr, nullptr, nullptr) == 0, "slot 24, unknown code");

  void* clone = PointerSlot(source, 1);
  Expect(clone != nullptr, "slot 1, Clone");
  if (clone) {
    MeetChain(clone);
    Expect(SameText(static_cast<const char*>(PointerSlot(clone, 4)), kind), "the clone's kind");
    DeleteModuleObject(clone);
  }
  // A clone destroyed in place takes the chain below it along, but keeps its own memory.
  if (void* kept = PointerSlot(source, 1)) {
    MeetChain(kept);
    DestroyModuleObjectInPlace(kept);
  }
  return 1;
}

// The raster library's ruler: it draws its labels with the font it is given, which is the
// module's, and calls it as the library calls any of its fonts.
void DrawLabelsWith(void* bitmap, void* font, uint32_t colour) {
  ++gTally.rulers;
  constexpr uint32_t kMeasureOnly = 0x400;  // DT_CALCRECT
  const uint32_t previous = IntSlot(font, 2, colour);
  Expect(static_cast<uint32_t>(IntSlot(font, 8)) == colour, "slot 8, CurrentTextColour");
  IntSlot(font, 2, previous);
  IntSlot(font, 2, colour);
  CallSlot(font, 1, 0, nullptr, 0);
  const int32_t setting = IntSlot(font, 3, 0x11);
  Expect(IntSlot(font, 3, setting) == 0x11, "slot 3 answers the value before");
  IntSlot(font, 4, IntSlot(font, 4, 0));
  IntSlot(font, 5, IntSlot(font, 5, 1));
#if defined(_M_IX86)
  const float opacity = 1.0f;
  uint32_t opacityBits;
  memcpy(&opacityBits, &opacity, sizeof opacityBits);
  CallSlot(font, 6, 0, 0, opacityBits);
#endif
  CallSlot(font, 11, 0, 0);
  Rect rect = {0, 0, 100, 0};
  const int32_t measured = IntSlot(font, 7, bitmap, "0:01.000", -1, &rect, kMeasureOnly);
  Expect(measured > 0 && rect.bottom == measured, "slot 7 measures");
  rect = {0, 0, 100, measured};
  Expect(IntSlot(font, 7, bitmap, "0:01.000", -1, &rect, 0) == measured, "slot 7 draws");
  Expect(IntSlot(font, 9) == 0, "slot 9, StubZero");
  Expect(IntSlot(font, 10) > 0, "slot 10, QueryMetric");
}

}  // namespace

// ---- What the test program calls ---------------------------------------------------------------

EXPORT void Ws_Reset(WsFileKind kind) {
  StartAudio();
  EnterCriticalSection(&gTrackLock);
  EnterCriticalSection(&gHeapLock);
  gModuleObjectCount = 0;
  LeaveCriticalSection(&gHeapLock);
  gTally = {};
  gFileKind = kind;
  gEventCount = 0;
  gPin = {};
  gMetadataSeen = {};
  gPinEdit = -1;
  LeaveCriticalSection(&gTrackLock);
}

EXPORT void Ws_ReadTally(WsTally* tally) {
  EnterCriticalSection(&gTrackLock);
  *tally = gTally;
  LeaveCriticalSection(&gTrackLock);
}

EXPORT void Ws_Call(WsCall* call) {
  WsCallRaw(call);
  Count(*call);
}

EXPORT int32_t Ws_ProbeSource(void* source, const char* kind) {
  EnterCriticalSection(&gTrackLock);
  const int32_t probed = ProbeSource(source, kind);
  LeaveCriticalSection(&gTrackLock);
  return probed;
}

EXPORT void Ws_Delete(void* object) {
  DeleteModuleObject(object);
}

EXPORT void* Ws_PlayingSource() {
  EnterCriticalSection(&gTrackLock);
  void* source = nullptr;
  for (PreviewRecord* record : gPlaying) {
    if (record && record->source && !source) source = record->source;
  }
  LeaveCriticalSection(&gTrackLock);
  return source;
}

EXPORT int32_t Ws_ReadEvents(WsMidiEvent* events, int32_t room) {
  EnterCriticalSection(&gTrackLock);
  int n = 0;
  for (; n < gEventCount && n < room; ++n) events[n] = gEvents[n];
  gEventCount = 0;
  LeaveCriticalSection(&gTrackLock);
  return n;
}

EXPORT void Ws_ReadMetadataSeen(WsMetadataSeen* seen) {
  *seen = gMetadataSeen;
}

EXPORT void Ws_ReadPinDialog(WsPinDialog* dialog) {
  *dialog = gPin;
}

EXPORT void Ws_SetPinEdit(int32_t column) {
  gPinEdit = column;
}

EXPORT void Ws_Shutdown() {
  StopAudio();
}

EXPORT void Ws_NoteModuleHeap(void* block, int32_t freed) {
  NoteModuleHeap(block, freed != 0);
}

EXPORT int32_t Ws_TakeDestroyedInPlace(void** blocks, int32_t room) {
  const HeapLocked locked;
  int32_t count = 0;
  for (int i = gModuleObjectCount; i-- > 0 && count < room;) {
    if (gModuleObjects[i].memory != Memory::DestroyedInPlace) continue;
    blocks[count++] = gModuleObjects[i].block;
    Forget(&gModuleObjects[i]);
  }
  return count;
}

// Another extension's callback, which the module calls as the plain function that it is.
HOST_FUNCTION(Ws_MetadataCallback, void, (void* context, const char* key, const char* value)) {
  ++gMetadataSeen.calls;
  gMetadataSeen.context = context;
  if (SameText(key, "TITLE")) CopyText(gMetadataSeen.title, sizeof gMetadataSeen.title, value);
}

// ---- The host functions that the module is given -----------------------------------------------

extern "C" void NoteWrongCaller(const char* name, int32_t) {
  char what[96];
  CopyText(what, sizeof what, name);
  size_t end = 0;
  while (what[end]) ++end;
  CopyText(what + end, sizeof what - end, " was called as if it removed its arguments");
  Fail(what);
}

HOST_FUNCTION(Ws_PCM_Source_CreateForPreview, void*, (const char* path, int)) {
  return path ? new FileSource(path) : nullptr;
}

// `reverse` is a byte: only the low byte of its word is the workstation's to read.
HOST_FUNCTION(Ws_PCM_Source_CreateSection, void*,
              (void* chain, double start, double length, uint32_t reverse)) {
  gTally.lastSectionReverse = reverse & 0xFF;
  gTally.lastSectionStart = start;
  gTally.lastSectionLength = length;
  ++gTally.sectionsAsked;
  MeetChain(chain);
  return chain && !gFileKind.uncut ? new SectionSource(chain, length) : nullptr;
}

HOST_FUNCTION(Ws_TervoxGetPitchShiftAPI, void*, (int version)) {
  return version == 20 ? new PitchShifter : nullptr;
}

HOST_FUNCTION(Ws_PAVO_CreateFont, void*, ()) {
  return new Font;
}

// The two flags are bytes: only the low byte of each word is the workstation's to read.
HOST_FUNCTION(Ws_DrawItemRuler, void,
              (void* bitmap, void* font, uint32_t colour, int, int left, int right, int, int,
               double startTime, double endTime, double pixelsPerSecond, uint32_t showsStart,
               uint32_t showsEnd, double timeOffset)) {
  Expect(endTime > startTime, "DrawItemRuler's time runs backwards");
  Expect(Near(pixelsPerSecond * (endTime - startTime), right - left),
         "DrawItemRuler's pixels per second do not span its width");
  Expect((showsStart & 0xFF) <= 1 && (showsEnd & 0xFF) <= 1, "DrawItemRuler's flags");
  Expect(timeOffset == 0.0, "DrawItemRuler's labels are offset from the file's times");
  if (!font) return;
  Meet(font);
  DrawLabelsWith(bitmap, font, colour);
}

// Four beats of a quarter note to the measure, from measure 1; the first pixel is the 64-bit
// rounding of the view's start in pixels.
HOST_FUNCTION(Ws_DrawItemRulerBeats, void,
              (void* bitmap, void* font, uint32_t colour, int, int left, int right, int, int,
               double timeOffset, double startTime, double endTime, double tempo,
               int beatsPerMeasure, int beatUnit, int firstMeasure, int64_t firstPixel,
               double pixelsPerSecond, int minimumSpacing)) {
  Expect(endTime > startTime, "DrawItemRulerBeats's time runs backwards");
  Expect(Near(pixelsPerSecond * (endTime - startTime), right - left),
         "DrawItemRulerBeats's pixels per second do not span its width");
  const double firstPixelExactly = startTime * pixelsPerSecond;
  Expect(firstPixel - firstPixelExactly <= 0.5 && firstPixelExactly - firstPixel < 0.5,
         "DrawItemRulerBeats's first pixel");
  Expect(tempo > 0.0 && beatsPerMeasure == 4 && beatUnit == 4 && firstMeasure == 1,
         "DrawItemRulerBeats's tempo and measures");
  Expect(timeOffset == 0.0 && minimumSpacing == 0, "DrawItemRulerBeats's offset and spacing");
  if (!font) return;
  Meet(font);
  DrawLabelsWith(bitmap, font, colour);
}

HOST_FUNCTION(Ws_PlayPreviewImpl, int,
              (PreviewRecord * record, int flags, double sync, double fade)) {
  return Play(record, flags, sync, fade);
}

HOST_FUNCTION(Ws_PlayTrackPreviewImpl, int,
              (void*, PreviewRecord* record, int flags, double sync, double fade)) {
  return Play(record, flags, sync, fade);
}

HOST_FUNCTION(Ws_StopPreview, int, (PreviewRecord * record)) {
  return Stop(record);
}

HOST_FUNCTION(Ws_StopTrackPreview, int, (PreviewRecord * record)) {
  return Stop(record);
}

HOST_FUNCTION(Ws_StartPreviewFade, int, (void*, PreviewRecord*, double, int)) {
  return kDone;
}

HOST_FUNCTION(Ws_MainThread_LockTracks, void, ()) {
  EnterCriticalSection(&gTrackLock);
}

HOST_FUNCTION(Ws_MainThread_UnlockTracks, void, ()) {
  LeaveCriticalSection(&gTrackLock);
}

// The matrix: 128 rows of two 64-bit words, row s for source channel s.
HOST_FUNCTION(Ws_VuvorUzedorurPinConnectDialog, void,
              (void* owner, uint64_t* rows, int first, int second, const char* const* firstNames,
               int firstNameCount, const char* const*, int secondNameCount, int* mode)) {
  ++gPin.calls;
  gPin.owner = owner;
  gPin.routing = rows;
  gPin.first = first;
  gPin.second = second;
  gPin.firstNames = firstNameCount;
  gPin.secondNames = secondNameCount;
  CopyText(gPin.firstName0, sizeof gPin.firstName0,
           firstNameCount > 0 && firstNames ? firstNames[0] : "");
  gPin.mode = mode;
  if (gPinEdit >= 0 && gPinEdit < 64) rows[0] &= ~(uint64_t{1} << gPinEdit);
}

extern "C" int _purecall() {
  Fail("a pure slot was called");
  return 0;
}
