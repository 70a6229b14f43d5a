// The preview as the window shows it, in the reference host.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

#include "foundation/utf8_windows.h"
#include "host/audio/preview_engine.h"
#include "host_api/channel_routing.h"
#include "host_api/host_functions.h"
#include "host_api/messages.h"
#include "tests/end_to_end/media_folder_session.h"
#include "tests/host/audio/sounds.h"
#include "tests/support/display_keys.h"
#include "tests/support/timer_ticks.h"

namespace {

// Drives the preview through mouse input, commands and typed fields in the reference host, then
// checks what comes out: window text, the sections the host is asked to make, positions, pixels,
// settings and the sound itself. The first helpers build WAV files in memory and move the pointer.
// Tests on the PreviewWindow fixture share its plain session, while the others make their own with
// settings or a replaced host function. Those replacements are plain functions without a context,
// so they report through globals or by changing what they were given. Effects that arrive later,
// by message, timer or audio thread, are awaited with PumpUntil.
constexpr int kFileRate = 8000;
// A count of frames, not of seconds: 10 * 8000 = 80000. Dividing a frame number by kFileRate gives
// seconds.
constexpr int kTenSeconds = 10 * kFileRate;

// A tone in every channel, `frames` long.
std::string ToneFile(int16_t channels, int frames) {
  // Each value is repeated once per channel, which interleaves the frames: with two channels a, b
  // becomes a, a, b, b. The vector ends up with frames * channels values.
  std::vector<double> samples;
  for (const double sample : Sine(440, frames, kFileRate))
    samples.insert(samples.end(), channels, sample);
  return WaveFile(samples, kFileRate, channels);
}

// Takes the bytes as they lie in memory, which on Windows is the little-endian order that RIFF
// wants. The explicit length keeps zero bytes, at which a plain C string would end.
std::string LittleEndian(uint32_t value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// `wave` with one more chunk: a named cue point at `frame`.
std::string WithCue(std::string wave, uint32_t frame, const std::string& name) {
  constexpr uint32_t kCueId = 1;
  // Six fields of four bytes, 24 in all: id, position, the chunk that the point lies in, chunk
  // start, block start and sample offset.
  const std::string point = LittleEndian(kCueId) + LittleEndian(frame) + "data" + LittleEndian(0) +
                            LittleEndian(0) + LittleEndian(frame);
  std::string label = LittleEndian(kCueId) + name + '\0';
  // RIFF chunks start at even offsets. The pad byte is not part of the chunk's stated size, which
  // is the name plus 5: four bytes of id and the closing zero. "hit" gives 4 + 3 + 1 = 8 bytes and
  // needs no pad.
  if (label.size() % 2) label += '\0';
  // The inner parentheses make a std::string first; two bare literals cannot be added.
  const std::string labels = "adtl" + ("labl" + LittleEndian(uint32_t(name.size() + 5)) + label);
  // The size covers the four-byte count of points and the one point: 4 + 24 = 28.
  wave += "cue " + LittleEndian(uint32_t(4 + point.size())) + LittleEndian(1) + point;
  wave += "LIST" + LittleEndian(uint32_t(labels.size())) + labels;
  // Bytes 4 to 7 hold the size of all that follows them, so they are written last, when the new
  // chunks are in place.
  return wave.replace(4, 4, LittleEndian(uint32_t(wave.size() - 8)));
}

// `by` counts only with MOUSEEVENTF_MOVE, and is then relative to the pointer. Button events act
// where the pointer already is, so it has to be placed first. SendInput only queues the event; the
// window sees it when messages are pumped.
void MoveMouse(DWORD flags, POINT by = {}) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  input.mi.dx = by.x;
  input.mi.dy = by.y;
  SendInput(1, &input, sizeof input);
}

// Puts the pointer at `x` in the middle of `window`, as a user does.
void PointAt(test::TestHost& host, HWND window, int x) {
  RECT client = {};
  GetClientRect(window, &client);
  POINT point = {x, client.bottom / 2};
  // `x` is in client coordinates, whereas SetCursorPos takes screen coordinates.
  ClientToScreen(window, &point);
  SetForegroundWindow(GetAncestor(window, GA_ROOT));
  SetCursorPos(point.x, point.y);
  host.Pump();
}

// Returns with the button events still queued, so the caller has to pump before it looks for an
// effect.
void ClickAt(test::TestHost& host, HWND window, int x) {
  PointAt(host, window, x);
  MoveMouse(MOUSEEVENTF_LEFTDOWN);
  MoveMouse(MOUSEEVENTF_LEFTUP);
}

int ClientWidth(HWND window) {
  RECT client = {};
  GetClientRect(window, &client);
  return client.right;
}

// The rows of the upper half of one column of what `window` shows.
std::vector<COLORREF> Column(HWND window, int x) {
  RECT client = {};
  GetClientRect(window, &client);
  const HDC screen = GetDC(window);
  std::vector<COLORREF> column;
  // This reads what is on the screen, so the view must be painted and uncovered: a clipped pixel
  // comes back as CLR_INVALID.
  for (int y = 0; y < client.bottom / 2; ++y) column.push_back(GetPixel(screen, x, y));
  ReleaseDC(window, screen);
  return column;
}

class PreviewWindow : public testing::Test {
 protected:
  std::string Text(Control control) const { return WindowText(session.Item(control)); }

