// The batch job with its dialog, on real files, databases and host sources.
#include "analysis/peak_calc.h"

#include "analysis/analysis_needs.h"
#include "host/audio/host_source.h"
#include "host/audio/media_sources.h"
#include "host_api/host_functions.h"
#include "host_api/window_ids.h"
#include "tests/host/audio/sounds.h"
#include "tests/library/library_fixture.h"

namespace {

std::vector<ShownMediaFile> gShownFiles;
std::string gShownDatabase;

// Its peaks are never ready, and it delivers no samples.
class StuckSource final : public host::HostSource {
 public:
  PCM_source* Clone() override { return nullptr; }
  const char* KindName() override { return "AUDIO"; }
  const char* MediaPath() override { return "stuck.wav"; }
  int ChannelCount() override { return 1; }
  double SampleRateHz() override { return kRate; }
  double LengthSeconds() override { return 1.0; }
  int PeakPrepStep() override { return 1; }
};

class PeakCalc : public LibraryTest {
 protected:
  PeakCalc() {
    PCM_Source_CreateForPreview = [](const char* path, int) {
      return FilePart(path) == "stuck.wav" ? new StuckSource : host::OpenMediaFile(path).release();
    };
  }
  ~PeakCalc() override {
    PeakCalc_Cancel();
    EXPECT_EQ(host::LiveSourceCount(), 0);
    gShownFiles.clear();
    gShownDatabase.clear();
  }

  // Adds a file to the list, and returns its line for a database.
  std::string Show(const char* name, std::string_view contents) {
    gShownFiles.push_back({files_.Write(name, contents)});
    return "FILE \"" + gShownFiles.back().path + "\" 1 0 1 1\n";
  }

  static void RunUntil(const std::function<bool()>& done = [] { return false; }) {
    const ULONGLONG deadline = GetTickCount64() + 60'000;
    for (MSG message; gPeakCalcDialog && !done() && GetMessageA(&message, nullptr, 0, 0);) {
      DispatchMessageA(&message);
      ASSERT_LT(GetTickCount64(), deadline);
    }
  }

  static std::string DialogText(ProgressControl control) {
    char text[64] = "";
    GetDlgItemTextA(gPeakCalcDialog, Id(control), text, sizeof text);
    return text;
  }

  static Texts InDatabase() { return Describe(ReadDatabase(gShownDatabase).entries); }

  const std::string tone_ = WaveFile(Sine(1000, 5 * kRate));
};

TEST_F(PeakCalc, MeasuresTheGoodFilesAmongBadOnes) {
  std::string lines = Show("stuck.wav", "") + "DATA v:0.25\n";
  lines += Show("broken.wav", "RIFF");
  lines += Show("notes.mid", TwoNoteMidiFile());
  lines += Show("silence.wav", WaveFile(std::vector<double>(kRate))) + "DATA o:-20.0\n";
  lines += Show("tone.wav", tone_) + "DATA T:Mine V:1 O:0\n";
  gShownDatabase = AddDatabase("db", lines);

  PeakCalc_QueueFiles(Command::CalculateLoudness);
  RunUntil();
  EXPECT_EQ(InDatabase(),
            (Texts{"stuck.wav: flags=1 PEAKVOL=0.25", "broken.wav: flags=1", "notes.mid: flags=1",
                   "silence.wav: flags=1 PEAKVOL=0 LOUDNESS=-20.0",
                   "tone.wav: flags=1 TITLE*=Mine PEAKVOL=0.500000 LOUDNESS=-9.2"}));
  EXPECT_TRUE(SavedInCache(gShownFiles.back().path).ends_with("PEAKVOL=0.500000 LOUDNESS=-9.2"));
}

TEST_F(PeakCalc, CancelKeepsTheFilesThatWereFinished) {
  std::string lines;
  for (const char* name : {"first.wav", "stuck.wav", "last.wav"}) lines += Show(name, tone_);
  gShownDatabase = AddDatabase("db", lines);

  PeakCalc_QueueFiles(Command::CalculatePeak);
  EXPECT_FALSE(IsWindowVisible(gPeakCalcDialog));
  RunUntil([] {
    return IsWindowVisible(gPeakCalcDialog) && DialogText(ProgressControl::Path) == "stuck.wav";
  });
  EXPECT_EQ(DialogText(ProgressControl::Status), "Calculating 2/3");

  SendMessageA(gPeakCalcDialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(gPeakCalcDialog);
  EXPECT_EQ(InDatabase(), (Texts{"first.wav: flags=1 PEAKVOL=0.500000", "stuck.wav: flags=1",
                                 "last.wav: flags=1"}));
}

TEST_F(PeakCalc, LoudnessDoesNotJoinAJobForPeaksNorMakeUpAMissingDatabase) {
  Show("tone.wav", tone_);
  gShownDatabase = files_.Path("gone.TervoxFileList");
  PeakCalc_QueueFiles(Command::CalculatePeak);
  PeakCalc_QueueFiles(Command::CalculateLoudness);
  RunUntil();
  EXPECT_TRUE(SavedInCache(gShownFiles[0].path).ends_with("LOUDNESS=-9.2"));
  EXPECT_FALSE(files_.Exists("gone.TervoxFileList"));
}

TEST_F(PeakCalc, MeasuresAgainOnlyWhatIsMissingUnlessForced) {
  MediaInfoRecord info;
  Show("tone.wav", tone_);
  gShownFiles[0].info = &info;
  const auto starts = [](Command command) {
    PeakCalc_QueueFiles(command);
    const bool started = gPeakCalcDialog != nullptr;
    PeakCalc_Cancel();
    return started;
  };

  info.SetField(MetadataField::PeakVolume, "0.5", false);
  EXPECT_FALSE(starts(Command::CalculatePeak));
  EXPECT_TRUE(starts(Command::CalculateLoudness));
  info.SetField(MetadataField::Loudness, "-9.2", false);
  EXPECT_FALSE(starts(Command::CalculateLoudness));
  EXPECT_TRUE(starts(Command::RecalculateLoudness));
}

}  // namespace

std::vector<ShownMediaFile> Explorer_ShownMediaFiles(bool) {
  return gShownFiles;
}
std::string Explorer_ShownDatabasePath() {
  return gShownDatabase;
}
void Explorer_ShowAnalysisResults() {}
