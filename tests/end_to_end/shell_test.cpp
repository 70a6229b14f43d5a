// The module as the host sees it: loading, registering, and showing, hiding and docking its window.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "foundation/format.h"
#include "foundation/utf8_profile.h"
#include "foundation/utf8_windows.h"
#include "foundation/wide_text.h"
#include "host/configuration.h"
#include "host/function_table.h"
#include "host_api/commands.h"
#include "host_api/host_functions.h"
#include "host_api/messages.h"
#include "host_api/window_ids.h"
#include "tests/host/audio/sounds.h"
#include "tests/support/display_keys.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_host.h"

namespace {

using test::ArgumentText;
using test::HostCall;
using test::HostOptions;
using test::TestHost;

// The command that shows and hides the module's window. Tests send it through ToggleCommand, ask
// its state through ToggleState, and take the number after it as one that the module leaves alone.
constexpr int kToggleWindow = 50124;
constexpr int kDockCommand = 40008;
constexpr char kWindowClass[] = "TERVOXVuvorUzedorurMainwnd";
constexpr char kModuleName[] = "Vuvor Uzedorur";

// A window that opens with the module, floating.
const std::map<std::string, std::string> kOpenFloating = {{"visible", "1"}, {"docked", "0"}};

// Gives a window in the same text form in which the test host records pointer arguments, so that
// expected calls can be compared with recorded ones as plain strings.
std::string Text(HWND window) {
  return ArgumentText(static_cast<const void*>(window));
}

// The buffer starts as zeros, so a null or destroyed window, for which Windows fills in nothing,
// gives an empty name that matches no expected class.
std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// Runs the first command hook that the module registered and gives its answer: 1 when the module
// took the command, 0 when it left it to others. The host must have loaded the module before, or
// at(0) throws.
int ToggleCommand(const TestHost& host, int command) {
  return host.Registered().commandHooks.at(0)(command);
}

// The answer is 1 while the action is on, 0 while it is off, and -1 for a command whose state the
// module does not keep.
int ToggleState(const TestHost& host, int command) {
  return host.Registered().toggleHooks.at(0)(command);
}

// What the answer means depends on the action: SaveState gives the number of bytes written,
// GetWindow the window handle as a number or 0, and IsDocked gives 1 for a docked window.
intptr_t AskScreenset(const TestHost& host, ScreensetAction action, void* block = nullptr,
                      int size = 0) {
  return host.Registered().screensetClients.at(0).Ask(action, block, size);
}

// Lets the module save into raw bytes, as it would for the host, and copies them into a state. A
// failed size check does not stop the caller, which then compares whatever the zeroed block holds.
ScreensetState SaveScreenset(const TestHost& host) {
  std::array<uint8_t, sizeof(ScreensetState)> block = {};
  EXPECT_EQ(AskScreenset(host, ScreensetAction::SaveState, block.data(), block.size()),
            static_cast<intptr_t>(block.size()));
  ScreensetState state;
  std::memcpy(&state, block.data(), sizeof state);
  return state;
}

void LoadScreenset(const TestHost& host, ScreensetState state) {
  // Unaligned, as the host may hand it over.
  std::array<uint8_t, sizeof state + 1> bytes = {};
  // The array is one byte longer than the state to make room for this shift, while the size handed
  // over below is still that of the state alone.
  std::memcpy(bytes.data() + 1, &state, sizeof state);
  AskScreenset(host, ScreensetAction::LoadState, bytes.data() + 1, sizeof state);
}

// GetParent also gives the owner of a popup window, so a floating window that belongs to the main
// window could pass the second test; WS_CHILD tells the two apart. A null or destroyed window
// counts as not docked.
bool IsDocked(const TestHost& host, HWND window) {
  return IsWindow(window) && GetParent(window) == host.MainWindow() &&
         (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) && !GetMenu(window);
}

// Left, top, right and bottom on the screen.
std::array<LONG, 4> WindowRect(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return {rect.left, rect.top, rect.right, rect.bottom};
}

// The calls of these functions, in order.
std::vector<HostCall> CallsOf(const TestHost& host, std::initializer_list<std::string_view> names) {
  // The result follows the order in which the host was called, not the order of the names, so
  // comparing it with a list also checks which call came first.
  std::vector<HostCall> calls;
  for (const HostCall& call : host.Calls()) {
    if (std::ranges::find(names, call.name) != names.end()) calls.push_back(call);
  }
  return calls;
}

// ---- The module file ----

template <typename T>
const T* At(HMODULE module, DWORD offset) {
  // A module handle is the address at which the image is mapped, and the offsets in its headers
  // count from there, so adding the two gives the address of the data.
  return reinterpret_cast<const T*>(reinterpret_cast<const uint8_t*>(module) + offset);
}

TEST(ModuleFile, ExportsOnlyTheEntryAndImportsOnlyWindowsLibraries) {
  // With this flag Windows maps the file laid out as an image but neither runs its entry point nor
  // loads the libraries it imports. The test reads the tables without starting the module.
  const HMODULE module =
      LoadLibraryExW(Widen(test::BuiltModulePath()).c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  ASSERT_TRUE(module);
  const auto* headers = At<IMAGE_NT_HEADERS>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
  const auto& directories = headers->OptionalHeader.DataDirectory;

  const auto* exports =
      At<IMAGE_EXPORT_DIRECTORY>(module, directories[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress);
  // Both counts are needed: a function exported by number alone would raise the first and leave
  // the second at 1.
  ASSERT_EQ(exports->NumberOfFunctions, 1u);
  ASSERT_EQ(exports->NumberOfNames, 1u);
  // Two steps lead to the name: AddressOfNames is the offset of an array of offsets, and the first
  // entry of that array is the offset of the text.
  EXPECT_STREQ(At<char>(module, *At<DWORD>(module, exports->AddressOfNames)), "TervoxPluginEntry");

  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  // The import table has no count; it ends with an entry of zeros, which the test of Name catches.
  // A library that is not in the system folder, such as one that would have to ship beside the
  // module, fails here under its own name.
  for (const auto* import = At<IMAGE_IMPORT_DESCRIPTOR>(
           module, directories[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);
       import->Name; ++import) {
    const char* name = At<char>(module, import->Name);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(system) / name)) << name;
  }
  FreeLibrary(module);
}

// ---- Loading ----

int CountNeeded() {
  int needed = 0;
// HOST_FUNCTIONS expands this once for each of its entries. The comparison is a bool, so an entry
// adds 1 when its need is anything but Optional, and 0 otherwise.
#define COUNT_NEEDED(need, result, name, parameters) \
  needed += HostFunctionNeed::need != HostFunctionNeed::Optional;
  HOST_FUNCTIONS(COUNT_NEEDED)
#undef COUNT_NEEDED
  return needed;
}

TEST(Loading, AsksForEveryFunctionAndRegistersInOrder) {
  TestHost host;
  ASSERT_TRUE(host.Load());
  // The first number counts what the module asked the host for while loading, the second the
  // entries of the function table that are not Optional. Changing an entry between Optional and
  // another need moves the second.
  EXPECT_EQ(host.Asked("GetFunc").size(), 138u);
  EXPECT_EQ(CountNeeded(), 74);

  const std::vector<std::string> registered = {
      "gaccel",
      "accelerator",
      "hookcommand",
      "hookcustommenu",
      "toggleaction",
      "toolbar_icon_map",
      "accel_section",
      "API_MexGetInsertedFileInfo",
      "API_EnumMetadataFromCacheOrFile",
      "API_MexGetLastPlayedFileInfo",
  };
  // The whole list is compared, so a registration that is missing, repeated or out of order fails.
  // The last name also serves below as the mark from which the declarations are searched.
  EXPECT_EQ(host.Asked("Register"), registered);

  // The address of the callback is known only once the module has registered it, so the expected
  // call is built from what the host received.
  const auto callback =
      reinterpret_cast<const void*>(host.Registered().screensetClients.at(0).callback);
  const std::vector<HostCall> declared = {
      {"AddCustomizableToolbar2",
       {"Vuvor Uzedorur toolbar", "Vuvor Uzedorur toolbar", kModuleName}},
      {"AddCustomizableMenu", {"Vuvor Uzedorur main", "&Vuvor Uzedorur", kModuleName}},
      {"AddCustomizableMenu", {"Vuvor Uzedorur show", "&Show", kModuleName}},
      {"AddCustomizableMenu", {"Vuvor Uzedorur options", "&Options", kModuleName}},
      {"AddCustomizableMenu", {"Vuvor Uzedorur main context", "null", kModuleName}},
      {"screenset_registerNew", {"explorer", ArgumentText(callback), "null"}},
  };
  // The search starts at the last registration, so a toolbar, menu or screen set declared before
  // it would be absent from the rest and fail the comparison. If that registration never came, the
  // rest is empty and fails too.
  const auto afterRegistering =
      std::ranges::find(host.Calls(), HostCall{"Register", {registered.back()}});
  std::vector<HostCall> rest;
  std::copy_if(
      afterRegistering, host.Calls().end(), std::back_inserter(rest), [](const HostCall& call) {
        // Other calls made in between are passed over, so the module may make them without
        // breaking this test; only the order of the declarations among themselves counts.
        return call.name.starts_with("AddCustomizable") || call.name == "screenset_registerNew";
      });
  EXPECT_EQ(rest, declared);
}

// Guards the marks in the function table: a function marked Optional that the load really depends
// on would make this fail.
TEST(Loading, LoadsWithOnlyTheFunctionsItNeeds) {
  TestHost host({.onlyRequired = true});
  EXPECT_TRUE(host.Load());
}

class RefusedVersion : public testing::TestWithParam<int32_t> {};

TEST_P(RefusedVersion, AsksForNothing) {
  TestHost host({.version = GetParam()});
  EXPECT_FALSE(host.Load());
  // No call at all was recorded, so the version is judged before the first function is fetched,
  // and a refused host sees nothing of the module.
  EXPECT_TRUE(host.Calls().empty());
}

// The values lie one below and one above 0x20e. A check for a minimum of 0x20e would let 0x20f
// through, and a check for a maximum would let 0x20d through.
INSTANTIATE_TEST_SUITE_P(Loading, RefusedVersion, testing::Values(0x20d, 0x20f));

// One function that the host pretends not to have, and what follows from it. The two optional
// names pin down how far the fetching got before the load was given up; null leaves that check
// out.
struct MissingFunction {
  const char* name;
  bool loads;
  const char* neverAsked = nullptr;  // Fetched only after the missing one is tested.
  const char* stillAsked = nullptr;  // Fetched before the missing one is tested.
};

class Missing : public testing::TestWithParam<MissingFunction> {};

TEST_P(Missing, DecidesTheLoad) {
  TestHost host({.hidden = {GetParam().name}});
  EXPECT_EQ(host.Load(), GetParam().loads);
  // A load that fails must not have registered anything, since the host would be left with hooks
  // of a module that did not load. A load that succeeds must have registered something.
  EXPECT_EQ(host.Asked("Register").empty(), !GetParam().loads);
  const std::vector<std::string> asked = host.Asked("GetFunc");
  if (const char* later = GetParam().neverAsked) {
    EXPECT_EQ(std::ranges::count(asked, later), 0);
  }
  if (const char* earlier = GetParam().stillAsked) {
    // Exactly one request is expected: the function was fetched before the load was given up, and
    // not a second time.
    EXPECT_EQ(std::ranges::count(asked, earlier), 1);
  }
}

// Without PAVO_Line, for example, the load fails and PAVO_DashedLine is never asked for, while
// without file_exists it fails only after PAVO_DrawText was fetched. The last two rows are
// functions that the module can do without.
INSTANTIATE_TEST_SUITE_P(
    Loading, Missing,
    testing::Values(MissingFunction{"CoolSB_SetScrollRange", false, "PAVO_CreateBitmap"},
                    MissingFunction{"ReverseNamedCommandLookup", false},
                    MissingFunction{"get_config_var", false},
                    MissingFunction{"PAVO_DrawText", false},
                    MissingFunction{"PAVO_Line", false, "PAVO_DashedLine"},
                    MissingFunction{"file_exists", false, nullptr, "PAVO_DrawText"},
                    MissingFunction{"plugin_getapi", true},
                    MissingFunction{"screenset_registerNew", true}));

// ---- The window at load ----

TEST(Window, OpensFloatingAtLoadWhenLeftOpen) {
  TestHost host({.settings = kOpenFloating});
  ASSERT_TRUE(host.Load());
  const HWND window = host.ModuleWindow();
  // The window already exists when Load returns, but it may become visible only once messages are
  // handled, so its visibility is waited for.
  ASSERT_TRUE(host.PumpUntil([&] { return IsWindowVisible(window); }));
  EXPECT_EQ(ClassOf(window), kWindowClass);
  EXPECT_FALSE(IsDocked(host, window));
  EXPECT_EQ(ToggleState(host, kToggleWindow), 1);
}

class NotLeftOpen : public testing::TestWithParam<const char*> {};

TEST_P(NotLeftOpen, OpensNoWindow) {
  TestHost host({.settings = {{"visible", GetParam()}, {"docked", "0"}}});
  ASSERT_TRUE(host.Load());
  EXPECT_FALSE(host.ModuleWindow());
  EXPECT_EQ(ToggleState(host, kToggleWindow), 0);
}

// Of the texts tried in this suite only "1" opens the window. "2" shows that a number other than
// zero is not enough, and "one" that text does not count as yes.
INSTANTIATE_TEST_SUITE_P(Window, NotLeftOpen, testing::Values("2", "one", "0"));

// ---- Showing and hiding ----

TEST(Window, FloatingWindowHidesAndShowsAgain) {
  TestHost host({.settings = kOpenFloating});
  ASSERT_TRUE(host.Load());
  const HWND window = host.ModuleWindow();
  // Forgets the calls made while loading, so that the count of toolbar refreshes below is that of
  // this one toggle.
  host.ClearCalls();

  EXPECT_EQ(ToggleCommand(host, kToggleWindow), 1);
  // A floating window is only hidden: the handle stays valid here, and the next toggle shows the
  // same window again. A docked one is destroyed instead, as DockedWindowIsDestroyedWhenHidden
  // checks.
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(host.Setting("visible"), "0");
  EXPECT_EQ(ToggleState(host, kToggleWindow), 0);
  const HostCall refresh = {"RefreshToolbars", {"0", kModuleName}};
  EXPECT_EQ(std::ranges::count(host.Calls(), refresh), 1);

  EXPECT_EQ(ToggleCommand(host, kToggleWindow), 1);
  EXPECT_EQ(host.ModuleWindow(), window);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(host.Setting("visible"), "1");

  // The hooks must pass over what is not theirs: 0 for a command they do not take, and -1 for one
  // whose state they do not report.
  EXPECT_EQ(ToggleCommand(host, kToggleWindow + 1), 0);
  EXPECT_EQ(ToggleState(host, kDockCommand), -1);
}

// Types Ctrl+Alt+X on the display, into the window that has the focus, holding Ctrl and Alt until
// `done`, as a user would while the window handles the key.
bool TypeShowHideKey(TestHost& host, const std::function<bool()>& done) {
  bool doneInTime = false;
  {
    // Ctrl and Alt are let go when this leaves the block, so the result is declared outside it.
    const test::HeldKeys modifiers("ctrl+alt");
    test::PressKeys("x");
    doneInTime = host.PumpUntil(done);
  }
  // Handles the messages of the released keys before the caller goes on, so that they do not mix
  // with the next keys typed.
  host.Pump();
  return doneInTime;
}

// The window is in front for Windows and has the keyboard focus of the display, which is where
// typed keys go: a window manager under load gives it later.
bool IsInFront(HWND window) {
  return GetForegroundWindow() == window && test::HasDisplayFocus(window);
}

TEST(Window, TheShowHideKeyTogglesTheWindow) {
  // Without a "visible" setting the window starts closed, so the first key press has to reach the
  // module through the host's main window and create it.
  TestHost host({.settings = {{"docked", "0"}}});
  ASSERT_TRUE(host.Load());
  // The keys go to whichever window is in front once they are typed.
  SetForegroundWindow(host.MainWindow());
  ASSERT_TRUE(host.PumpUntil([&] { return IsInFront(host.MainWindow()); }));
  ASSERT_TRUE(TypeShowHideKey(host, [&] { return IsWindowVisible(host.ModuleWindow()); }));
  const HWND window = host.ModuleWindow();
  EXPECT_EQ(ClassOf(window), kWindowClass);

  // Now from inside the window, whose controls see the keys first. The file list leaves the key
  // to the host; a text box would keep it as typing.
  const HWND list = GetDlgItem(window, Id(Control::FileList));
  // The focus is set again on every turn until it holds, since a window that is just coming to the
  // front may still move it. Keys typed earlier could land in another control or window.
  ASSERT_TRUE(host.PumpUntil([&] {
    if (GetFocus() != list) SetFocus(list);
    return GetFocus() == list && IsInFront(window);
  }));
  EXPECT_TRUE(TypeShowHideKey(host, [&] { return !IsWindowVisible(window); }));
  EXPECT_EQ(host.Setting("visible"), "0");
}

TEST(Window, DockedWindowIsDestroyedWhenHidden) {
  // With no settings at all the window is closed at load, and it docks when it is first opened.
  TestHost host;
  ASSERT_TRUE(host.Load());
  ASSERT_FALSE(host.ModuleWindow());
  host.ClearCalls();

  EXPECT_EQ(ToggleCommand(host, kToggleWindow), 1);
  const HWND window = host.ModuleWindow();
  ASSERT_TRUE(window);
  EXPECT_TRUE(IsDocked(host, window));
  EXPECT_TRUE(IsWindowVisible(window));
  // The order matters: the host is told of the window, then takes it into its docker, and then
  // brings it forward.
  const std::vector<HostCall> shown = {
      {"SetVuvorUzedorurWnd", {Text(window)}},
      {"DockWindowAddEx", {Text(window), kModuleName, "explorer", "1"}},
      {"DockWindowActivate", {Text(window)}},
  };
  EXPECT_EQ(CallsOf(host, {"SetVuvorUzedorurWnd", "DockWindowAddEx", "DockWindowActivate"}), shown);
  EXPECT_EQ(host.Setting("visible"), "1");
  EXPECT_EQ(ToggleState(host, kToggleWindow), 1);

  host.ClearCalls();
  EXPECT_EQ(ToggleCommand(host, kToggleWindow), 1);
  EXPECT_FALSE(IsWindow(window));
  // The text of the window needs only the value of the handle, so it can still be compared after
  // the window is gone. One removal is expected, neither none nor two.
  EXPECT_EQ(std::ranges::count(host.Calls(), HostCall{"DockWindowRemove", {Text(window)}}), 1);
  EXPECT_EQ(host.Setting("visible"), "0");
  EXPECT_EQ(ToggleState(host, kToggleWindow), 0);
}

// ---- Screen sets ----

constexpr int32_t kVisible = ScreensetState::kVisible;
constexpr int32_t kDocked = ScreensetState::kDocked;

// The commands of a menu's items, in order; 0 for a separator, -1 for a submenu.
std::vector<int> CommandsOf(HMENU menu) {
  std::vector<int> commands;
  // For a handle that is no menu the count is -1, so the loop does not run and the result is
  // empty.
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    commands.push_back(static_cast<int>(GetMenuItemID(menu, i)));
  }
  return commands;
}

TEST(CustomMenus, AnEmptyMenuGetsTheModulesItemsOnlyWhenFilledByItsExactName) {
  TestHost host;
  ASSERT_TRUE(host.Load());
  const HMENU bar = LoadMenuA(host.Module(), MAKEINTRESOURCEA(Id(Menu::Bar)));
  // The expected items come from the module's own menu resource, the second menu of the bar, so an
  // edit there needs no change here. They are read before the bar is destroyed, because its
  // submenus go with it.
  const std::vector<int> show = CommandsOf(GetSubMenu(bar, 1));
  DestroyMenu(bar);
  // With an empty list a filled menu and an unfilled one would look the same, and the cases below
  // would prove nothing.
  ASSERT_FALSE(show.empty());

  struct Case {
    const char* name;
    MenuHookPhase phase;
    bool filled;
  };
  // Each later case differs from the first in one thing: the phase, the case of the letters, or
  // the missing last word. Each of these alone must leave the menu empty.
  constexpr Case kCases[] = {
      {"Vuvor Uzedorur show", MenuHookPhase::FillDefaults, true},
      {"Vuvor Uzedorur show", MenuHookPhase::AboutToShow, false},
      {"vuvor uzedorur show", MenuHookPhase::FillDefaults, false},
      {"Vuvor Uzedorur", MenuHookPhase::FillDefaults, false},
  };
  for (const auto& [name, phase, filled] : kCases) {
    const HMENU menu = CreatePopupMenu();
    host::RunMenuHooks(name, menu, phase);
    EXPECT_EQ(CommandsOf(menu), filled ? show : std::vector<int>()) << name;
    DestroyMenu(menu);
  }
}

TEST(CustomMenus, TheHostsViewMenuTicksTheShowHideActionBeforeItShows) {
  TestHost host({.settings = {{"docked", "0"}}});
  ASSERT_TRUE(host.Load());
  const HMENU view = CreatePopupMenu();
  // The item starts out ticked although the window is closed, so the first AboutToShow has to
  // clear the tick and not merely leave it alone.
  AppendMenuA(view, MF_STRING | MF_CHECKED, kToggleWindow, kModuleName);
  const auto ticked = [&] { return GetMenuState(view, kToggleWindow, MF_BYCOMMAND) & MF_CHECKED; };

  host::RunMenuHooks("Main view", view, MenuHookPhase::AboutToShow);
  EXPECT_FALSE(ticked());
  ASSERT_EQ(ToggleCommand(host, kToggleWindow), 1);
  // The window is open by now, but this phase must not touch the tick; it appears only with the
  // AboutToShow below.
  host::RunMenuHooks("Main view", view, MenuHookPhase::FillDefaults);
  EXPECT_FALSE(ticked());
  host::RunMenuHooks("Main view", view, MenuHookPhase::AboutToShow);
  EXPECT_TRUE(ticked());
  DestroyMenu(view);
}

TEST(Screenset, SavesTheDockerOfADockedWindow) {
  TestHost host({.settings = {{"visible", "1"}}, .hostSettings = {{"docker_explorer", "2"}}});
  ASSERT_TRUE(host.Load());
  ASSERT_TRUE(IsDocked(host, host.ModuleWindow()));
  // The flags tell more than visible and docked: with the docker set to 2 they are 0x303, while
  // the docked windows without that setting, in SavedWithoutWindow, report 0x102.
  EXPECT_EQ(SaveScreenset(host).flags, 0x303);
  EXPECT_EQ(AskScreenset(host, ScreensetAction::GetWindow),
            reinterpret_cast<intptr_t>(host.ModuleWindow()));
  EXPECT_EQ(AskScreenset(host, ScreensetAction::IsDocked), 1);

  // One byte too few: the module must answer 0 and leave the block as it was, with no part of a
  // state written into it.
  std::array<uint8_t, sizeof(ScreensetState) - 1> tooSmall = {};
  EXPECT_EQ(AskScreenset(host, ScreensetAction::SaveState, tooSmall.data(), tooSmall.size()), 0);
  EXPECT_EQ(tooSmall, decltype(tooSmall){});
}

TEST(Screenset, LoadingAFloatingSetUndocksAndPlacesTheWindow) {
  TestHost host({.settings = {{"visible", "1"}}});
  ASSERT_TRUE(host.Load());
  ASSERT_TRUE(IsDocked(host, host.ModuleWindow()));

  // After the flags come left, top, right and bottom, not width and height, so this window is 800
  // wide and 500 high.
  LoadScreenset(host, {kVisible, 100, 120, 900, 620});
  const HWND window = host.ModuleWindow();
  ASSERT_TRUE(IsWindow(window));
  EXPECT_EQ(host.Setting("docked"), "0");
  EXPECT_FALSE(IsDocked(host, window));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(WindowRect(window), (std::array<LONG, 4>{100, 120, 900, 620}));
  // No trace of the docked state may remain in the flags, or loading this saved set later would
  // dock the window again.
  EXPECT_EQ(SaveScreenset(host).flags, kVisible);

  // Without kVisible the set closes the window, and here even a floating one is destroyed, unlike
  // the toggle command, which keeps it hidden.
  LoadScreenset(host, {0, 100, 120, 900, 620});
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(host.ModuleWindow());
}

TEST(Screenset, LoadingADockedSetDocksTheWindow) {
  TestHost host;
  ASSERT_TRUE(host.Load());
  // No window exists at this point, so loading the set has to create it as well as dock it.
  LoadScreenset(host, {kVisible | kDocked, 100, 120, 900, 620});
  EXPECT_TRUE(IsDocked(host, host.ModuleWindow()));
  EXPECT_TRUE(IsWindowVisible(host.ModuleWindow()));
}

TEST(Screenset, AnUpsideDownRectangleIsNotApplied) {
  TestHost host({.settings = kOpenFloating});
  ASSERT_TRUE(host.Load());
  const HWND window = host.ModuleWindow();
  const auto before = WindowRect(window);
  // The bottom, 120, lies above the top, 620, which would make a height of -500. The window must
  // stay where it was, not be moved or turned upright.
  LoadScreenset(host, {kVisible, 100, 620, 900, 120});
  EXPECT_EQ(WindowRect(window), before);
}

struct UnopenedWindow {
  const char* docked;  // The setting, or null for none.
  int32_t flags;
};

class SavedWithoutWindow : public testing::TestWithParam<UnopenedWindow> {};

// The wish to dock is the setting's, also before any window has read it.
TEST_P(SavedWithoutWindow, ReportsTheSetting) {
  HostOptions options;
  // A null leaves the key out altogether, which is not the same as an empty value: the module then
  // falls back on its own default.
  if (GetParam().docked) options.settings["docked"] = GetParam().docked;
  TestHost host(std::move(options));
  ASSERT_TRUE(host.Load());
  EXPECT_EQ(SaveScreenset(host).flags, GetParam().flags);
  EXPECT_EQ(AskScreenset(host, ScreensetAction::GetWindow), 0);
}

// A missing setting reports the same flags as "1", so docking is the default; only "0" turns it
// off.
INSTANTIATE_TEST_SUITE_P(Screenset, SavedWithoutWindow,
                         testing::Values(UnopenedWindow{"0", 0}, UnopenedWindow{"1", 0x102},
                                         UnopenedWindow{nullptr, 0x102}));

// ---- Configuration variables ----

int32_t gHostVariable = 0;

// Tells the size of the first variable only, as a host may that leaves the size alone for names
// it does not know.
void* TellsOnlyTheFirstSize(const char* name, int* size) {
  if (std::strcmp(name, "allstereopairs") == 0) *size = sizeof gHostVariable;
  // Every name gets a valid pointer, known or not, so only the size can tell the caller whether
  // the variable is the one it expects.
  return &gHostVariable;
}

// The host reads its variables as it starts, so the test host writes their settings before.
TEST(ConfigVariables, TheHostsOwnSettingsSetThem) {
  // The module is not loaded here: the variables are asked of the host's own function table.
  TestHost host({.hostSettings = {{"showpeaks", "0"}, {"timeseledge", "7"}}});
  const auto variable = [](const char* name) {
    // Starts at 0 so that a host that leaves the size alone fails the check below. A null pointer
    // becomes -1, which none of the expected values is.
    int size = 0;
    const auto* value = static_cast<const int32_t*>(host::Functions().get_config_var(name, &size));
    EXPECT_EQ(size, static_cast<int>(sizeof(int32_t))) << name;
    return value ? *value : -1;
  };
  EXPECT_EQ(variable("showpeaks"), 0);
  EXPECT_EQ(variable("timeseledge"), 7);
  EXPECT_EQ(variable("allstereopairs"), 0);
}

TEST(ConfigVariables, AVariableOfUntoldSizeIsNotKept) {
  TestHost host({.replaced = {{"get_config_var", reinterpret_cast<void*>(TellsOnlyTheFirstSize)}},
                 .settings = kOpenFloating});
  ASSERT_TRUE(host.Load());
  // With "offlineinact" unknown, the window lets go of its preview when the host goes inactive;
  // a kept 0 would keep it.
  host.ClearCalls();
  // SendMessageW returns only after the window has handled the message, so the calls can be looked
  // at straight away.
  SendMessageW(host.ModuleWindow(), kMsgHostActivation, 0, 0);
  EXPECT_FALSE(host.CallsOf("StopPreview").empty());
}

// The counterpart of the test above: with the size told, the variable is kept, and the same
// message leaves the preview alone.
TEST(ConfigVariables, AKnownVariableIsKept) {
  TestHost host({.settings = kOpenFloating});
  ASSERT_TRUE(host.Load());
  host.ClearCalls();
  SendMessageW(host.ModuleWindow(), kMsgHostActivation, 0, 0);
  EXPECT_TRUE(host.CallsOf("StopPreview").empty());
}

// ---- Settings ----

struct EscapedSetting {
  const char* file;  // A name with a non-ASCII letter takes the wide road.
  const char* value;
  const char* readBack;
};

class EscapedSettings : public testing::TestWithParam<EscapedSetting> {};

// Reading a profile value through Windows drops the blanks around it and one pair of quotes that
// encloses it. The padded and quoted values come back whole only if the writer makes up for that.
TEST_P(EscapedSettings, ReadBackThroughTheProfileReader) {
  TestHost host;
  const std::string file = host.Home().Path(GetParam().file);
  ASSERT_TRUE(host::Functions().WritePrivateProfileStringEscaped("tervox_explorer", "key",
                                                                 GetParam().value, file.c_str()));
  // The fallback "missing" is none of the values written, so a key that was not found cannot pass
  // for one that was.
  EXPECT_EQ(ProfileText("tervox_explorer", "key", "missing", file.c_str(), 4096),
            GetParam().readBack);
}

// Only the line break is not kept: it would end the entry in the file, so it is read back as a
// single space.
INSTANTIATE_TEST_SUITE_P(Settings, EscapedSettings,
                         testing::ValuesIn(std::vector<EscapedSetting>{
                             {"plain.ini", R"("quoted" and 'quoted')", R"("quoted" and 'quoted')"},
                             {"plain.ini", "  padded  ", "  padded  "},
                             {"plain.ini", "'single'", "'single'"},
                             {"plain.ini",
                              "Gr\xc3\xbc\xc3\x9f"
                              "e \xe2\x99\xab",
                              "Gr\xc3\xbc\xc3\x9f"
                              "e \xe2\x99\xab"},
                             {"plain.ini", "two\nlines", "two lines"},
                             {"wide \xc3\xa9.ini", R"("quoted" and 'quoted')",
                              R"("quoted" and 'quoted')"},
                             // Windows writes a new file in its code page, so this road
                             // keeps only the letters that the code page has.
                             {"wide \xc3\xa9.ini",
                              "Gr\xc3\xbc\xc3\x9f"
                              "e",
                              "Gr\xc3\xbc\xc3\x9f"
                              "e"},
                             {"wide \xc3\xa9.ini", " \"both\" ", " \"both\" "},
                         }));

// The system's profile functions take a path of MAX_PATH characters or more for another file, in
// the current folder, and report it written; a shorter one is the file itself.
TEST(Settings, TheHostKeepsItsConfigurationOnlyWhereTheProfileFunctionsReachIt) {
  const TempFolder folder;
  constexpr char kFileName[] = "\\tervox.ini";
  const auto homeWithConfigurationOf = [&](size_t length) {
    // Pads the folder name so that the path of the configuration file has exactly the given
    // length. With a temporary folder of 40 characters and a length of 259 that is 259 - 40 - 1 -
    // 11 = 207 letters: 1 is for the separator and 11 for the file name with its backslash.
    return folder.Path(std::string(length - folder.Path().size() - 1 - strlen(kFileName), 'a'));
  };
  // MAX_PATH counts the closing null, so MAX_PATH - 1 characters are the longest path that still
  // fits, and one more must be refused.
  ASSERT_TRUE(host::UseHome(homeWithConfigurationOf(MAX_PATH - 1)));
  host::WriteSetting("kept", "1");
  EXPECT_EQ(host::ReadSetting("kept"), "1");
  // Reading the setting back is not proof enough, since reading and writing could agree on a wrong
  // file. The file itself is opened to see that the line is there.
  EXPECT_NE(ReadWholeFile(host::IniPath()).find("kept=1"), std::string::npos);
  EXPECT_FALSE(host::UseHome(homeWithConfigurationOf(MAX_PATH)));
}

// ---- Unloading ----

TEST(Unloading, DestroysTheWindow) {
  TestHost host({.settings = kOpenFloating});
  ASSERT_TRUE(host.Load());
  const HWND window = host.ModuleWindow();
  ASSERT_TRUE(IsWindow(window));
  host.Unload();
  EXPECT_FALSE(IsWindow(window));
}

int CountCacheFiles(const TestHost& host) {
  const std::filesystem::path folder = Widen(host.Home().Path("MetadataCaches"));
  // The folder need not exist before the first cache is written, and a directory iterator throws
  // for a folder that is missing.
  if (!std::filesystem::exists(folder)) return 0;
  return std::ranges::count_if(std::filesystem::recursive_directory_iterator(folder),
                               [](const auto& entry) { return entry.is_regular_file(); });
}

TEST(Unloading, WritesTheMetadataCachesThatChanged) {
  TestHost host;
  ASSERT_TRUE(host.Load());
  const std::string file = host.Home().Write("media/tone.wav", WaveFile(Sine(440, kRate / 10)));
  const auto enumerate = host::ModuleFunction<EnumMetadataFunction>("EnumMetadataFromCacheOrFile");
  ASSERT_TRUE(enumerate);
  ASSERT_EQ(enumerate(file.c_str(), nullptr, nullptr), 1);
  // Reading the metadata has written nothing yet, so the one file found after unloading was
  // written by the unloading.
  ASSERT_EQ(CountCacheFiles(host), 0);

  host.Unload();
  EXPECT_EQ(CountCacheFiles(host), 1);
}

// The commands are sent in order and the last one starts the job; the name becomes part of the
// test's name.
struct RunningJob {
  const char* name;
  std::vector<Command> commands;
};

// Loads the module with its window open on a folder of 300 short sounds, enough work for a job to
// be still under way when the test unloads the module.
class JobAtUnload : public testing::Test {
 protected:
  static constexpr int kFiles = 300;

