// A folder that cannot be listed for a while, as a share that drops out, keeps what the user gave
// its files.
#include <filesystem>

#include "foundation/wide_text.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

constexpr int kTitleColumn = 4;
constexpr int kFavoriteColumn = 14;

class LostFolder : public ExplorerSession {};

TEST_F(LostFolder, KeepsItsFavoritesAndEditsInTheCache) {
  WriteWave("share/a.wav", "Loop");
  Start();
  GoTo(files_.Path("share"), 1);
  Select({"a.wav"});
  Run(Command::SetFavorite);
  gIntercepts.renameDialog = [](const RenameDialogCall&) { return std::string("Mine"); };
  // The edit command is run a second time only if the first run opened no dialog.
  for (int tries = 0; tries < 2 && gIntercepts.renameDialogs.empty(); ++tries) {
    Run(Command::EditFieldFirst);
  }
  ASSERT_EQ(Cell(0, kTitleColumn), "Mine");

  const std::filesystem::path share(Widen(files_.Path("share")));
  const std::filesystem::path away(Widen(files_.Path("away")));
  // Renaming the folder makes its path impossible to list, as a share that has dropped out would
  // be, while the file itself stays intact.
  std::filesystem::rename(share, away);
  Run(Command::Refresh);
  // The empty list shows that the refresh saw the folder missing. Without this wait, the rows
  // below might never have been lost.
  EXPECT_TRUE(PumpUntil([this] { return RowCount() == 0; }));
  std::filesystem::rename(away, share);
  Run(Command::Refresh);
  EXPECT_TRUE(PumpUntil([this] { return RowCount() == 1; }));

  EXPECT_EQ(Cell(0, kTitleColumn), "Mine");
  EXPECT_NE(Cell(0, kFavoriteColumn), "");
  const std::string cache = CacheFiles();
  // The edited title has to be in the cache on disk as well, not just in the list.
  EXPECT_NE(cache.find(" 1\nD T Mine"), std::string::npos) << cache;
}

}  // namespace
