// One user's road through the whole module, in one lifetime of the built module in the reference
// host: browse to a folder of sounds, make a database of it, search, edit a title and write it
// into the file, preview, insert, measure, and unload. Each step checks what the user sees.
#include <commctrl.h>

#include <algorithm>
#include <mutex>

#include "host/audio/preview_engine.h"
#include "host/media/media_file.h"
#include "host/project/project.h"
#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"
#include "tests/host/audio/sounds.h"
#include "tests/support/run_tool.h"

namespace {

constexpr int kTitleColumn = 4;
constexpr int kPeakColumn = 21;
constexpr int kLoudnessColumn = 23;
constexpr double kDrumHertz = 220;

class Road : public ExplorerSession {
 protected:
  void SetUp() override {
    // One second each, long enough for a loudness reading.
    files_.Write("sounds/bell.wav", WaveFile(Sine(880, kRate), kRate, 1, "Bell"));
    drum_ = files_.Write("sounds/drum.wav", WaveFile(Sine(kDrumHertz, kRate), kRate, 1, "Drum"));
    MakeToneFile(files_.Path("sounds/rain.flac"), {"-metadata", "title=Rain"});
    WriteSetting("autoplay", "0");
    host::ThePreviewEngine().SetListener({.onAudio = [this](const host::OutputBlock& block) {
      for (size_t i = 0; i < block.size(); i += host::kOutputChannels) {
        if (block[i] != 0.0) heard_.push_back(block[i]);
      }
    }});
  }

  void TearDown() override { host::ThePreviewEngine().SetListener({}); }

  // The left channel of what the host played, without its silences.
  std::vector<double> Heard() {
    const std::lock_guard lock(host::ThePreviewEngine().TrackLock());
    return heard_;
  }

  // The list file of the one database, or "" while there is none.
  std::string DatabasePath() const {
    if (!Home().Exists("MediaDB")) return "";
    const std::vector<std::string> databases = Home().List("MediaDB");
    return databases.size() == 1 ? Home().Path("MediaDB/" + databases.front()) : "";
  }

  static std::string TitleInFile(const std::string& path) {
    const std::optional<host::MediaFile> file = host::ReadMediaFile(path);
    return file ? host::FindTag(*file, "TITLE") : "";
  }

  static const host::Take* InsertedTake() {
    for (const auto& track : host::CurrentProject().tracks) {
      for (const host::MediaItem& item : track->items) return &item.takes.back();
    }
    return nullptr;
  }

  std::string drum_;
  std::vector<double> heard_;
};

TEST_F(Road, FromLoadingToUnloading) {
  Start();
  SetForegroundWindow(Window());

  // Browse to the folder of sounds; their titles come as they are read.
  GoTo(files_.Path("sounds"), 3);
  EXPECT_TRUE(PumpUntil([&] { return Cell(RowOf("rain.flac"), kTitleColumn) == "Rain"; }));
  EXPECT_EQ(Cell(RowOf("drum.wav"), kTitleColumn), "Drum");

  // Make a database of it: the scan writes the list file, and the window shows the database.
  Run(Command::CreateDatabaseFromFolder);
  EXPECT_TRUE(PumpUntil([&] { return PathBox() == "DB: sounds" && RowCount() == 3; }));
  for (const char* name : {"bell.wav", "drum.wav", "rain.flac"}) {
    EXPECT_NE(ReadLines(DatabasePath()).find(files_.Path("sounds/") + name), std::string::npos)
        << name;
  }

  // Search as the user types.
  Run(Command::FocusSearch);
  Type("drum");
  EXPECT_TRUE(PumpUntil([&] { return RowCount() == 1 && Cell(0, 0) == "drum.wav"; }));

  // Edit the title in place, then write it into the file.
  DoubleClickCell(0, kTitleColumn);
  ASSERT_TRUE(PumpUntil([] { return CellEditor() != nullptr; }));
  Type("snare");
  Press(VK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return Cell(0, kTitleColumn) == "snare"; }));
  EXPECT_NE(ReadLines(DatabasePath()).find("T:snare"), std::string::npos)
      << ReadLines(DatabasePath());
  OpenItemMenu(0, "Write edited metadata to media");
  EXPECT_TRUE(PumpUntil([&] { return TitleInFile(drum_) == "snare"; })) << TitleInFile(drum_);

  // Preview: the host plays the drum's tone.
  Select({"drum.wav"});
  Run(Command::PreviewPlay);
  EXPECT_TRUE(PumpUntil([&] { return Heard().size() >= kRate / 2; }));
  EXPECT_NEAR(Frequency(Heard()), kDrumHertz, kDrumHertz / 50);
  Run(Command::PreviewStop);

  // Insert it into the project.
  Run(Command::Insert);
  ASSERT_TRUE(PumpUntil([&] { return InsertedTake() != nullptr; }));
  EXPECT_EQ(InsertedTake()->path, drum_);

  // Measure the selection: a sine of half the full scale.
  Run(Command::CalculatePeak);
  EXPECT_TRUE(PumpUntil([&] { return Cell(0, kPeakColumn) == "-6.0"; })) << Cell(0, kPeakColumn);
  // The loudness of a steady tone is -9.9 LUFS, less 0.8 LU for its first 400 ms, which the meter
  // fills with silence.
  Run(Command::CalculateLoudness);
  EXPECT_TRUE(PumpUntil([&] { return Cell(0, kLoudnessColumn) == "-10.7"; }))
      << Cell(0, kLoudnessColumn);

  // Unload: the window is gone, and what it keeps is written.
  for (const char* key : {"window_w", "lastdir"}) WriteSetting(key, "");
  EXPECT_EQ(Host().Unload(), 0);
  EXPECT_EQ(Host().WindowsOfModule(), std::vector<HWND>());
  EXPECT_NE(ReadSetting("window_w"), "");
  // A database in the database folder goes by the name of its list file.
  EXPECT_EQ(ReadSetting("lastdir"), Home().List("MediaDB").front());
}

}  // namespace
