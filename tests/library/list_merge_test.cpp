// A database's list and the other copies of its files' records: what the user took away in one
// copy stays away, and what another program changed in the list stays, whichever copy is written.
#include "foundation/format.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/metadata_cache.h"
#include "library/scan_job.h"
#include "tests/library/library_fixture.h"

namespace {

class ListMerge : public LibraryTest {
 protected:
  // The folder's cache saved the file as a favourite, and nothing else knows of it.
  void SaveFavoriteInCache(const std::string& path) {
    ListFile(path);
    MediaDB_ToggleFavorites(gExplorer.view, gExplorer.view.entries, 1);
    gExplorer.view = ListedLocation();
    CloseCaches();
  }
};

// Each list holds the file a.wav of its own folder, which the cache holds as a favourite or not;
// then another program saves the file again, and the database is scanned.
TEST_F(ListMerge, AScanKeepsTheFlagsThatTheListHoldsOverTheCaches) {
  const struct {
    const char* name;
    const char* fileLine;  // What follows the file's path on its FILE line; none for no line.
    bool favoriteInCache;
    ScanModes mode;
    const char* listed;
  } sequences[] = {
      // Taken away in the database's view while the cache could not take it, or by another host.
      {"an unfavorite that only the list took", " 1 0 1 0\nDATA t:Kick\n", true,
       ScanMode::RescanChanged, "a.wav: TITLE=New"},
      {"an unfavorite of a file the list holds no metadata of", " 1 0 1 0\n", true,
       ScanMode::RescanChanged, "a.wav: TITLE=New"},
      {"a favorite that only the list took", " 1 0 1 1\nDATA t:Kick\n", false,
       ScanMode::RescanChanged, "a.wav: flags=1 TITLE=New"},
      // The list has no word of its own on these.
      {"a file dropped on the list", " 0 0 0 0\n", true, ScanMode::CompleteNew,
       "a.wav: flags=1 TITLE=New"},
      {"a file new to the list", nullptr, true, {}, "a.wav: flags=1 TITLE=New"},
  };
  int folders = 0;
  for (const auto& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    const std::string folder = Format("m%d", ++folders);
    const std::string path = files_.Write(folder + "/a.wav", "TITLE=Kick\n");
    if (sequence.favoriteInCache) SaveFavoriteInCache(path);
    std::string lines = "PATH \"" + files_.Path(folder) + "\"\n";
    if (sequence.fileLine) lines += "FILE \"" + path + "\"" + sequence.fileLine;
    const std::string list = AddDatabase(folder, lines);
    files_.Write(folder + "/a.wav", "TITLE=New\n");

    ASSERT_TRUE(ScanJob::StartOnListFile(list, sequence.mode));
    RunScanToEnd();
    EXPECT_EQ(Describe(ReadDatabase(list).entries), Texts{sequence.listed});
  }
}

}  // namespace