  void SetUp() override {
    const std::string tone = WaveFile(Sine(440, kRate / 10));
    for (int i = 0; i < kFiles; ++i) {
      host_.Home().Write(Format("media/tone%03d.wav", i), tone);
    }
    // Has to be set before the load, since the window opens in this folder as the module starts.
    host_.SetSetting("lastdir", host_.Home().Path("media"));
    ASSERT_TRUE(host_.Load());
    // Waits until the list holds the sounds; a command that selects the media would otherwise find
    // only some of them.
    ASSERT_TRUE(host_.PumpUntil([&] { return ListView_GetItemCount(List()) >= kFiles; }));
  }

  HWND List() const { return GetDlgItem(host_.ModuleWindow(), Id(Control::FileList)); }

  // A progress dialog of the module, shown or still waiting to show; null when none is open.
  HWND Progress() const {
    for (const HWND window : host_.WindowsOfModule()) {
      // "#32770" is the class that Windows gives to its dialogs. The module's own window is left
      // out, and visibility is not asked for, so a dialog that has not shown yet is found too.
      if (window != host_.ModuleWindow() && ClassOf(window) == "#32770") return window;
    }
    return nullptr;
  }
  bool ProgressOpen() const { return Progress() != nullptr; }

  // Only built here; SetUp loads the module after the sounds and the folder setting are in place.
  TestHost host_{{.settings = kOpenFloating}};
};

class UnloadingDuringAJob : public JobAtUnload, public testing::WithParamInterface<RunningJob> {};

TEST_P(UnloadingDuringAJob, EndsItsDialogFirst) {
  for (const Command command : GetParam().commands) {
    SendMessageW(host_.ModuleWindow(), WM_COMMAND, Id(command), 0);
  }
  // The job runs in turns of the dialog's timer, so it is still running now.
  ASSERT_TRUE(ProgressOpen());
  // Blanks what the module keeps, so that the values found afterwards were written by the
  // unloading. Without this the check of "lastdir" would pass on the value from SetUp.
  for (const char* key : {"window_w", "lastdir"}) host_.SetSetting(key, "");

  EXPECT_EQ(host_.Unload(), 0);
  // Not only the main window but also the progress dialog must be gone.
  EXPECT_EQ(host_.WindowsOfModule(), std::vector<HWND>());
  EXPECT_EQ(host_.Setting("lastdir"), host_.Home().Path("media"));
  EXPECT_NE(host_.Setting("window_w"), "");

  // The host may let go of the module now, and goes on.
  FreeLibrary(host_.Module());
  // A null handle shows that the module really left the process, with no reference held on it.
  EXPECT_FALSE(GetModuleHandleW(Widen(test::BuiltModulePath()).c_str()));
  const auto second = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  // The condition is only the clock, so the host goes on handling messages for a full second. A
  // timer or callback still pointing into the module would strike now, when its code is no longer
  // there.
  host_.PumpUntil([&] { return std::chrono::steady_clock::now() >= second; });
}

// The paths of a list file's lines of this kind ("PATH", "FILE"), quoted or not.
std::vector<std::string> ListedPaths(const std::string& list, std::string_view kind) {
  std::vector<std::string> paths;
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);) {
    const std::string_view rest = std::string_view(line).substr(line.find_first_not_of(' '));
    // The space after the kind belongs to the match, so a longer word that merely starts with
    // "FILE" is not taken.
    if (!rest.starts_with(std::string(kind) + ' ')) continue;
    const std::string_view token = rest.substr(kind.size() + 1);
    const bool quoted = token.starts_with('"');
    // The flag doubles as the start, 1 past an opening quote or 0 without one. For the token "a b"
    // in its quotes the closing quote is found at 4, and substr(1, 3) gives a b. An unquoted path
    // ends at the first space or, without one, at the end of the line.
    const size_t end = token.find(quoted ? '"' : ' ', quoted);
    paths.emplace_back(token.substr(quoted, end - quoted));
  }
  return paths;
}

