// What the two exported insertion functions tell other extensions, against a real list control.
#include "shell/insertion_api.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "explorer/view/explorer_view.h"
#include "foundation/module_window.h"
#include "host_api/window_ids.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/selection.h"
#include "preview/engine/tempo.h"
#include "preview/insert/sampler_notes.h"
#include "preview/peaks/peaks_paint.h"
#include "preview/preview_options.h"
#include "preview/sources/channel_map.h"

namespace {

// The entries hold bare file names, so the full path that a caller passes is this folder, a
// backslash and the name.
constexpr char kFolder[] = "C:\\Sounds";

// Receives the output values of both functions. The numbers start at 7, which no test expects as a
// result, so a field that was left alone can be told from one that was written.
struct Report {
  int32_t flags = 7;
  double start = 7, end = 7, pitch = 7, volume = 7, rate = 7, tempo = 7;
  int32_t pitchNote = 7, midiNote = 7, midiChannel = 7;
  // Receives a pointer to the routing data. The tests read through it and never free it.
  const void* routing = nullptr;
  int32_t routingSize = 7;

  auto Values() const { return std::tuple(flags, start, end, pitch, volume, rate, tempo); }
  // Kept apart from Values because API_MexGetLastPlayedFileInfo has no parameters for these three.
  auto Notes() const { return std::tuple(pitchNote, midiNote, midiChannel); }
};

// The functions read global state, so the fixture builds the window and list and sets the options
// to plain values before each test.
class InsertionApiTest : public testing::Test {
 protected:
  InsertionApiTest() {
    // Created without WS_VISIBLE, so the window stays hidden until a test calls ShowWindow.
    gMainWindow = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                  nullptr, nullptr, nullptr);
    // With LVS_OWNERDATA the control stores no items, only their count and selection. For a child
    // window the menu argument carries the control id.
    list_ = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA,
                            0, 0, 400, 300, gMainWindow,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id(Control::FileList))),
                            nullptr, nullptr);
    gExplorerView.path = kFolder;
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) AddEntry(name);
    // Must follow the entries, because the row count comes from them and a row beyond the count
    // can't be selected.
    ListView_SetItemCountEx(list_, gExplorerView.RowCount(), 0);

    gAddMode = AddMode::SelectedTrack;
    gTempoSyncFlags = {};
    gApplyVolFlags = {};
    gSelLoopFlags = {};
    gPreviewVolume = 1.0;
    gPreviewPitch = 0.0;
    gPreviewRate = 1.0;
    gPreviewTempo = 0.0;
    gTempoGuessCount = 0;
    gPreviewReverse = Reverse::Off;
    gLastPreviewPath.Clear();
    Preview_SetSelection(kNoSelection);
  }

  ~InsertionApiTest() override {
    // Destroys the list too, as it is a child of this window.
    DestroyWindow(gMainWindow);
    gMainWindow = nullptr;
    // Cleared before the entries, since the shown list is filled with plain pointers to objects
    // that the other list owns.
    gExplorerView.shownEntries.clear();
    gExplorerView.entries.clear();
    gExplorerView.path.Clear();
  }

  static void AddEntry(const char* name) {
    auto entry = MakeRef<MediaListEntry>();
    entry->path = name;
    entry->kind = MediaFileKind::Media;
    entry->info = MakeRef<MediaInfoRecord>();
    // Takes the plain pointer before the next line moves the reference away and leaves entry
    // empty.
    gExplorerView.shownEntries.push_back(entry.get());
    gExplorerView.entries.push_back(std::move(entry));
  }

  // Value and mask are the same bit, so the row is selected while its other states and the other
  // rows stay as they are.
  void Select(int row) { ListView_SetItemState(list_, row, LVIS_SELECTED, LVIS_SELECTED); }

  static int32_t Ask(const char* path, Report& report, bool advance = false) {
    return API_MexGetInsertedFileInfo(path, &report.flags, &report.start, &report.end,
                                      &report.pitch, &report.volume, &report.rate, &report.tempo,
                                      &report.pitchNote, &report.midiNote, &report.midiChannel,
                                      advance, &report.routing, &report.routingSize);
  }

  HWND list_ = nullptr;
};

