// What the file list shows in each row: its icon, its cells and the colour of edited cells, as the
// control asks for them while it paints.
#include <commctrl.h>

#include <string>

#include "host_api/commands.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

constexpr int kTypeColumn = 3;
constexpr int kTitleColumn = 4;
constexpr int kFavoriteColumn = 14;
constexpr int kMarkColumn = 15;
constexpr int kFirstUserColumn = 25;
constexpr char kBullet[] = "\u2022";

// The helpers send the window the notifications that the list control would send, so a test gets
// the answer at once and need not wait for the control to paint.
class FileListDisplay : public ExplorerSession {
 protected:
  using ExplorerSession::ExplorerSession;

  // As the control asks for a cell, which it does for the name alone in the list view.
  std::string RequestedText(int row, int column) const {
    // Starts empty, so a request that the window leaves unanswered reads as an empty cell.
    char text[512] = "";
    NMLVDISPINFOA request = {};
    request.hdr = {List(), static_cast<UINT_PTR>(Id(Control::FileList)),
                   static_cast<UINT>(LVN_GETDISPINFOA)};
    request.item.mask = LVIF_TEXT;
    request.item.iItem = row;
    request.item.iSubItem = column;
    request.item.pszText = text;
    request.item.cchTextMax = sizeof text;
    SendMessageA(Window(), WM_NOTIFY, request.hdr.idFrom, reinterpret_cast<LPARAM>(&request));
    return text;
  }

