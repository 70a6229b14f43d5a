#include "library/deleted_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "foundation/ascii.h"
#include "foundation/format.h"
#include "foundation/utf8_files.h"
#include "tests/support/import_patch.h"
#include "tests/support/run_tool.h"
#include "tests/support/swapped_disks.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unreachable_folder.h"

namespace {

struct Case {
  std::string path;
  std::vector<std::string> roots;
  // Besides the file itself.
  std::vector<std::string> otherFiles = {};
  bool deleted;
};

EntryList Listing(std::span<const std::string> paths) {
  EntryList listed;
  for (const std::string& path : paths)
    listed.push_back(MakeRef<MediaListEntry>(path, MediaFileKind::Media));
  return listed;
}

bool IsDeleted(const Case& test) {
  std::vector<std::string> paths = test.otherFiles;
  paths.push_back(test.path);
  const EntryList listed = Listing(paths);
  return DeletedFileCheck(test.roots, listed).IsDeleted(test.path);
}

void ExpectJudged(std::span<const Case> cases) {
  for (const Case& test : cases)
    EXPECT_EQ(IsDeleted(test), test.deleted)
        << test.path << " in " << testing::PrintToString(test.roots) << " with "
        << testing::PrintToString(test.otherFiles);
}

TEST(DeletedFile, OnlyAFileMissingFromTheFolderItWasTakenFromIsDeleted) {
  const TempFolder files;
  files.Write("lib/here.wav");
  files.MakeFolder("lib/sub");
  const std::string lib = files.Path("lib");
  const std::string away = test::UnreachableFolder();
  std::string slashed = lib;
  std::ranges::replace(slashed, '\\', '/');
  const Case cases[] = {
      {lib + "\\here.wav", {lib}, {}, false},
      {lib + "\\gone.wav", {lib}, {}, true},
      {lib + "\\sub\\gone.wav", {lib + "\\"}, {}, true},
      {AsciiUpper(lib) + "\\gone.wav", {lib}, {}, true},
      // Its folder went with it, but not the one the database was scanned from.
      {lib + "\\went\\gone.wav", {lib}, {}, true},
      // A disk whose folders are not the scanned ones.
      {files.Path("elsewhere\\gone.wav"), {files.Path("elsewhere")}, {}, false},
      {lib + "\\went\\gone.wav", {lib, lib + "\\went"}, {}, false},
      // From outside every root: its own folder tells.
      {lib + "\\gone.wav", {}, {}, true},
      {files.Path("lib2\\gone.wav"), {lib}, {}, false},
      {away + "\\gone.wav", {away}, {lib + "\\here.wav"}, false},
      // Other spellings of the root.
      {lib + "\\went\\gone.wav", {slashed}, {}, true},
      {lib + "\\went\\gone.wav", {slashed + "/"}, {}, true},
      {lib + "\\went\\gone.wav", {AsciiLower(lib)}, {}, true},
      {lib + "\\here.wav", {slashed}, {}, false},
      {"C:\\no such folder\\gone.wav", {"/"}, {}, false},
      {"\\\\no-such-server\\share\\gone.wav", {"\\\\no-such-server\\share"}, {}, false},
      {"gone.wav", {}, {}, false},
  };
  ExpectJudged(cases);
}

// A drive's root is there whatever disk is in: what the database lists there tells which disk it
// is, its files' folders, a file in the root itself or another scanned folder.
TEST(DeletedFile, BelowADrivesRootSomethingElseThatTheDatabaseListsMustBeThere) {
  const TempFolder files;
  files.Write("disk/Drums/kick.wav");
  files.Write("disk/root.wav");
  files.MakeFolder("disk/Empty");
  files.MakeFolder("disk/$Recycle.Bin/S-1-5-21-7-1001");
  test::SwappedDisks drive;
  drive.Insert(files.Path("disk"));
  const std::string root = drive.Root();
  const std::string hat = drive.Path("Hats\\hat.wav");
  const std::string kick = drive.Path("Drums\\kick.wav");
  const Case cases[] = {
      {kick, {root}, {}, false},
      {drive.Path("Drums\\snare.wav"), {root}, {}, true},
      // Its folder was deleted with it.
      {hat, {root}, {}, false},
      {hat, {root}, {kick}, true},
      {hat, {root}, {drive.Path("Drums\\gone.wav")}, true},
      {hat, {root}, {drive.Path("Loops\\loop.wav")}, false},
      {hat, {root}, {drive.Path("root.wav")}, true},
      {hat, {root}, {drive.Path("gone.wav")}, false},
      {hat, {root, drive.Path("Empty")}, {}, true},
      {hat, {root, drive.Path("Loops")}, {}, false},
      // Windows keeps a recycle bin on every disk.
      {hat, {root}, {drive.Path("$Recycle.Bin\\S-1-5-21-7-1001\\$RQ1W2E3.wav")}, false},
      {hat, {AsciiLower(root.substr(0, 2))}, {kick}, true},
      // What lies on another drive tells nothing of this one.
      {hat, {root}, {files.Path("disk\\root.wav")}, false},
      // From outside every root, in the drive's root itself.
      {drive.Path("gone.wav"), {}, {}, false},
      {drive.Path("gone.wav"), {}, {kick}, true},
  };
  ExpectJudged(cases);
  drive.Eject();
  EXPECT_FALSE(IsDeleted({hat, {root}, {kick}, false})) << "no disk";
}

// A share that Wine shows through a link in its prefix, as a server on the network would.
class LinkedShare {
 public:
  LinkedShare() : link_(ServerFolder() + "/share") { RunTool({"mkdir", "-p", ServerFolder()}); }
  LinkedShare(const LinkedShare&) = delete;
  LinkedShare& operator=(const LinkedShare&) = delete;
  ~LinkedShare() {
    try {
      RunTool({"rm", "-rf", ServerFolder()});
    } catch (...) {
      // The server then shows a folder that the test has deleted, which no later test asks for.
    }
  }

