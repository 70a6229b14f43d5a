// One run of a worker program that the durability tests end at a random moment, with the progress
// it shares through a file mapping. Workers take FOLDER PROGRESS FIRST_GENERATION.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/windows_handle.h"
#include "tests/library/write_worker.h"

class WorkerRun {
 public:
  // `program` lies beside this test program.
  WorkerRun(const char* program, const std::string& folder, int number, int firstGeneration);
  WorkerRun(const WorkerRun&) = delete;
  WorkerRun& operator=(const WorkerRun&) = delete;
  ~WorkerRun();

  bool IsRunning() const;
  LONG Steps() const { return progress_->steps; }
  // Since the first generation began.
  double Seconds() const;
  LONG Generations() const { return progress_->generations; }
  // As the worker left it.
  const WorkerProgress& Progress() const { return *progress_; }

  // Waits until the worker has come that far, with a deadline, and kills it.
  ::testing::AssertionResult KillWhen(const std::function<bool()>& reached) const;

 private:
  UniqueHandle mapping_;
  UniqueHandle process_;
  WorkerProgress* progress_ = nullptr;
};

// The first run lets the worker go through one generation whole, and measures it. Then come the
// kills: half aim at a step, which finds the short moments amid a line file's write, the other
// half at a time, which finds the long ones, such as the copy of a media file. `check` reads the
// files after each run, knowing the progress that the killed worker left. Gives the number of
// kills.
//
// VUVOR_KILL_RUNS (default 3) sets the number of kills, VUVOR_KILL_SEED (default 1) their moments.
int KillAtRandomMoments(const char* program, const std::string& folder,
                        const std::function<void(const WorkerProgress& atKill)>& check);

// For the set-up of a test whose saved data may not fit: scripts/durability also runs the tests on
// disks of many sizes. Skips the test on a small disk where the data could not be saved, and fails
// it on a larger one.
void SaveOrSkip(const std::string& folder, const std::function<void()>& save,
                const std::function<bool()>& isSaved);
