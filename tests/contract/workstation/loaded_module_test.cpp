// The built module, loaded as the workstation loads it, with the host's objects, its preview engine
// and every call into the module's hooks, exports and objects made by the workstation side
// (workstation.cpp), which the other common Windows C++ compiler builds. Every call must leave the
// stack pointer level and answer in the full result register, every host function must be called
// as the plain function that it is, and every object that crosses, the workstation's and the
// module's, must be destroyed exactly once, and freed by slot 0 with the flag 1 only.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "host_api/commands.h"
#include "host_api/messages.h"
#include "host_api/plugin.h"
#include "tests/contract/workstation/module_heap_watch.h"
#include "tests/contract/workstation_api.h"
#include "tests/support/test_host.h"

namespace {

using test::TestHost;

constexpr int kToggleWindow = 50124;
constexpr int kDockCommand = 40008;
constexpr int kAutoplayToggle = 1011;
constexpr int kPeaksView = 1046;
constexpr uint32_t kNotOurs = 0xFFFFFFFF;  // -1 in full.
// A byte argument whose word holds junk above a zero low byte: false, as the caller means it.
constexpr uintptr_t kFalseWithJunk = 0xABCDEF00;

// The functions of the workstation side, each exported as "Ws_" and its name.
class Workstation {
 public:
  Workstation() : module_(LoadLibraryW(L"workstation.dll")) {}

  explicit operator bool() const { return module_ != nullptr; }

  template <typename Function>
  Function* Get(const std::string& name) const {
    return reinterpret_cast<Function*>(
        reinterpret_cast<void*>(GetProcAddress(module_, ("Ws_" + name).c_str())));
  }

  void Reset(WsFileKind kind = {}) const { Get<WsResetFunction>("Reset")(kind); }
  void Shutdown() const { Get<void()>("Shutdown")(); }

  WsTally Tally() const {
    WsTally tally = {};
    Get<WsReadTallyFunction>("ReadTally")(&tally);
    return tally;
  }

  // Calls `function` with these words, as the workstation calls.
  template <typename Function>
  WsCall Call(Function* function, std::initializer_list<uintptr_t> words) const {
    return Make(reinterpret_cast<void*>(function), nullptr, -1, words);
  }
  WsCall CallSlot(void* object, int slot, std::initializer_list<uintptr_t> words = {}) const {
    return Make(nullptr, object, slot, words);
  }

  bool Probe(void* source, const char* kind) const {
    return Get<WsProbeSourceFunction>("ProbeSource")(source, kind) != 0;
  }
  void* PlayingSource() const { return Get<WsPlayingSourceFunction>("PlayingSource")(); }
  std::vector<WsMidiEvent> Events() const {
    std::vector<WsMidiEvent> events(512);
    events.resize(Get<WsReadEventsFunction>("ReadEvents")(events.data(), 512));
    return events;
  }
  WsMetadataSeen MetadataSeen() const {
    WsMetadataSeen seen = {};
    Get<WsReadMetadataSeenFunction>("ReadMetadataSeen")(&seen);
    return seen;
  }
  WsPinDialog PinDialog() const {
    WsPinDialog dialog = {};
    Get<WsReadPinDialogFunction>("ReadPinDialog")(&dialog);
    return dialog;
  }
  void SetPinEdit(int column) const { Get<WsSetPinEditFunction>("SetPinEdit")(column); }

  // The host functions that the workstation side serves in place of the reference host's.
  std::map<std::string, void*, std::less<>> Functions() const {
    std::map<std::string, void*, std::less<>> functions;
    for (const char* name :
         {"PCM_Source_CreateForPreview", "PCM_Source_CreateSection", "TervoxGetPitchShiftAPI",
          "PAVO_CreateFont", "PlayPreviewImpl", "PlayTrackPreviewImpl", "StopPreview",
          "StopTrackPreview", "StartPreviewFade", "MainThread_LockTracks",
          "MainThread_UnlockTracks", "VuvorUzedorurPinConnectDialog", "DrawItemRuler",
          "DrawItemRulerBeats"}) {
      functions[name] = Get<void>(name);
    }
    return functions;
  }

 private:
  WsCall Make(void* function, void* self, int slot, std::initializer_list<uintptr_t> words) const {
    const std::vector<uintptr_t> list(words);
    WsCall call = {};
    call.function = function;
    call.self = self;
    call.words = list.data();
    call.count = static_cast<int32_t>(list.size());
    call.slot = slot;
    Get<WsCallFunction>("Call")(&call);
    return call;
  }