  static std::string Root() { return "\\\\vuvor-test-server\\share"; }
  void Show(const std::string& folder) const { RunTool({"ln", "-sfn", folder, link_}); }
  void Hide() const { RunTool({"rm", "-f", link_}); }

 private:
  static std::string ServerFolder() {
    return std::string(std::getenv("WINEPREFIX")) + "/dosdevices/unc/vuvor-test-server";
  }
  std::string link_;
};

// A share's root is the share, which no other disk takes the place of: what is missing below it
// while it answers is deleted, and nothing while it does not.
TEST(DeletedFile, BelowAShareThatAnswersAMissingFileIsDeleted) {
  const TempFolder files;
  files.Write("share/Drums/kick.wav");
  const LinkedShare share;
  share.Show(files.Path("share"));
  const std::string root = LinkedShare::Root();
  ASSERT_TRUE(YVK_StatUTF8((root + "\\Drums\\kick.wav").c_str())) << "Wine shows no share";
  const std::string hat = root + "\\Hats\\hat.wav";
  const Case cases[] = {
      {root + "\\Drums\\kick.wav", {root}, {}, false},
      {root + "\\Drums\\snare.wav", {root}, {}, true},
      {hat, {root + "\\"}, {}, true},
      {AsciiUpper(root) + "\\gone.wav", {root}, {}, true},
      {hat, {root + "\\Hats"}, {}, false},
      // From outside every root, in the share's root itself.
      {root + "\\gone.wav", {}, {}, true},
  };
  ExpectJudged(cases);
  share.Hide();
  EXPECT_FALSE(IsDeleted({hat, {root}, {}, false})) << "the share does not answer";
}

// Each look at a file's status, counted for the test program's own code.
class StatusLooks {
 public:
  StatusLooks() { gLooks = 0; }
  int Count() const { return gLooks; }

 private:
  static BOOL WINAPI Look(const char* path, GET_FILEEX_INFO_LEVELS level, void* record) {
    ++gLooks;
    return Real<decltype(&GetFileAttributesExA)>("GetFileAttributesExA")(path, level, record);
  }
  static BOOL WINAPI LookWide(const wchar_t* path, GET_FILEEX_INFO_LEVELS level, void* record) {
    ++gLooks;
    return Real<decltype(&GetFileAttributesExW)>("GetFileAttributesExW")(path, level, record);
  }
  template <typename Function>
  static Function Real(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), name)));
  }

  static inline int gLooks = 0;
  test::ImportPatch narrow_{GetModuleHandleW(nullptr), "GetFileAttributesExA",
                            reinterpret_cast<void*>(&Look)};
  test::ImportPatch wide_{GetModuleHandleW(nullptr), "GetFileAttributesExW",
                          reinterpret_cast<void*>(&LookWide)};
};

// On another disk nothing that the database lists is there: that is found out once per drive, and
// not again for each of its files.
TEST(DeletedFile, AnotherDiskCostsAFewLooksPerFile) {
  const TempFolder files;
  test::SwappedDisks drive;
  drive.Insert(files.MakeFolder("other disk"));
  const std::vector<std::string> roots = {drive.Root()};
  constexpr int kFiles = 200;
  std::vector<std::string> paths;
  for (int i = 0; i < kFiles; ++i) paths.push_back(drive.Path(Format("Folder %d\\file.wav", i)));
  const EntryList listed = Listing(paths);
  DeletedFileCheck check(roots, listed);
  const StatusLooks looks;
  for (const RefPtr<MediaListEntry>& entry : listed) EXPECT_FALSE(check.IsDeleted(entry->path));
  EXPECT_LE(looks.Count(), 4 * kFiles);
}

}  // namespace
