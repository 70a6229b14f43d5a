// The order of the rows beyond the sort column: favourites grouped at the top, and a random order
// that lasts until the next fill.
#include <commctrl.h>

#include <string>
#include <vector>

#include "foundation/format.h"
#include "host_api/messages.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

using Names = std::vector<std::string>;

constexpr int kFavoriteColumn = 14;
// The bit of the stored "displayall" setting that keeps the choice to group favourites.
constexpr int kFavoritesFirst = 0x20;

class ListOrder : public ExplorerSession {
 protected:
  Names Rows() const {
    Names rows;
    for (int row = 0; row < RowCount(); ++row) rows.push_back(Cell(row, 0));
    return rows;
  }

  // The window writes its answer through the pointer before SendMessageW returns. If it writes
  // none, the -2 stays, which cannot be taken for the 0 that means off.
  int ToggleState(Command command) const {
    int state = -2;
    SendMessageW(Window(), kMsgQueryToggleState, Id(command), reinterpret_cast<LPARAM>(&state));
    return state;
  }

  int StoredDisplayFlags() const { return std::stoi(ReadSetting("displayall")); }
};

TEST_F(ListOrder, HidingTheFavoriteColumnStopsGroupingFavoritesWithoutStoringThat) {
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) WriteWave(name);
  Start();
  GoTo(files_.Path(), 3);
  Select({"c.wav"});
  Run(Command::SetFavorite);
  Run(Command::GroupFavorites);
  ASSERT_TRUE(PumpUntil([&] { return Rows() == Names{"c.wav", "a.wav", "b.wav"}; }));
  ASSERT_TRUE(StoredDisplayFlags() & kFavoritesFirst);

  // A width of 0 is how a column is hidden. The refresh after it fills the list again, now without
  // the grouping.
  ListView_SetColumnWidth(List(), kFavoriteColumn, 0);
  Run(Command::Refresh);
  EXPECT_TRUE(PumpUntil([&] { return Rows() == Names{"a.wav", "b.wav", "c.wav"}; }));
  EXPECT_EQ(ToggleState(Command::GroupFavorites), 0);
  // The stored bit is still set, so hiding the column has not overwritten what the user chose.
  EXPECT_TRUE(StoredDisplayFlags() & kFavoritesFirst) << "the option is off in memory only";
}

TEST_F(ListOrder, EachRandomOrderIsNewAndTheNextRefreshSortsAgain) {
  Names sorted;
  // All numbers have two digits, so the names are made in sorted order. With 40 of them, a shuffle
  // that happens to give the sorted order or repeat the last one is practically impossible.
  for (int i = 10; i < 50; ++i) sorted.push_back(Format("%d.wav", i));
  for (const std::string& name : sorted) WriteWave(name);
  Start();
  GoTo(files_.Path(), static_cast<int>(sorted.size()));
  ASSERT_EQ(Rows(), sorted);

  Run(Command::Randomize);
  // The rows are read without waiting, so the command has to reorder them before it returns.
  const Names first = Rows();
  Run(Command::Randomize);
  const Names second = Rows();
  EXPECT_NE(first, sorted);
  EXPECT_NE(second, sorted);
  EXPECT_NE(first, second);

  Run(Command::Refresh);
  EXPECT_TRUE(PumpUntil([&] { return Rows() == sorted; }));
}

}  // namespace
