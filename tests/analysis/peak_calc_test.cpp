// The batch job with its dialog, on real files, databases and host sources.
#include "analysis/peak_calc.h"

#include <filesystem>

#include "analysis/analysis_needs.h"
#include "analysis/levels.h"
#include "foundation/ascii.h"
#include "foundation/format.h"
#include "foundation/utf8_files.h"
#include "host/audio/host_source.h"
#include "host/audio/media_sources.h"
#include "host_api/host_functions.h"
#include "host_api/window_ids.h"
#include "library/list_file.h"
#include "library/scan_job.h"
#include "tests/host/audio/sounds.h"
#include "tests/library/library_fixture.h"
#include "tests/support/file_function_faults.h"
#include "tests/support/io_faults.h"
#include "tests/support/list_lines.h"
#include "tests/support/wave_file.h"

namespace {

// These three connect the tests with the job, which reaches them through the Explorer functions at
// the end.
std::vector<ShownMediaFile> gShownFiles;
std::string gShownDatabase;
bool gAskedForSelectedOnly = false;

// A 1 kHz sine with a peak level in dB for each channel, kNoLevel for a silent one.
std::string ToneFile(double seconds, const std::vector<double>& decibels) {
  std::vector<double> samples;
  const std::vector<double> sine = Sine(1000, static_cast<int>(seconds * kRate));
  for (const double value : sine) {
    for (const double level : decibels) {
      // Doubled because the sine has a peak of 0.5: a level of -6.0206 dB thus gives a file that
      // peaks at 0.5 again. Silent channels get exact zeros.
      samples.push_back(level > kNoLevel ? 2.0 * value * std::pow(10.0, level / 20.0) : 0.0);
    }
  }
  return FloatWaveFile(samples, kRate, static_cast<int16_t>(decibels.size()));
}

// The host's own source of a file, with a record of what the job asked of it.
struct SourceCalls {
  int peakSteps = 0;
  int peakFinishes = 0;
  int blockReads = 0;
  // One entry for each request for peaks, including those that were refused.
  std::vector<double> peakRates;
  // Set by a test to make the host's peaks unavailable.
  bool refusePeaks = false;
};
// Global because the job destroys its sources before a test can look at the counts.
SourceCalls gCalls;

// Passes calls on to the real source it owns and counts those that tell how the job measures.
class WatchedSource final : public host::HostSource {
 public:
  explicit WatchedSource(SourcePtr source) : source_(std::move(source)) {}

  PCM_source* Clone() override { return nullptr; }
  const char* KindName() override { return source_->KindName(); }
  const char* MediaPath() override { return source_->MediaPath(); }
  int ChannelCount() override { return source_->ChannelCount(); }
  double SampleRateHz() override { return source_->SampleRateHz(); }
  double LengthSeconds() override { return source_->LengthSeconds(); }
  int ControlRequest(SourceRequest code, void* first, void* second, void* third) override {
    return source_->ControlRequest(code, first, second, third);
  }

  void ReadBlock(SourceBlockRequest* request) override {
    ++gCalls.blockReads;
    source_->ReadBlock(request);
  }
  void ReadPeaks(PeakBlockRequest* request) override {
    // Recorded before the refusal, which leaves the request as it came.
    gCalls.peakRates.push_back(request->peaksPerSecond);
    if (gCalls.refusePeaks) return;
    source_->ReadPeaks(request);
  }
  int PeakPrepStep() override {
    ++gCalls.peakSteps;
    return source_->PeakPrepStep();
  }
  void PeakPrepFinish() override {
    ++gCalls.peakFinishes;
    source_->PeakPrepFinish();
  }

