// Editing a cell in place, with the pointer and the keys as a user does.
#include <commctrl.h>

#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

constexpr int kTitleColumn = 4;

class CellEdit : public ExplorerSession {
 protected:
  void SetUp() override {
    WriteWave("a.wav", "Zed");
    WriteWave("b.wav", "Alpha");
    holding_ = AddDatabase("holding", "FILE \"" + files_.Path("a.wav") + "\" 1 0 1 0\n");
    Start();
    GoTo(files_.Path(), 2);
    SetForegroundWindow(Window());
  }

  static void Send(std::initializer_list<INPUT> inputs) {
    std::vector<INPUT> list(inputs);
    SendInput(static_cast<UINT>(list.size()), list.data(), sizeof(INPUT));
  }
  static INPUT Mouse(DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
  }

  static HWND Editor() {
    const HWND focus = GetFocus();
    char name[16] = "";
    GetClassNameA(focus, name, sizeof name);
    return std::string_view(name) == "Edit" && GetWindowLongPtrA(focus, GWLP_USERDATA) ? focus
                                                                                       : nullptr;
  }

  void DoubleClickTitle(int row) {
    RECT cell = {};
    ListView_GetSubItemRect(List(), row, kTitleColumn, LVIR_BOUNDS, &cell);
    POINT point = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ClientToScreen(List(), &point);
    SetCursorPos(point.x, point.y);
    Send({Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP), Mouse(MOUSEEVENTF_LEFTDOWN),
          Mouse(MOUSEEVENTF_LEFTUP)});
    ASSERT_TRUE(PumpUntil([] { return Editor() != nullptr; }));
  }

  void Type(const std::string& text) {
    for (const char letter : text) Press(static_cast<WORD>(VkKeyScanA(letter) & 0xFF));
    PumpUntil([&] { return WindowText(Editor()) == text; });
  }

  std::string holding_;
};

TEST_F(CellEdit, EnterStoresTheTextInTheRowTheCacheAndTheDatabases) {
  DoubleClickTitle(RowOf("a.wav"));
  EXPECT_EQ(WindowText(Editor()), "Zed");
  Type("n");
  Press(VK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return Cell(RowOf("a.wav"), kTitleColumn) == "n"; }));
  EXPECT_FALSE(Editor());
  EXPECT_NE(CacheFiles().find("T n"), std::string::npos) << CacheFiles();
  EXPECT_NE(ReadLines(holding_).find("T:n"), std::string::npos) << ReadLines(holding_);
}

TEST_F(CellEdit, EscapeOrLeavingTheEditorStoresNothing) {
  DoubleClickTitle(RowOf("a.wav"));
  Type("q");
  Press(VK_ESCAPE);
  EXPECT_TRUE(PumpUntil([] { return !Editor(); }));

  DoubleClickTitle(RowOf("a.wav"));
  Type("q");
  SetFocus(Window());
  Settle();
  EXPECT_EQ(Cell(RowOf("a.wav"), kTitleColumn), "Zed");
  EXPECT_EQ(CacheFiles().find("T q"), std::string::npos) << CacheFiles();
  EXPECT_EQ(ReadLines(holding_).find("T:q"), std::string::npos) << ReadLines(holding_);
}

TEST_F(CellEdit, AfterAResortEnterChangesNoOtherFile) {
  DoubleClickTitle(RowOf("a.wav"));
  Type("q");
  const HWND editor = Editor();
  Run(static_cast<Command>(Id(Command::SortByColumnFirst) + kTitleColumn));
  ASSERT_EQ(Cell(0, 0), "b.wav");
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
