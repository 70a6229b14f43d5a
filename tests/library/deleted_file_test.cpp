#include "library/deleted_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/ascii.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unreachable_folder.h"

namespace {

TEST(DeletedFile, OnlyAFileMissingFromTheFolderItWasTakenFromIsDeleted) {
  const TempFolder files;
  files.Write("lib/here.wav");
  files.MakeFolder("lib/sub");
  const std::string lib = files.Path("lib");
  const std::string away = test::UnreachableFolder();
  std::string slashed = lib;
  std::ranges::replace(slashed, '\\', '/');
  const struct {
    std::string path;
    std::vector<std::string> roots;
    bool deleted;
  } cases[] = {
      {lib + "\\here.wav", {lib}, false},
      {lib + "\\gone.wav", {lib}, true},
      {lib + "\\sub\\gone.wav", {lib + "\\"}, true},
      {AsciiUpper(lib) + "\\gone.wav", {lib}, true},
      // Its folder went with it, but not the one the database was scanned from.
      {lib + "\\went\\gone.wav", {lib}, true},
      // A disk whose folders are not the scanned ones.
      {files.Path("elsewhere\\gone.wav"), {files.Path("elsewhere")}, false},
      {lib + "\\went\\gone.wav", {lib, lib + "\\went"}, false},
      // From outside every root: its own folder tells.
      {lib + "\\gone.wav", {}, true},
      {files.Path("lib2\\gone.wav"), {lib}, false},
      {away + "\\gone.wav", {away}, false},
      // Other spellings of the root.
      {lib + "\\went\\gone.wav", {slashed}, true},
      {lib + "\\went\\gone.wav", {slashed + "/"}, true},
      {lib + "\\went\\gone.wav", {AsciiLower(lib)}, true},
      {lib + "\\here.wav", {slashed}, false},
      {"C:\\no such folder\\gone.wav", {"/"}, false},
      // A drive's root is there whatever disk is in: the file's own folder tells.
      {"C:\\no such folder\\gone.wav", {"C:\\"}, false},
      {"C:\\no such folder\\gone.wav", {"c:"}, false},
      {lib + "\\gone.wav", {"C:\\"}, true},
      {"\\\\no-such-server\\share\\gone.wav", {"\\\\no-such-server\\share"}, false},
      {"gone.wav", {}, false},
  };
  for (const auto& [path, roots, deleted] : cases)
    EXPECT_EQ(MediaDB_IsFileDeleted(path, roots), deleted)
        << path << " in " << testing::PrintToString(roots);
}

}  // namespace