  void ChooseView(int mode) {
    const HWND box = GetDlgItem(Window(), Id(Control::ViewModeBox));
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification has to follow by hand or the window
    // would not learn of the new mode.
    SendMessageW(box, CB_SETCURSEL, mode, 0);
    SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(Id(Control::ViewModeBox), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));
    Settle();
  }

  void DoubleClick(int row, int column) {
    NMITEMACTIVATE click = {};
    click.hdr = {List(), static_cast<UINT_PTR>(Id(Control::FileList)),
                 static_cast<UINT>(NM_DBLCLK)};
    click.iItem = row;
    click.iSubItem = column;
    SendMessageW(Window(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
  }

  // The text colour a cell is drawn in, when the row's own is `rowColor`.
  COLORREF DrawnColor(int row, int column, COLORREF rowColor) const {
    NMLVCUSTOMDRAW draw = {};
    draw.nmcd.hdr = {List(), static_cast<UINT_PTR>(Id(Control::FileList)),
                     static_cast<UINT>(NM_CUSTOMDRAW)};
    draw.nmcd.dwItemSpec = row;
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    draw.clrText = rowColor;
    SendMessageW(Window(), WM_NOTIFY, draw.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
    // A dialog leaves its answer in DWLP_MSGRESULT. The control asks about single cells only if
    // the answer for the row requests it, so without that request every cell keeps the row's
    // colour.
    if (GetWindowLongPtrW(Window(), DWLP_MSGRESULT) != CDRF_NOTIFYSUBITEMDRAW) return rowColor;
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    draw.iSubItem = column;
    // Set again because the answer for the row may have changed clrText, and the cell must start
    // from the row's colour.
    draw.clrText = rowColor;
    SendMessageW(Window(), WM_NOTIFY, draw.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
    return draw.clrText;
  }
};

TEST_F(FileListDisplay, EachKindHasItsIcon) {
  files_.MakeFolder("kit");
  WriteWave("a.wav");
  files_.Write("p.tvj", "");
  files_.Write("l.lnk", "");
  files_.Write("x.TervoxAutoItem", "");
  files_.Write("n.txt", "");
  Start();
  Run(Command::ShowAllFiles);
  const struct {
    const char* name;
    int image;
  } rows[] = {{"kit", 0},   {"l.lnk", 0}, {"a.wav", 1}, {"x.TervoxAutoItem", 1},
              {"p.tvj", 2}, {"n.txt", 3}};
  // The rows are looked up only once n.txt is listed, since the list may still be filling after
  // the command.
  ASSERT_TRUE(PumpUntil([&] { return RowOf("n.txt") >= 0; }));
  for (const auto& row : rows) EXPECT_EQ(ImageOf(RowOf(row.name)), row.image) << row.name;
}

TEST_F(FileListDisplay, ADriveShowsItsLabelAndNoIcon) {
  char label[64] = "";
  GetVolumeInformationA("C:\\", label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0);
  Start();
  GoTo("My Computer");
  const std::string name = *label ? std::string("C:\\ [") + label + "]" : "C:\\";
  ASSERT_TRUE(PumpUntil([&] { return RowOf(name) >= 0; })) << name;
  EXPECT_EQ(ImageOf(RowOf(name)), 3);
  EXPECT_EQ(Cell(RowOf(name), 1), "") << "a drive has no size";
}

TEST_F(FileListDisplay, TheNameLosesItsExtensionOnlyBesideAVisibleTypeColumn) {
  WriteWave("track.WAV");
  Start();
  GoTo(files_.Path(), 1);
  EXPECT_EQ(Cell(0, kTypeColumn), "WAV");
  EXPECT_EQ(Cell(0, 0), "track.WAV");

  Run(Command::ShowExtension);
  EXPECT_EQ(Cell(0, 0), "track");
  // A column of width 0 counts as hidden. The name must then carry the extension again, or the
  // type of the file would show nowhere. Width 70 brings the short name back.
  ListView_SetColumnWidth(List(), kTypeColumn, 0);
  EXPECT_EQ(Cell(0, 0), "track.WAV");
  ListView_SetColumnWidth(List(), kTypeColumn, 70);
  EXPECT_EQ(Cell(0, 0), "track");

  // The list view shows no Type column even though its width is still 70, so the width alone must
  // not decide whether the name loses its extension.
  ChooseView(1);
  EXPECT_EQ(RequestedText(0, 0), "track.WAV");
  for (const int column : {1, 2, kTypeColumn, kTitleColumn, kFavoriteColumn}) {
    EXPECT_EQ(RequestedText(0, column), "") << "the list view fills only names; column " << column;
  }
  ChooseView(0);
  EXPECT_EQ(Cell(0, kTypeColumn), "WAV");
}

TEST_F(FileListDisplay, FavoritesAndMarksShowABullet) {
  // The last number of a FILE line is the favorite flag, 1 for fav.wav and 0 for plain.wav.
  // Neither wave file is written to the disk, so the rows come from the list file alone.
  const std::string list =
      AddDatabase("db", "PATH \"" + files_.Path() + "\"\nFILE \"" + files_.Path("fav.wav") +
                            "\" 10 0 1 1\nFILE \"" + files_.Path("plain.wav") + "\" 10 0 1 0\n");
  Start();
  GoTo(list, 2);
  const int fav = RowOf("fav.wav");
  const int plain = RowOf("plain.wav");
  EXPECT_EQ(Cell(fav, kFavoriteColumn), kBullet);
  EXPECT_EQ(Cell(plain, kFavoriteColumn), "");

  EXPECT_EQ(Cell(plain, kMarkColumn), "");
  // The mark is not part of the FILE line. Each double-click on its cell flips it, so the second
  // one must leave the cell empty again.
  DoubleClick(plain, kMarkColumn);
  EXPECT_EQ(Cell(plain, kMarkColumn), kBullet);
  DoubleClick(plain, kMarkColumn);
  EXPECT_EQ(Cell(plain, kMarkColumn), "");
}

// Without the host's theme, the module's own colours for edited cells.
class EditedCells : public FileListDisplay {
 protected:
  EditedCells() : FileListDisplay({"GetColorThemeStruct", "ListView_HookThemeColorsMessage"}) {}
};

TEST_F(EditedCells, AnEmptiedEditShowsDashesInTheEditedColour) {
  // Written before Start so that the user column exists when the list is built. It becomes column
  // 25, the first one behind the built-in columns 0 to 24.
  WriteSetting("user0_key", "Mood");
  WriteSetting("user0_desc", "Mood");
  // The empty T: and the closing 1 of the USER line stand for edits that removed a value. The
  // entry of plain.wav has no title and closes its USER line with 0, so its cells are just as
  // empty but must stay blank instead of showing dashes.
  const std::string list = AddDatabase(
      "db", "PATH \"" + files_.Path() + "\"\nFILE \"" + files_.Path("edited.wav") +
                "\" 10 0 1 0\nDATA T:\nUSER Mood \"\" 1\nFILE \"" + files_.Path("plain.wav") +
                "\" 10 0 1 0\nDATA a:Someone\nUSER Mood \"\" 0\n");
  Start();
  GoTo(list, 2);
  const int edited = RowOf("edited.wav");
  const int plain = RowOf("plain.wav");
  EXPECT_EQ(Cell(edited, kTitleColumn), "--");
  EXPECT_EQ(Cell(edited, kFirstUserColumn), "--");
  EXPECT_EQ(Cell(plain, kTitleColumn), "");
  EXPECT_EQ(Cell(plain, kFirstUserColumn), "");

  // Differs from both colours expected for edited cells, so a cell that was left alone cannot be
  // mistaken for a coloured one.
  constexpr COLORREF kRowColor = RGB(1, 2, 3);
  EXPECT_EQ(DrawnColor(edited, kTitleColumn, kRowColor), RGB(0, 0, 0xE0));
  EXPECT_EQ(DrawnColor(edited, kFirstUserColumn, kRowColor), RGB(0, 0, 0xE0));
  EXPECT_EQ(DrawnColor(edited, 1, kRowColor), kRowColor);
  EXPECT_EQ(DrawnColor(plain, kTitleColumn, kRowColor), kRowColor);
  // The same cell gets a lighter blue once its row is selected, so the checks of the darker blue
  // have to come before this line.
  Select({"edited.wav"});
  EXPECT_EQ(DrawnColor(edited, kTitleColumn, kRowColor), RGB(0xC0, 0xC0, 0xFF));
}

}  // namespace
