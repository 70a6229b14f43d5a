// Editing a cell in place, with the pointer and the keys as a user does.
#include <commctrl.h>

#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"
#include "tests/support/list_lines.h"

namespace {

constexpr int kTitleColumn = 4;

class CellEdit : public ExplorerSession {
 protected:
  // The titles sort the other way round from the names, so sorting by title puts b.wav first. The
  // database lists a.wav, which gives an edit a second place to arrive besides the cache. Typed
  // keys need the window in the foreground.
  void SetUp() override {
    WriteWave("a.wav", "Zed");
    WriteWave("b.wav", "Alpha");
    holding_ = AddDatabase("holding", test::FileLine(files_.Path("a.wav")));
    Start();
    GoTo(files_.Path(), 2);
    SetForegroundWindow(Window());
  }

  void DoubleClickTitle(int row) {
    DoubleClickCell(row, kTitleColumn);
    ASSERT_TRUE(PumpUntil([] { return CellEditor() != nullptr; }));
  }

  // Waits for the whole text, so what is typed has to replace the old title, not add to it.
  void TypeInEditor(const std::string& text) {
    Type(text);
    PumpUntil([&] { return WindowText(CellEditor()) == text; });
  }

  std::string holding_;
};

TEST_F(CellEdit, EnterStoresTheTextInTheRowTheCacheAndTheDatabases) {
  DoubleClickTitle(RowOf("a.wav"));
  EXPECT_EQ(WindowText(CellEditor()), "Zed");
  TypeInEditor("n");
  Press(VK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return Cell(RowOf("a.wav"), kTitleColumn) == "n"; }));
  EXPECT_FALSE(CellEditor());
  EXPECT_NE(CacheFiles().find("T n"), std::string::npos) << CacheFiles();
  EXPECT_NE(ReadLines(holding_).find("T:n"), std::string::npos) << ReadLines(holding_);
}

TEST_F(CellEdit, EscapeOrLeavingTheEditorStoresNothing) {
  DoubleClickTitle(RowOf("a.wav"));
  TypeInEditor("q");
  Press(VK_ESCAPE);
  EXPECT_TRUE(PumpUntil([] { return !CellEditor(); }));

  DoubleClickTitle(RowOf("a.wav"));
  TypeInEditor("q");
  SetFocus(Window());
  // Nothing signals that no edit was stored, so let pending work finish before looking.
  Settle();
  EXPECT_EQ(Cell(RowOf("a.wav"), kTitleColumn), "Zed");
  EXPECT_EQ(CacheFiles().find("T q"), std::string::npos) << CacheFiles();
  EXPECT_EQ(ReadLines(holding_).find("T:q"), std::string::npos) << ReadLines(holding_);
}

// As when a key typed into the editor arrives after the focus has gone elsewhere.
TEST_F(CellEdit, EnterAndEscapeEndTheEditWithoutMovingTheFocus) {
  for (const WPARAM key : {VK_RETURN, VK_ESCAPE}) {
    DoubleClickTitle(RowOf("a.wav"));
    const HWND editor = CellEditor();
    SetFocus(Tree());
    // Posted straight to the editor, because a pressed key would go to the tree, which now has the
    // focus.
    PostMessageW(editor, WM_KEYDOWN, key, 1);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(editor); }));
    EXPECT_EQ(GetFocus(), Tree()) << key;
  }
}

TEST_F(CellEdit, AfterAResortEnterChangesNoOtherFile) {
  DoubleClickTitle(RowOf("a.wav"));
  TypeInEditor("q");
  const HWND editor = CellEditor();
  // Row 0 now holds b.wav. An edit that remembered only its row could put "q" into the wrong file.
  Run(static_cast<Command>(Id(Command::SortByColumnFirst) + kTitleColumn));
  ASSERT_EQ(Cell(0, 0), "b.wav");
  // The sort may have closed the editor already, and either outcome is accepted. Enter is pressed
  // only if it is still open, and must then store nothing.
  if (IsWindow(editor)) {
    SetFocus(editor);
    Press(VK_RETURN);
  }
  Settle();
  EXPECT_EQ(Cell(RowOf("a.wav"), kTitleColumn), "Zed");
  EXPECT_EQ(Cell(RowOf("b.wav"), kTitleColumn), "Alpha");
  EXPECT_EQ(CacheFiles().find("T q"), std::string::npos) << CacheFiles();
}

}  // namespace