  std::string Write(const std::string& name, const std::string& contents) const {
    return session.Media().Write(name, contents);
  }

  void TypeSelection(const char* start, const char* end) { session.TypeSelection(start, end); }

  std::array<std::string, 2> Fields() const {
    return {Text(Control::SelectionStart), Text(Control::SelectionEnd)};
  }

  // Start, length and direction of the section that the module made last.
  std::vector<std::string> LastSection() {
    const auto calls = session.Host().CallsOf("PCM_Source_CreateSection");
    // Without this, back() on an empty list would be undefined; an empty result just fails the
    // comparison.
    if (calls.empty()) return {};
    const auto& arguments = calls.back().arguments;
    // The first argument is left out. {"2", "3", "0"} is thus a section that starts at 2 s, lasts
    // 3 s and runs forward.
    return {arguments.begin() + 1, arguments.end()};
  }

  MediaFolderSession session;
};

TEST_F(PreviewWindow, ShowsThePlayingFileAndForgetsItWhenStoppedTwice) {
  ASSERT_TRUE(session.StartPreview());
  EXPECT_EQ(Text(Control::InfoLine), "a_tone.wav");
  EXPECT_EQ(Text(Control::SelectionStart), "0:00.000");
  EXPECT_EQ(Text(Control::SelectionEnd), "1:30.000");
  EXPECT_EQ(Text(Control::ChannelsButton), "Mono");
  EXPECT_FALSE(IsWindowEnabled(session.Item(Control::ChannelsButton)));

  ASSERT_TRUE(session.Run(Command::PreviewStop));
  // The second stop has to find the preview already at rest, since it is the one that clears the
  // window's text.
  EXPECT_TRUE(session.Host().PumpUntil([&] { return !session.PreviewPlays(); }));
  ASSERT_TRUE(session.Run(Command::PreviewStop));
  session.Host().Pump();
  EXPECT_EQ(Text(Control::InfoLine), "");
  EXPECT_EQ(Text(Control::PositionText), "");
}

TEST_F(PreviewWindow, NamesTheFileAsWrittenAndCountsItsChannels) {
  struct Case {
    const char* file;
    int16_t channels;
    const char* shownName;  // A single "&" would underline the next letter.
    const char* channelsLabel;
  };
  constexpr Case kCases[] = {
      {"a&b.wav", 2, "a&&b.wav", "Stereo"},
      {"six.wav", 6, "six.wav", "6 chan"},
  };
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.file);
    ASSERT_TRUE(session.Preview(Write(test.file, ToneFile(test.channels, kTenSeconds))));
    EXPECT_EQ(Text(Control::InfoLine), test.shownName);
    EXPECT_EQ(Fields(), (std::array<std::string, 2>{"0:00.000", "0:10.000"}));
    EXPECT_EQ(Text(Control::ChannelsButton), test.channelsLabel);
    EXPECT_TRUE(IsWindowEnabled(session.Item(Control::ChannelsButton)));
    ASSERT_TRUE(session.Run(Command::PreviewStop));
    // The next file is to start from rest, not to replace one that still plays.
    ASSERT_TRUE(session.Host().PumpUntil([&] { return !session.PreviewPlays(); }));
  }
}

