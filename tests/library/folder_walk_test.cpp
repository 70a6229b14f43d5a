#include "library/folder_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "foundation/scope_guard.h"
#include "tests/support/run_tool.h"
#include "tests/support/temp_folder.h"

namespace {

// As on the network file systems that give every folder the same number, or none.
std::optional<FolderWalk::FolderId> NoNumbers(const std::string&) {
  return std::nullopt;
}

// What a walk from `root` down meets, below the root and in order of name.
std::vector<std::string> Walk(const std::string& root, FolderWalk::Identify identify) {
  FolderWalk walk({&root, 1}, /*descend=*/true, identify);
  std::vector<std::string> found;
  constexpr int kEnoughSteps = 1000;
  for (int step = 0; step < kEnoughSteps && !walk.IsDone(); ++step) {
    if (const auto item = walk.Step()) found.push_back(item->path.substr(root.size() + 1));
  }
  EXPECT_TRUE(walk.IsDone()) << found.size() << " items";
  std::ranges::sort(found);
  return found;
}

// Two links lead back up, one of them from a subfolder, so that a walk that took them would
// branch for ever.
TEST(FolderWalk, EndsAtLinksBackUpAlsoWhereFoldersHaveNoNumbers) {
  const TempFolder files;
  const std::string root = files.MakeFolder("m");
  files.Write("m/a.wav");
  files.Write("m/sub/b.wav");
  const std::vector<std::string> links = {files.Path("m/up"), files.Path("m/sub/back")};
  // Before the folder goes, or its deletion would follow them.
  const ScopeExit unlink([&] {
    for (const std::string& link : links) RunTool({"rm", "-f", link});
  });
  for (const std::string& link : links) RunTool({"ln", "-s", root, link});

  for (const FolderWalk::Identify identify : {&FolderWalk::IdentifyByHandle, &NoNumbers}) {
    EXPECT_EQ(Walk(root, identify),
              (std::vector<std::string>{"a.wav", "sub", "sub\\b.wav", "sub\\back", "up"}));
  }
}

// As an archive unpacked into a folder of its own name may leave it, the folders last changed in
// one second: the middle one lists exactly as the one above it, yet leads somewhere else.
TEST(FolderWalk, EntersARealFolderThatListsAsTheOneAboveIt) {
  const TempFolder files;
  const std::string root = files.MakeFolder("Kit");
  files.Write("Kit/Kit/Kit/kick.wav");
  RunTool({"touch", "-d", "2020-01-01 00:00:00", files.Path("Kit/Kit"), files.Path("Kit/Kit/Kit")});

  for (const FolderWalk::Identify identify : {&FolderWalk::IdentifyByHandle, &NoNumbers}) {
    EXPECT_EQ(Walk(root, identify),
              (std::vector<std::string>{"Kit", "Kit\\Kit", "Kit\\Kit\\kick.wav"}));
  }
}

}  // namespace
