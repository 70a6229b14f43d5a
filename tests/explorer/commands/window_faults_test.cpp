// The changes to the user's data that only the module's window makes, in the module as the host
// loads it, with each of their reading and writing steps failed in turn: once alone, as a file
// that is briefly locked or a drive that does not answer fails, and once with every later step, as
// a full disk fails. The module's file functions and the host's fail, and the host's line files
// are the fault layer's. After each run every file is old or new, and each key of the host's
// configuration holds its old value or its new one; what the run held back reaches the disk by
// the time the module has ended.
#include <filesystem>
#include <map>
#include <sstream>

#include "foundation/utf8_files.h"
#include "foundation/wide_text.h"
#include "host/configuration.h"
#include "tests/explorer/commands/explorer_session.h"
#include "tests/support/fault_sweep.h"
#include "tests/support/file_function_faults.h"
#include "tests/support/file_snapshot.h"
#include "tests/support/list_lines.h"

namespace {

using Snapshot = test::FileSnapshot;
// Of the configuration: "[section] key" to its value.
using Keys = std::map<std::string, std::string>;

Keys KeysOf(const std::string& configuration) {
  Keys keys;
  std::istringstream lines(configuration);
  std::string section;
  for (std::string line; std::getline(lines, line);) {
    std::erase(line, '\r');
    if (line.starts_with('[')) {
      section = line;
    } else if (const size_t equals = line.find('='); equals != std::string::npos) {
      keys[section + ' ' + line.substr(0, equals)] = line.substr(equals + 1);
    }
  }
  return keys;
}

// The host may hold the file open as it reads it, as it does its configuration.
void WriteShared(const std::string& path, std::string_view contents) {
  const HANDLE file =
      CreateFileW(Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path << ": error " << GetLastError();
  DWORD written = 0;
  EXPECT_TRUE(
      WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) &&
      written == contents.size())
      << path;
  CloseHandle(file);
}

class WindowFaults;

struct WindowOperation {
  const char* name;
  // With the window open and no fault: where the user starts the operation.
  std::function<void(WindowFaults&)> prepare;
  // Under the fault. The module ends after it, with no fault, unless the run ends it.
  std::function<void(WindowFaults&)> run;
  bool endsTheModule = false;
  // The only steps that count, where the library's own sweep fails the others.
  std::optional<test::IoStep> only = std::nullopt;
  // Whether a step fails alone, whether the disk fills from it on, or both.
  std::vector<test::SweepMode> sweeps = test::kBothSweepModes;
};

void PrintTo(const WindowOperation& operation, std::ostream* out) {
  *out << operation.name;
}

class WindowFaults : public ExplorerSession, public test::SweptOperation<WindowOperation> {
 public:
  using ExplorerSession::Run;
  using ExplorerSession::Select;
  using ExplorerSession::Stop;
  using ExplorerSession::Window;

  WindowFaults()
      : ExplorerSession(
            {},
            {{"ProjectCreateFileRead", reinterpret_cast<void*>(test::OpenFaultyLineReader)},
             {"ProjectCreateFileWrite", reinterpret_cast<void*>(test::CreateFaultyLineWriter)}}) {
    const std::filesystem::path media(Widen(files_.Path()));
    const std::filesystem::path home(Widen(Home().Path()));
    // Both lie in the temporary folder.
    test::IoFaults::Watch(Narrow(media.parent_path().native()));
    EXPECT_EQ(media.parent_path(), home.parent_path());
  }
  ~WindowFaults() override { test::IoFaults::Disarm(); }

  const std::string& Kept() const { return kept_; }
  const std::string& Gone() const { return gone_; }
  const std::string& ListPath() const { return list_; }
  // Until the window shows the database, where it opens.
  void StartInTheDatabase() {
    ASSERT_TRUE(Host().Load());
    ASSERT_TRUE(PumpUntil([this] { return Window() && RowCount() == 2; }));
  }

 protected:
  void MakeFiles() {
    kept_ = WriteWave("kept.wav");
    gone_ = WriteWave("gone.wav");
    list_ = AddDatabase("db", test::PathLine(files_.Path()) +
                                  test::FileLine(kept_, test::kFavoriteFlags) + "DATA T:Mine\n" +
                                  test::FileLine(gone_) + "DATA T:Old\n");
    // Where the window opens, which looks its files up in no folder of theirs.
    WriteSetting("lastdir", list_);
  }

  Snapshot Take() const {
    Snapshot files;
    for (const TempFolder* folder : {&files_, &Home()}) {
      const std::filesystem::path root(Widen(folder->Path()));
      for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        if (item.is_regular_file())
          files[Narrow(item.path().native())] = ReadWholeFile(Narrow(item.path().native()));
      }
    }
    return files;
  }

  // Only what changed: the host may still read a media file for its peaks.
  void Restore(const Snapshot& files) const {
    const Snapshot now = Take();
    for (const auto& [path, contents] : now) {
      if (!files.contains(path)) std::filesystem::remove(std::filesystem::path(Widen(path)));
    }
    for (const auto& [path, contents] : files) {
      const auto found = now.find(path);
      if (found == now.end() || found->second != contents) WriteShared(path, contents);
    }
  }