 private:
  SourcePtr source_;
};

// The window names that the job handed to the host's repositioning function.
std::vector<std::string> gRepositioned;

// Runs once, as the file of that name is opened.
struct OpeningHook {
  // The file name without its folder. An empty name after a run shows that the hook was used.
  std::string name;
  std::function<void()> run;
};
OpeningHook gOpening;

// Its peaks are never ready, and it delivers no samples.
class StuckSource final : public host::HostSource {
 public:
  PCM_source* Clone() override { return nullptr; }
  const char* KindName() override { return "AUDIO"; }
  const char* MediaPath() override { return "stuck.wav"; }
  int ChannelCount() override { return 1; }
  double SampleRateHz() override { return kRate; }
  double LengthSeconds() override { return 1.0; }
  // Reports work left on every call, so a job for peaks stays at this file until it is cancelled.
  // A job for loudness gets past it, since no samples arrive.
  int PeakPrepStep() override { return 1; }
};

// Directs the host's functions to test sources and pumps messages by hand, because the job
// advances through its dialog's messages.
class PeakCalc : public LibraryTest {
 protected:
  PeakCalc() {
    PCM_Source_CreateForPreview = [](const char* path, int) -> PCM_source* {
      // The hook is emptied before it runs. It may start a job that opens files through this same
      // function, and must not set itself off again.
      if (FilePart(path) == gOpening.name) std::exchange(gOpening, {}).run();
      // Comes before the real opening because the file of that name need not hold audio.
      if (FilePart(path) == "stuck.wav") return new StuckSource;
      SourcePtr source = host::OpenMediaFile(path);
      return source ? new WatchedSource(std::move(source)) : nullptr;
    };
    autoRepositionWindowOnMessage = [](HWND, unsigned, const char* name, int) {
      gRepositioned.push_back(name);
    };
  }
  ~PeakCalc() override {
    // Comes first so that a job still running lets go of its source. Otherwise the count of live
    // sources below would not be 0.
    PeakCalc_Cancel();
    autoRepositionWindowOnMessage = nullptr;
    gRepositioned.clear();
    // The records are global and would carry over into the next test.
    gCalls = {};
    EXPECT_EQ(host::LiveSourceCount(), 0);
    gShownFiles.clear();
    gShownDatabase.clear();
  }

  // Adds a file to the list, and returns its line for a database.
  std::string Show(const char* name, std::string_view contents) {
    // Files are shown in the order of these calls, so an index into the list follows that order.
    gShownFiles.push_back({files_.Write(name, contents)});
    return test::FileLine(gShownFiles.back().path, test::kFavoriteFlags);
  }

  static void RunUntil(const std::function<bool()>& done = [] { return false; }) {
    const ULONGLONG deadline = GetTickCount64() + 60'000;
    // Ends when the dialog is gone, the condition holds or a quit message arrives. The dialog is
    // checked before waiting, since GetMessageA would block once no more messages come.
    for (MSG message; gPeakCalcDialog && !done() && GetMessageA(&message, nullptr, 0, 0);) {
      DispatchMessageA(&message);
      // Leaves just this function on failure, so the calling test goes on to its own checks.
      ASSERT_LT(GetTickCount64(), deadline);
    }
  }

  // Gives an empty text if the control cannot be read, and cuts off after 63 characters.
  static std::string DialogText(ProgressControl control) {
    char text[64] = "";
    GetDlgItemTextA(gPeakCalcDialog, Id(control), text, sizeof text);
    return text;
  }

  // Reads the file itself, so it sees what was written and not what the job still holds.
  static Texts InDatabase() { return Describe(ReadDatabase(gShownDatabase).entries); }