  HMODULE module_;
};

const Workstation& TheWorkstation() {
  static const Workstation workstation;
  return workstation;
}

uintptr_t Word(const void* pointer) {
  return reinterpret_cast<uintptr_t>(pointer);
}
template <typename Function>
requires std::is_function_v<Function> uintptr_t Word(Function* function) {
  return reinterpret_cast<uintptr_t>(function);
}

// Every call into the module left the stack level, and every object that crossed is gone, each
// once, and freed: of the module's, all but those that the workstation destroyed in place, whose
// memory is left to it.
void ExpectAllGoneOnce(const WsTally& tally) {
  EXPECT_EQ(tally.drifted, 0) << "the first call off by " << tally.firstDrift << " bytes";
  EXPECT_EQ(tally.failures, 0) << tally.firstFailure;
  EXPECT_EQ(tally.live, 0);
  EXPECT_EQ(tally.kept, 0) << "destroyed with the flag 0, never freed";
  EXPECT_EQ(tally.twice, 0);
  EXPECT_EQ(tally.freed, tally.made);
  EXPECT_EQ(tally.unknownSlots, 0);
  EXPECT_GT(tally.moduleDestroyedInPlace, 0);
  EXPECT_EQ(tally.moduleFreed, tally.moduleMade - tally.moduleDestroyedInPlace)
      << "of the module's objects, some were never freed";
  EXPECT_EQ(tally.moduleFreedAgain, 0);
}

class LoadedModule : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Ws()) << "workstation.dll did not load"; }

  void TearDown() override {
    if (!Ws()) return;
    Ws().Shutdown();
    heapWatch_.reset();
    // The module's objects that the workstation destroyed in place leave their memory to it.
    void* blocks[64];
    const int count = Ws().Get<WsTakeDestroyedInPlaceFunction>("TakeDestroyedInPlace")(blocks, 64);
    for (int i = 0; i < count; ++i) std::free(blocks[i]);
  }

  static const Workstation& Ws() { return TheWorkstation(); }

  TestHost& Load(WsFileKind kind, std::map<std::string, std::string> settings = {}) {
    Ws().Reset(kind);
    settings.emplace("docked", "0");
    host_.emplace(test::HostOptions{.replaced = Ws().Functions(), .settings = settings});
    EXPECT_TRUE(host_->Load());
    heapWatch_.emplace(host_->Module(), Ws().Get<WsNoteModuleHeapFunction>("NoteModuleHeap"));
    EXPECT_TRUE(heapWatch_->Applied());
    return *host_;
  }

  const host::Registrations& Hooks() const { return host_->Registered(); }

  // Through "hookcommand", as the workstation runs its show/hide action.
  void OpenWindow() {
    const WsCall call = Ws().Call(Hooks().commandHooks.at(0), {kToggleWindow});
    EXPECT_EQ(call.result, 1u);
    ASSERT_TRUE(host_->PumpUntil([&] { return IsWindowVisible(Window()); }));
  }

  HWND Window() const { return host_->ModuleWindow(); }

  // Through the section's action callback, as a key of the section does it.
  uint32_t RunAction(int command) {
    return Ws()
        .Call(Hooks().sections.at(0)->onAction,
              {static_cast<uintptr_t>(command), kActionValue,
               static_cast<uintptr_t>(kActionFineValue), kActionRelativeMode, Word(Window())})
        .result;
  }

  void Preview(const std::string& name) {
    path_ = host_->Home().Write(name, "RIFF");
    SendMessageA(Window(), kMsgPreviewFile, 1, reinterpret_cast<LPARAM>(path_.c_str()));
    ASSERT_TRUE(
        host_->PumpUntil([] { return Ws().PlayingSource() && Ws().Tally().blocksRead > 8; }));
  }

  // The links of the playing chain under the workstation's section, head first.
  std::vector<void*> Chain() const {
    std::vector<void*> links;
    void* section = Ws().PlayingSource();
    for (void* link = section ? Wrapped(section) : nullptr; link; link = Wrapped(link)) {
      links.push_back(link);
    }
    return links;
  }

  static void* Wrapped(void* source) {
    return reinterpret_cast<void*>(Ws().CallSlot(source, 7).wide);
  }

  std::optional<TestHost> host_;
  std::optional<ModuleHeapWatch> heapWatch_;
  std::string path_;
};

