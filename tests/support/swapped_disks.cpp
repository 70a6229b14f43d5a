/*
 * Gives a free drive letter a folder to show by making, replacing and removing a symbolic link in
 * Wine's prefix with ln and rm.
 */
#include "tests/support/swapped_disks.h"

#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "tests/support/run_tool.h"

namespace test {

namespace {

char UnusedDriveLetter() {
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'D'; letter <= 'Z'; ++letter) {
    // Bit 0 stands for A, so E is tested with 1 << 4, which is 16.
    if (!(drives & 1u << (letter - 'A'))) return letter;
  }
  throw std::runtime_error("every drive letter is taken");
}

std::string DriveLink(char letter) {
  const char* const prefix = std::getenv("WINEPREFIX");
  if (!prefix) throw std::runtime_error("swapping disks needs Wine's prefix");
  return std::string(prefix) + "/dosdevices/" +
         static_cast<char>(std::tolower(static_cast<unsigned char>(letter))) + ":";
}

}  // namespace

SwappedDisks::SwappedDisks() : letter_(UnusedDriveLetter()), link_(DriveLink(letter_)) {}

SwappedDisks::~SwappedDisks() {
  try {
    Eject();
  } catch (...) {
    // The letter then names a folder that the test has deleted, which no later test takes.
  }
}

std::string SwappedDisks::Root() const {
  return {letter_, ':', '\\'};
}

void SwappedDisks::Insert(const std::string& diskFolder) {
  // Without -n, ln would follow the old link and put the new one inside the previous disk's
  // folder.
  RunTool({"ln", "-sfn", diskFolder, link_});
}

void SwappedDisks::Eject() {
  RunTool({"rm", "-f", link_});
}

}  // namespace test
