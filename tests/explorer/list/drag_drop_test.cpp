// Files dragged out of the list, and files dropped onto it.
#include <commctrl.h>
#include <shlobj.h>

#include <cstring>

#include "foundation/wide_text.h"
#include "tests/explorer/commands/explorer_session.h"
#include "tests/support/list_lines.h"

namespace {

using namespace std::chrono_literals;

class DragDrop : public ExplorerSession {
 protected:
  // With the real pointer, from the middle of the row to the right until the drag begins.
  void DragRow(const std::string& name) {
    RECT row = {};
    ListView_GetItemRect(List(), RowOf(name), &row, LVIR_LABEL);
    POINT point = {(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    ClientToScreen(List(), &point);
    SetCursorPos(point.x, point.y);
    // So that the press does not make a double-click with the last one.
    Settle(std::chrono::milliseconds(GetDoubleClickTime() + 100));
    const size_t before = gIntercepts.draggedBlocks.size();
    const auto mouse = [](DWORD flags, int dx = 0) {
      INPUT input = {};
      input.type = INPUT_MOUSE;
      input.mi.dwFlags = flags;
      input.mi.dx = dx;
      SendInput(1, &input, sizeof input);
    };
    mouse(MOUSEEVENTF_LEFTDOWN);
    PumpUntil([&] {
      mouse(MOUSEEVENTF_MOVE, 4);
      Settle(50ms);
      return gIntercepts.draggedBlocks.size() > before;
    });
    mouse(MOUSEEVENTF_LEFTUP);
    Settle(100ms);
  }

  // As the system's file browser drops a file, at the pointer over the list.
  void DropFromOutside(const std::string& path) const {
    const std::wstring names = Widen(path) + L'\0' + L'\0';
    const HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(header + 1, names.data(), names.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    RECT list;
    GetWindowRect(List(), &list);
    SetCursorPos((list.left + list.right) / 2, list.bottom - 5);
    SendMessageW(Window(), WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
  }

  struct Block {
    uint32_t offset;
    uint32_t wide;
    std::string names;
  };
  static Block Read(const std::string& bytes) {
    DROPFILES header = {};
    std::memcpy(&header, bytes.data(), sizeof header);
    return {header.pFiles, static_cast<uint32_t>(header.fWide), bytes.substr(sizeof header)};
  }
};

TEST_F(DragDrop, ABlockHasWideNamesOnlyWhenANameNeedsThem) {
  const std::string a = WriteWave("a.wav");
  const std::string accented = WriteWave("é.wav");
  Start();
  GoTo(files_.Path(), 2);

  Select({"a.wav"});
  DragRow("a.wav");
  ASSERT_EQ(gIntercepts.draggedBlocks.size(), 1u);
  const Block ansi = Read(gIntercepts.draggedBlocks[0]);
  EXPECT_EQ(ansi.offset, 20u);
  EXPECT_EQ(ansi.wide, 0u);
  EXPECT_EQ(ansi.names, a + std::string(2, '\0'));

  Select({"a.wav", "é.wav"});
  DragRow("a.wav");
  ASSERT_EQ(gIntercepts.draggedBlocks.size(), 2u);
  const Block wide = Read(gIntercepts.draggedBlocks[1]);
  EXPECT_EQ(wide.wide, 1u);
  // The list shows é.wav first.
  const std::wstring names = Widen(accented) + L'\0' + Widen(a) + L'\0' + L'\0';
  EXPECT_EQ(wide.names, std::string(reinterpret_cast<const char*>(names.data()),
                                    names.size() * sizeof(wchar_t)));
}

TEST_F(DragDrop, AFileDroppedSoonAfterADragOutIsTakenForTheListsOwn) {
  TempFolder elsewhere;
  const std::string dropped = elsewhere.Write("snare.wav", ReadWholeFile(WriteWave("a.wav")));
  Start();
  GoTo(files_.Path(), 1);
  Select({"a.wav"});
  DragRow("a.wav");

  DropFromOutside(dropped);
  Settle();
  EXPECT_FALSE(files_.Exists("snare.wav"));

  // The drag watchdog gives up on the drag after five seconds.
  const auto later = std::chrono::steady_clock::now() + 6s;
  PumpUntil([&] { return std::chrono::steady_clock::now() > later; }, 10s);
  DropFromOutside(dropped);
  EXPECT_TRUE(PumpUntil([&] { return files_.Exists("snare.wav"); }));
}

TEST_F(DragDrop, AFileDroppedOntoItsOwnFolderStaysAlone) {
  const std::string kick = WriteWave("kick.wav");
  Start();
  GoTo(files_.Path(), 1);
  DropFromOutside(kick);
  Settle();
  EXPECT_EQ(files_.List(), std::vector<std::string>{"kick.wav"});
}

// Each list file ends at a line of no file before any place where a reader would find a new one
// behind the folders. A folder's walk would find files too.
TEST_F(DragDrop, WhatADamagedDatabaseCannotTakeIsIgnored) {
  const std::string root = files_.MakeFolder("root");
  const std::string damages[] = {
      "DATA t:stray\n" + test::FileLine(files_.Path("kept.wav")),
      test::PathLine(root) + "DATA t:stray\n",
  };
  const std::string lists[] = {AddDatabase("Damaged0", damages[0]),
                               AddDatabase("Damaged1", damages[1])};
  TempFolder elsewhere;
  const std::string dropped[] = {
      elsewhere.Write("snare.wav", ReadWholeFile(WriteWave("a.wav"))),
      elsewhere.Write("folder/inner.wav", ReadWholeFile(WriteWave("a.wav"))),
  };
  Start();
  for (int i = 0; i < 2; ++i) {
    for (const std::string& path : {dropped[0], elsewhere.Path("folder")}) {
      GoTo("DB: Damaged" + std::to_string(i), 0);
      DropFromOutside(path);
      // A job started for the drop would show its files until it wrote the list.
      EXPECT_FALSE(ScanDialog()) << path;
      Settle();
      EXPECT_EQ(RowCount(), 0);
      EXPECT_TRUE(Boxes().empty());
      EXPECT_EQ(ReadLines(lists[i]), damages[i]);
    }
  }
}

}  // namespace
