// The contract with the host, tried against a host side built in the ABI that the workstation's
// interfaces are written for (see peer/). The peer calls the module's objects slot by slot and
// deletes them as the host does; the module uses and deletes the peer's objects and calls its host
// functions. Each peer source notes the slots called on it, in order. Every call must leave the
// stack where it was, every deleted object must be freed, and nothing may leak.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/file_measurement.h"
#include "analysis/peak_calc.h"
#include "explorer/tree/database_paths.h"
#include "foundation/dpi_aware_font.h"
#include "foundation/path.h"
#include "host_api/host_functions.h"
#include "library/file_kind.h"
#include "library/file_rename.h"
#include "library/list_file.h"
#include "library/metadata_write.h"
#include "preview/engine/preview_records.h"
#include "preview/peaks/peaks_view.h"
#include "preview/peaks/waveform.h"
#include "preview/preview_options.h"
#include "preview/sources/all_note_off_source.h"
#include "preview/sources/chan_map_source.h"
#include "preview/sources/channel_map.h"
#include "preview/sources/pitch_detect_source.h"
#include "preview/sources/stretching_source.h"
#include "tests/contract/peer_api.h"
#include "tests/support/temp_folder.h"

namespace {

// Whether the object being watched reached operator delete.
const void* gWatched = nullptr;
bool gWatchedFreed = false;

void NoteFreed(void* block) {
  if (block && block == gWatched) gWatchedFreed = true;
}

}  // namespace

void operator delete(void* block) noexcept {
  NoteFreed(block);
  std::free(block);
}
void operator delete(void* block, size_t) noexcept {
  NoteFreed(block);
  std::free(block);
}

namespace {

constexpr char kPeerPath[] = "C:\\peer\\tone.wav";

// The peer's exports.
class Peer {
 public:
  Peer() : module_(LoadLibraryW(L"contract_peer.dll")) {}
  ~Peer() { FreeLibrary(module_); }

  explicit operator bool() const { return module_ != nullptr; }

  template <typename Function>
  Function* Get(const char* name) const {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }

 private:
  HMODULE module_;
};

const Peer& ThePeer() {
  static const Peer peer;
  return peer;
}

#define PEER(name) (*ThePeer().Get<Peer##name##Function>("Peer_" #name))
// Makes a host function of the module's table the peer's.
#define SERVE(hostFunction, name) \
  hostFunction = reinterpret_cast<decltype(hostFunction)>(reinterpret_cast<void*>(&PEER(name)))

// The preview engine's way to a shifter, without its looping.
const StretchServices kServices{
    .createShifter = [] { return PitchShifterPtr(TervoxGetPitchShiftAPI(kPitchShiftApiVersion)); },
    .isLooping = [] { return false; },
};

class HostContract : public testing::Test {
 protected:
  HostContract() {
    EXPECT_TRUE(ThePeer()) << "contract_peer.dll did not load";
    PEER(Reset)();
    liveAtStart_ = Trace().live;
  }
  ~HostContract() override {
    TervoxGetPitchShiftAPI = nullptr;
    PAVO_CreateFont = nullptr;
    ProjectCreateFileRead = nullptr;
    ProjectCreateFileWrite = nullptr;
    EXPECT_EQ(Trace().live, liveAtStart_) << "the module leaked objects of the host";
    const PeerStack stack = Stack();
    EXPECT_EQ(stack.drifted, 0) << "the first call that moved the stack moved it by "
                                << stack.firstDrift << " bytes";
    EXPECT_EQ(stack.wrongCallers, 0)
        << stack.firstWrongCaller << " was called as a function that removes its arguments";
  }

  static PeerTrace Trace() {
    PeerTrace trace{};
    PEER(ReadTrace)(&trace);
    return trace;
  }
  static PeerStack Stack() {
    PeerStack stack{};
    PEER(ReadStack)(&stack);
    return stack;
  }

  static PCM_source* NewPeerSource(bool midi = false) {
    return static_cast<PCM_source*>(PEER(NewSource)(2, 44100.0, 3.0, midi));
  }

  // Has the peer delete `object` through `remove`, and tells whether it was freed.
  static bool FreedByPeer(void* object, PeerDeleteFunction* remove) {
    gWatched = object;
    gWatchedFreed = false;
    remove(object);
    gWatched = nullptr;
    return gWatchedFreed;
  }

