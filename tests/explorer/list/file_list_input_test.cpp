// What typing, double-clicks and header clicks in the file list do.
#include <commctrl.h>

#include <string>

#include "foundation/wide_text.h"
#include "host_api/commands.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

constexpr int kSizeColumn = 1;
constexpr int kFavoriteColumn = 14;
constexpr int kImageColumn = 24;

class FileListInput : public ExplorerSession {
 protected:
  // As the control asks when the user types a name into it.
  LONG_PTR FindTyped(const std::string& typed, int start, UINT flags) const {
    // The request holds only a pointer to this text, so it must live until SendMessageW returns.
    const std::wstring text = Widen(typed);
    NMLVFINDITEMW request = {};
    request.hdr = {List(), static_cast<UINT_PTR>(Id(Control::FileList)),
                   static_cast<UINT>(LVN_ODFINDITEMW)};
    request.iStart = start;
    request.lvfi.flags = flags;
    request.lvfi.psz = text.c_str();
    SendMessageW(Window(), WM_NOTIFY, request.hdr.idFrom, reinterpret_cast<LPARAM>(&request));
    return GetWindowLongPtrW(Window(), DWLP_MSGRESULT);
  }

  // Serves header clicks too: NMITEMACTIVATE begins with the same fields as the NMLISTVIEW that
  // LVN_COLUMNCLICK carries. A header click belongs to no row, hence the -1 that the tests pass.
  void Notify(int row, int column, UINT code) {
    NMITEMACTIVATE notification = {};
    notification.hdr = {List(), static_cast<UINT_PTR>(Id(Control::FileList)), code};
    notification.iItem = row;
    notification.iSubItem = column;
    SendMessageW(Window(), WM_NOTIFY, notification.hdr.idFrom,
                 reinterpret_cast<LPARAM>(&notification));
  }
};

TEST_F(FileListInput, TypingFindsTheFilePartOfANameAndWrapsOnlyWhenAsked) {
  std::string lines = "PATH \"" + files_.Path() + "\"\n";
  for (const char* name : {"Kicks\\kick.wav", "Kicks\\kit.wav", "Snares\\snare.wav"}) {
    lines += "FILE \"" + files_.Path(name) + "\" 10 0 1 0\n";
  }
  const std::string list = AddDatabase("db", lines);
  Start();
  GoTo(list, 3);
  // The names must show their folder here, or the "Kicks" case below would prove nothing.
  ASSERT_EQ(Cell(0, 0), "Kicks\\kick.wav");

  // "KI" from row 1 finds kit.wav whatever the case of the letters. "kick" from row 1 runs off the
  // end and gives -1, and only LVFI_WRAP takes it round to row 0. "Kicks" matches just the folder
  // part, so it finds nothing, and a search without LVFI_STRING is not answered by name.
  const struct {
    const char* typed;
    int start;
    UINT flags;
    LONG_PTR row;
  } cases[] = {
      {"sn", 0, LVFI_STRING, 2},
      {"KI", 1, LVFI_STRING, 1},
      {"kick", 1, LVFI_STRING, -1},
      {"kick", 1, LVFI_STRING | LVFI_WRAP, 0},
      {"Kicks", 0, LVFI_STRING | LVFI_WRAP, -1},
      {"zz", 0, LVFI_STRING | LVFI_WRAP, -1},
      {"sn", 0, LVFI_PARAM, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindTyped(c.typed, c.start, c.flags), c.row) << c.typed << " from " << c.start;
  }

  GoTo("My Computer");
  ASSERT_GT(RowCount(), 0);
  EXPECT_EQ(FindTyped("C", 0, LVFI_STRING | LVFI_WRAP), -1) << "a drive has no file part";
}

TEST_F(FileListInput, AClickOnTheFavoriteHeaderGroupsFavoritesInsteadOfSorting) {
  WriteWave("a.wav");
  Start();
  ASSERT_EQ(ReadSetting("displayall"), "");
  // The first click turns the grouping on, which leaves some value other than 0, and the second
  // stores "0". The sort setting must stay unwritten through both.
  Notify(-1, kFavoriteColumn, LVN_COLUMNCLICK);
  EXPECT_NE(ReadSetting("displayall"), "");
  EXPECT_NE(ReadSetting("displayall"), "0");
  Notify(-1, kFavoriteColumn, LVN_COLUMNCLICK);
  EXPECT_EQ(ReadSetting("displayall"), "0");
  EXPECT_EQ(ReadSetting("sort"), "") << "nothing was sorted";
}

TEST_F(FileListInput, ADoubleClickOnACellThatCannotBeEditedRunsTheDefaultAction) {
  const std::string kit = files_.MakeFolder("kit");
  WriteWave("a.wav");
  gIntercepts.openImage = [](HWND, const char* path, const char*) {
    ADD_FAILURE() << "a file without a picture shows none: " << path;
  };
  Start();
  GoTo(files_.Path(), 2);

  // The default action would open the selected folder.
  Select({"kit"});
  // The click is on a.wav while kit is selected. If the default action ran, it would go by the
  // selection and the path box would change to kit, so an unchanged path shows that nothing ran.
  Notify(RowOf("a.wav"), kImageColumn, NM_DBLCLK);
  Settle();
  EXPECT_EQ(PathBox(), files_.Path()) << "a double-click on an empty Image cell does nothing";

  // The Size cell has no editor and no picture to show, so here the default action does run and
  // opens kit.
  Notify(RowOf("a.wav"), kSizeColumn, NM_DBLCLK);
  EXPECT_TRUE(PumpUntil([&] { return PathBox() == kit; })) << PathBox();
}

}  // namespace
