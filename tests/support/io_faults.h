// Fails one input or output step of the code under test, counting the steps as they are taken:
// the host's line files (opening, each line, closing) and the system's file functions (open,
// read, write, flush, rename, move, delete, stat, and the write of a configuration key). A first
// run fails none and counts them; each later run from the same start fails the next one, from the
// first to the last, as fault_sweep.h does for a table of operations:
//
//   IoFaults::Arm();                  run();  const int steps = IoFaults::Count();
//   for (int step = 1; step <= steps; ++step) { reset(); IoFaults::Arm({step}); run(); check(); }
//
// The line files come from the functions below, which a test hands out as ProjectCreateFileRead
// and ProjectCreateFileWrite; the file functions from FileFunctionFaults. There is one plan per
// process, and steps count only on paths under the watched folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_api/line_file.h"

namespace test {

enum class IoStep {
  LineOpen,    // Of a reader.
  LineCreate,  // Of a writer.
  LineRead,
  LineWrite,
  LineClose,
  FileOpen,
  FileRead,
  FileWrite,
  FileFlush,
  FileRename,  // Replaces its target.
  FileMove,    // Never replaces a file.
  FileDelete,
  FileStat,
  ProfileWrite,  // A key of a configuration file.
};

std::string_view NameOf(IoStep step);
// The steps that a full disk fails.
bool IsWrite(IoStep step);

struct TakenStep {
  IoStep step;
  std::string path;
  bool failed;
};

// As a failure message shows it: FileWrite #3 of C:\...\x.MetadataCache.
std::string Describe(const TakenStep& step, int number);

namespace IoFaults {

struct Fault {
  // The step that fails, 1 being the first; 0 fails none.
  int failing = 0;
  // The disk is full from then on: only writes count, and every later one fails too.
  bool lasting = false;
  // Only steps of this kind count.
  std::optional<IoStep> only = std::nullopt;
};

// Counts every step from now on, and fails as `fault` says.
void Arm(Fault fault = {});
// Stops counting and failing; what was counted stays readable.
void Disarm();
bool IsArmed();
// Whether failures last, as on a full disk.
bool IsLasting();
// Steps count only on paths that begin with this; empty watches every path.
void Watch(std::string folder);

int Count();
const std::vector<TakenStep>& Taken();
// The first step that failed since the last Arm.
std::optional<TakenStep> FirstFailure();

// For the stand-ins: counts the step when it is watched, and tells whether it must fail.
bool Fails(IoStep step, std::string_view path);
// Whether steps on the path count at all.
bool Watches(std::string_view path);

}  // namespace IoFaults

// The host's own line files, under the plan. A failed line is lost, as a full disk loses it, and
// the writer's Close then says so; a failed read ends the reading with LineStatus::Error.
LineReader* OpenFaultyLineReader(const char* path);
LineWriter* CreateFaultyLineWriter(const char* path);

}  // namespace test