  const std::string tone_ = WaveFile(Sine(1000, 5 * kRate));
};

TEST_F(PeakCalc, MeasuresTheGoodFilesAmongBadOnes) {
  // The files that cannot be measured keep what the database knew, here a peak of 0.25.
  std::string lines = Show("stuck.wav", "") + "DATA v:0.25\n";
  lines += Show("broken.wav", "RIFF");
  lines += Show("notes.mid", TwoNoteMidiFile());
  // Silence has a peak of 0 but no loudness, so the stored loudness stays.
  lines += Show("silence.wav", WaveFile(std::vector<double>(kRate))) + "DATA o:-20.0\n";
  // The title must survive, while the old peak and loudness give way to the measured values.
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

TEST_F(PeakCalc, ShowsProgressLateAndCancelKeepsTheFilesThatWereFinished) {
  std::string lines;
  // The third file holds the job up, with two files finished before it and two waiting behind it.
  for (const char* name : {"one.wav", "two.wav", "stuck.wav", "four.wav", "five.wav"}) {
    lines += Show(name, tone_);
  }
  gShownDatabase = AddDatabase("db", lines);

  const ULONGLONG queued = GetTickCount64();
  PeakCalc_QueueFiles(Command::CalculatePeak);
  // The dialog exists from the start but stays hidden at first, so that a short job does not flash
  // a window.
  EXPECT_FALSE(IsWindowVisible(gPeakCalcDialog));
  RunUntil([] {
    return IsWindowVisible(gPeakCalcDialog) && DialogText(ProgressControl::Path) == "stuck.wav";
  });
  EXPECT_GE(GetTickCount64() - queued, 500u);
  char title[64] = "";
  GetWindowTextA(gPeakCalcDialog, title, sizeof title);
  EXPECT_STREQ(title, "Peak Volume");
  EXPECT_EQ(DialogText(ProgressControl::Status), "Calculating 3/5");

  // Does what the Cancel button does. SendMessageA returns after the message is handled, so the
  // dialog must be gone right away.
  SendMessageA(gPeakCalcDialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(gPeakCalcDialog);
  EXPECT_EQ(InDatabase(),
            (Texts{"one.wav: flags=1 PEAKVOL=0.500000", "two.wav: flags=1 PEAKVOL=0.500000",
                   "stuck.wav: flags=1", "four.wav: flags=1", "five.wav: flags=1"}));
  // The window is set up for repositioning twice, under the same name.
  EXPECT_EQ(gRepositioned, (Texts{"explorer_peak", "explorer_peak"}));
}

TEST_F(PeakCalc, ALaterRequestRaisesTheTotalAndKeepsTheCount) {
  const auto shows = [](const char* status) {
    // The text is captured by value because the returned lambda outlives this call.
    return [status] { return DialogText(ProgressControl::Status) == status; };
  };
  Show("stuck.wav", "");
  PeakCalc_QueueFiles(Command::CalculatePeak);
  RunUntil(shows("Calculating 1/1"));
  Show("tone.wav", tone_);
  // The list now shows two files. Both are added to the one already queued, which makes three, and
  // the count stays at the first file.
  PeakCalc_QueueFiles(Command::CalculatePeak);
  RunUntil(shows("Calculating 1/3"));
  // Repeated because the wait would also end if the dialog closed.
  EXPECT_EQ(DialogText(ProgressControl::Status), "Calculating 1/3");
}

// No database is shown here, so the values have to appear in the cache.
TEST_F(PeakCalc, StoresTheValuesOfAFolderInItsCache) {
  const struct {
    const char* name;
    std::string contents;
    // An ending with an equals sign asks just for the field to be there. Otherwise the saved text
    // must end exactly so, which also proves that no loudness follows where none is listed.
    const char* expected;
  } cases[] = {
      {"stereo.wav", ToneFile(5, {-6.0206, -6.0206}), "PEAKVOL=0.500000 LOUDNESS=-6.2"},
      {"mono.wav", ToneFile(5, {-6.0206}), "PEAKVOL=0.500000 LOUDNESS=-9.2"},
      {"silence.wav", ToneFile(1, {kNoLevel, kNoLevel}), "PEAKVOL=0"},
      {"lfe.wav", ToneFile(1, {kNoLevel, kNoLevel, kNoLevel, -6.0206, kNoLevel, kNoLevel}),
       "PEAKVOL=0.500000"},
      {"wide.wav", ToneFile(0.1, std::vector<double>(130, -20.0)), "PEAKVOL=0.100000 LOUDNESS="},
      {"slow.wav", FloatWaveFile({0.125, -0.25, 0.0, 0.0}, 2), "PEAKVOL=0.250000"},
  };
  // Mono reads 3 dB below stereo at the same peak, and a signal in the LFE channel alone gives a
  // peak without loudness.
  for (const auto& c : cases) Show(c.name, c.contents);

  PeakCalc_QueueFiles(Command::CalculateLoudness);
  RunUntil();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string saved = SavedInCache(gShownFiles[i].path);
    EXPECT_NE(saved.find(cases[i].expected), std::string::npos) << saved;
    // For 130 channels the loudness value is left open.
    if (!std::string_view(cases[i].expected).ends_with('=')) {
      EXPECT_TRUE(saved.ends_with(cases[i].expected)) << saved;
    }
  }
}

TEST_F(PeakCalc, MeasuresPeaksFromTheHostsPeakDataOrElseFromSamples) {
  Show("tone.wav", tone_);
  PeakCalc_QueueFiles(Command::CalculatePeak);
  RunUntil();
  EXPECT_GE(gCalls.peakSteps, 1);
  // Preparing the peaks takes some number of steps but must be finished exactly once.
  EXPECT_EQ(gCalls.peakFinishes, 1);
  ASSERT_FALSE(gCalls.peakRates.empty());
  // Compares with a list of the same length, so every request must have asked for 4 peaks per
  // second.
  EXPECT_EQ(gCalls.peakRates, std::vector<double>(gCalls.peakRates.size(), 4.0));
  // Peaks alone must not cost a pass over the samples.
  EXPECT_EQ(gCalls.blockReads, 0);
  EXPECT_TRUE(SavedInCache(gShownFiles[0].path).ends_with("PEAKVOL=0.500000"));

  gCalls = {};
  // Must follow the clearing of the record, which also resets this flag.
  gCalls.refusePeaks = true;
  PeakCalc_QueueFiles(Command::CalculatePeak);
  RunUntil();
  EXPECT_GT(gCalls.blockReads, 0);
  EXPECT_TRUE(SavedInCache(gShownFiles[0].path).ends_with("PEAKVOL=0.500000"));
}

TEST(PeakCalcFiles, TakesWhatTheHostPlaysExceptProjectsAndMidi) {
  const std::pair<const char*, bool> cases[] = {
      {"C:\\a\\b.wav", true},   {"C:\\a\\b.AIF", true},  {"C:\\a\\b.mp3", true},
      {"C:\\a\\b.flac", false}, {"C:\\a\\b.mid", false}, {"C:\\a\\b.tvj", false},
      {"C:\\a.b\\wav", false},  {"C:\\a\\b.txt", false},
  };
  // Without the host's function a built-in choice applies. The case of a\.b and wav shows that a
  // dot in a folder name does not count.
  IsMediaExtension = nullptr;
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(PeakCalc_IsAnalysableFile(path), expected) << path;
  }

  // A host that plays more is asked without the dot, and still not trusted with MIDI or projects.
  IsMediaExtension = [](const char* extension, int) {
    return EqualsNoCase(extension, "flac") || EqualsNoCase(extension, "mid") ||
           EqualsNoCase(extension, "tvj");
  };
  EXPECT_TRUE(PeakCalc_IsAnalysableFile("C:\\a\\b.FLAC"));
  // Once the host answers, its answer replaces the built-in choice, even for wav.
  EXPECT_FALSE(PeakCalc_IsAnalysableFile("C:\\a\\b.wav"));
  EXPECT_FALSE(PeakCalc_IsAnalysableFile("C:\\a\\b.mid"));
  EXPECT_FALSE(PeakCalc_IsAnalysableFile("C:\\a\\b.tvj"));
  // Restored by hand, since the pointer is global and this test has no fixture to do it.
  IsMediaExtension = nullptr;
}

TEST_F(PeakCalc, LoudnessDoesNotJoinAJobForPeaksNorMakeUpAMissingDatabase) {
  Show("tone.wav", tone_);
  // Names a file that was never written.
  gShownDatabase = files_.Path("gone.TervoxFileList");
  PeakCalc_QueueFiles(Command::CalculatePeak);
  // Queued before a message is handled, so the job for peaks has not finished. The loudness in the
  // cache shows that the request was neither dropped nor reduced to peaks.
  PeakCalc_QueueFiles(Command::CalculateLoudness);
  RunUntil();
  EXPECT_TRUE(SavedInCache(gShownFiles[0].path).ends_with("LOUDNESS=-9.2"));
  EXPECT_FALSE(files_.Exists("gone.TervoxFileList"));
}

TEST_F(PeakCalc, AScanThatFillsTheDatabaseMeanwhileKeepsTheMeasurements) {
  // A line that the reader cannot use but the database must keep.
  const std::string damaged = "FILM \"lost.wav\" 1 0 1 0\n";
  // In the first round the entry carries the file's real size and time, in the second it keeps the
  // line from Show.
  for (const std::string folder : {"untouched", "refreshed"}) {
    std::string listed = Show((folder + "/tone.wav").c_str(), tone_);
    const std::string& measured = gShownFiles[0].path;
    if (folder == "untouched") {
      const FileStatus status = YVK_StatUTF8(measured.c_str()).value();
      listed =
          Format("FILE \"%s\" %u 0 %u 1\n", measured.c_str(), static_cast<unsigned>(status.size),
                 static_cast<unsigned>(status.modifiedTime));
    }
    gShownDatabase = AddDatabase(
        folder, test::PathLine(files_.Path(folder)) + listed + damaged + "DATA T:Lost\n");
    // The scan comes to this file after the measured one, and the job runs while it waits there.
    files_.Write(folder + "/wait.wav");
    // The job starts and ends inside the scan's opening of this file, so it writes measurements
    // while the scan still works on the same database.
    gOpening = {"wait.wav", [] {
                  PeakCalc_QueueFiles(Command::CalculatePeak);
                  RunUntil();
                }};

    ASSERT_TRUE(ScanJob::StartOnListFile(gShownDatabase, {}));
    RunScanToEnd();
    // Shows that the hook ran. Without it the test would pass over the case it is meant for.
    EXPECT_TRUE(gOpening.name.empty());
    const Texts entries = InDatabase();
    ASSERT_EQ(entries.size(), 2u) << folder;
    EXPECT_NE(entries[0].find("PEAKVOL=0.500000"), std::string::npos) << entries[0];
    std::string lines = ReadWholeFile(gShownDatabase);
    // Line ends may have become CR LF, and the damaged line is searched for with a bare LF.
    std::erase(lines, '\r');
    EXPECT_NE(lines.find(damaged), std::string::npos) << lines;
    // The next round takes its measured file from index 0.
    gShownFiles.clear();
  }
}

// Each step of reading and writing the database and the cache failed in turn, alone and as a disk
// that fills: once the fault is gone, the measurement reaches both.
TEST_F(PeakCalc, AMeasurementThatMetAFaultReachesTheDatabaseAndTheCacheLater) {
  ProjectCreateFileRead = test::OpenFaultyLineReader;
  ProjectCreateFileWrite = test::CreateFaultyLineWriter;
  const test::FileFunctionFaults faults(GetModuleHandleW(nullptr));
  test::IoFaults::Watch(files_.Path("home"));
  gShownDatabase = AddDatabase("db", Show("tone.wav", tone_) + "DATA T:Mine\n");
  // Kept to put the database back to the same state before each round.
  const std::string list = ReadWholeFile(gShownDatabase);
  const auto measure = [&](test::IoFaults::Fault fault) {
    // The caches are closed before their files are deleted, and the fault is armed after the
    // restoring, so that it strikes the job and not the preparation.
    CloseCaches();
    std::filesystem::remove_all(files_.Path("home/MetadataCaches"));
    WriteWholeFile(gShownDatabase, list);
    test::IoFaults::Arm(fault);
    PeakCalc_QueueFiles(Command::CalculatePeak);
    RunUntil();
    // Lifted before the kept updates are written, which is when a measurement that could not be
    // stored gets its second chance.
    test::IoFaults::Disarm();
    // What the module does at its end.
    MediaDB_WriteKeptUpdates();
    CloseCaches();
  };
  // A run without a fault counts the steps that can fail, and the loops below then fail them one
  // by one.
  measure({});
  const int steps = test::IoFaults::Count();
  // With no steps counted the loops would check nothing.
  ASSERT_GT(steps, 0);
  for (const bool lasting : {false, true}) {
    for (int step = 1; step <= steps; ++step) {
      measure({step, lasting});
      // Names the operation that failed, so a failing round can be told from the others.
      SCOPED_TRACE(test::IoFaults::FirstFailure()
                       ? test::Describe(*test::IoFaults::FirstFailure(), step)
                       : Format("step %d", step));
      EXPECT_EQ(InDatabase(), Texts{"tone.wav: flags=1 TITLE*=Mine PEAKVOL=0.500000"});
      EXPECT_TRUE(SavedInCache(gShownFiles[0].path).ends_with("PEAKVOL=0.500000"));
    }
  }
}

TEST_F(PeakCalc, MeasuresAgainOnlyWhatIsMissingUnlessForced) {
  MediaInfoRecord info;
  Show("tone.wav", tone_);
  // The job reads the known values through this pointer, so changes to info below take effect
  // without showing the file again.
  gShownFiles[0].info = &info;
  const auto starts = [](Command command) {
    PeakCalc_QueueFiles(command);
    // The dialog is there right after queueing if there is something to measure. Cancelling then
    // gives the next call a fresh start.
    const bool started = gPeakCalcDialog != nullptr;
    PeakCalc_Cancel();
    return started;
  };

  // This command looks at the whole list, while the plain one below asks for the selection.
  EXPECT_TRUE(starts(Command::CalculatePeakForAll));
  EXPECT_FALSE(gAskedForSelectedOnly);
  info.SetField(MetadataField::PeakVolume, "0.5", false);
  EXPECT_FALSE(starts(Command::CalculatePeak));
  EXPECT_TRUE(gAskedForSelectedOnly);
  // The known peak does not stop a measurement of loudness, whose field is still empty.
  EXPECT_TRUE(starts(Command::CalculateLoudness));
  info.SetField(MetadataField::Loudness, "-9.2", false);
  EXPECT_FALSE(starts(Command::CalculateLoudness));
  // Starts although both values are known.
  EXPECT_TRUE(starts(Command::RecalculateLoudness));
}

}  // namespace

// Outside the unnamed namespace so that the job can link to it. The list is returned as a copy, so
// files shown later reach the job with its next request.
std::vector<ShownMediaFile> Explorer_ShownMediaFiles(bool selectedOnly) {
  gAskedForSelectedOnly = selectedOnly;
  return gShownFiles;
}
std::string Explorer_ShownDatabasePath() {
  return gShownDatabase;
}
// Empty because the tests read results from the database and the cache and not from a window.
void Explorer_ShowAnalysisResults() {}
