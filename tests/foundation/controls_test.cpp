#include <gtest/gtest.h>

#include <string>

#include "foundation/utf8_controls.h"
#include "foundation/utf8_system.h"
#include "foundation/utf8_windows.h"
#include "foundation/wide_text.h"
#include "tests/foundation/test_windows.h"

namespace {

// Outside every single ANSI code page.
char kText[] = "é音Ж🎵";
constexpr wchar_t kWideText[] = L"é音Ж🎵";

class Controls : public testing::Test {
 protected:
  Controls() { InitCommonControls(); }

  HWND Make(const char* className, DWORD style, void (*subclass)(HWND)) {
    const HWND control = MakeControl(parent_.get(), className, style);
    subclass(control);
    subclass(control);  // Must not stack.
    return control;
  }

  UniqueWindow parent_ = MakeTopLevelWindow();
};

TEST_F(Controls, AnAnsiWindowGetsItsTrueTitle) {
  const LONG_PTR procedure = GetWindowLongPtrA(parent_.get(), GWLP_WNDPROC);
  ASSERT_TRUE(YVK_SetWindowTextUTF8(parent_.get(), kText));
  wchar_t title[16];
  InternalGetWindowText(parent_.get(), title, std::size(title));
  EXPECT_STREQ(title, kWideText);
  EXPECT_EQ(GetWindowLongPtrA(parent_.get(), GWLP_WNDPROC), procedure);
}

TEST_F(Controls, TextRoundTripsAndIsCutBetweenCharacters) {
  const HWND dialog = parent_.get();
  MakeControl(dialog, "Edit", ES_AUTOHSCROLL, 5);
  const std::string longText = kText + std::string(2000, 'a');
  ASSERT_TRUE(YVK_SetDlgItemTextUTF8(dialog, 5, longText.c_str()));
  EXPECT_EQ(DlgItemText(dialog, 5), longText);

  char buffer[5];
  EXPECT_EQ(YVK_GetDlgItemTextUTF8(dialog, 5, buffer, sizeof buffer), 2);
  EXPECT_STREQ(buffer, "é");
  EXPECT_EQ(YVK_GetDlgItemTextUTF8(dialog, 6, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");

  YVK_SetDlgItemTextUTF8(dialog, 5, "caf\xE9");
  EXPECT_EQ(DlgItemText(dialog, 5), "café");
}

TEST_F(Controls, ListViewItemsAndColumnsCarryUTF8) {
  const HWND list = Make(WC_LISTVIEWA, LVS_REPORT, YVK_SubclassListViewUTF8);
  LVCOLUMNA column = {};
  column.mask = LVCF_TEXT;
  column.pszText = kText;
  Send(list, LVM_INSERTCOLUMNA, 0, &column);
  LVITEMA item = {};
  item.mask = LVIF_TEXT;
  item.pszText = kText;
  Send(list, LVM_INSERTITEMA, 0, &item);
  EXPECT_EQ(item.pszText, kText);

  wchar_t wide[16];
  LVITEMW wideItem = {};
  wideItem.pszText = wide;
  wideItem.cchTextMax = std::size(wide);
  Send(list, LVM_GETITEMTEXTW, 0, &wideItem);
  EXPECT_STREQ(wide, kWideText);

  char buffer[7];
  item.pszText = column.pszText = buffer;
  item.cchTextMax = column.cchTextMax = sizeof buffer;
  EXPECT_TRUE(Send(list, LVM_GETITEMA, 0, &item));
  EXPECT_STREQ(buffer, "é音");
  EXPECT_FALSE(Send(list, LVM_GETCOLUMNA, 9, &column));
  EXPECT_STREQ(buffer, "");
  EXPECT_TRUE(Send(list, LVM_GETCOLUMNA, 0, &column));
  EXPECT_STREQ(buffer, "é音");

  item.pszText = LPSTR_TEXTCALLBACKA;
  EXPECT_EQ(Send(list, LVM_INSERTITEMA, 0, &item), 0);
}

TEST_F(Controls, OwnerDataCellsAreWidenedWhateverTheirLength) {
  NMLVDISPINFOA request = {};
  request.hdr = {Make(WC_LISTVIEWA, LVS_OWNERDATA, YVK_SubclassListViewUTF8), 0, LVN_GETDISPINFOW};
  request.item.mask = LVIF_TEXT;
  request.item.cchTextMax = 260;
  const auto shown = [&](std::string text) -> std::wstring {
    request.item.pszText = text.data();
    YVK_ListViewDispInfoToWide(&request);
    return reinterpret_cast<const wchar_t*>(request.item.pszText);
  };
  EXPECT_EQ(shown(kText), kWideText);
  EXPECT_EQ(shown("caf\xE9"), L"café");
  for (int length = 0; length < 1000; ++length) {
    ASSERT_EQ(shown(std::string(length, 'a')), std::wstring(length, L'a'));
  }
}

TEST_F(Controls, TreeAndTabItemsCarryUTF8) {
  const HWND tree = Make(WC_TREEVIEWA, 0, YVK_SubclassTreeViewUTF8);
  TVINSERTSTRUCTA insertion = {};
  insertion.hInsertAfter = TVI_LAST;
  TVITEMA& item = insertion.item;
  item.mask = TVIF_TEXT;
  item.pszText = kText;
  item.hItem = reinterpret_cast<HTREEITEM>(Send(tree, TVM_INSERTITEMA, 0, &insertion));
  char buffer[32];
  item.pszText = buffer;
  item.cchTextMax = sizeof buffer;
  EXPECT_TRUE(Send(tree, TVM_GETITEMA, 0, &item));
  EXPECT_STREQ(buffer, kText);

  const HWND tabs = Make(WC_TABCONTROLA, 0, YVK_SubclassTabUTF8);
  TCITEMA tab = {TCIF_TEXT, 0, 0, kText, 0, 0, 0};
  Send(tabs, TCM_INSERTITEMA, 0, &tab);
  wchar_t wide[16];
  TCITEMW wideTab = {TCIF_TEXT, 0, 0, wide, std::size(wide), 0, 0};
  Send(tabs, TCM_GETITEMW, 0, &wideTab);
  EXPECT_STREQ(wide, kWideText);
}

TEST_F(Controls, ComboBoxesShowTheTrueTextOfTheirSelection) {
  for (const DWORD style : {CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
    const HWND combo = Make("ComboBox", style, YVK_SubclassComboUTF8);
    Send(combo, CB_ADDSTRING, 0, "plain");
    Send(combo, CB_ADDSTRING, 0, "é音Ж");
    EXPECT_EQ(WindowText(combo), "");
    EXPECT_EQ(Send(combo, CB_FINDSTRINGEXACT, -1, "é音Ж"), 1);
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 0, 0), 52);
    EXPECT_FALSE(ComboItemText(combo, 2));
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(WindowText(combo), "é音Ж");
  }
}

TEST_F(Controls, AComboBoxKeepsTextThatIsNoneOfItsItems) {
  const HWND combo = Make("ComboBox", CBS_DROPDOWN | CBS_AUTOHSCROLL, YVK_SubclassComboUTF8);
  const LONG_PTR subclass = GetWindowLongPtrA(ComboEditField(combo), GWLP_WNDPROC);
  EXPECT_TRUE(YVK_SetWindowTextUTF8(combo, kText));
  EXPECT_EQ(WindowText(combo), kText);
  EXPECT_EQ(GetWindowLongPtrA(ComboEditField(combo), GWLP_WNDPROC), subclass);
}

TEST_F(Controls, AListBoxAnswersInUTF8OnRequest) {
  const HWND list = Make("ListBox", 0, YVK_SubclassComboListUTF8);
  Send(list, LB_ADDSTRING, 0, kText);
  std::string text(SendMessageA(list, LB_GETTEXTLEN | kListBoxUTF8, 0, 0), '#');
  text.resize(Send(list, LB_GETTEXT | kListBoxUTF8, 0, text.data()));
  EXPECT_EQ(text, kText);
}

TEST(Menus, ItemsCarryUTF8) {
  const UniqueMenu menu(CreatePopupMenu());
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_TYPE | MIIM_ID;
  info.wID = 2;
  info.dwTypeData = kText;
  EXPECT_TRUE(YVK_InsertMenuUTF8(menu.get(), 0, MF_BYPOSITION, 1, "Ж"));
  EXPECT_TRUE(YVK_InsertMenuItemUTF8(menu.get(), 1, true, &info));
  // A separator's text pointer is never read.
  EXPECT_TRUE(YVK_InsertMenuUTF8(menu.get(), 2, MF_BYPOSITION | MF_SEPARATOR, 0,
                                 reinterpret_cast<const char*>(1)));
  EXPECT_EQ(MenuItemText(menu.get(), 1, false), "Ж");
  EXPECT_EQ(MenuItemText(menu.get(), 2, false), kText);

  info.wID = 3;
  EXPECT_TRUE(YVK_SetMenuItemInfoUTF8(menu.get(), 0, true, &info));
  char buffer[7];
  info.wID = 0;
  info.dwTypeData = buffer;
  info.cch = sizeof buffer;
  EXPECT_TRUE(YVK_GetMenuItemInfoUTF8(menu.get(), 0, true, &info));
  EXPECT_STREQ(buffer, "é音");
  EXPECT_EQ(info.wID, 3u);
}

TEST(SystemNames, SayHowMuchRoomTheyNeed) {
  for (const auto query : {YVK_GetComputerNameUTF8, YVK_GetUserNameUTF8}) {
    char name[256];
    DWORD size = 1;
    EXPECT_FALSE(query(name, &size));
    const DWORD needed = size;
    ASSERT_TRUE(query(name, &size));
    EXPECT_EQ(std::string(name).size() + 1, needed);
  }
}

}  // namespace