TEST_F(LoadedModule, HooksAnswerInFullAndLeaveTheStackLevel) {
  Load({});
  const auto& hooks = Hooks();
  EXPECT_EQ(Ws().Call(hooks.toggleHooks.at(0), {kToggleWindow}).result, 0u);
  EXPECT_EQ(Ws().Call(hooks.commandHooks.at(0), {12345}).result, 0u);
  OpenWindow();
  EXPECT_EQ(Ws().Call(hooks.toggleHooks.at(0), {kToggleWindow}).result, 1u);
  EXPECT_EQ(Ws().Call(hooks.toggleHooks.at(0), {kDockCommand}).result, kNotOurs);

  const char toolbar[] = "Vuvor Uzedorur toolbar";
  const auto icon = [&](uintptr_t state) {
    const auto name = reinterpret_cast<const char*>(
        Ws().Call(hooks.iconHooks.at(0), {Word(toolbar), kAutoplayToggle, state}).wide);
    return std::string(name ? name : "null");
  };
  EXPECT_EQ(icon(1), "toolbar_ex_autoplay_on");
  EXPECT_EQ(icon(static_cast<uintptr_t>(-1)), "toolbar_ex_autoplay_off");

  HMENU menu = CreatePopupMenu();
  const char showMenu[] = "Vuvor Uzedorur show";
  Ws().Call(hooks.menuHooks.at(0), {Word(showMenu), Word(menu), 0});
  EXPECT_GT(GetMenuItemCount(menu), 0);
  DestroyMenu(menu);

  MSG elsewhere = {GetDesktopWindow(), WM_KEYDOWN, VK_SPACE, 0, 0, {}};
  const KeyHookRecord* keys = hooks.keyHooks.at(0);
  EXPECT_EQ(Ws().Call(keys->translate, {Word(&elsewhere), Word(keys)}).result, 0u);

  EXPECT_EQ(RunAction(static_cast<int>(Command::Refresh)), 1u);
  EXPECT_EQ(Ws().Call(hooks.sections.at(0)->onAction,
                      {static_cast<uintptr_t>(Command::Refresh), kActionValue,
                       static_cast<uintptr_t>(kActionFineValue), kActionRelativeMode,
                       Word(GetDesktopWindow())})
                .result,
            0u);

  const auto& screenset = hooks.screensetClients.at(0);
  unsigned char block[20] = {};
  const auto ask = [&](ScreensetAction action, void* data, int size) {
    return Ws().Call(screenset.callback,
                     {static_cast<uintptr_t>(action), Word(screenset.identifier.c_str()), 0,
                      Word(data), static_cast<uintptr_t>(size)});
  };
  EXPECT_EQ(ask(ScreensetAction::IsDocked, nullptr, 0).wide, 0u);
  EXPECT_EQ(ask(ScreensetAction::SaveState, block, sizeof block).wide, sizeof block);
  EXPECT_EQ(ask(ScreensetAction::SaveState, block, sizeof block - 1).wide, 0u);
  EXPECT_EQ(ask(ScreensetAction::GetWindow, nullptr, 0).wide, Word(Window()));

  const WsTally tally = Ws().Tally();
  EXPECT_GT(tally.calls, 10);
  EXPECT_EQ(tally.drifted, 0) << "the first call off by " << tally.firstDrift << " bytes";
}

TEST_F(LoadedModule, ExportedFunctionsAnswerInFullAndReadAdvanceAsAByte) {
  // The MIDI note of the sampler assignment, 60 in a range of 60 to 62.
  Load({}, {{"applyvol", "32"}, {"midisampler", std::to_string(60 | 60 << 8 | 62 << 16)}});
  OpenWindow();
  const auto& api = Hooks().api;

  // The fields of a file reach the caller's callback, with the caller's context, key first.
  const std::string tone = host_->Home().Write("tone.aif", "FORM");
  int context = 0;
  const auto enumerate = [&](const char* path) {
    return Ws().Call(api.at("EnumMetadataFromCacheOrFile"),
                     {Word(path), Word(&context), Word(Ws().Get<void>("MetadataCallback"))});
  };
  EXPECT_EQ(enumerate(tone.c_str()).result, 1u);
  EXPECT_EQ(enumerate(nullptr).result, 1u);
  const WsMetadataSeen seen = Ws().MetadataSeen();
  EXPECT_GT(seen.calls, 0);
  EXPECT_EQ(seen.context, &context);
  EXPECT_STREQ(seen.title, kWsFileTitle);

  char path[260] = "x";
  char text[16] = "x";
  int32_t flags = -1;
  double numbers[6] = {};
  const WsCall last = Ws().Call(api.at("MexGetLastPlayedFileInfo"),
                                {Word(path), sizeof path, Word(&flags), Word(&numbers[0]),
                                 Word(&numbers[1]), Word(&numbers[2]), Word(&numbers[3]),
                                 Word(&numbers[4]), Word(&numbers[5]), Word(text), sizeof text});
  EXPECT_EQ(last.result, 0u);
  EXPECT_EQ(flags, 0);
  EXPECT_STREQ(path, "");

  const auto midiNote = [&](uintptr_t advance) {
    int32_t notes[3] = {0, 0, 0};
    const WsCall call =
        Ws().Call(api.at("MexGetInsertedFileInfo"),
                  {Word("C:\\none.wav"), Word(&flags), Word(&numbers[0]), Word(&numbers[1]),
                   Word(&numbers[2]), Word(&numbers[3]), Word(&numbers[4]), Word(&numbers[5]),
                   Word(&notes[0]), Word(&notes[1]), Word(&notes[2]), advance, 0, 0});
    EXPECT_EQ(call.result, 0u);  // Not a file of the window.
    return notes[1];
  };
  EXPECT_EQ(midiNote(kFalseWithJunk), 60);
  EXPECT_EQ(midiNote(kFalseWithJunk), 60) << "a zero low byte is no advance";
  EXPECT_EQ(midiNote(1), 60);
  EXPECT_EQ(midiNote(1), 61);

  const WsTally tally = Ws().Tally();
  EXPECT_EQ(tally.drifted, 0) << "the first call off by " << tally.firstDrift << " bytes";
  EXPECT_EQ(tally.failures, 0) << tally.firstFailure;
}

