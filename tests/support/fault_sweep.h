// Sweeps an operation over every step of reading and writing that it takes, under the plan of
// io_faults.h: a first run fails nothing and counts the steps; each later run, from the same
// start, fails the next one, from the first to the last.
//
//   const FaultSweep sweep(mode);
//   run(sweep.Counting());  const int steps = sweep.CountedSteps();  ASSERT_GT(steps, 0);
//   sweep.FailEachStep(steps, [&](auto fault) { reset(); run(fault); }, [&](auto context) {...});
//
// A table of operations swept so is a parameterised suite over SweepRows, named by SweepRowName.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "tests/support/io_faults.h"

namespace test {

enum class SweepMode {
  // The step fails alone, as a file that is briefly locked or a drive that does not answer fails.
  OneStepFails,
  // Every write fails from the step on, as a full disk fails.
  TheDiskFills,
};

inline const std::vector<SweepMode> kBothSweepModes = {SweepMode::OneStepFails,
                                                       SweepMode::TheDiskFills};

std::string_view NameOf(SweepMode mode);
void PrintTo(SweepMode mode, std::ostream* out);

class FaultSweep {
 public:
  // With `only`, only steps of that kind count and fail.
  explicit FaultSweep(SweepMode mode, std::optional<IoStep> only = std::nullopt);

  // The fault of the first run, which fails nothing and counts the steps.
  IoFaults::Fault Counting() const;
  // Of the steps that the last run took, those that the sweep fails in turn: all of them, or the
  // writes as the disk fills.
  int CountedSteps() const;
  // Fails each of the first `steps` in turn: `run` under the fault, then `check` with the failed
  // step as a failure message names it. Stops after the first step that fails the test.
  void FailEachStep(int steps, const std::function<void(const IoFaults::Fault&)>& run,
                    const std::function<void(const std::string& context)>& check) const;

 private:
  SweepMode mode_;
  std::optional<IoStep> only_;
};

// An operation of a sweep's table, in one of the modes that it lists in its `sweeps`.
template <typename Operation>
using SweepRow = std::tuple<Operation, SweepMode>;

template <typename Operation>
std::vector<SweepRow<Operation>> SweepRows(std::span<const Operation> operations) {
  std::vector<SweepRow<Operation>> rows;
  for (const Operation& operation : operations) {
    for (const SweepMode mode : operation.sweeps) rows.emplace_back(operation, mode);
  }
  return rows;
}

// The operation's name and the mode's: Delete_TheDiskFills.
template <typename Operation>
std::string SweepRowName(const testing::TestParamInfo<SweepRow<Operation>>& row) {
  return std::string(std::get<0>(row.param).name) + "_" +
         std::string(NameOf(std::get<1>(row.param)));
}

// The parameter of a suite over SweepRows.
template <typename Operation>
class SweptOperation : public testing::WithParamInterface<SweepRow<Operation>> {
 protected:
  const Operation& TheOperation() const { return std::get<0>(this->GetParam()); }
  SweepMode TheMode() const { return std::get<1>(this->GetParam()); }
};

}  // namespace test