TEST_F(InsertionApiTest, NothingPlayedYetIsReportedAsAPlainFile) {
  // Both texts start as "x", which shows that the function empties them.
  char path[16] = "x";
  char text[16] = "x";
  Report report;
  EXPECT_EQ(API_MexGetLastPlayedFileInfo(path, sizeof path, &report.flags, &report.start,
                                         &report.end, &report.pitch, &report.volume, &report.rate,
                                         &report.tempo, text, sizeof text),
            0);
  EXPECT_EQ(report.Values(), std::tuple(0, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0));
  EXPECT_STREQ(path, "");
  EXPECT_STREQ(text, "");
  // Null pointers with zero sizes must be accepted: each output is optional.
  EXPECT_EQ(API_MexGetLastPlayedFileInfo(nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, 0),
            0);
}

TEST_F(InsertionApiTest, TheLastPlayedFileCarriesThePreviewsSettings) {
  gLastPreviewPath = "C:\\Sounds\\loop.wav";
  gAddMode = AddMode::NewTrack;
  gTempoSyncFlags = {TempoSync::Double, TempoSync::NoPreservePitch};
  gApplyVolFlags = {ApplyVolume::VolumeToItem, ApplyVolume::NoPitchRateToItem};
  gPreviewReverse = Reverse::InForce;
  Preview_SetSelection({0.25, 0.5});
  gPreviewPitch = -3.0;
  gPreviewVolume = 0.5;
  gPreviewRate = 1.5;
  gPreviewTempo = 96.0;

  // Too short on purpose: seven characters and the terminator fit, so the path comes back cut to
  // "C:\Soun".
  char path[8];
  Report report;
  EXPECT_EQ(API_MexGetLastPlayedFileInfo(path, sizeof path, &report.flags, &report.start,
                                         &report.end, &report.pitch, &report.volume, &report.rate,
                                         &report.tempo, nullptr, 0),
            1);
  // Pitch and rate are told, and the flags say that they do not apply.
  EXPECT_EQ(report.Values(), std::tuple(0x2561, 0.25, 0.5, -3.0, 0.5, 1.5, 96.0));
  EXPECT_STREQ(path, "C:\\Soun");
}

TEST_F(InsertionApiTest, AHiddenWindowAnswersNothing) {
  // The row is selected and the path matches, so only the hidden window explains the 0. Nothing is
  // written either: the sevens remain.
  Select(0);
  Report report;
  EXPECT_EQ(Ask("C:\\Sounds\\a.wav", report), 0);
  EXPECT_EQ(report.Values(), Report().Values());
  EXPECT_EQ(report.Notes(), Report().Notes());
  EXPECT_EQ(report.routingSize, 7);
}

TEST_F(InsertionApiTest, ASelectedFileIsInsertedWithTheWindowsOptions) {
  ShowWindow(gMainWindow, SW_SHOWNA);
  gAddMode = AddMode::NewTrack;
  gTempoSyncFlags = TempoSync::Half;
  gApplyVolFlags = ApplyVolume::VolumeToItem;
  gPreviewVolume = 0.5;
  // The 120 in this field is what comes back as the tempo, as gPreviewTempo is still 0.
  gExplorerView.EntryAt(1)->info->SetField(MetadataField::Bpm, "120", false);
  Select(1);

  Report report;
  // The second spelling shows that letter case is ignored when paths are compared.
  for (const char* path : {"C:\\Sounds\\b.wav", "c:\\sounds\\B.WAV"}) {
    EXPECT_EQ(Ask(path, report), 1) << path;
    EXPECT_EQ(report.Values(), std::tuple(0x611, 0.0, 1.0, 0.0, 0.5, 1.0, 120.0)) << path;
    EXPECT_EQ(report.Notes(), std::tuple(-1, -1, -1));
  }
  // An unselected file, a doubled backslash, another folder, an empty path and null all fail to
  // match. Unlike with a hidden window, the plain values are written over those of the previous
  // call.
  const char* const others[] = {"C:\\Sounds\\a.wav", "C:\\Sounds\\\\b.wav", "C:\\Other\\b.wav", "",
                                nullptr};
  for (const char* path : others) {
    EXPECT_EQ(Ask(path, report), 0) << (path ? path : "null");
    EXPECT_EQ(report.Values(), std::tuple(0, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0));
  }
}

