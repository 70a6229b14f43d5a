/*
 * Runs a worker program as a process of its own, follows it through a named mapping and terminates
 * it once a condition holds. The mapping stays open here after the kill, so the progress can still
 * be read and handed to a check. KillAtRandomMoments measures one generation in a first run, then
 * draws the moments of the later kills from its steps and seconds.
 */
#include "tests/library/worker_run.h"

#include <cstdlib>
#include <exception>
#include <random>

#include "foundation/format.h"
#include "foundation/path.h"

namespace {

constexpr DWORD kRunDeadlineMs = 120'000;
constexpr UINT kKilled = 99;

std::string BesideThisProgram(const char* program) {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return JoinPath(FolderPart(path), program);
}

// An unset or empty variable gives the default; text that is no number gives 0.
int KillSetting(const char* name, int byDefault) {
  const char* const text = std::getenv(name);
  return text && *text ? std::atoi(text) : byDefault;
}

}  // namespace

WorkerRun::WorkerRun(const char* program, const std::string& folder, int number,
                     int firstGeneration) {
  // Process id and run number keep the name unique: creating a mapping under a name in use would
  // open the old one, with its old counts.
  const std::string name = Format("vuvor-worker-%lu-%d", GetCurrentProcessId(), number);
  // Backed by the paging file and thus zeroed, so steps and start time read 0 until the worker
  // sets them.
  mapping_.reset(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                    sizeof(WorkerProgress), name.c_str()));
  progress_ = static_cast<WorkerProgress*>(
      MapViewOfFile(mapping_.get(), FILE_MAP_WRITE, 0, 0, sizeof(WorkerProgress)));
  std::string command = Format("\"%s\" \"%s\" %s %d", BesideThisProgram(program).c_str(),
                               folder.c_str(), name.c_str(), firstGeneration);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started = {};
  if (progress_ && CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &started)) {
    process_.reset(started.hProcess);
    CloseHandle(started.hThread);
  }
}

WorkerRun::~WorkerRun() {
  if (progress_) UnmapViewOfFile(progress_);
}

bool WorkerRun::IsRunning() const {
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

double WorkerRun::Seconds() const {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  const LONGLONG startedAt = progress_->startedAt;
  // At a frequency of 10,000,000, a difference of 5,000,000 gives 0.5 s.
  return startedAt ? double(now.QuadPart - startedAt) / frequency.QuadPart : 0;
}

::testing::AssertionResult WorkerRun::KillWhen(const std::function<bool()>& reached) const {
  if (!process_) return ::testing::AssertionFailure() << "the worker did not start";
  // The loop below yields instead of sleeping, since a sleep could last longer than many steps and
  // miss the moment.
  const ULONGLONG deadline = GetTickCount64() + kRunDeadlineMs;
  while (IsRunning() && !reached() && GetTickCount64() < deadline) SwitchToThread();
  if (!IsRunning()) {
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return ::testing::AssertionFailure() << "the worker ended by itself with " << code;
  }
  TerminateProcess(process_.get(), kKilled);
  // Termination is asynchronous; until the process is gone, its files may still be open.
  WaitForSingleObject(process_.get(), kRunDeadlineMs);
  // Asked again to tell a worker killed at its goal from one killed at the deadline.
  if (!reached()) return ::testing::AssertionFailure() << "the worker made no progress";
  return ::testing::AssertionSuccess();
}

int KillAtRandomMoments(const char* program, const std::string& folder,
                        const std::function<void(const WorkerProgress& atKill)>& check) {
  constexpr int kGenerationsPerRun = 1000;
  LONG stepsPerGeneration = 0;
  double secondsPerGeneration = 0;
  {
    const WorkerRun run(program, folder, 0, 1);
    EXPECT_TRUE(run.KillWhen([&] { return run.Generations() >= 1; }));
    stepsPerGeneration = run.Steps();
    secondsPerGeneration = run.Seconds();
    // Without a step, the range from 1 to 0 below would be invalid.
    if (stepsPerGeneration == 0) return 0;
    check(run.Progress());
  }

  std::mt19937 random(KillSetting("VUVOR_KILL_SEED", 1));
  std::uniform_int_distribution<LONG> step(1, stepsPerGeneration);
  std::uniform_real_distribution<double> second(0, secondsPerGeneration);
  const int runs = KillSetting("VUVOR_KILL_RUNS", 3);
  for (int number = 1; number <= runs && !::testing::Test::HasFatalFailure(); ++number) {
    const bool byTime = number % 2 == 0;
    const LONG steps = step(random);
    const double seconds = second(random);
    SCOPED_TRACE(byTime ? Format("kill %d of %d, after %.4f of %.4f s", number, runs, seconds,
                                 secondsPerGeneration)
                        : Format("kill %d of %d, after %ld of %ld steps", number, runs, steps,
                                 stepsPerGeneration));
    // Run 2 starts at generation 2000 and run 3 at 3000, so runs of fewer than 1000 generations
    // share no numbers.
    const WorkerRun run(program, folder, number, number * kGenerationsPerRun);
    const ::testing::AssertionResult killed = run.KillWhen([&] {
      // Seconds() gives 0 before the first generation, which a drawn 0 would already meet; the
      // step asked for shows that work has begun.
      return byTime ? run.Seconds() >= seconds && run.Steps() > 0 : run.Steps() >= steps;
    });
    EXPECT_TRUE(killed);
    if (!killed) return number;
    check(run.Progress());
  }
  return runs;
}

void SaveOrSkip(const std::string& folder, const std::function<void()>& save,
                const std::function<bool()>& isSaved) {
  try {
    save();
  } catch (const std::exception&) {
  }
  if (isSaved()) return;
  constexpr ULONGLONG kSmallDisk = 16 << 20;
  // Stays 0 if the query fails, which then counts as a small disk. The skip and the failure below
  // return from this function only.
  ULARGE_INTEGER room = {};
  GetDiskFreeSpaceExA(folder.c_str(), &room, nullptr, nullptr);
  if (room.QuadPart < kSmallDisk) GTEST_SKIP() << "The saved data does not fit on this disk.";
  FAIL() << "The saved data could not be written.";
}