TEST_F(LoadedModule, AnAudioPreviewChainMeetsTheHostSlotBySlot) {
  // Playing a file, then fading it out as the next one comes in.
  constexpr int kPlayAndFadeOut = 0x1 | 0x8;
  constexpr double kFadeSeconds = 0.25;
  Load({.midi = 0, .channels = 2, .midiChannelsUsed = 0},
       {{"autoplay", std::to_string(kPlayAndFadeOut)}, {"xfade", std::to_string(kFadeSeconds)}});
  OpenWindow();
  Preview("tone.wav");
  // The whole file, at once, and the length of the fade-out that the play is given.
  const WsTally played = Ws().Tally();
  EXPECT_EQ(played.lastSectionStart, 0.0);
  EXPECT_EQ(played.lastSectionLength, kWsFileLength);
  EXPECT_EQ(played.playFlags, 3);
  EXPECT_EQ(played.playSync, 0.0);
  EXPECT_EQ(played.playFade, kFadeSeconds);

  const std::vector<void*> chain = Chain();
  ASSERT_EQ(chain.size(), 4u);
  const char* const kinds[] = {"PITCHDETECT", "STRETCHYSTRETCHY", "CHANMAP"};
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Ws().Probe(chain[i], kinds[i])) << kinds[i];
  EXPECT_EQ(Ws().Tally().lastSectionReverse, 0);
  EXPECT_EQ(Ws().Tally().liveShifters, 1);

  // The peaks view hands its font to the host's ruler, and the font draws with the host's.
  const HWND peaks = GetDlgItem(Window(), kPeaksView);
  EXPECT_TRUE(host_->PumpUntil([&] {
    RedrawWindow(peaks, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return Ws().Tally().rulers > 0 && Ws().Tally().fontsMade > 0;
  }));

  // An octave up runs the audio through the host's shifter: the factors reach their own slots.
  EXPECT_EQ(RunAction(static_cast<int>(Command::SetPitchLast)), 1u);
  EXPECT_TRUE(host_->PumpUntil([] {
    const WsTally tally = Ws().Tally();
    return tally.shifterPitch == 2.0 && tally.shifterTempoFactor == 1.0 &&
           tally.shifterControlCode == 0x200 && tally.shifterTempo > 0.0;
  }));

  // Played backwards, the chain goes to a section that the host reads in reverse.
  EXPECT_EQ(RunAction(static_cast<int>(Command::PreviewReverse)), 1u);
  EXPECT_TRUE(host_->PumpUntil([] { return Ws().Tally().lastSectionReverse == 1; }));

  EXPECT_EQ(RunAction(static_cast<int>(Command::PreviewUnload)), 1u);
  WsTally tally = Ws().Tally();
  EXPECT_EQ(tally.liveSections, 0);
  EXPECT_EQ(tally.liveSources, 0);
  EXPECT_EQ(tally.liveShifters, 0);

  Ws().Shutdown();
  EXPECT_EQ(host_->Unload(), 0);
  tally = Ws().Tally();
  EXPECT_GT(tally.blocksRead, 0);
  ExpectAllGoneOnce(tally);
}