TEST_F(InsertionApiTest, TheSamplerCountersAdvanceOnlyWhenAskedAndWrap) {
  ShowWindow(gMainWindow, SW_SHOWNA);
  Report report;
  gApplyVolFlags = Flags<ApplyVolume>::FromBits(Id(SamplerAssign::Note));
  gMidiSamplerNote = 126;
  gMidiSamplerLow = 60;
  gMidiSamplerHigh = 127;
  std::vector<int32_t> notes;
  // The note is reported before the counter moves. The first call leaves it at 126, the second
  // reports 126 and moves to 127, the third reports 127 and wraps to the low end, and the fourth
  // reports 60.
  for (const bool advance : {false, true, true, true}) {
    Ask(nullptr, report, advance);
    notes.push_back(report.midiNote);
  }
  EXPECT_EQ(notes, (std::vector<int32_t>{126, 126, 127, 60}));
  EXPECT_EQ(report.midiChannel, -1);

  gApplyVolFlags = Flags<ApplyVolume>::FromBits(Id(SamplerAssign::Channel));
  // Channels count from 0, so 15 is the last of 16: it is reported, and then the counter wraps to
  // 0.
  gMidiSamplerMode = 15;
  Ask(nullptr, report, true);
  EXPECT_EQ(report.Notes(), std::tuple(-1, -1, 15));
  EXPECT_EQ(gMidiSamplerMode, 0);

  gApplyVolFlags = Flags<ApplyVolume>::FromBits(Id(SamplerAssign::DetectedPitch));
  gShownPitchNote = 69;
  // The detected pitch belongs to one file, so asking about another path gives -1.
  gShownPitchPath = "C:\\Sounds\\a.wav";
  Ask("C:\\Sounds\\a.wav", report);
  EXPECT_EQ(report.Notes(), std::tuple(69, -1, -1));
  Ask("C:\\Sounds\\b.wav", report);
  EXPECT_EQ(report.pitchNote, -1);
}

TEST_F(InsertionApiTest, TheRoutingGoesOutAsItsBlob) {
  ShowWindow(gMainWindow, SW_SHOWNA);
  gChannelMap.SetSourceCount(2);
  gChannelMap.SetOutputCount(2, true);
  gChannelMap.SetRouted(1, 1, false);
  gChannelMap.SetRouted(1, 0, true);

  Report report;
  Ask(nullptr, report);
  // Three 4-byte numbers and two 8-byte rows make 12 + 16 = 28 bytes. An ASSERT, because the
  // copies below read that many.
  ASSERT_EQ(report.routingSize, 28);
  int32_t header[3];
  uint64_t rows[2];
  std::memcpy(header, report.routing, sizeof header);
  // The rows start at byte 12, which is not a multiple of 8, so they are copied out instead of
  // read through a uint64_t pointer.
  std::memcpy(rows, static_cast<const char*>(report.routing) + sizeof header, sizeof rows);
  // Each row is a bit mask. SetRouted(1, 1, false) clears bit 1 of row 1 and SetRouted(1, 0, true)
  // sets its bit 0, so both rows are 1.
  EXPECT_EQ(std::tuple(header[0], header[1], header[2], rows[0], rows[1]),
            std::tuple(1000, 2, 2, uint64_t{1}, uint64_t{1}));
}

}  // namespace