  // The operation from the start, under the fault, up to the module's end.
  void RunUnder(const Snapshot& start, test::IoFaults::Fault fault) {
    Restore(start);
    StartInTheDatabase();
    TheOperation().prepare(*this);
    // Held, so that the module stays in memory while its functions are patched.
    const HMODULE module = LoadLibraryW(Widen(test::BuiltModulePath()).c_str());
    {
      const test::FileFunctionFaults moduleFaults(Host().Module());
      const test::FileFunctionFaults hostFaults(GetModuleHandleW(nullptr));
      test::IoFaults::Arm(fault);
      TheOperation().run(*this);
      test::IoFaults::Disarm();
      if (!TheOperation().endsTheModule) Stop();
    }
    FreeLibrary(module);
  }

  // Every file but the configuration holds what the operation did, or what it held before when
  // the operation was refused as a whole. A file that went, but whose going could not be
  // confirmed or recorded, keeps its records: no record goes while its file is there.
  static void ExpectDoneOrRefused(const Snapshot& before, const Snapshot& after, Snapshot now,
                                  const std::string& context) {
    const auto withoutConfiguration = [](Snapshot files) {
      files.erase(host::IniPath());
      return files;
    };
    Snapshot recordsKept = withoutConfiguration(before);
    std::erase_if(recordsKept, [&](const auto& file) { return !after.contains(file.first); });
    now = withoutConfiguration(std::move(now));
    EXPECT_TRUE(now == withoutConfiguration(after) || now == withoutConfiguration(before) ||
                now == recordsKept)
        << "neither done nor refused after " << context << ":\n"
        << test::Differences(withoutConfiguration(after), now);
  }

  static void ExpectOldOrNew(const Snapshot& before, const Snapshot& after, const Snapshot& now,
                             const std::string& context) {
    const std::string configuration = host::IniPath();
    for (const auto& [path, contents] : now) {
      const auto old = before.find(path);
      const auto done = after.find(path);
      if (path == configuration) {
        for (const auto& [key, value] : KeysOf(contents)) {
          const Keys oldKeys = old == before.end() ? Keys() : KeysOf(old->second);
          const Keys newKeys = done == after.end() ? Keys() : KeysOf(done->second);
          EXPECT_TRUE((oldKeys.contains(key) && oldKeys.at(key) == value) ||
                      (newKeys.contains(key) && newKeys.at(key) == value))
              << key << "=" << value << " is neither old nor new after " << context << ": "
              << (oldKeys.contains(key) ? oldKeys.at(key) : "none") << ", "
              << (newKeys.contains(key) ? newKeys.at(key) : "none");
        }
        continue;
      }
      EXPECT_TRUE((old != before.end() && old->second == contents) ||
                  (done != after.end() && done->second == contents))
          << path << " is neither old nor new after " << context << ":\n"
          << contents << "rather than:\n"
          << (done != after.end() ? done->second : "nothing");
    }
  }

  std::string kept_;
  std::string gone_;
  std::string list_;
};

const WindowOperation kOperations[] = {
    // The deleted file leaves the database; the other keeps its favourite and its edit.
    {"DeleteInADatabaseView", [](WindowFaults& test) { test.Select({"gone.wav"}); },
     [](WindowFaults& test) { test.Run(Command::DeleteFilesUnasked); }},
    // What the window writes as it closes: its place, its panes, its columns and the last location.
    {"SettingsAtClose",
     [](WindowFaults& test) {
       SetWindowPos(test.Window(), nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
     },
     [](WindowFaults& test) { test.Stop(); },
     true,
     test::IoStep::ProfileWrite,
     // Each key is written alone: a failure that the next write outlives shows nothing more.
     {test::SweepMode::TheDiskFills}},
};

TEST_P(WindowFaults, EveryStepFailedInTurnLosesNothing) {
  const test::FaultSweep sweep(TheMode(), TheOperation().only);
  MakeFiles();
  StartInTheDatabase();
  Stop();
  const Snapshot start = Take();
  RunUnder(start, sweep.Counting());
  const int steps = sweep.CountedSteps();
  const Snapshot after = Take();
  ASSERT_GT(steps, 0) << "the operation reads and writes nothing";
  ASSERT_NE(start, after) << "the operation changes nothing";

  sweep.FailEachStep(
      steps, [&](const test::IoFaults::Fault& fault) { RunUnder(start, fault); },
      [&](const std::string& context) {
        const Snapshot now = Take();
        ExpectOldOrNew(start, after, now, context);
        ExpectDoneOrRefused(start, after, now, context);
      });
  Restore(start);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowFaults,
                         testing::ValuesIn(test::SweepRows<WindowOperation>(kOperations)),
                         test::SweepRowName<WindowOperation>);

}  // namespace
