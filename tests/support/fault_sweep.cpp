/*
 * Turns a sweep's mode and optional step kind into the faults of its runs. The counting run must
 * come first, since CountedSteps reads the steps that IoFaults holds from the latest run.
 */
#include "tests/support/fault_sweep.h"

#include <algorithm>

namespace test {

std::string_view NameOf(SweepMode mode) {
  return mode == SweepMode::TheDiskFills ? "TheDiskFills" : "OneStepFails";
}

void PrintTo(SweepMode mode, std::ostream* out) {
  *out << NameOf(mode);
}

FaultSweep::FaultSweep(SweepMode mode, std::optional<IoStep> only) : mode_(mode), only_(only) {}

IoFaults::Fault FaultSweep::Counting() const {
  return {.only = only_};
}

int FaultSweep::CountedSteps() const {
  const bool writesOnly = mode_ == SweepMode::TheDiskFills;
  return static_cast<int>(std::ranges::count_if(IoFaults::Taken(), [&](const TakenStep& taken) {
    return !writesOnly || IsWrite(taken.step);
  }));
}

void FaultSweep::FailEachStep(int steps, const std::function<void(const IoFaults::Fault&)>& run,
                              const std::function<void(const std::string&)>& check) const {
  for (int step = 1; step <= steps; ++step) {
    const bool hadFailed = testing::Test::HasFailure();
    // The middle value makes the failure last from this step on.
    run({step, mode_ == SweepMode::TheDiskFills, only_});
    const std::optional<TakenStep> failed = IoFaults::FirstFailure();
    check(failed ? Describe(*failed, step)
                 : "step " + std::to_string(step) + ", which was not taken");
    // Only a failure that is new in this step stops the sweep; one from before it lets all steps
    // run.
    if (testing::Test::HasFailure() && !hadFailed) return;
  }
}

}  // namespace test
