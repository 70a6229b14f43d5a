// Puts the plan of io_faults.h into the file functions of Windows that one module imports: the
// test program's own, for code linked into it, or a loaded module's. A failed call returns what
// the system returns for a file held by another program, a read or write fault, a full disk (for
// lasting failures), a drive that does not answer (for a look at a file) or a folder that is
// briefly absent (for a listing), and sets that error.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "tests/support/import_patch.h"
#include "tests/support/io_faults.h"

namespace test {

class FileFunctionFaults {
 public:
  explicit FileFunctionFaults(HMODULE module);
  FileFunctionFaults(const FileFunctionFaults&) = delete;
  FileFunctionFaults& operator=(const FileFunctionFaults&) = delete;
  ~FileFunctionFaults();

 private:
  std::vector<std::unique_ptr<ImportPatch>> patches_;
};

}  // namespace test
