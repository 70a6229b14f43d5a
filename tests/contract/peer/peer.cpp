// A host side built in the ABI that the workstation's interfaces are written for: its own sources,
// pitch shifters, fonts, bitmaps, line files and MIDI sinks for the module to use and delete, and
// callers that use and delete the module's objects as the host does, measuring the stack around
// every call. It has no run-time library: the heap, the files and the formatting are its own.
#include "tests/contract/host_function.h"
#include "tests/contract/peer/interfaces.h"
#include "tests/contract/peer_api.h"

// C linkage keeps each exported name free of C++ decoration, so the tests can look a function up
// by the name written here.
#define PEER_EXPORT extern "C" __declspec(dllexport)
#define KERNEL32 extern "C" __declspec(dllimport)

// The system functions are declared by hand. At 32 bits the calling convention is part of the
// contract: a __stdcall function removes its own arguments, so a declaration without it would
// unbalance the stack of the peer itself.
KERNEL32 void* __stdcall GetProcessHeap();
KERNEL32 void* __stdcall HeapAlloc(void* heap, uint32_t flags, size_t bytes);
KERNEL32 int __stdcall HeapFree(void* heap, uint32_t flags, void* block);
KERNEL32 void* __stdcall CreateFileA(const char* path, uint32_t access, uint32_t share,
                                     void* security, uint32_t disposition, uint32_t attributes,
                                     void* model);
KERNEL32 int __stdcall ReadFile(void* file, void* buffer, uint32_t bytes, uint32_t* read,
                                void* overlapped);
KERNEL32 int __stdcall WriteFile(void* file, const void* buffer, uint32_t bytes, uint32_t* written,
                                 void* overlapped);
KERNEL32 int __stdcall CloseHandle(void* handle);
KERNEL32 uint32_t __stdcall GetFileAttributesA(const char* path);

// Every form of new and delete here works on the process heap, so a block from one form can go
// back through another. When the module deletes a peer object through its virtual destructor, it
// is the peer's compiled destructor that runs, and so these functions free the memory.
void* operator new(size_t bytes) {
  return HeapAlloc(GetProcessHeap(), 0, bytes);
}
void* operator new[](size_t bytes) {
  return HeapAlloc(GetProcessHeap(), 0, bytes);
}
void operator delete(void* block) noexcept {
  HeapFree(GetProcessHeap(), 0, block);
}
// The compiler may call this form when it knows the size of the object. The size is dropped,
// because the heap finds it from the block.
void operator delete(void* block, size_t) noexcept {
  HeapFree(GetProcessHeap(), 0, block);
}
void operator delete[](void* block) noexcept {
  HeapFree(GetProcessHeap(), 0, block);
}

extern "C" {
// The compiler refers to this symbol as soon as code uses floating point, and the run-time library
// would normally supply it. Its value is not read here; it only has to exist for the link.
int _fltused = 0;
// Vtable slots of pure virtual functions point here. Such a call has no meaningful way to go on,
// so it stops the process at once.
int __cdecl _purecall() {
  __builtin_trap();
}
// The compiler can call memset and memcpy by itself, for example to clear a struct written as "=
// {}", so both must exist. The volatile target keeps the loop from being recognised as a memset
// and turned into a call to itself.
void* __cdecl memset(void* target, int value, size_t bytes) {
  auto* p = static_cast<volatile uint8_t*>(target);
  while (bytes--) *p++ = static_cast<uint8_t>(value);
  return target;
}
// Copies upwards, one byte at a time. A count of 0 touches neither pointer, which
// PeerLineReader::Append relies on for its first block, when the old text is still null.
void* __cdecl memcpy(void* target, const void* source, size_t bytes) {
  auto* to = static_cast<volatile uint8_t*>(target);
  auto* from = static_cast<const uint8_t*>(source);
  while (bytes--) *to++ = *from++;
  return target;
}
}

