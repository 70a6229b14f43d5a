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
    FolderWalk walk({&root, 1}, /*descend=*/true, identify);
    std::vector<std::string> found;
    constexpr int kEnoughSteps = 1000;
    for (int step = 0; step < kEnoughSteps && !walk.IsDone(); ++step) {
      if (const auto item = walk.Step()) found.push_back(item->path.substr(root.size() + 1));
    }
    ASSERT_TRUE(walk.IsDone()) << found.size() << " items";
    std::ranges::sort(found);
    EXPECT_EQ(found, (std::vector<std::string>{"a.wav", "sub", "sub\\b.wav", "sub\\back", "up"}));
  }
}

}  // namespace
