/*
 * Checks three helpers behind the current location, all in memory and without a window: splitting
 * and classifying paths, the back and forward history, and the memory of which files were selected
 * where. The history and selection tests depend on the order of their calls, as each step starts
 * from the state the last one left.
 */
#include <gtest/gtest.h>

#include "explorer/view/location_paths.h"
#include "explorer/view/path_history.h"
#include "explorer/view/selection_memory.h"

namespace {

TEST(LocationPaths, ARootHoldsOnlyWhatLiesBelowIt) {
  // "C:\\SamplesOld" begins like a root but does not lie below it, so only the file name is shown,
  // as for a path under no root.
  const std::string roots[] = {"", "C:\\Samples", "D:\\"};
  const std::pair<const char*, const char*> cases[] = {
      {"c:\\samples\\Kicks\\b.wav", "Kicks\\b.wav"}, {"C:\\Samples/Kicks/b.wav", "Kicks/b.wav"},
      {"C:\\SamplesOld\\x\\c.wav", "c.wav"},         {"D:\\Loops\\d.wav", "Loops\\d.wav"},
      {"\\\\server\\share\\e.wav", "e.wav"},
  };
  for (const auto& [path, shown] : cases) EXPECT_EQ(Explorer_StripRootPrefix(roots, path), shown);
  // A root does not lie below itself.
  EXPECT_FALSE(Explorer_PathBelowRoot("C:\\Samples", "C:\\Samples"));
}

// A drive has no parent, while a share is returned as its own parent, so climbing from either
// never leaves it.
TEST(LocationPaths, ParentsEndAtDrivesAndShares) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\a\\b\\", "C:\\a"},
      {"C:/a", "C:\\"},
      {"C:\\", "none"},
      {"My Computer", "none"},
      {"\\a", "none"},
      {"", "none"},
      {"\\\\server\\share\\dir", "\\\\server\\share"},
      {"\\\\server\\share", "\\\\server\\share"},
      {"\\\\server", "\\\\server"},
      {"a\\b", "a\\b"},
  };
  for (const auto& [path, parent] : cases) {
    EXPECT_EQ(Explorer_GetParentPath(path).value_or("none"), parent) << path;
  }
  EXPECT_TRUE(Explorer_IsDriveRoot("C:") && Explorer_IsDriveRoot("C:\\"));
  EXPECT_FALSE(Explorer_IsDriveRoot("C:\\a"));
  EXPECT_TRUE(Explorer_IsAbsolutePath("C:/Samples\\a.wav") && Explorer_IsAbsolutePath("HTTP://a"));
  EXPECT_FALSE(Explorer_IsAbsolutePath("C:") || Explorer_IsAbsolutePath("a.wav"));
}

TEST(PathHistory, OnlyANewLocationDropsWhatLayAhead) {
  PathHistory history;
  // "c" is the location already shown, as case is ignored, so it adds no step and one Back leads
  // to B.
  for (const char* location : {"A", "B", "C", "c"}) history.Visit(location);
  EXPECT_EQ(history.Back(), "B");
  // Visiting the current location again must not drop C, which still lies ahead.
  history.Visit("b");
  EXPECT_EQ(history.Forward(), "C");
  history.Back();
  EXPECT_EQ(history.Back(), "A");
  EXPECT_FALSE(history.Back());

  history.Visit("D");
  EXPECT_FALSE(history.Forward());
  EXPECT_EQ(history.Back(), "A");
}

TEST(PathHistory, ForgettingKeepsThePositionUsable) {
  PathHistory history;
  for (const char* location : {"A", "B", "a", "C"}) history.Visit(location);
  // Both "A" and "a" go, which leaves B and C with the position on C.
  history.Forget("A");
  EXPECT_EQ(history.Back(), "B");

  // The current location itself is forgotten here. C stays ahead until the visit to D drops it,
  // which leaves D alone.
  history.Forget("B");
  EXPECT_TRUE(history.CanGoForward());
  history.Visit("D");
  EXPECT_FALSE(history.CanGoBack() || history.CanGoForward());
}

TEST(SelectionMemory, HoldsNamesExactlyAndForgetsTheLeastRecentLocation) {
  const std::string_view names[] = {"x.wav", "y.wav", "x.wav"};
  SelectionMemories memories;
  EXPECT_EQ(memories.Find(""), nullptr);
  *memories.Find("old") = SelectedNames(names);
  *memories.Find("used") = SelectedNames(names);
  for (size_t i = 0; i < SelectionMemories::kCapacity; ++i) {
    memories.Find(std::to_string(i));
    // Looking "used" up again makes it recent, so the new locations push out "old" and not it.
    if (i == 50) memories.Find("used");
  }

  const SelectedNames& used = *memories.Find("used");
  EXPECT_TRUE(used.Contains("x.wav") && used.Contains("y.wav"));
  EXPECT_FALSE(used.Contains("X.wav") || used.Contains("x.wa") || used.Contains(""));
  // A forgotten location is found again as a new, empty memory.
  EXPECT_FALSE(memories.Find("old")->Contains("x.wav"));
}

}  // namespace