namespace {

// All peer objects and host functions write into this one trace, and MEASURED writes into the
// stack record beside it. Both start as zeros without any code having to run; Peer_Reset clears
// them between tests.
PeerTrace gTrace;
PeerStack gStack;
int32_t gBitmapScale = 256;
// What the next folder choice writes and answers.
char gFolderToChoose[64];
// 0 makes the chooser leave the caller's buffer alone; any other answer also writes
// gFolderToChoose into it.
int32_t gFolderAnswer = 0;

// Reads the stack pointer in the caller's own frame, so that a call between two readings that
// leaves it moved is seen. The pointer is then put back, so that the peer lives to report it.
#if defined(__i386__)
#define STACK_POINTER(value) __asm__ volatile("movl %%esp, %0" : "=r"(value)::"memory")
#define RESTORE_STACK_POINTER(value) __asm__ volatile("movl %0, %%esp" ::"r"(value) : "memory")
#else
#define STACK_POINTER(value) __asm__ volatile("movq %%rsp, %0" : "=r"(value)::"memory")
#define RESTORE_STACK_POINTER(value) __asm__ volatile("movq %0, %%rsp" ::"r"(value) : "memory")
#endif
// The statement runs inside a block of its own, so a variable that takes its result must be
// declared before the macro. The pointer is put back before NoteStack is called, because that call
// and everything after it need the stack where the compiler expects it. It is a macro since a
// function would take its readings in another frame.
#define MEASURED(statement)         \
  do {                              \
    uintptr_t before_, after_;      \
    STACK_POINTER(before_);         \
    statement;                      \
    STACK_POINTER(after_);          \
    RESTORE_STACK_POINTER(before_); \
    NoteStack(before_, after_);     \
  } while (0)

// The stack grows downwards, so the sign tells the kind of error: a callee that removes 8 bytes
// too many gives 8, and 8 bytes of arguments left behind give -8. The unsigned subtraction wraps
// and the cast to int32_t brings the sign back.
void NoteStack(uintptr_t before, uintptr_t after) {
  ++gStack.calls;
  if (before == after) return;
  // The old count is tested, so only the first drift is stored while later ones are still counted.
  if (gStack.drifted++ == 0) gStack.firstDrift = static_cast<int32_t>(after - before);
}

// A null pointer counts as an empty text.
size_t Length(const char* text) {
  size_t length = 0;
  while (text && text[length]) ++length;
  return length;
}

// Compares exactly, case included, and needs two non-null texts. The last test also tells a prefix
// from the whole: "og" against "ogg" stops with 0 against 'g'.
bool SameText(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

// Needs room for at least one character, since the ending 0 is written in any case. A longer text
// is cut: a room of 8 keeps 7 characters. A null text gives an empty one.
void CopyText(char* target, size_t room, const char* text) {
  size_t i = 0;
  for (; text && text[i] && i + 1 < room; ++i) target[i] = text[i];
  target[i] = 0;
}

// Counts a peer object for as long as it lives.
struct Counted {
  // As a base class this is counted on every way of construction and destruction. An explicit
  // destructor call therefore lowers the live count without raising the deleted count, which is
  // how the two cases are told apart.
  Counted() { ++gTrace.live; }
  ~Counted() { --gTrace.live; }
};

// In this ABI a destructor cannot see its flag, so a peer object's destructor notes that it ran
// and operator delete, which runs only for the flag 1, counts it as deleted the host's way.
struct DeletedByFlag {
  static void operator delete(void* block, size_t) {
    // Deletes made by the peer itself on its own objects pass through here as well, so they count
    // in the same way as those made by the module.
    ++gTrace.deleted;
    ::operator delete(block);
  }
};

// ---- The host's sources ------------------------------------------------------------------------

constexpr char kPeerPath[] = "C:\\peer\\tone.wav";
constexpr int32_t kEnabledMidiChannels = 0x90032;
constexpr int32_t kEnumMetadata = 0x10013;
constexpr int32_t kWriteTags = 0x20008;
constexpr int32_t kTagsWrittenInPlace = 2;

class PeerSource final : public PCM_source, Counted, public DeletedByFlag {
 public:
  PeerSource(int32_t channels, double sampleRate, double length, bool midi)
      : channels_(channels), sampleRate_(sampleRate), length_(length), midi_(midi) {}
  ~PeerSource() override { Slot(kSlotDestroy); }

  PCM_source* Clone() override {
    Slot(kSlotClone);
    // The caller owns the copy. It starts with a preparation step of its own, whatever the
    // original has already used up.
    return new PeerSource(channels_, sampleRate_, length_, midi_);
  }
  // Here and in the methods like it, the comma operator notes the slot first and then gives the
  // answer as the value of the return.
  int IsReady() override { return Slot(kSlotIsReady), kPeerReady; }
  void SetReadyState(int) override { Slot(kSlotSetReadyState); }
  const char* KindName() override { return Slot(kSlotKindName), midi_ ? "MIDI" : "PEERWAVE"; }
  const char* MediaPath() override { return Slot(kSlotMediaPath), kPeerPath; }
  int AuxSetter(void*) override { return Slot(kSlotAuxSetter), kPeerAuxSetter; }
  PCM_source* WrappedSource() override { return Slot(kSlotWrapped), nullptr; }
  void SetWrappedSource(PCM_source*) override { Slot(kSlotSetWrapped); }
  int ChannelCount() override { return Slot(kSlotChannels), channels_; }
  double SampleRateHz() override { return Slot(kSlotRate), sampleRate_; }
  double LengthSeconds() override { return Slot(kSlotLength), length_; }
  double BeatLength() override { return Slot(kSlotBeatLength), -1.0; }
  int SampleBits() override { return Slot(kSlotSampleBits), 24; }
  double AuxValue() override { return Slot(kSlotAuxValue), -1.0; }
  int ShowSourceProperties(HWND) override { return Slot(kSlotProperties), kPeerProperties; }

  // Every sample of channel c is c + 1; a MIDI block also holds one note on channel 1.
  void ReadBlock(SourceBlockRequest* request) override {
    Slot(kSlotReadBlock);
    memcpy(gTrace.blockHostFields, request->host0, sizeof(request->host0));
    // The first field group fills entries 0 to 2 of the trace, so the second starts at entry 3.
    memcpy(gTrace.blockHostFields + 3, request->host1, sizeof(request->host1));
    gTrace.blockSecondTime = request->secondTime;
    // Frames left between the start time and the end of the source, at the rate of the request and
    // not of the source. With a length of 3.0, a start of 2.999 and 44100 Hz about 44.1 are left,
    // so a request for 64 frames gets 44. A start beyond the end gives a negative number and so 0
    // frames.
    const double left = (length_ - request->startTime) * request->sampleRate;
    int32_t frames = request->framesWanted;
    // The cast is reached only when the value is below the frames wanted, so it fits in 32 bits.
    if (left < frames) frames = left > 0 ? static_cast<int32_t>(left) : 0;
    for (int32_t i = 0; i < frames * request->channels; ++i) {
      // The samples are interleaved: two channels give 1, 2, 1, 2. With no channels the loop does
      // not run, so the remainder is not taken by 0.
      request->samples[i] = i % request->channels + 1;
    }
    request->framesDelivered = frames;
    if (midi_ && request->midiEvents) {
      // A note-on of key 60 at velocity 100, three bytes long, at frame 0. The record lives only
      // for this call, so a sink that wants to keep the event has to copy it. It is added even
      // when no frames are left.
      MidiEventRecord note = {0, 3, {0x90, 60, 100, 0}};
      request->midiEvents->AddEvent(&note);
    }
  }
  // Three peaks, the first of each channel its channel number.
  void ReadPeaks(PeakBlockRequest* request) override {
    Slot(kSlotReadPeaks);
    // Only the first peak's maxima are written; the other entries of the caller's array stay as
    // they were.
    request->peaksDelivered = request->peaksWanted < 3 ? request->peaksWanted : 3;
    for (int32_t c = 0; c < request->channels && request->peaksDelivered > 0; ++c) {
      if (request->maxima) request->maxima[c] = c + 1;
    }
  }
  void AuxInput(int32_t) override { Slot(kSlotAuxInput); }
  int AuxExchange(int32_t, int32_t) override { return Slot(kSlotAuxExchange), kPeerAuxExchange; }
  void PeakPrepReset(uint8_t) override { Slot(kSlotPrepReset); }
  int PeakPrepStart() override { return Slot(kSlotPrepStart), kPeerPrepStart; }
  int PeakPrepStep() override {
    // The first call finds 1 and answers kPeerPrepStep; the later ones find 0 or less and answer
    // 0. Neither PeakPrepReset nor PeakPrepStart rewinds the count.
    return Slot(kSlotPrepStep), prepStepsLeft_-- > 0 ? kPeerPrepStep : 0;
  }
  void PeakPrepFinish() override { Slot(kSlotPrepFinish); }
  int ControlRequest(int code, void* first, void* second, void*) override {
    Slot(kSlotControl);
    if (code == kEnumMetadata) return 0;  // It holds no tags.
    if (code == kWriteTags) return ++gTrace.tagWrites, kTagsWrittenInPlace;
    // Any other code gets the same non-zero answer, so a caller can see that its request came
    // through.
    if (code != kEnabledMidiChannels) return kPeerControl;
    if (!midi_ || !first) return 0;
    // The value is written only when the second argument is null. With a second argument the
    // request is still answered as done, but the first is left alone.
    if (!second) *static_cast<int32_t*>(first) = 0xFFFF;
    return kPeerControl;
  }

 private:
  static void Slot(PeerSourceSlot slot) {
    // Calls past the room are counted without being stored, so a reader of the trace must stop at
    // kPeerTraceRoom entries even when the count is higher.
    if (gTrace.sourceCallCount < kPeerTraceRoom) gTrace.sourceCalls[gTrace.sourceCallCount] = slot;
    ++gTrace.sourceCallCount;
  }

  int32_t channels_;
  double sampleRate_;
  double length_;
  bool midi_;
  int32_t prepStepsLeft_ = 1;
};

// ---- The host's MIDI event sink ----------------------------------------------------------------

class PeerSink final : public MidiEventSink {
 public:
  // Further events are dropped without a sign to the caller. Sinks are not Counted, so they do not
  // show in the trace's live and deleted numbers.
  static constexpr int32_t kRoom = 64;

  void AddEvent(MidiEventRecord* event) override {
    if (count_ < kRoom) memcpy(&events_[count_++], event, sizeof(MidiEventRecord));
  }
  MidiEventRecord* NextEvent(int32_t* position) override {
    // The caller starts with a position of 0 and passes the same variable again. The position
    // moves only when an event is returned, so a call at the end can be repeated. The pointer is
    // lent and points into the sink.
    return *position < count_ ? &events_[(*position)++] : nullptr;
  }

  // Returns the number of events held, not the number copied, so a room of 0 with a null array
  // just asks for the count. The copy relies on MidiEventRecord starting with the same 12 bytes as
  // PeerMidiEvent.
  int32_t Copy(PeerMidiEvent* events, int32_t room) const {
    for (int32_t i = 0; i < count_ && i < room; ++i) {
      memcpy(&events[i], &events_[i], sizeof(PeerMidiEvent));
    }
    return count_;
  }

 private:
  MidiEventRecord events_[kRoom];
  int32_t count_ = 0;
};

// ---- The host's pitch shifter: it passes the audio through unchanged ---------------------------

class PeerShifter final : public HostPitchShifter, Counted, public DeletedByFlag {
 public:
  static constexpr int32_t kRoomFrames = 16384;

  // Both buffers are made for the largest channel count, 16384 frames of 8 channels or 1 MiB each,
  // so that a change of channels needs no new memory and pointers already lent stay good.
  PeerShifter()
      : input_(new double[kRoomFrames * kMaxChannels]),
        held_(new double[kRoomFrames * kMaxChannels]) {}
  ~PeerShifter() override {
    Slot(0);
    delete[] input_;
    delete[] held_;
  }

  void SetSampleRate(double) override { Slot(1); }
  void SetChannelCount(int channels) override {
    Slot(2);
    // Held to 1 to 8, the range the buffers are made for: 0 becomes 1 and 12 becomes 8.
    channels_ = channels < 1 ? 1 : channels > kMaxChannels ? kMaxChannels : channels;
  }
  void SetPitchFactor(double factor) override { Slot(3), gTrace.pitchFactor = factor; }
  // Slots 4, 10 and 12 exist but are not named: the module has no call for them.
  void Slot4() override { Slot(4); }
  void SetTempoFactor(double factor) override { Slot(5), gTrace.tempoFactor = factor; }
  void Reset() override { Slot(6), heldFrames_ = 0; }
  double* GetInputBuffer(int frames) override {
    Slot(7);
    // Lends the same buffer each time and answers null for more frames than it holds. What the
    // caller writes there counts only after CommitInput.
    return frames <= kRoomFrames ? input_ : nullptr;
  }
  void CommitInput(int frames) override {
    Slot(8);
    // Keeps the copy inside the held buffer: with 16000 frames held, a commit of 1000 takes 384
    // and drops the rest.
    if (frames > kRoomFrames - heldFrames_) frames = kRoomFrames - heldFrames_;
    // Frames are placed by the current channel count, so that count has to stay the same while
    // frames are held.
    memcpy(held_ + heldFrames_ * channels_, input_, sizeof(double) * frames * channels_);
    heldFrames_ += frames;
  }
  void EndInput() override { Slot(9); }
  void Slot10() override { Slot(10); }
  int TakeOutput(int frames, double* output) override {
    Slot(11);
    // A caller that asks for more than is held gets what there is, and learns the number from the
    // return value.
    if (frames > heldFrames_) frames = heldFrames_;
    memcpy(output, held_, sizeof(double) * frames * channels_);
    heldFrames_ -= frames;
    // Moves the remaining frames to the front. With 100 held and 30 taken, frames 30 to 99 go to 0
    // to 69. The count is already lowered here, and copying upwards reads each value before it is
    // overwritten.
    for (int32_t i = 0; i < heldFrames_ * channels_; ++i) held_[i] = held_[i + frames * channels_];
    return frames;
  }
  void Slot12() override { Slot(12); }
  int Control(int code, void* first, void*, void*) override {
    Slot(13);
    gTrace.shifterControl = code;
    // The first argument is read as a double whatever the code is. A null one leaves the last
    // tempo in the trace.
    if (first) gTrace.shifterTempo = *static_cast<double*>(first);
    return 0;
  }

 private:
  static constexpr int32_t kMaxChannels = 8;
  // Sets one bit for each slot, so repeated calls look like one: slot 11 gives 0x800. The bitmaps
  // and line files record their slots in the same way.
  static void Slot(int slot) { gTrace.shifterSlots |= 1u << slot; }

  double* input_;
  double* held_;
  int32_t channels_ = 1;
  int32_t heldFrames_ = 0;
};

// ---- The host's bitmaps and fonts --------------------------------------------------------------

class PeerBitmap final : public PAVO_IBitmap, Counted, public DeletedByFlag {
 public:
  static constexpr int32_t kQueryScale = 0x2004;

  // The size is taken from the parameters and not from the members, because pixels_ is declared
  // first and so is initialised before width_ and height_. A bitmap of 100 by 20 gets 108 * 20 =
  // 2160 pixels, and they are not cleared.
  PeerBitmap(int32_t width, int32_t height)
      : pixels_(new uint32_t[(width + kPeerRowPadding) * height]), width_(width), height_(height) {}
  ~PeerBitmap() override {
    Slot(0);
    delete[] pixels_;
  }

  uint32_t* Pixels() override { return Slot(1), pixels_; }
  int Width() override { return Slot(2), width_; }
  int Height() override { return Slot(3), height_; }
  int RowSpan() override { return Slot(4), width_ + kPeerRowPadding; }
  bool Resize(int width, int height) override {
    Slot(6);
    // An unchanged size keeps the buffer and its pixels and answers false. Any other size replaces
    // the buffer without copying, so a pointer taken from Pixels() earlier is no longer valid.
    if (width == width_ && height == height_) return false;
    delete[] pixels_;
    pixels_ = new uint32_t[(width + kPeerRowPadding) * height];
    width_ = width;
    height_ = height;
    return true;
  }
  HDC DeviceContext() override { return Slot(7), nullptr; }
  intptr_t Query(int code, void*) override {
    // The scale is read at the time of the call, so Peer_SetBitmapScale also changes what existing
    // bitmaps answer.
    return Slot(8), code == kQueryScale ? gBitmapScale : 0;
  }

 private:
  static void Slot(int slot) { gTrace.bitmapSlots |= 1u << slot; }

  uint32_t* pixels_;
  int32_t width_;
  int32_t height_;
};

class PeerFont final : public PAVO_IFont, Counted, public DeletedByFlag {
 public:
  ~PeerFont() override { Slot(0); }

  void AdoptGdiFont(HFONT, int32_t flags) override {
    // Clears the order before noting slot 1, so each recording starts with this call itself. The
    // bits in fontSlots are kept.
    gTrace.fontCallCount = 0;
    Slot(1);
    gTrace.fontFlags = flags;
  }
  // This and the setting changers answer the value that was replaced, so a caller can put it back
  // afterwards. The first ChangeSetting5(2) on a new font answers 1.
  uint32_t ChangeTextColour(uint32_t colour) override { return Slot(2), Swap(colour_, colour); }
  int32_t ChangeSetting3(int32_t value) override { return Slot(3), Swap(setting3_, value); }
  int32_t ChangeSetting4(int32_t value) override { return Slot(4), Swap(setting4_, value); }
  int32_t ChangeSetting5(int32_t value) override { return Slot(5), Swap(setting5_, value); }
  void SetModeAndOpacity(int32_t, float) override { Slot(6); }
  int32_t DrawTextScaled(PAVO_IBitmap* bitmap, const char* text, int32_t length, RECT*,
                         uint32_t) override {
    Slot(7);
    // The answer is not needed: the call shows that the pointer arrived as a bitmap whose slots
    // can be used, and a peer bitmap notes its slot 2.
    if (bitmap) bitmap->Width();
    // A negative length means that the text ends with a 0, so "Peer" with -1 answers 4. The answer
    // is the number of characters and not a height.
    return length < 0 ? static_cast<int32_t>(Length(text)) : length;
  }
  uint32_t CurrentTextColour() override { return Slot(8), colour_; }
  int32_t StubZero() override { return Slot(9), 0; }
  int32_t QueryMetric() override { return Slot(10), 23; }
  void ChangeSetting11(int32_t) override { Slot(11); }

 private:
  template <typename T>
  static T Swap(T& stored, T value) {
    const T old = stored;
    stored = value;
    return old;
  }
  static void Slot(int slot) {
    gTrace.fontSlots |= 1u << slot;
    // Unlike the count of source calls, this one stops at the room of 16.
    if (gTrace.fontCallCount < 16) gTrace.fontCalls[gTrace.fontCallCount++] = slot;
  }

  uint32_t colour_ = 0;
  int32_t setting3_ = 0;
  int32_t setting4_ = 0;
  int32_t setting5_ = 1;
};

// ---- The host's line files ---------------------------------------------------------------------

constexpr uint32_t kGenericRead = 0x80000000;
constexpr uint32_t kGenericWrite = 0x40000000;
constexpr uint32_t kOpenExisting = 3;
constexpr uint32_t kCreateAlways = 2;

// Without a run-time library no global is initialised by code, so this is a function.
bool IsInvalidFile(void* file) {
  // CreateFileA reports failure with -1 and not with null, so a plain null test would take a
  // failed open for a file.
  return reinterpret_cast<intptr_t>(file) == -1;
}

// Reads the whole file at once and lends its lines.
class PeerLineReader final : public LineReader, Counted, public DeletedByFlag {
 public:
  static PeerLineReader* Open(const char* path) {
    void* file = CreateFileA(path, kGenericRead, 1, nullptr, kOpenExisting, 0, nullptr);
    if (IsInvalidFile(file)) return nullptr;
    auto* reader = new PeerLineReader;
    uint32_t read = 0;
    char block[1024];
    // At the end of the file ReadFile succeeds with 0 bytes, so both the result and the count are
    // needed to stop the loop.
    while (ReadFile(file, block, sizeof(block), &read, nullptr) && read > 0) {
      reader->Append(block, read);
    }
    CloseHandle(file);
    return reader;
  }
  ~PeerLineReader() override {
    Slot(0);
    delete[] text_;
  }

  int32_t ReadLine(char* buffer, int32_t size) override {
    Slot(1);
    char* line = nullptr;
    size_t length = 0;
    const int32_t status = NextLine(&line, &length);
    if (status == 0 && size > 0) {
      // A line longer than the buffer is cut to size - 1 characters. NextLine has already moved
      // past the whole line, so the next call does not give the remainder. At the end of the file
      // the buffer is not touched.
      CopyText(buffer, static_cast<size_t>(size), line);
    }
    return status;
  }
  int32_t ReadWholeLine(char** text, size_t* length) override {
    Slot(2);
    // The text is lent from the reader's own buffer: the caller must not free it, and it is gone
    // once the reader is deleted.
    return NextLine(text, length);
  }
  bool HasFailed() override { return Slot(3), false; }

 private:
  static constexpr int32_t kEnd = 1;
  static void Slot(int slot) { gTrace.readerSlots |= 1u << slot; }

  void Append(const char* bytes, size_t count) {
    // The extra byte holds a 0 after the text. NextLine also needs it, to end a last line that has
    // no line break.
    char* grown = new char[size_ + count + 1];
    memcpy(grown, text_, size_);
    memcpy(grown + size_, bytes, count);
    delete[] text_;
    text_ = grown;
    size_ += count;
    text_[size_] = 0;
  }

  int32_t NextLine(char** text, size_t* length) {
    // An empty file has made no buffer at all, and this test answers before text_ is used. A line
    // break at the very end does not give an extra empty line: after "ab\n" the position equals
    // the size.
    if (position_ >= size_) return kEnd;
    size_t end = position_;
    while (end < size_ && text_[end] != '\n') ++end;
    *text = text_ + position_;
    *length = end - position_;
    // For "ab\r\ncd" the first line ends at index 3 with length 3; dropping the '\r' leaves 2, and
    // the 0 goes over the '\r'. The second line ends at index 6, where the 0 goes into the spare
    // byte, and position_ becomes 7, past the size.
    if (*length > 0 && (*text)[*length - 1] == '\r') --*length;
    (*text)[*length] = 0;
    position_ = end + 1;
    return 0;
  }

  char* text_ = nullptr;
  size_t size_ = 0;
  size_t position_ = 0;
};

// Writes every line at once; deleting it closes the file.
class PeerLineWriter final : public LineWriter, Counted, public DeletedByFlag {
 public:
  static PeerLineWriter* Create(const char* path) {
    // A share mode of 0 keeps others from opening the file until it is closed, and an existing
    // file is emptied.
    void* file = CreateFileA(path, kGenericWrite, 0, nullptr, kCreateAlways, 0, nullptr);
    return IsInvalidFile(file) ? nullptr : new PeerLineWriter(file);
  }
  ~PeerLineWriter() override {
    Slot(0);
    CloseFile();
  }

  // Knows %s, %d, %u, %p and %%. Here %p takes a text and not a pointer, and writes it as one
  // token: "NAME %p %d" with the text a b and -3 gives NAME "a b" -3.
  void WriteFormattedLine(const char* format, __builtin_va_list arguments) override {
    Slot(1);
    for (const char* c = format; *c; ++c) {
      if (*c != '%') {
        Put(*c);
        continue;
      }
      // Steps onto the character after the '%'. When the format ends there, that is the closing 0,
      // which reaches the default case; its return keeps the loop from stepping past the end.
      switch (*++c) {
        case 's':
          Put(__builtin_va_arg(arguments, const char*));
          break;
        case 'd':
          PutSigned(__builtin_va_arg(arguments, int32_t));
          break;
        case 'u':
          PutUnsigned(__builtin_va_arg(arguments, uint32_t));
          break;
        case 'p':
          // A '~' directly after %p belongs to the conversion and is not written.
          if (c[1] == '~') ++c;
          PutToken(__builtin_va_arg(arguments, const char*));
          break;
        case '%':
          Put('%');
          break;
        default:
          // The type of the argument is unknown, so the following ones could not be read correctly
          // either. The line stops without its line break, and Close answers false.
          failed_ = true;
          return;
      }
    }
    Put('\n');
  }
  void WriteRawLine(const char* text, size_t length) override {
    Slot(2);
    // Goes by the length alone, so the text needs no closing 0, and one inside it is written like
    // any other character.
    for (size_t i = 0; i < length; ++i) Put(text[i]);
    Put('\n');
  }
  bool Close() override {
    Slot(3);
    return CloseFile();
  }

 private:
  explicit PeerLineWriter(void* file) : file_(file) {}
  static void Slot(int slot) { gTrace.writerSlots |= 1u << slot; }

  bool CloseFile() {
    // A null file marks the writer as closed. The destructor can therefore follow Close without
    // writing or closing twice, and a second Close repeats the first answer.
    if (file_) {
      uint32_t written = 0;
      if (!WriteFile(file_, buffer_, used_, &written, nullptr) || written != used_) failed_ = true;
      CloseHandle(file_);
      file_ = nullptr;
      used_ = 0;
    }
    return !failed_;
  }

  void Put(char c) {
    // Lines gather in the buffer and reach the file when 4096 characters are full or when the file
    // is closed. The test comes before the store, so the index stays inside the buffer.
    if (used_ == sizeof(buffer_)) {
      uint32_t written = 0;
      if (!WriteFile(file_, buffer_, used_, &written, nullptr)) failed_ = true;
      used_ = 0;
    }
    buffer_[used_++] = c;
  }
  void Put(const char* text) {
    for (; text && *text; ++text) Put(*text);
  }
  // 32-bit arithmetic only: 64-bit division would need the run-time library at 32 bits.
  void PutUnsigned(uint32_t number) {
    // The largest number, 4294967295, has 10 digits. They come out lowest first and are then
    // written backwards; the do loop runs at least once, so 0 gives one digit.
    char digits[12];
    int count = 0;
    do digits[count++] = static_cast<char>('0' + number % 10);
    while ((number /= 10) > 0);
    while (count) Put(digits[--count]);
  }
  void PutSigned(int32_t number) {
    if (number < 0) Put('-');
    // The subtraction is unsigned because the lowest number has no positive counterpart in
    // int32_t: for -2147483648 it gives 2147483648, as wanted.
    PutUnsigned(number < 0 ? 0u - static_cast<uint32_t>(number) : static_cast<uint32_t>(number));
  }
  // One token: bare when it can be, else in the first quote character that it does not hold.
  void PutToken(const char* text) {
    // An empty or null text is not plain, because bare it would vanish from the line; it is
    // written as two quote characters.
    bool plain = Length(text) > 0;
    bool has[3] = {};
    const char quotes[3] = {'"', '\'', '`'};
    for (const char* c = text; c && *c; ++c) {
      // The quote characters are noted before the plain test, so a quote makes the token unplain
      // at the character where it stands.
      for (int q = 0; q < 3; ++q) has[q] |= *c == quotes[q];
      plain &= *c != ' ' && *c != '\t' && !has[0] && !has[1] && !has[2];
    }
    if (plain) return Put(text);
    // A text with a double quote goes into single quotes, and one with both of these into
    // backticks. When it holds all three, the backticks inside become single quotes, so that the
    // token still ends at its last character.
    const char quote = !has[0] ? '"' : !has[1] ? '\'' : '`';
    Put(quote);
    for (const char* c = text; c && *c; ++c) Put(*c == '`' && quote == '`' ? '\'' : *c);
    Put(quote);
  }

  void* file_;
  char buffer_[4096];
  uint32_t used_ = 0;
  bool failed_ = false;
};

}  // namespace

// ---- The exports -------------------------------------------------------------------------------

PEER_EXPORT void Peer_Reset() {
  // The live count survives the reset, because objects made earlier may still exist; their later
  // deletion would otherwise take it below 0.
  const int32_t live = gTrace.live;
  memset(&gTrace, 0, sizeof(gTrace));
  memset(&gStack, 0, sizeof(gStack));
  gTrace.live = live;
  gBitmapScale = 256;
  gFolderAnswer = 0;
}

PEER_EXPORT void Peer_ReadTrace(PeerTrace* trace) {
  memcpy(trace, &gTrace, sizeof(gTrace));
}
PEER_EXPORT void Peer_ReadStack(PeerStack* stack) {
  memcpy(stack, &gStack, sizeof(gStack));
}
PEER_EXPORT void Peer_SetBitmapScale(int32_t scale) {
  gBitmapScale = scale;
}

PEER_EXPORT void* Peer_NewSource(int32_t channels, double sampleRate, double length, int32_t midi) {
  // The cast to the interface comes before the one to void*, so the module receives the address of
  // the interface part and not that of the whole object. The other functions that hand out objects
  // do the same.
  return static_cast<PCM_source*>(new PeerSource(channels, sampleRate, length, midi != 0));
}

PEER_EXPORT void* Peer_NewSink() {
  return static_cast<MidiEventSink*>(new PeerSink);
}
PEER_EXPORT int32_t Peer_SinkEvents(void* sink, PeerMidiEvent* events, int32_t room) {
  // Goes back through the same two types as Peer_NewSink, in reverse order, so it accepts only a
  // sink made there.
  return static_cast<PeerSink*>(static_cast<MidiEventSink*>(sink))->Copy(events, room);
}
PEER_EXPORT void Peer_DeleteSink(void* sink) {
  delete static_cast<PeerSink*>(static_cast<MidiEventSink*>(sink));
}

// ---- The host functions -----------------------------------------------------------------------

namespace {

constexpr uint32_t kNoFile = 0xFFFFFFFF;
constexpr uint32_t kFolderAttribute = 0x10;
constexpr char kPeerPlays[] = "ogg";

}  // namespace

extern "C" void NoteWrongCaller(const char* name, int32_t) {
  if (gStack.wrongCallers++ == 0) {
    // Keeps the name of the first caller only, cut to 39 characters; later ones just raise the
    // count.
    CopyText(gStack.firstWrongCaller, sizeof(gStack.firstWrongCaller), name);
  }
}

HOST_FUNCTION(Peer_CreateForPreview, void*, (const char*, int32_t)) {
  // The path and the flags are ignored: every preview is three seconds of stereo audio at 44100
  // Hz.
  return static_cast<PCM_source*>(new PeerSource(2, 44100.0, 3.0, false));
}
HOST_FUNCTION(Peer_NewPitchShifter, void*, (int32_t version)) {
  return version == 20 ? static_cast<HostPitchShifter*>(new PeerShifter) : nullptr;
}
HOST_FUNCTION(Peer_NewFont, void*, ()) {
  return static_cast<PAVO_IFont*>(new PeerFont);
}
HOST_FUNCTION(Peer_NewBitmap, void*, (int32_t, int32_t width, int32_t height)) {
  return static_cast<PAVO_IBitmap*>(new PeerBitmap(width, height));
}
HOST_FUNCTION(Peer_OpenLineFile, void*, (const char* path)) {
  // A file that cannot be opened gives null, and the cast to the interface keeps null as null.
  return static_cast<LineReader*>(PeerLineReader::Open(path));
}
HOST_FUNCTION(Peer_CreateLineFile, void*, (const char* path)) {
  return static_cast<LineWriter*>(PeerLineWriter::Create(path));
}

// A bool in its low byte; a folder is no file.
HOST_FUNCTION(Peer_FileExists, int32_t, (const char* path)) {
  const uint32_t attributes = GetFileAttributesA(path);
  // The failure value has all bits set, the folder bit among them, so a missing file fails both
  // tests.
  const bool exists = attributes != kNoFile && !(attributes & kFolderAttribute);
  // Answers 0xABCDEF01 for a file and 0xABCDEF00 for none. A caller that tests the whole number
  // and not its low byte takes both for true.
  return static_cast<int32_t>(kPeerBoolJunk | (exists ? 1 : 0));
}

HOST_FUNCTION(Peer_IsMediaExtension, int32_t, (const char* extension, int32_t)) {
  // The extension has to come without its dot and in lower case: ".ogg" and "OGG" are both
  // refused.
  const bool plays = SameText(extension, kPeerPlays);
  return static_cast<int32_t>(kPeerBoolJunk | (plays ? 1 : 0));
}

HOST_FUNCTION(Peer_GetPeaksBitmap, int32_t,
              (const PeakBlockRequest* peaks, double, int32_t width, int32_t height,
               PAVO_IBitmap* bitmap)) {
  // Nothing is drawn. The request is copied field by field during the call, while the bitmap is
  // kept as an address to compare and is not used.
  PeerPeaksDrawing& drawing = gTrace.peaksDrawing;
  ++drawing.calls;
  drawing.channels = peaks->channels;
  drawing.peaksWanted = peaks->peaksWanted;
  drawing.peaksDelivered = peaks->peaksDelivered;
  drawing.sampleRate = peaks->sampleRate;
  drawing.width = width;
  drawing.height = height;
  drawing.bitmap = bitmap;
  return kPeerDrew;
}

HOST_FUNCTION(Peer_ChooseDirectory, int32_t,
              (HWND, const char*, const char* initial, char* buffer, int32_t size,
               int32_t keepCurrentFolder)) {
  PeerFolderChoice& choice = gTrace.folderChoice;
  ++choice.calls;
  // The initial folder is recorded before the answer is written, since both may be the same buffer
  // and the write would destroy it.
  CopyText(choice.initial, sizeof(choice.initial), initial);
  choice.intoInitial = initial == buffer;
  choice.size = size;
  choice.keepCurrentFolder = keepCurrentFolder;
  if (gFolderAnswer && size > 0) CopyText(buffer, static_cast<size_t>(size), gFolderToChoose);
  return gFolderAnswer;
}

PEER_EXPORT void Peer_SetFolderChoice(const char* folder, int32_t answer) {
  CopyText(gFolderToChoose, sizeof(gFolderToChoose), folder);
  // Peer_Reset sets the answer back to 0, so the choice has to be made after the reset.
  gFolderAnswer = answer;
}

PEER_EXPORT void Peer_CallSource(void* object, void* sink, PeerSourceAnswers* answers) {
  auto* source = static_cast<PCM_source*>(object);
  // Clears the answers first, so that those skipped below, such as the clone's kind when there is
  // no clone, read as empty.
  memset(answers, 0, sizeof(*answers));
  PCM_source* clone = nullptr;
  MEASURED(clone = source->Clone());
  const char* text = nullptr;
  if (clone) {
    MEASURED(text = clone->KindName());
    // The text may belong to the clone, so it is copied before the clone is deleted.
    CopyText(answers->cloneKind, sizeof(answers->cloneKind), text);
    MEASURED(delete clone);
  }
  MEASURED(answers->isReady = source->IsReady());
  MEASURED(source->SetReadyState(1));
  MEASURED(text = source->KindName());
  CopyText(answers->kind, sizeof(answers->kind), text);
  MEASURED(text = source->MediaPath());
  CopyText(answers->mediaPath, sizeof(answers->mediaPath), text);
  MEASURED(answers->auxSetter = source->AuxSetter(nullptr));
  PCM_source* wrapped = nullptr;
  MEASURED(wrapped = source->WrappedSource());
  // Only the address is recorded; the wrapped source is not called through it.
  answers->wrapped = wrapped;
  // A wrapper takes over the source it is given and gives the one it held back, untouched; the
  // one it is given goes back to the peer too when the first is put back.
  PCM_source* offered = new PeerSource(1, 22050.0, 1.0, false);
  PCM_source* taken = nullptr;
  MEASURED(source->SetWrappedSource(offered));
  MEASURED(taken = source->WrappedSource());
  answers->tookOffered = taken == offered;
  // The first source has to be back in place before the offered one is deleted, or a wrapper would
  // be left holding a deleted source.
  MEASURED(source->SetWrappedSource(wrapped));
  delete offered;
  MEASURED(answers->channels = source->ChannelCount());
  MEASURED(answers->sampleRate = source->SampleRateHz());
  MEASURED(answers->length = source->LengthSeconds());
  MEASURED(answers->beatLength = source->BeatLength());
  MEASURED(answers->sampleBits = source->SampleBits());
  MEASURED(answers->auxValue = source->AuxValue());
  MEASURED(answers->properties = source->ShowSourceProperties(nullptr));

  constexpr int32_t kFrames = 64;
  constexpr int32_t kChannels = 2;
  // Room for 64 frames of 2 channels, 128 samples. Fields of the request that are not set below
  // are zero, the start time among them.
  double* samples = new double[kFrames * kChannels];
  SourceBlockRequest block = {};
  block.sampleRate = 44100.0;
  block.channels = kChannels;
  block.framesWanted = kFrames;
  block.samples = samples;
  block.midiEvents = static_cast<MidiEventSink*>(sink);
  MEASURED(source->ReadBlock(&block));
  answers->framesDelivered = block.framesDelivered;
  // This is everything the sink holds, so it is the number added by this block only when the sink
  // was empty before. The cast requires a sink from Peer_NewSink.
  if (sink) answers->midiEvents = static_cast<PeerSink*>(block.midiEvents)->Copy(nullptr, 0);
  delete[] samples;

  // Exactly 8 peaks of 2 channels, as the request asks for.
  double peaks[16] = {};
  PeakBlockRequest peakBlock = {};
  peakBlock.peaksPerSecond = 100.0;
  peakBlock.peaksWanted = 8;
  peakBlock.channels = 2;
  peakBlock.maxima = peaks;
  // A number that no proper read delivers, so a source that leaves the field alone shows.
  peakBlock.peaksDelivered = -1;
  MEASURED(source->ReadPeaks(&peakBlock));
  answers->peaksDelivered = peakBlock.peaksDelivered;
  MEASURED(source->AuxInput(0));
  MEASURED(answers->auxExchange = source->AuxExchange(0, 0));
  MEASURED(source->PeakPrepReset(0));
  MEASURED(answers->peakPrepStart = source->PeakPrepStart());
  MEASURED(answers->peakPrepStep = source->PeakPrepStep());
  MEASURED(source->PeakPrepFinish());
  char value[8] = {};
  // The last argument carries the size of the value buffer, 8, as a number in a pointer; it does
  // not point to anything.
  MEASURED(answers->controlRequest = source->ControlRequest(
               0x10007, const_cast<char*>("TITLE"), value, reinterpret_cast<void*>(sizeof(value))));
}

PEER_EXPORT void Peer_DeleteSource(void* source) {
  auto* doomed = static_cast<PCM_source*>(source);
  // The virtual destructor leads into the code of whoever built the object, which also frees the
  // memory, so it goes back to the heap it came from.
  MEASURED(delete doomed);
}

// An explicit destructor call, which reaches slot 0 with the flag 0: destroyed, not freed.
PEER_EXPORT void Peer_DestroySourceInPlace(void* source) {
  auto* doomed = static_cast<PCM_source*>(source);
  MEASURED(doomed->~PCM_source());
}

PEER_EXPORT int32_t Peer_CallFont(void* object, void* bitmap) {
  auto* font = static_cast<PAVO_IFont*>(object);
  RECT rect = {0, 0, 100, 20};
  int32_t drawn = 0;
  MEASURED(font->AdoptGdiFont(nullptr, 0));
  MEASURED(font->ChangeTextColour(0xFF112233));
  MEASURED(font->ChangeSetting3(5));
  MEASURED(font->ChangeSetting4(6));
  MEASURED(font->ChangeSetting5(2));
  MEASURED(font->SetModeAndOpacity(1, 0.5f));
  int32_t metric = 0;
  MEASURED(metric = font->QueryMetric());
  MEASURED(drawn = font->DrawTextScaled(static_cast<PAVO_IBitmap*>(bitmap), "Peer", -1, &rect, 0));
  uint32_t colour = 0;
  MEASURED(colour = font->CurrentTextColour());
  // Starts at a value other than 0, so that only a real answer of 0 adds its 10 to the result.
  int32_t zero = -1;
  MEASURED(zero = font->StubZero());
  MEASURED(font->ChangeSetting11(3));
  // Each answer in its own digits, so that one in the wrong slot shows.
  return (colour == 0xFF112233 ? 1 : 0) + (zero == 0 ? 10 : 0) + drawn * 100 + metric * 10000;
}

PEER_EXPORT void Peer_DeleteFont(void* font) {
  auto* doomed = static_cast<PAVO_IFont*>(font);
  MEASURED(delete doomed);
}