// The new database keeps what the scan had found: the file that its dialog named last is listed.
TEST_F(JobAtUnload, AScanKeepsWhatItFound) {
  SendMessageW(host_.ModuleWindow(), WM_COMMAND, Id(Command::CreateDatabaseFromFolder), 0);
  std::string named;
  // Stops as soon as the dialog names a file, so that the unloading cuts the scan off part way.
  // The name is kept for the check of the list.
  ASSERT_TRUE(host_.PumpStepwiseUntil([&] {
    named = WindowText(GetDlgItem(Progress(), Id(ProgressControl::Path)));
    return !named.empty();
  }));
  // Had the scan already ended, the list would be complete and the test would say nothing about an
  // interrupted one.
  ASSERT_TRUE(ProgressOpen());

  EXPECT_EQ(host_.Unload(), 0);
  const std::vector<std::string> databases = host_.Home().List("MediaDB");
  ASSERT_EQ(databases.size(), 1u);
  const std::string list = ReadWholeFile(host_.Home().Path("MediaDB/" + databases.front()));
  EXPECT_EQ(ListedPaths(list, "PATH"), std::vector{host_.Home().Path("media")});
  const std::vector<std::string> files = ListedPaths(list, "FILE");
  // The dialog names the file without its folder, so the folder is put in front. One entry is
  // expected: the file is neither lost nor listed twice.
  EXPECT_EQ(std::ranges::count(files, host_.Home().Path("media/" + named)), 1) << list;
  // An interrupted scan must not leave a path cut short in the list, so each file listed has to
  // exist.
  for (const std::string& file : files) EXPECT_TRUE(std::filesystem::exists(Widen(file))) << file;
}

// The peak job works on the selection, so everything is selected first. The function at the end
// names the tests after the jobs instead of numbering them; such names may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Unloading, UnloadingDuringAJob,
    testing::Values(RunningJob{"Scan", {Command::CreateDatabaseFromFolder}},
                    RunningJob{"Peaks", {Command::SelectAllMedia, Command::CalculatePeak}}),
    [](const auto& job) { return std::string(job.param.name); });

}  // namespace
