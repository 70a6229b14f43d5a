/*
 * Checks which entries of a location are shown for given display and search options, and under
 * which name. Each test fills view_ and sets the global flags, and Shown then filters the entries
 * and returns the paths left. Filtering also stores in each entry where its shown name begins.
 */
#include "explorer/view/shown_entries.h"

#include <gtest/gtest.h>

#include "library/library_options.h"
#include "tests/explorer/view/test_entries.h"

namespace {

class ShownEntries : public testing::Test {
 protected:
  // The flags are global, so they are put back for the tests that run after this one.
  ~ShownEntries() override {
    gDisplayFlags = {};
    gSearchFlags = kDefaultSearchFlags;
  }

  std::string Shown(std::string_view search = {}) {
    Explorer_FilterEntries(view_, SearchFilter::Parse(search).get());
    return Paths(view_.shownEntries);
  }

  ListedLocation view_;
};

TEST_F(ShownEntries, OptionsDecideOnFoldersAndUnknownFiles) {
  view_.path = "C:\\Samples";
  view_.entries = {Entry("kits", MediaFileKind::Folder), Entry("kit.txt", MediaFileKind::Other),
                   Entry("kit.lnk", MediaFileKind::ShellLink),
                   Entry("a.wav", MetadataField::Title, "Kit")};
  EXPECT_EQ(Shown(), "kits|kit.lnk|a.wav");
  EXPECT_EQ(Shown("kits"), "kits");

  gSearchFlags = {};
  gDisplayFlags = Display::AllFiles;
  // With the search flags cleared, the folder "kits" is no longer found, while showing all files
  // brings in kit.txt.
  EXPECT_EQ(Shown("kit"), "kit.txt|kit.lnk|a.wav");
  gSearchFlags = Search::SkipFileName;
  // File names are left out of the search, so only the title "Kit" matches.
  EXPECT_EQ(Shown("kit"), "a.wav");
  gDisplayFlags = Display::HideFolders;
  EXPECT_EQ(Shown(), "kit.lnk|a.wav");
}

TEST_F(ShownEntries, ThePathDisplayDecidesWhatADatabaseShowsAndSearches) {
  view_.path = "00.TervoxFileList";
  view_.rootPaths = {"C:\\Samples"};
  view_.entries = {Entry("C:\\Samples\\Kicks\\b.wav")};
  const struct {
    PathDisplay display;
    Flags<Search> search;
    const char* name;
    bool findsFolder;
  } cases[] = {
      {PathDisplay::Leading, {}, "Kicks\\b.wav", true},
      {PathDisplay::Full, Search::SkipShownLeadingPath, "C:\\Samples\\Kicks\\b.wav", false},
      {PathDisplay::NameOnly, {}, "b.wav", false},
      {PathDisplay::NameOnly, Search::HiddenLeadingPath, "b.wav", true},
  };
  const MediaListEntry& entry = *view_.entries[0];
  for (const auto& [display, search, name, findsFolder] : cases) {
    gDisplayFlags.SetField(display);
    gSearchFlags = search;
    // "kicks" occurs only in the folder part of the path, so a hit means that this part was
    // searched, shown or not.
    EXPECT_EQ(!Shown("kicks").empty(), findsFolder) << name;
    // Filtering notes where the shown name begins.
    Shown();
    EXPECT_EQ(Explorer_ShownName(view_, entry), name);
    EXPECT_STREQ(entry.path.Get() + entry.displayOffset, name);
  }
  // So does a change of the display alone, without filtering again.
  gDisplayFlags.SetField(PathDisplay::Full);
  Explorer_SetDisplayOffsets(view_);
  // The last case left the offset at 17, where "b.wav" begins. The full path starts at 0.
  EXPECT_EQ(entry.displayOffset, 0);
}

}  // namespace
