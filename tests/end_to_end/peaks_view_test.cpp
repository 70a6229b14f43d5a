// The peaks view as the window shows it: what it draws of the preview, the note it hears, and its
// menu for the file it shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "foundation/utf8_windows.h"
#include "host/project/project.h"
#include "tests/end_to_end/media_folder_session.h"
#include "tests/explorer/list/item_menu_texts.h"
#include "tests/host/audio/sounds.h"

namespace {

using namespace std::chrono_literals;
using Arguments = std::vector<std::string>;
using Items = test::MenuItems;

constexpr int kFileRate = 8000;
constexpr double kFileSeconds = 10.0;
constexpr int kViewWidth = 400;
// The raster mode in which the peaks are copied.
const std::string kUnfiltered = std::to_string(0x20000);

std::string TenSecondTone() {
  return WaveFile(Sine(440, static_cast<int>(kFileSeconds * kFileRate), kFileRate), kFileRate);
}

int ClientWidth(HWND window) {
  RECT client = {};
  GetClientRect(window, &client);
  return client.right;
}

class PeaksView : public testing::Test {
 protected:
  explicit PeaksView(test::HostOptions options = {}) : session(std::move(options)) {}

  HWND View() const { return session.Item(Control::Peaks); }

  // Makes the view's client area `width` pixels wide.
  void SetViewWidth(int width) const {
    RECT box = {};
    GetWindowRect(View(), &box);
    const int frame = (box.right - box.left) - ClientWidth(View());
    SetWindowPos(View(), nullptr, 0, 0, width + frame, box.bottom - box.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // The arguments of each call of `function` in one paint of the view, after the bitmap.
  std::vector<Arguments> PaintedWith(const char* function) {
    session.Host().ClearCalls();
    RedrawWindow(View(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::vector<Arguments> calls;
    for (const test::HostCall& call : session.Host().CallsOf(function)) {
      calls.emplace_back(call.arguments.begin() + 1, call.arguments.end());
    }
    return calls;
  }

  // The column of the play cursor, the last line that a paint draws.
  int CursorColumn() {
    const std::vector<Arguments> lines = PaintedWith("PAVO_LineInt");
    return lines.empty() ? -1 : std::stoi(lines.back().at(0));
  }

  MediaFolderSession session;
};

TEST_F(PeaksView, MirrorsTheWaveformWhilePlayingReversed) {
  ASSERT_TRUE(session.Preview(session.Media().Write("ten.wav", TenSecondTone())));
  const std::string width = std::to_string(ClientWidth(View()));
  const auto blits = [&](const char* function) {
    std::vector<Arguments> found = PaintedWith(function);
    for (Arguments& arguments : found) arguments.erase(arguments.begin());  // The peaks' bitmap.
    return found;
  };

  ASSERT_TRUE(session.Run(Command::PreviewReverse));
  const std::vector<Arguments> mirrored = blits("PAVO_ScaledBlit");
  ASSERT_EQ(mirrored.size(), 1u);
  const std::string height = mirrored[0].at(3);
  EXPECT_EQ(mirrored[0], (Arguments{std::to_string(std::stoi(width) - 1), "0", "-" + width, height,
                                    "0", "0", width, height, "1", kUnfiltered}));
  EXPECT_TRUE(blits("PAVO_Blit").empty());

  ASSERT_TRUE(session.Run(Command::PreviewForward));
  const Arguments plain = {"0", "0", "0", "0", width, height, "1", kUnfiltered};
  EXPECT_EQ(blits("PAVO_Blit"), std::vector<Arguments>{plain});
  EXPECT_TRUE(blits("PAVO_ScaledBlit").empty());
}

// With the whole file in view, a quarter to a half of it covers columns 100 to 200 of 400.
TEST_F(PeaksView, FillsTheSelectionFromItsFirstColumnToItsLast) {
  ASSERT_TRUE(session.Preview(session.Media().Write("ten.wav", TenSecondTone())));
  SetViewWidth(kViewWidth);
  ASSERT_EQ(ClientWidth(View()), kViewWidth);
  session.TypeSelection("0:02.500", "0:05.000");

  const std::vector<Arguments> fills = PaintedWith("ColorTheme_FillRect");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(Arguments(fills[0].begin(), fills[0].begin() + 3), (Arguments{"100", "0", "101"}));
}

class PeaksViewOnATrack : public PeaksView {
 protected:
  PeaksViewOnATrack() : PeaksView({.settings = {{"outputidx", "-1"}}}) {}
};

// The cursor shows what is heard, behind the delay of the track that the preview plays through.
TEST_F(PeaksViewOnATrack, DrawsTheCursorWhereTheTracksDelayHasGot) {
  MediaTrack& track = host::CurrentProject().AddTrack("Vuvor Uzedorur Preview");
  ASSERT_TRUE(session.Preview(session.Media().Write("ten.wav", TenSecondTone())));
  const PreviewRecord* record = session.LastPlayed();
  ASSERT_EQ(record->outputChannel, PreviewRecord::kThroughTrack);
  ASSERT_TRUE(session.Host().PumpUntil([&] { return record->position > 1.0; }));
  ASSERT_TRUE(session.Run(Command::PreviewPause));
  SetViewWidth(kViewWidth);
  const double position = record->position;
  const auto columnAt = [](double seconds) {
    return static_cast<int>(seconds / kFileSeconds * kViewWidth);
  };

  EXPECT_EQ(CursorColumn(), columnAt(position));
  track.delayMilliseconds = 100;
  EXPECT_EQ(CursorColumn(), columnAt(position - 0.1));
}

class PeaksViewShowingPitch : public PeaksView {
 protected:
  PeaksViewShowingPitch() : PeaksView({.settings = {{"layout", "8"}}}) {}

  std::string Note() const { return WindowText(session.Item(Control::DetectedPitch)); }
};

// The note fades out over 750 ms after the detector's last result, and its name goes with it.
TEST_F(PeaksViewShowingPitch, NamesTheNoteHeardUntil750MillisecondsAfterTheStop) {
  ASSERT_TRUE(session.StartPreview());
  EXPECT_TRUE(session.Host().PumpUntil([&] { return Note() == "A"; }));

  ASSERT_TRUE(session.Run(Command::PreviewStop));
  const auto stopped = std::chrono::steady_clock::now();
  EXPECT_EQ(Note(), "A");
  EXPECT_TRUE(session.Host().PumpUntil([&] { return Note().empty(); }, 5s));
  // The last result came at most a few blocks of audio before the stop.
  EXPECT_GE(std::chrono::steady_clock::now() - stopped, 375ms);
}

// The file list's menu for the file in view, without the file operations, with zooms.
TEST_F(PeaksView, ItsMenuServesTheShownFile) {
  const std::string path = session.Media().Write("ten.wav", TenSecondTone());
  ASSERT_TRUE(session.Preview(path));
  ASSERT_TRUE(session.Run(Command::SetFavorite));
  const auto open = [&](const std::string& pick) {
    session.Host().User().PickInMenu(pick);
    SendMessageW(View(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(View()), 0);
    session.SettleDialogs();
    return session.Host().User().QuestionsOf(test::Question::Kind::Menu).back();
  };
  const auto after = [](const Items& insertions) {
    return test::Joined({insertions,
                         test::kMoreMediaItems,
                         {"Show in explorer/finder", "Zoom to selection", "Zoom out"}});
  };

  const test::Question whole = open("");
  EXPECT_EQ(whole.choices, after({"Insert into project"}));
  EXPECT_EQ(whole.greyed, (Items{"Preview", "Zoom to selection", "Zoom out"}));
  EXPECT_EQ(whole.checked, Items{});
  EXPECT_EQ(whole.bold, "Insert into project");

  session.TypeSelection("0:02.000", "0:05.000");
  const test::Question part = open("");
  EXPECT_EQ(part.choices, after({"Insert selected portion (loop enabled)",
                                 "Insert selected portion (loop disabled)"}));
  EXPECT_EQ(part.greyed, (Items{"Preview", "Zoom out"}));

  // The active sample player takes the file as it is, and the project's selection stays.
  session.Host().ClearCalls();
  open("Insert into sample player > Reuse active sample player");
  EXPECT_EQ(session.Host().CallsOf("InsertMediaSection"),
            (std::vector<test::HostCall>{
                {"InsertMediaSection", {path, std::to_string(0x10800), "0", "1", "0"}}}));
  EXPECT_TRUE(session.Host().CallsOf("SelectAllMediaItems").empty());
  EXPECT_EQ(
      session.Host().CallsOf("Undo_EndBlock2"),
      (std::vector<test::HostCall>{{"Undo_EndBlock2", {"null", "Load sample into Kivra", "0"}}}));
}

}  // namespace