TEST_F(PreviewWindow, PlaysTheTypedSelectionForwardAndReversed) {
  ASSERT_TRUE(session.Preview(Write("ten.wav", ToneFile(2, kTenSeconds))));

  TypeSelection("0:05.000", "0:02.000");
  // The ends were typed back to front and are put in order: start 2, length 5 - 2 = 3.
  EXPECT_EQ(LastSection(), (std::vector<std::string>{"2", "3", "0"}));
  EXPECT_EQ(Fields(), (std::array<std::string, 2>{"0:02.000", "0:05.000"}));

  ASSERT_TRUE(session.Run(Command::PreviewReverse));
  EXPECT_EQ(LastSection(), (std::vector<std::string>{"2", "3", "1"}));
  // The section stays the same part of the file, but the fields now count from the file's end: 10
  // - 5 = 5 and 10 - 2 = 8.
  EXPECT_EQ(Fields(), (std::array<std::string, 2>{"0:05.000", "0:08.000"}));

  ASSERT_TRUE(session.Run(Command::PreviewForward));
  EXPECT_EQ(LastSection(), (std::vector<std::string>{"2", "3", "0"}));
  // Past the end is clamped to it.
  TypeSelection("0:20", "0:05");
  // 20 s becomes 10 s and the ends are put in order: start 5, length 10 - 5 = 5.
  EXPECT_EQ(LastSection(), (std::vector<std::string>{"5", "5", "0"}));
}

TEST_F(PreviewWindow, StepsByFivePixelsOfTheViewWithinTheSelection) {
  ASSERT_TRUE(session.Preview(Write("ten.wav", ToneFile(1, kTenSeconds))));
  TypeSelection("0:05.000", "0:06.000");
  // While it plays, the position would move by itself and the steps could not be measured.
  ASSERT_TRUE(session.Run(Command::PreviewStop));
  ASSERT_TRUE(session.Host().PumpUntil([&] { return !session.PreviewPlays(); }));
  const PreviewRecord* record = session.LastPlayed();
  ASSERT_NE(record, nullptr);
  RECT view = {};
  GetClientRect(session.Item(Control::Peaks), &view);
  // The width is a divisor below.
  ASSERT_GT(view.right, 0);

  ASSERT_TRUE(session.Run(Command::PreviewFastForward));
  // The whole 10 s file spans the view, so five pixels are 5 * 10 / width seconds: 0.1 s in a view
  // 500 wide. The position counts from the start of the selection, not of the file.
  EXPECT_NEAR(record->position, 50.0 / view.right, 1e-9);
  ASSERT_TRUE(session.Run(Command::PreviewRewind));
  // The first rewind undoes the step; this one would go below zero and is held at the selection's
  // start.
  ASSERT_TRUE(session.Run(Command::PreviewRewind));
  EXPECT_EQ(record->position, 0.0);
  EXPECT_FALSE(session.PreviewPlays());
}

// With "autoplay" showing the selected file without playing it.
TEST(PreviewWindowShowingInfo, AClickOnThePlayButtonPlaysTheSelectedFile) {
  MediaFolderSession session({.settings = {{"autoplay", "2"}}});
  session.Select(0);
  const HWND info = session.Item(Control::InfoLine);
  // Once the name shows, the selection has been dealt with, and only then does the check that
  // nothing plays mean anything.
  ASSERT_TRUE(session.Host().PumpUntil([&] { return WindowText(info) == "a_tone.wav"; }));
  ASSERT_FALSE(session.PreviewPlays());

  const HWND button = session.Item(Control::PlayButton);
  ASSERT_TRUE(IsWindowVisible(button));
  RECT box = {};
  GetWindowRect(button, &box);
  SetForegroundWindow(GetAncestor(session.Window(), GA_ROOT));
  const POINT middle = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  SetCursorPos(middle.x, middle.y);
  session.Host().Pump();
  // A window lying over the button would take the click instead.
  ASSERT_EQ(WindowFromPoint(middle), button);
  std::array<INPUT, 2> clicks = {};
  for (INPUT& click : clicks) click.type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  // Sent in one call, so that no other input can come between press and release.
  SendInput(clicks.size(), clicks.data(), sizeof(INPUT));

  EXPECT_TRUE(session.Host().PumpUntil([&] { return session.PreviewPlays(); }));
}

