// Seeded random commands, keys, selections, resizes and dock toggles against the module's window.
// Nothing may crash or hang, and the process must hold no more graphics objects, windows or memory
// at the end than after a warm-up. CI runs a short form; `scripts/soak STEPS SEED` the long one,
// through the environment variables below.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/end_to_end/media_folder_session.h"
#include "tests/support/gui_resources.h"

namespace {

constexpr char kStepsVariable[] = "VUVOR_SOAK_STEPS";
constexpr char kSeedVariable[] = "VUVOR_SOAK_SEED";
constexpr int kShortRunSteps = 300;
constexpr uint32_t kShortRunSeed = 20260101;
constexpr int kWarmUpSteps = 100;
// A step that runs longer than this has hung.
constexpr auto kHangAfter = std::chrono::seconds(60);

// What a level run may differ by: caches and the heap settle, but a leak per step does not fit.
constexpr int kGdiMargin = 40;
constexpr int kWindowMargin = 4;
constexpr size_t kPrivateBytesMargin = 24 << 20;

// These would reach outside the test folder, start other programs, or destroy files; docking is
// a step of its own.
constexpr Command kNeverAtRandom[] = {
    Command::ShowInFileBrowser,   Command::RecycleFiles,       Command::DeleteFiles,
    Command::RecycleFilesUnasked, Command::DeleteFilesUnasked, Command::RenameFile,
    Command::PasteFiles,          Command::CreateFolder,       Command::Dock,
};

struct Key {
  WORD key;
  WORD modifier = 0;
};

// Backspace leaves the folder and Ctrl+V pastes into it; neither is typed.
constexpr WORD kPlainKeys[] = {'A',      'E',         'K',         'S',    '1',      '0',
                               VK_SPACE, VK_RETURN,   VK_ESCAPE,   VK_TAB, VK_UP,    VK_DOWN,
                               VK_LEFT,  VK_RIGHT,    VK_HOME,     VK_END, VK_PRIOR, VK_NEXT,
                               VK_F5,    VK_OEM_PLUS, VK_OEM_MINUS};
constexpr Key kChords[] = {{'A', VK_CONTROL},      {'C', VK_CONTROL},    {'F', VK_CONTROL},
                           {VK_SPACE, VK_CONTROL}, {VK_RIGHT, VK_SHIFT}, {VK_LEFT, VK_SHIFT},
                           {VK_TAB, VK_SHIFT}};

// The path box is left out: a typed path leads anywhere.
constexpr Control kKeyTargets[] = {Control::FileList,    Control::SearchBox, Control::FolderTree,
                                   Control::VolumeFader, Control::Peaks,     Control::PitchField};

int EnvironmentNumber(const char* name, long long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<int>(std::strtoll(text, nullptr, 10)) : fallback;
}

int gKeyUpsSeen = 0;

LRESULT CALLBACK WatchKeys(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const MSG*>(lParam);
  if (code >= 0 && wParam == PM_REMOVE &&
      (message->message == WM_KEYUP || message->message == WM_SYSKEYUP))
    ++gKeyUpsSeen;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// Aborts the process with the seed and step when one step takes too long, so that a hang is
// told as one and can be run again.
class HangWatch {
 public:
  HangWatch(uint32_t seed) : seed_(seed) {}
  void Step(int step) { step_ = step; }

 private:
  void Watch(std::stop_token stop) {
    int seen = -1;
    auto since = std::chrono::steady_clock::now();
    while (!stop.stop_requested()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const auto now = std::chrono::steady_clock::now();
      if (step_ != seen) {
        seen = step_;
        since = now;
      } else if (now - since > kHangAfter) {
        std::fprintf(stderr, "Step %d of seed %u hangs.\n", seen, seed_);
        std::fflush(stderr);
        std::abort();
      }
    }
  }

  uint32_t seed_;
  std::atomic<int> step_ = 0;
  std::jthread thread_{[this](std::stop_token stop) { Watch(stop); }};
};

class RandomUser {
 public:
  RandomUser(MediaFolderSession& session, uint32_t seed) : session_(session), random_(seed) {
    for (const ActionRow& action : session.Actions()) {
      const auto command = static_cast<Command>(action.command);
      if (std::ranges::find(kNeverAtRandom, command) == std::end(kNeverAtRandom))
        commands_.push_back(command);
    }
  }
  ~RandomUser() { UnhookWindowsHookEx(keyWatch_); }

  // One random step; false when the window no longer answers. Every step starts in the media
  // folder.
  bool Step() {
    switch (PickStep()) {
      case StepKind::Command:
        RunCommand(commands_[Below(commands_.size())]);
        break;
      case StepKind::Key:
        TypeKey(PickKey(), kKeyTargets[Below(std::size(kKeyTargets))]);
        break;
      case StepKind::Selection:
        SelectSome();
        break;
      case StepKind::Resize:
        Resize();
        break;
      case StepKind::DockToggle:
        RunCommand(Command::Dock);
        break;
    }
    session_.Host().ClearCalls();  // The log would grow without end.
    if (!session_.SettleDialogs()) return Failed("a dialog stays open");
    if (!session_.ShowMedia()) return Failed("the media folder is not listed again");
    return session_.Answers() || Failed("the window does not answer");
  }

  // What the last step did, and how it failed.
  const std::string& Report() const { return report_; }

 private:
  enum class StepKind { Command, Key, Selection, Resize, DockToggle };
  // In the order of StepKind.
  static constexpr int kStepWeights[] = {40, 30, 15, 10, 5};

  bool Failed(const char* how) {
    report_ += std::string(": ") + how;
    return false;
  }

  void RunCommand(Command command) {
    report_ = "command " + std::to_string(Id(command));
    session_.Run(command);
  }

  size_t Below(size_t count) {
    return std::uniform_int_distribution<size_t>(0, count - 1)(random_);
  }

  Key PickKey() {
    const size_t index = Below(std::size(kPlainKeys) + std::size(kChords));
    return index < std::size(kPlainKeys) ? Key{kPlainKeys[index]}
                                         : kChords[index - std::size(kPlainKeys)];
  }

  StepKind PickStep() {
    std::discrete_distribution<int> choose(std::begin(kStepWeights), std::end(kStepWeights));
    return static_cast<StepKind>(choose(random_));
  }

  void TypeKey(Key key, Control target) {
    report_ = "key " + std::to_string(key.key) + "+" + std::to_string(key.modifier) + " to " +
              std::to_string(Id(target));
    const HWND control = session_.Item(target);
    if (!control || !IsWindowVisible(control)) return;
    SetForegroundWindow(GetAncestor(session_.Window(), GA_ROOT));
    SetFocus(control);
    std::vector<INPUT> inputs;
    if (key.modifier) inputs.push_back(KeyInput(key.modifier, false));
    inputs.push_back(KeyInput(key.key, false));
    inputs.push_back(KeyInput(key.key, true));
    if (key.modifier) inputs.push_back(KeyInput(key.modifier, true));
    const int expected = gKeyUpsSeen + (key.modifier ? 2 : 1);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // A key that a closing window swallowed is not waited for longer.
    session_.Host().PumpUntil([&] { return gKeyUpsSeen >= expected; }, std::chrono::seconds(2));
  }

  void SelectSome() {
    const int count = session_.ListedCount();
    const int first = static_cast<int>(Below(count + 1)) - 1;  // -1 for none
    const int last = first < 0 ? first : first + static_cast<int>(Below(count - first));
    report_ = "select " + std::to_string(first) + " to " + std::to_string(last);
    session_.SelectRange(first, last);
  }

  void Resize() {
    const HWND frame = GetAncestor(session_.Window(), GA_ROOT);
    // Down to a pixel, where the layout has no room for anything.
    const int width = 1 + static_cast<int>(Below(1400));
    const int height = 1 + static_cast<int>(Below(1000));
    report_ = "resize to " + std::to_string(width) + " x " + std::to_string(height);
    SetWindowPos(frame, nullptr, static_cast<int>(Below(200)), static_cast<int>(Below(200)), width,
                 height, SWP_NOZORDER | SWP_NOACTIVATE);
    session_.Host().Pump();
  }

  MediaFolderSession& session_;
  std::mt19937 random_;
  std::vector<Command> commands_;
  std::string report_;
  HHOOK keyWatch_ = SetWindowsHookExW(WH_GETMESSAGE, WatchKeys, nullptr, GetCurrentThreadId());
};

bool IsDocked(MediaFolderSession& session) {
  return GetWindowLongW(session.Window(), GWL_STYLE) & WS_CHILD;
}

// The same quiet state before each measurement: the media folder listed, nothing selected,
// nothing playing, docked or not as at the start.
GuiResources MeasureAtRest(MediaFolderSession& session, bool docked) {
  EXPECT_TRUE(session.ShowMedia());
  if (IsDocked(session) != docked) session.Run(Command::Dock);
  EXPECT_TRUE(session.ShowMedia());
  session.Select(-1);
  session.Run(Command::PreviewStop);
  EXPECT_TRUE(session.Host().PumpUntil([&] { return !session.PreviewPlays(); }));
  EXPECT_TRUE(session.SettleDialogs());
  session.Host().ClearCalls();
  return MeasureGuiResources();
}

TEST(Soak, RandomUseLeavesTheWindowWorkingAndResourcesLevel) {
  const int steps = EnvironmentNumber(kStepsVariable, kShortRunSteps);
  const auto seed = static_cast<uint32_t>(EnvironmentNumber(kSeedVariable, kShortRunSeed));
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  MediaFolderSession session;
  RandomUser user(session, seed);
  HangWatch watch(seed);
  const bool docked = IsDocked(session);

  int step = 0;
  for (; step < kWarmUpSteps; ++step) {
    watch.Step(step);
    ASSERT_TRUE(user.Step()) << "at warm-up step " << step << ", " << user.Report();
  }
  const GuiResources warm = MeasureAtRest(session, docked);
  for (; step < kWarmUpSteps + steps; ++step) {
    watch.Step(step);
    ASSERT_TRUE(user.Step()) << "at step " << step << ", " << user.Report();
  }
  const GuiResources end = MeasureAtRest(session, docked);

  std::printf("GDI objects %d -> %d, windows %d -> %d, private bytes %zu -> %zu\n", warm.gdiObjects,
              end.gdiObjects, warm.userObjects, end.userObjects, warm.privateBytes,
              end.privateBytes);
  EXPECT_LE(end.gdiObjects, warm.gdiObjects + kGdiMargin);
  EXPECT_LE(end.userObjects, warm.userObjects + kWindowMargin);
  EXPECT_LE(end.privateBytes, warm.privateBytes + kPrivateBytesMargin);
  EXPECT_TRUE(session.Answers());
}

TEST(GuiResources, CountsWhatTheProcessMakesAndFrees) {
  const GuiResources before = MeasureGuiResources();
  std::vector<HBRUSH> brushes;
  for (int i = 0; i < 50; ++i) brushes.push_back(CreateSolidBrush(RGB(i, 0, 0)));
  const HWND window =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const GuiResources during = MeasureGuiResources();
  for (const HBRUSH brush : brushes) DeleteObject(brush);
  DestroyWindow(window);
  const GuiResources after = MeasureGuiResources();

  EXPECT_EQ(during.gdiObjects, before.gdiObjects + 50);
  EXPECT_EQ(after.gdiObjects, before.gdiObjects);
  // The first window of a thread may bring a helper window along.
  EXPECT_GE(during.userObjects, before.userObjects + 1);
  EXPECT_EQ(after.userObjects, before.userObjects);
  EXPECT_GT(before.privateBytes, 0u);
}

}  // namespace