// A chain that the host could not cut into a section is still the module's, which deletes it.
TEST_F(LoadedModule, AChainThatTheHostCannotCutStaysTheModulesToFree) {
  Load({.midi = 0, .channels = 2, .midiChannelsUsed = 0, .uncut = 1});
  OpenWindow();
  path_ = host_->Home().Write("tone.wav", "RIFF");
  SendMessageA(Window(), kMsgPreviewFile, 1, reinterpret_cast<LPARAM>(path_.c_str()));
  ASSERT_TRUE(host_->PumpUntil([] { return Ws().Tally().sectionsAsked > 0; }));
  EXPECT_EQ(Ws().PlayingSource(), nullptr);

  const WsTally tally = Ws().Tally();
  EXPECT_GT(tally.moduleMade, 0);
  EXPECT_EQ(tally.moduleFreed, tally.moduleMade) << "of the chain's links, some were never freed";
  EXPECT_EQ(tally.moduleFreedAgain, 0);
  EXPECT_EQ(tally.liveSources, 0);
  EXPECT_EQ(tally.kept, 0);
  EXPECT_EQ(tally.failures, 0) << tally.firstFailure;
  EXPECT_EQ(tally.drifted, 0) << "the first call off by " << tally.firstDrift << " bytes";
}

TEST_F(LoadedModule, AMidiPreviewUsesTheHostsEventListAndReleasesItsNotes) {
  constexpr uint32_t kFirstAndTenth = 1u << 0 | 1u << 9;
  Load({.midi = 1, .channels = 1, .midiChannelsUsed = kFirstAndTenth});
  OpenWindow();
  Preview("song.mid");
  const std::vector<void*> chain = Chain();
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_TRUE(Ws().Probe(chain[0], "CHANMAP"));
  // The peaks view of MIDI measures in beats, with the host's ruler of beats.
  EXPECT_TRUE(host_->PumpUntil([&] {
    RedrawWindow(GetDlgItem(Window(), kPeaksView), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW);
    return Ws().Tally().rulers > 0;
  }));

  // The channel mapper: one row, the MIDI stream, and sixteen columns; channel 10 switched off.
  Ws().SetPinEdit(9);
  EXPECT_EQ(RunAction(static_cast<int>(Command::ChannelMapper)), 1u);
  const WsPinDialog dialog = Ws().PinDialog();
  EXPECT_EQ(dialog.calls, 1);
  EXPECT_EQ(dialog.owner, Window());
  EXPECT_EQ(dialog.first, 1);
  EXPECT_EQ(dialog.second, 16);
  EXPECT_EQ(dialog.firstNames, 1);
  EXPECT_STREQ(dialog.firstName0, "MIDI");
  EXPECT_EQ(dialog.secondNames, 16);
  SendMessageA(Window(), kMsgChannelMapChanged, 0, 0);
  EXPECT_EQ(Ws().Tally().midiMaskSet, 0xFFFFu & ~(1u << 9));

  const auto hasEvent = [](const std::vector<WsMidiEvent>& events, uint8_t status, uint8_t data) {
    for (const auto& event : events) {
      if (event.length == 3 && event.message[0] == status && event.message[1] == data) return true;
    }
    return false;
  };
  Ws().Events();
  std::vector<WsMidiEvent> events;
  EXPECT_TRUE(host_->PumpUntil([&] {
    for (const auto& event : Ws().Events()) events.push_back(event);
    return hasEvent(events, 0xB9, 123);
  })) << "no all-notes-off on channel 10";
  EXPECT_TRUE(hasEvent(events, 0x90, 60));

  // Stopping a preview through a track releases every channel's notes first.
  Ws().Events();
  EXPECT_EQ(RunAction(static_cast<int>(Command::PreviewUnload)), 1u);
  events = Ws().Events();
  const auto sustainOff = std::ranges::find_if(events, [](const WsMidiEvent& event) {
    return event.message[0] == 0xB0 && event.message[1] == 64;
  });
  ASSERT_GE(events.end() - sustainOff, 48) << "the notes were not released";
  constexpr uint8_t kReleases[] = {64, 120, 123};  // Sustain off, sound off, notes off.
  for (int i = 0; i < 48; ++i) {
    const WsMidiEvent& event = sustainOff[i];
    EXPECT_EQ(event.message[0], 0xB0 + i / 3);
    EXPECT_EQ(event.message[1], kReleases[i % 3]);
    EXPECT_EQ(event.length, 3);
    EXPECT_EQ(event.frameOffset, 0);
  }

  Ws().Shutdown();
  EXPECT_EQ(host_->Unload(), 0);
  ExpectAllGoneOnce(Ws().Tally());
}

}  // namespace