TEST_F(PreviewWindow, AutoAdvanceTurnsRepeatOff) {
  // A missing setting counts as on. Were repeat off already, the "0" below would prove nothing.
  ASSERT_EQ(session.Host().Setting("repeat").value_or("1"), "1");
  ASSERT_TRUE(session.Run(Command::AutoAdvance));
  EXPECT_EQ(session.Host().Setting("autoadvance"), "1");
  EXPECT_EQ(session.Host().Setting("repeat"), "0");
}

}  // namespace

namespace {

TEST_F(PreviewWindow, DrawsAMarkerAndAClickWithinThreePixelsOfItSeeksToIt) {
  const HWND view = session.Item(Control::Peaks);
  const int width = ClientWidth(view);
  // The clicks go as far right as column 200, which must lie inside the view.
  ASSERT_GT(width, 200);
  // In the middle of column 80.
  const auto markerFrame = static_cast<uint32_t>(std::lround(80.5 / width * kTenSeconds));
  // Silence draws alike in the columns compared below, so a difference can come from the marker.
  const std::string silence = WaveFile(std::vector<double>(kTenSeconds), kFileRate);
  ASSERT_TRUE(session.Preview(Write("cue.wav", WithCue(silence, markerFrame, "hit"))));

  struct Case {
    int x;
    double seconds;
  };
  // In this order no two clicks make a double click.
  const Case kClicks[] = {
      {83, 1.0 * markerFrame / kFileRate},
      {200, 200.0 / width * 10},
      {84, 84.0 / width * 10},
  };
  // 83 is three columns from the marker and seeks to the marker's own time; 84 is four away and
  // seeks to the time under the pointer, as 200 does. In a view 400 wide that is 2.0125 s for 83
  // and 2.1 s for 84.
  for (const Case& click : kClicks) {
    SCOPED_TRACE(click.x);
    // Counted before the click, so that the wait ends on a start that comes after it.
    const size_t starts = session.PlayedFrom().size();
    ClickAt(session.Host(), view, click.x);
    ASSERT_TRUE(session.Host().PumpUntil([&] { return session.PlayedFrom().size() > starts; }));
    EXPECT_NEAR(session.PlayedFrom().back(), click.seconds, 1e-9);
  }

  // Stopped, so that the play cursor stays away from the marker.
  ASSERT_TRUE(session.Run(Command::PreviewStop));
  ASSERT_TRUE(session.Host().PumpUntil([&] { return !session.PreviewPlays(); }));
  // Paints at once, because Column reads the screen.
  RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const std::vector<COLORREF> silent = Column(view, 40);
  EXPECT_NE(Column(view, 80), silent);
  EXPECT_EQ(Column(view, 79), silent);
  EXPECT_EQ(Column(view, 81), silent);
}

// As the host's channel mapper does when the user swaps the two channels.
void SwapChannels(HWND owner, ChannelRoutingRecord* routing, int, int, const char* const*, int,
                  const char* const*, int, int*) {
  std::swap(routing->rows[0], routing->rows[1]);
  // SendMessageA returns only after the window has handled the change, so the button can be read
  // as soon as the command ends.
  SendMessageA(owner, kMsgChannelMapChanged, 0, 0);
}

TEST(PreviewWindowMapping, TheChannelsButtonMarksAChangedMap) {
  // The cast drops the type, so the compiler cannot check that the replacement's parameters match
  // those of the host's function. They have to be kept equal by hand.
  MediaFolderSession session(
      {.replaced = {{"VuvorUzedorurPinConnectDialog", reinterpret_cast<void*>(&SwapChannels)}}});
  ASSERT_TRUE(session.Preview(session.Media().Write("two.wav", ToneFile(2, kTenSeconds))));
  const HWND button = session.Item(Control::ChannelsButton);
  EXPECT_EQ(WindowText(button), "Stereo");
  ASSERT_TRUE(session.Run(Command::ChannelMapper));
  EXPECT_EQ(WindowText(button), "Stereo*");
}

// The matrix that the host's channel mapper was asked to show: its rows, then its columns.
std::pair<int, int> gMapperShape;
void NoteMapperShape(HWND, ChannelRoutingRecord*, int rows, int columns, const char* const*, int,
                     const char* const*, int, int*) {
  gMapperShape = {rows, columns};
}

TEST(PreviewWindowMapping, AMidiFileIsOneRowOfSixteenChannels) {
  MediaFolderSession session(
      {.replaced = {{"VuvorUzedorurPinConnectDialog", reinterpret_cast<void*>(&NoteMapperShape)}}});
  ASSERT_TRUE(session.Preview(session.Media().Write("two.mid", TwoNoteMidiFile())));
  ASSERT_TRUE(session.Run(Command::ChannelMapper));
  // If the mapper were not called, the pair would still be {0, 0} and the comparison would fail.
  EXPECT_EQ(gMapperShape, (std::pair{1, 16}));
}

// As the host's channel mapper does when the user picks the routing memory "one for all audio".
constexpr int kOneMapForAllAudio = 3;
void ChooseOneMapForAll(HWND owner, ChannelRoutingRecord*, int, int, const char* const*, int,
                        const char* const*, int, int* memoryMode) {
  *memoryMode = kOneMapForAllAudio;
  // The message carries no mode; the timer finds the new value later, in the variable that was
  // changed in place.
  SendMessageA(owner, kMsgChannelMapChanged, 0, 0);
}

// The window keeps the mode that the mapper changed in place, half a second later.
TEST(PreviewWindowMapping, TheRoutingMemoryModeIsSavedByTheWindowsTimer) {
  MediaFolderSession session({.replaced = {{"VuvorUzedorurPinConnectDialog",
                                            reinterpret_cast<void*>(&ChooseOneMapForAll)}}});
  ASSERT_TRUE(session.Preview(session.Media().Write("two.wav", ToneFile(2, kTenSeconds))));
  {
    // The first turn only takes note of the mode.
    const test::TimerTicks ticks(session.Window(), Timer::SaveChannelMapMode);
    // If the first turn came after the mapper had run, it would take the new mode for the starting
    // one and see no change to save.
    ASSERT_TRUE(session.Host().PumpUntil([&] { return ticks.RanWhole(); }));
    EXPECT_EQ(session.Host().Setting("chanmap"), std::nullopt);
  }

  ASSERT_TRUE(session.Run(Command::ChannelMapper));
  // Still unset right after the command, which shows that the saving is left to the timer.
  EXPECT_EQ(session.Host().Setting("chanmap"), std::nullopt);
  EXPECT_TRUE(session.Host().PumpUntil(
      [&] { return session.Host().Setting("chanmap") == std::to_string(kOneMapForAllAudio); }));
}

// A step of the pointer towards the side of the screen that has the most room beside `window`.
POINT StepAwayFrom(HWND window) {
  constexpr int kStep = 20;
  RECT box = {};
  GetWindowRect(window, &box);
  const std::pair<int, POINT> sides[] = {
      {box.left, {-kStep, 0}},
      {GetSystemMetrics(SM_CXSCREEN) - box.right, {kStep, 0}},
      {box.top, {0, -kStep}},
      {GetSystemMetrics(SM_CYSCREEN) - box.bottom, {0, kStep}},
  };
  // Compares the room alone, and the earliest side wins a tie. On a 1920 by 1080 screen, a window
  // from (100, 50) to (900, 650) leaves 100, 1020, 50 and 430 pixels, so the step goes right.
  return std::ranges::max(sides, {}, &std::pair<int, POINT>::first).second;
}

// As the host's drag loop does when the drop target wants the data at once.
int gDragsOut = 0;
int gRenderAnswer = 0;
void DropAtOnce(HGLOBAL, DragRenderFunction* render) {
  ++gDragsOut;
  // Renders inside the drag call itself. Without a render function the answer is 0, which the test
  // refuses.
  gRenderAnswer = render ? render() : 0;
}

TEST(PreviewWindowDragging, ACtrlAltDragOutOfTheWindowRendersThePlayedSelection) {
  MediaFolderSession session(
      {.replaced = {{"Ole_doDragDrop", reinterpret_cast<void*>(&DropAtOnce)}}});
  const std::string path = session.Media().Write("ten.wav", ToneFile(1, kTenSeconds));
  ASSERT_TRUE(session.Preview(path));
  session.TypeSelection("0:02.000", "0:05.000");

  // Inside the selection.
  const HWND view = session.Item(Control::Peaks);
  // 7/20 of ten seconds is 3.5 s, the middle of the selection. Multiplying first keeps the integer
  // division from giving 0.
  PointAt(session.Host(), view, ClientWidth(view) * 7 / 20);
  bool dragged = false;
  {
    const test::HeldKeys keys("ctrl+alt");
    session.Host().Pump();
    MoveMouse(MOUSEEVENTF_LEFTDOWN);
    const POINT step = StepAwayFrom(session.Window());
    // Each poll moves the pointer another step, until the module starts its drag.
    dragged = session.Host().PumpUntil([&] {
      MoveMouse(MOUSEEVENTF_MOVE, step);
      return gDragsOut > 0;
    });
    // Released even when no drag began, and before the assertion can leave the test, so that the
    // button does not stay down.
    MoveMouse(MOUSEEVENTF_LEFTUP);
  }
  session.Host().Pump();
  ASSERT_TRUE(dragged);

  const auto renders = session.Host().CallsOf("RenderFileSection");
  ASSERT_EQ(renders.size(), 1u);
  const std::vector<std::string>& arguments = renders[0].arguments;
  EXPECT_EQ(arguments.at(0), path);
  // The range is given as fractions of the file: 2 / 10 and 5 / 10.
  EXPECT_EQ(std::vector(arguments.begin() + 2, arguments.end()),
            (std::vector<std::string>{"0.2", "0.5", "1"}));
  EXPECT_NE(gRenderAnswer, 0);
}

// What the host's engine plays, from its audio thread.
class Heard {
 public:
  Heard() {
    host::ThePreviewEngine().SetListener({.onAudio = [this](const host::OutputBlock& block) {
      // Blocks are interleaved, so stepping by the channel count keeps the first channel alone.
      for (size_t i = 0; i < block.size(); i += host::kOutputChannels) left_.push_back(block[i]);
    }});
  }
  // The listener holds a bare pointer to this object, so it is taken off while left_ still exists.
  ~Heard() { host::ThePreviewEngine().SetListener({}); }