  int32_t liveAtStart_ = 0;
};

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// ---- The module's sources, called and deleted by the host --------------------------------------

using SlotTrace = std::vector<int32_t>;

struct SourceCase {
  const char* name;
  std::function<PCM_source*()> make;
  PeerSourceAnswers expected;
  SlotTrace peerCalls;  // On the peer's sources, while the host calls the module's.
  bool withSink = false;
  int32_t peerObjects = 0;  // Peer objects inside, which deleting the source must delete too.
};

// The wrapped peer source answers each slot in its own way (see peer/peer.cpp), so an answer that
// comes from the wrong slot, or is not passed on, shows.
PeerSourceAnswers Forwarding(const char* kind, int32_t frames) {
  PeerSourceAnswers answers{};
  answers.isReady = kPeerReady;
  std::char_traits<char>::copy(answers.kind, kind, std::char_traits<char>::length(kind) + 1);
  std::char_traits<char>::copy(answers.cloneKind, kind, std::char_traits<char>::length(kind) + 1);
  std::char_traits<char>::copy(answers.mediaPath, kPeerPath, sizeof(kPeerPath));
  answers.channels = 2;
  answers.sampleRate = 44100.0;
  answers.length = 3.0;
  answers.beatLength = -1.0;
  answers.auxValue = -1.0;
  answers.tookOffered = 1;
  answers.properties = kPeerProperties;
  answers.framesDelivered = frames;
  answers.peaksDelivered = 3;
  answers.auxExchange = -1;
  answers.peakPrepStart = kPeerPrepStart;
  answers.peakPrepStep = kPeerPrepStep;
  answers.controlRequest = kPeerControl;
  return answers;
}

PeerSourceAnswers Empty(const char* kind) {
  PeerSourceAnswers answers{};
  std::char_traits<char>::copy(answers.kind, kind, std::char_traits<char>::length(kind) + 1);
  std::char_traits<char>::copy(answers.cloneKind, kind, std::char_traits<char>::length(kind) + 1);
  answers.beatLength = -1.0;
  answers.auxValue = -1.0;
  answers.auxExchange = -1;
  answers.tookOffered = 1;
  return answers;
}

PeerSourceAnswers NoteRelease() {
  PeerSourceAnswers answers = Empty(AllNoteOffSource::kKind);
  answers.isReady = 1;
  answers.tookOffered = 0;
  answers.channels = 1;
  answers.length = 1.0e13;
  answers.properties = -1;
  answers.framesDelivered = 64;
  answers.midiEvents = 48;
  return answers;
}

PeerSourceAnswers MidiRouting() {
  PeerSourceAnswers answers = Forwarding(ChanMapSource::kKind, 64);
  answers.midiEvents = 1;
  return answers;
}

void ExpectAnswers(const PeerSourceAnswers& actual, const PeerSourceAnswers& expected,
                   const PCM_source* wrapped) {
  EXPECT_EQ(actual.isReady, expected.isReady);
  EXPECT_STREQ(actual.kind, expected.kind);
  EXPECT_STREQ(actual.cloneKind, expected.cloneKind);
  EXPECT_STREQ(actual.mediaPath, expected.mediaPath);
  EXPECT_EQ(actual.auxSetter, 0);
  EXPECT_EQ(actual.wrapped, wrapped);
  EXPECT_EQ(actual.tookOffered, expected.tookOffered);
  EXPECT_EQ(actual.channels, expected.channels);
  EXPECT_EQ(actual.sampleRate, expected.sampleRate);
  EXPECT_EQ(actual.length, expected.length);
  EXPECT_EQ(actual.beatLength, -1.0);
  EXPECT_EQ(actual.sampleBits, 0);
  EXPECT_EQ(actual.auxValue, -1.0);
  EXPECT_EQ(actual.properties, expected.properties);
  EXPECT_EQ(actual.framesDelivered, expected.framesDelivered);
  EXPECT_EQ(actual.midiEvents, expected.midiEvents);
  EXPECT_EQ(actual.peaksDelivered, expected.peaksDelivered);
  EXPECT_EQ(actual.auxExchange, -1);
  EXPECT_EQ(actual.peakPrepStart, expected.peakPrepStart);
  EXPECT_EQ(actual.peakPrepStep, expected.peakPrepStep);
  EXPECT_EQ(actual.controlRequest, expected.controlRequest);
}

// What reaches the peer's sources when the host calls every slot of a wrapper around one: the
// routing wrapper and its clone read the channel count and walk to the file as they are made; the
// clone is deleted; each slot that forwards reaches the same slot below; and the source that the
// peer offered through slot 8 is the peer's to delete once the wrapper has given it back.
const SlotTrace kOfferedDeleted = {kSlotDestroy};
const SlotTrace kForwarded = {kSlotIsReady,    kSlotMediaPath, kSlotDestroy,    kSlotChannels,
                              kSlotRate,       kSlotLength,    kSlotProperties, kSlotReadBlock,
                              kSlotReadPeaks,  kSlotPrepReset, kSlotPrepStart,  kSlotPrepStep,
                              kSlotPrepFinish, kSlotControl};
const SlotTrace kRoutingMade = {kSlotChannels, kSlotWrapped, kSlotKindName};

SlotTrace Join(std::initializer_list<SlotTrace> parts) {
  SlotTrace joined;
  for (const SlotTrace& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

SlotTrace SourceCalls(const PeerTrace& trace) {
  EXPECT_LE(trace.sourceCallCount, kPeerTraceRoom);
  return SlotTrace(trace.sourceCalls,
                   trace.sourceCalls + std::min(trace.sourceCallCount, kPeerTraceRoom));
}

// At 32 bits the host calls slot 0 with `this` in ECX and the flag on the stack, which the callee
// takes off.
TEST_F(HostContract, TheHostDeletesARoutingWrapperWithTheFlagOnTheStack) {
  auto* source = new ChanMapSource(nullptr, "");
  EXPECT_TRUE(FreedByPeer(source, PEER(DeleteSource)));
  EXPECT_EQ(Stack().calls, 1);
}

// The flag 0 destroys the wrapper, and so the chain behind it, but leaves its memory alone.
TEST_F(HostContract, TheHostCanDestroyASourceWithoutFreeingIt) {
  auto* source = new ChanMapSource(SourcePtr(NewPeerSource()), "a.wav");
  EXPECT_FALSE(FreedByPeer(source, PEER(DestroySourceInPlace)));
  EXPECT_EQ(Trace().deleted, 1);
  EXPECT_EQ(SourceCalls(Trace()), Join({kRoutingMade, {kSlotDestroy}}));
  ::operator delete(source);
}

TEST_F(HostContract, TheHostCallsAndDeletesEveryOneOfTheModulesSources) {
  SERVE(TervoxGetPitchShiftAPI, NewPitchShifter);
  const SlotTrace clone = {kSlotClone};
  const SlotTrace cloneDeleted = {kSlotDestroy};
  SlotTrace midiForwarded = kForwarded;  // The block read first asks which channels sound.
  midiForwarded.insert(std::ranges::find(midiForwarded, kSlotReadBlock), kSlotControl);
  SlotTrace stretchForwarded = kForwarded;           // The rate wrapper answers IsReady itself, and
  stretchForwarded.erase(stretchForwarded.begin());  // measures the length before a block.
  stretchForwarded.insert(std::ranges::find(stretchForwarded, kSlotReadBlock), kSlotLength);
  PeerSourceAnswers stretching = Forwarding(StretchingSource::kKind, 64);
  stretching.isReady = 1;

  const SourceCase cases[] = {
      {"routing", [] { return new ChanMapSource(SourcePtr(NewPeerSource()), "a.wav"); },
       Forwarding(ChanMapSource::kKind, 64),
       Join({kRoutingMade, clone, kRoutingMade, cloneDeleted, kForwarded}), false, 1},
      {"routing nothing", [] { return new ChanMapSource(nullptr, ""); },
       Empty(ChanMapSource::kKind), kOfferedDeleted},
      {"routing MIDI", [] { return new ChanMapSource(SourcePtr(NewPeerSource(true)), "a.mid"); },
       MidiRouting(), Join({kRoutingMade, clone, kRoutingMade, cloneDeleted, midiForwarded}), true,
       1},
      {"shifting",
       [] { return new StretchingSource(SourcePtr(NewPeerSource()), 1.0, 12.0, 120.0, kServices); },
       stretching, Join({clone, cloneDeleted, stretchForwarded}), false, 2},
      {"detecting", [] { return new PitchDetectSource(SourcePtr(NewPeerSource())); },
       Forwarding(PitchDetectSource::kKind, 64), Join({clone, cloneDeleted, kForwarded}), false, 1},
      {"releasing notes", [] { return new AllNoteOffSource; }, NoteRelease(), kOfferedDeleted,
       true},
  };
  for (const SourceCase& test : cases) {
    SCOPED_TRACE(test.name);
    PEER(Reset)();
    void* sink = test.withSink ? PEER(NewSink)() : nullptr;
    PCM_source* source = test.make();
    PeerSourceAnswers answers{};
    PEER(CallSource)(source, sink, &answers);
    ExpectAnswers(answers, test.expected, source->WrappedSource());
    EXPECT_EQ(SourceCalls(Trace()), test.peerCalls);
    if (sink) PEER(DeleteSink)(sink);

    EXPECT_TRUE(FreedByPeer(source, PEER(DeleteSource)));
    const PeerTrace trace = Trace();
    EXPECT_EQ(trace.live, liveAtStart_);
    // Each clone brought its own, and the peer deleted the one it offered.
    EXPECT_EQ(trace.deleted, 2 * test.peerObjects + 1);
    EXPECT_EQ(Stack().drifted, 0);
  }
}

TEST_F(HostContract, TheModuleShiftsPitchThroughTheHostsEngine) {
  SERVE(TervoxGetPitchShiftAPI, NewPitchShifter);
  PCM_source* source = new StretchingSource(SourcePtr(NewPeerSource()), 1.5, 12.0, 96.0, kServices);
  std::vector<double> samples(2 * 256);
  SourceBlockRequest block{
      .sampleRate = 44100.0, .channels = 2, .framesWanted = 256, .samples = samples.data()};
  gTempoSyncFlags = Flags<TempoSync>{TempoSync::NoPreservePitch};  // The pitch follows the rate.
  source->ReadBlock(&block);
  gTempoSyncFlags = {};
  EXPECT_EQ(block.framesDelivered, 256);
  EXPECT_EQ(samples[0], 1.0);
  EXPECT_EQ(samples[1], 2.0);

  const PeerTrace trace = Trace();
  EXPECT_DOUBLE_EQ(trace.pitchFactor, 3.0);
  EXPECT_DOUBLE_EQ(trace.tempoFactor, 1.5);
  EXPECT_EQ(trace.shifterControl, HostPitchShifter::kSetTargetTempo);
  EXPECT_EQ(trace.shifterTempo, 96.0);
  EXPECT_EQ(trace.shifterSlots,
            1u << 1 | 1u << 2 | 1u << 3 | 1u << 5 | 1u << 7 | 1u << 8 | 1u << 11 | 1u << 13);
  // How much of the file is left, then one block of it.
  EXPECT_EQ(SourceCalls(trace), (SlotTrace{kSlotLength, kSlotReadBlock}));

  EXPECT_TRUE(FreedByPeer(source, PEER(DeleteSource)));
  EXPECT_EQ(Trace().deleted, 2);
  EXPECT_EQ(Trace().shifterSlots & 1, 1u);
}

// At half the rate the file runs out before a block just before the end is full: play jumps
// there, so the shifter forgets what it held, and at the end it hears that no more input follows.
TEST_F(HostContract, TheModuleEndsTheHostsShiftingAtTheEndOfTheFile) {
  SERVE(TervoxGetPitchShiftAPI, NewPitchShifter);
  PCM_source* source = new StretchingSource(SourcePtr(NewPeerSource()), 0.5, 12.0, 96.0, kServices);
  // Blocks of 1024 frames a second keep the times exact: 64 frames before the end of its 6 s.
  std::vector<double> samples(2 * 256);
  SourceBlockRequest block{.startTime = 6.0 - 64 / 1024.0,
                           .sampleRate = 1024.0,
                           .channels = 2,
                           .framesWanted = 256,
                           .samples = samples.data()};
  source->ReadBlock(&block);
  EXPECT_EQ(block.framesDelivered, 32);

  const PeerTrace trace = Trace();
  EXPECT_EQ(trace.shifterSlots, 1u << 1 | 1u << 2 | 1u << 3 | 1u << 5 | 1u << 6 | 1u << 7 |
                                    1u << 8 | 1u << 9 | 1u << 11 | 1u << 13);
  // How much of the file is left, its last 32 frames, and nothing more.
  EXPECT_EQ(SourceCalls(trace), (SlotTrace{kSlotLength, kSlotReadBlock, kSlotReadBlock}));
  EXPECT_TRUE(FreedByPeer(source, PEER(DeleteSource)));
}

// A wrapper reads the block below with the host's own fields of the request as they were, and its
// second time on the time line below, whether it resamples or shifts.
TEST_F(HostContract, AWrapperPassesTheHostsFieldsOfABlockOn) {
  SERVE(TervoxGetPitchShiftAPI, NewPitchShifter);
  struct Case {
    const char* name;
    std::function<PCM_source*()> make;
    double rate;
    Flags<TempoSync> tempoSync = {};
  };
  const Case cases[] = {
      {"routing", [] { return new ChanMapSource(SourcePtr(NewPeerSource()), "a.wav"); }, 1.0},
      {"detecting", [] { return new PitchDetectSource(SourcePtr(NewPeerSource())); }, 1.0},
      {"resampling",
       [] { return new StretchingSource(SourcePtr(NewPeerSource()), 2.0, 0.0, 120.0, kServices); },
       2.0, TempoSync::NoPreservePitch},
      {"shifting",
       [] { return new StretchingSource(SourcePtr(NewPeerSource()), 2.0, 12.0, 120.0, kServices); },
       2.0},
  };
  constexpr int32_t kHostFields[] = {0x11, 0x22, 0x33, 0x44, 0x55};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SourcePtr source(test.make());
    PEER(Reset)();
    std::vector<double> samples(2 * 64);
    SourceBlockRequest block{.sampleRate = 44100.0,
                             .channels = 2,
                             .framesWanted = 64,
                             .samples = samples.data(),
                             .reserved0 = {kHostFields[0], kHostFields[1], kHostFields[2]},
                             .secondTime = 0.5,
                             .reserved1 = {kHostFields[3], kHostFields[4]}};
    gTempoSyncFlags = test.tempoSync;
    source->ReadBlock(&block);
    gTempoSyncFlags = {};

    const PeerTrace trace = Trace();
    EXPECT_EQ(std::ranges::count(SourceCalls(trace), kSlotReadBlock), 1);
    EXPECT_EQ(std::vector(trace.blockHostFields, trace.blockHostFields + 5),
              std::vector(std::begin(kHostFields), std::end(kHostFields)));
    EXPECT_EQ(trace.blockSecondTime, 0.5 * test.rate);
  }
}

// ---- The module's own calls on the host's sources ----------------------------------------------

TEST_F(HostContract, ThePeakJobPreparesTheHostsPeaksAndReadsThem) {
  PCM_source* file = NewPeerSource();
  EXPECT_TRUE(FileMeasurement::CanMeasure(*file));
  std::vector<double> buffer;
  {
    FileMeasurement measurement(SourcePtr(file), false, buffer);
    // The first step only starts the preparation; the host says it is done at the second.
    EXPECT_EQ(measurement.Step(), FileMeasurement::Progress::Working);
    EXPECT_EQ(measurement.Step(), FileMeasurement::Progress::Done);
    EXPECT_EQ(measurement.Peak(), 2.0);
  }
  EXPECT_EQ(SourceCalls(Trace()),
            (SlotTrace{kSlotLength, kSlotRate, kSlotChannels, kSlotChannels, kSlotPrepStep,
                       kSlotPrepStep, kSlotPrepFinish, kSlotLength, kSlotReadPeaks, kSlotDestroy}));
}

// What the peaks view hands the host's drawing, and what it does with the answer.
struct PeaksPaint {
  std::vector<const void*> cleared;
  std::vector<const void*> shown;  // Copied into the view.
};
PeaksPaint gPeaksPaint;

TEST_F(HostContract, ThePeaksViewDrawsTheHostsPeaksWithTheHost) {
  SERVE(PAVO_CreateBitmap, NewBitmap);
  SERVE(GetPeaksBitmap, GetPeaksBitmap);
  GetColorThemeStruct = [](int*) {
    static const ColorTheme theme{};
    return &theme;
  };
  PAVO_Clear = [](PAVO_IBitmap* bitmap, Argb) { gPeaksPaint.cleared.push_back(bitmap); };
  PAVO_Blit = [](PAVO_IBitmap*, PAVO_IBitmap* source, int, int, int, int, int, int, float, int) {
    gPeaksPaint.shown.push_back(source);
  };
  SourcePtr file(NewPeerSource());
  gCurrentPreview->source = file.get();
  BitmapPtr window(static_cast<PAVO_IBitmap*>(PEER(NewBitmap)(0, 200, 60)));
  PEER(Reset)();

  const PeaksCanvas canvas{
      .bitmap = window.get(), .colours = {}, .width = 200, .height = 60, .waveHeight = 48};
  Peaks_DrawWaveform(canvas);
  // The picture kept for the next paints is the one the host drew, not cleared for want of one.
  gPeaksDirty = true;
  Peaks_DrawWaveform(canvas);
  const PeerPeaksDrawing drawing = Trace().peaksDrawing;
  EXPECT_EQ(drawing.calls, 2);
  EXPECT_EQ(drawing.channels, 2);
  EXPECT_EQ(drawing.peaksDelivered, 3);
  EXPECT_EQ(drawing.sampleRate, 44100.0);
  EXPECT_EQ(drawing.width, drawing.peaksWanted);
  EXPECT_EQ(drawing.height, 48);
  EXPECT_EQ(gPeaksPaint.shown, (std::vector<const void*>{drawing.bitmap, drawing.bitmap}));
  EXPECT_EQ(std::ranges::count(gPeaksPaint.cleared, drawing.bitmap), 0);
  // The length of the file below, twice; whether it is MIDI; then the peaks and the rate.
  const SlotTrace paint = {kSlotWrapped,  kSlotLength,   kSlotWrapped, kSlotLength,    kSlotWrapped,
                           kSlotKindName, kSlotChannels, kSlotWrapped, kSlotReadPeaks, kSlotRate};
  EXPECT_EQ(SourceCalls(Trace()), Join({paint, paint}));

  Peaks_ReleaseWaveform();
  gCurrentPreview->source = nullptr;
  GetColorThemeStruct = nullptr;
  PAVO_Clear = nullptr;
  PAVO_Blit = nullptr;
  PAVO_CreateBitmap = nullptr;
  GetPeaksBitmap = nullptr;
}

// ---- Files and folders -------------------------------------------------------------------------

// The host's file_exists gives a bool, which only its low byte carries.
TEST_F(HostContract, AMoveAsksTheHostWhetherTheTargetIsTaken) {
  SERVE(file_exists, FileExists);
  const TempFolder folder;
  const std::string kick = folder.Write("kick.wav", "kick");
  const std::string snare = folder.Write("snare.wav", "snare");
  const std::string moved = folder.Path("moved.wav");

  EXPECT_TRUE(FileOps_MoveWithCompanions(kick, moved, false));
  EXPECT_FALSE(FileOps_MoveWithCompanions(snare, moved, false));
  EXPECT_EQ(FileText(moved), "kick");
  EXPECT_EQ(FileText(snare), "snare");
  file_exists = nullptr;
}

// The host's IsMediaExtension gives a bool, which only its low byte carries.
TEST_F(HostContract, TheHostSaysWhichFilesItPlays) {
  SERVE(IsMediaExtension, IsMediaExtension);
  struct Case {
    const char* path;
    bool played;
  };
  for (const Case& test : {Case{"C:\\a.ogg", true}, Case{"C:\\a.xyz", false}}) {
    SCOPED_TRACE(test.path);
    EXPECT_EQ(MediaInfo_GetFileKind(test.path) == MediaFileKind::Media, test.played);
    EXPECT_EQ(PeakCalc_IsAnalysableFile(test.path), test.played);
  }
  IsMediaExtension = nullptr;
}

// The host says by a bool that nothing is in the way of the file that a tag write may make beside
// the one it writes.
TEST_F(HostContract, ATagWriteAsksTheHostWhetherItsNewFileIsInTheWay) {
  SERVE(file_exists, FileExists);
  SERVE(PCM_Source_CreateForPreview, CreateForPreview);
  SetMediaInstancesOnOffline = [](const char*, int) {};
  const TempFolder folder;
  const std::string path = folder.Write("kick.wav", "kick");
  const auto entry = MakeRef<MediaListEntry>(FilePart(path), MediaFileKind::Media);
  std::string errors;
  EXPECT_TRUE(MetaWrite_RewriteFile(*entry, path, {{"TITLE", "Big Kick"}}, errors)) << errors;
  EXPECT_EQ(Trace().tagWrites, 1);
  SetMediaInstancesOnOffline = nullptr;
  PCM_Source_CreateForPreview = nullptr;
  file_exists = nullptr;
}

std::string gIniPath;

TEST_F(HostContract, TheHostsFolderChooserWritesIntoTheBufferItIsGiven) {
  SERVE(YVK_ChooseDirectory, ChooseDirectory);
  get_ini_file = [] { return gIniPath.c_str(); };
  WritePrivateProfileStringEscaped = [](const char* section, const char* key, const char* value,
                                        const char* file) {
    return WritePrivateProfileStringA(section, key, value, file) != FALSE;
  };
  const TempFolder home;
  const std::string database = home.Path("none.TervoxFileList");
  struct Case {
    int32_t answer;
    const char* lastFolder;  // Afterwards.
  };
  // 1 or 0, read as the whole number that it is.
  const Case cases[] = {{0, "C:\\Last"}, {1, "C:\\Chosen"}, {0x100, "C:\\Chosen"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.answer);
    gIniPath = home.Write("tervox.ini", "[tervox_explorer]\nlastaddpath=C:\\Last\n");
    PEER(Reset)();
    PEER(SetFolderChoice)("C:\\Chosen", test.answer);
    Explorer_AddPathToDatabase(database);

    const PeerFolderChoice choice = Trace().folderChoice;
    EXPECT_EQ(choice.calls, 1);
    EXPECT_STREQ(choice.initial, "C:\\Last");
    EXPECT_TRUE(choice.intoInitial);
    EXPECT_EQ(choice.size, 2048);
    EXPECT_EQ(choice.keepCurrentFolder, 1);
    char last[64] = "";
    GetPrivateProfileStringA("tervox_explorer", "lastaddpath", "", last, sizeof last,
                             gIniPath.c_str());
    EXPECT_STREQ(last, test.lastFolder);
  }
  YVK_ChooseDirectory = nullptr;
  WritePrivateProfileStringEscaped = nullptr;
  get_ini_file = nullptr;
}

// ---- Fonts and bitmaps -------------------------------------------------------------------------

TEST_F(HostContract, TheHostDrawsWithTheModulesFontWhichDrawsWithTheHosts) {
  SERVE(PAVO_CreateFont, NewFont);
  auto* font = new dpiAwareFont;
  LOGFONTA description{};
  description.lfHeight = 14;
  font->SetDescription(description, nullptr);
  void* bitmap = PEER(NewBitmap)(0, 16, 16);
  PEER(SetBitmapScale)(512);

  // The colour and the zero come back, the host font drew four characters and measured 23.
  EXPECT_EQ(PEER(CallFont)(font, bitmap), 1 + 10 + 4 * 100 + 23 * 10000);
  PeerTrace trace = Trace();
  // The draw at twice the scale had a host font of its own, given the settings before it drew.
  EXPECT_EQ(trace.fontFlags, PAVO_IFont::kOwnsGdiFont | PAVO_IFont::kSmoothAtAnySize);
  EXPECT_EQ(std::vector(trace.fontCalls, trace.fontCalls + trace.fontCallCount),
            (std::vector{1, 2, 3, 4, 5, 6, 11, 7}));
  EXPECT_EQ(trace.live, liveAtStart_ + 3);

  EXPECT_TRUE(FreedByPeer(font, PEER(DeleteFont)));
  BitmapPtr(static_cast<PAVO_IBitmap*>(bitmap)).reset();
  trace = Trace();
  EXPECT_EQ(trace.deleted, 3);
}

TEST_F(HostContract, TheModuleUsesTheHostsBitmapSlotBySlot) {
  BitmapPtr bitmap(static_cast<PAVO_IBitmap*>(PEER(NewBitmap)(0, 8, 4)));
  PEER(SetBitmapScale)(384);
  EXPECT_EQ(bitmap->Width(), 8);
  EXPECT_EQ(bitmap->Height(), 4);
  EXPECT_EQ(bitmap->RowSpan(), 8 + kPeerRowPadding);
  bitmap->Pixels()[31] = 0xFF00FF00;
  EXPECT_TRUE(bitmap->Resize(6, 6));
  EXPECT_FALSE(bitmap->Resize(6, 6));
  EXPECT_EQ(bitmap->Width(), 6);
  EXPECT_EQ(bitmap->DeviceContext(), nullptr);
  EXPECT_EQ(bitmap->Query(PAVO_IBitmap::kQueryScale, nullptr), 384);
  bitmap.reset();
  EXPECT_EQ(Trace().bitmapSlots, 0b1'1101'1111u);
  EXPECT_EQ(Trace().deleted, 1);
}

// ---- Line files --------------------------------------------------------------------------------

TEST_F(HostContract, TheHostsLineFilesCarryWhatTheModuleWrites) {
  SERVE(ProjectCreateFileRead, OpenLineFile);
  SERVE(ProjectCreateFileWrite, CreateLineFile);
  const TempFolder folder;
  const std::string path = folder.Path("lines.txt");

  LineWriterPtr writer(ProjectCreateFileWrite(path.c_str()));
  ASSERT_TRUE(writer);
  writer->WriteLine("A %s %d %u %p %p~ 100%%", "text", -5, 4000000000u, "two words", "one");
  writer->CopyLine("raw line");
  EXPECT_TRUE(writer->Close());
  writer.reset();
  EXPECT_EQ(FileText(path), "A text -5 4000000000 \"two words\" one 100%\nraw line\n");

  LineReaderPtr reader(ProjectCreateFileRead(path.c_str()));
  ASSERT_TRUE(reader);
  char buffer[8];
  EXPECT_EQ(reader->ReadLine(buffer, sizeof(buffer)), LineStatus::Ok);
  EXPECT_STREQ(buffer, "A text ");
  const auto line = reader->NextLine();
  ASSERT_TRUE(line);
  EXPECT_EQ(std::string(line->begin(), line->end()), "raw line");
  EXPECT_FALSE(reader->NextLine());
  EXPECT_FALSE(reader->HasFailed());
  reader.reset();

  const PeerTrace trace = Trace();
  EXPECT_EQ(trace.writerSlots, 0b1111u);
  EXPECT_EQ(trace.readerSlots, 0b1111u);
  EXPECT_EQ(trace.deleted, 2);
}

TEST_F(HostContract, ADatabaseGoesThroughTheHostsLineFilesAndBack) {
  SERVE(ProjectCreateFileRead, OpenLineFile);
  SERVE(ProjectCreateFileWrite, CreateLineFile);
  const TempFolder folder;
  const std::string original = folder.Path("original.TervoxFileList");
  const std::string copy = folder.Path("copy.TervoxFileList");
  std::ofstream(original) << "PATH \"C:\\My Sounds\"\n"
                             "FILE \"C:\\My Sounds\\kick.wav\" 1234 0 99 1\n"
                             "DATA \"t:Big Kick\" a:Drummer\n"
                             "USER mood dark 1\n";

  EntryList entries;
  std::vector<std::string> roots;
  ASSERT_TRUE(MediaDB_ReadListFile(original, &entries, &roots));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(roots, std::vector<std::string>{"C:\\My Sounds"});
  ASSERT_TRUE(MediaDB_WriteListFile(copy, entries, roots));

  EntryList copied;
  std::vector<std::string> copiedRoots;
  ASSERT_TRUE(MediaDB_ReadListFile(copy, &copied, &copiedRoots));
  ASSERT_EQ(copied.size(), 1u);
  EXPECT_STREQ(copied[0]->path.Get(), "C:\\My Sounds\\kick.wav");
  EXPECT_EQ(copied[0]->info->FieldText(MetadataField::Title), "Big Kick");
  EXPECT_EQ(copied[0]->info->FieldText(MetadataField::Artist), "Drummer");
  EXPECT_EQ(copied[0]->info->GetUserField("mood")->text, "dark");
  EXPECT_EQ(copiedRoots, roots);
  EXPECT_GE(Trace().deleted, 3);
}

}  // namespace