  // Of the last tenth of a second.
  double Frequency() {
    // The audio thread appends to left_, which may move its memory while it is being read here.
    const std::lock_guard lock(host::ThePreviewEngine().TrackLock());
    constexpr size_t kTenth = kRate / 10;
    // 0 is far from any pitch that the test waits for, so too little sound just keeps it waiting.
    if (left_.size() < kTenth) return 0.0;
    // The leading :: is needed, as this method hides the free function of the same name.
    return ::Frequency(std::span(left_).last(kTenth));
  }

 private:
  std::vector<double> left_;
};

TEST(PreviewWindowHeard, ARateTypedWhilePlayingIsHeardWithoutARestart) {
  // Rate without keeping the pitch, so that it is heard in the frequency.
  MediaFolderSession session({.settings = {{"temposync", "16"}}});
  Heard heard;
  ASSERT_TRUE(session.Preview(session.Media().Write("a440.wav", WaveFile(Sine(440, 10 * kRate)))));
  const auto hears = [&](double hertz) { return std::abs(heard.Frequency() - hertz) < 30; };
  ASSERT_TRUE(session.Host().PumpUntil([&] { return hears(440); }));
  const size_t starts = session.PlayedFrom().size();

  YVK_SetWindowTextUTF8(session.Item(Control::RateField), "2.0");
  // At twice the rate, with the pitch not kept, 440 Hz becomes 880 Hz.
  EXPECT_TRUE(session.Host().PumpUntil([&] { return hears(880); }));
  // No further start was noted, so the rate changed within the running preview.
  EXPECT_EQ(session.PlayedFrom().size(), starts);
}

}  // namespace
