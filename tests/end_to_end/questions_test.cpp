// What the window asks the person, answered by the scripted user: message boxes, popup menus, the
// host's prompts, the file chooser and the module's own dialogs.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "foundation/wide_text.h"
#include "host_api/commands.h"
#include "tests/host/audio/sounds.h"
#include "tests/support/list_lines.h"
#include "tests/support/test_host.h"

namespace {

using test::ClickDialogButton;
using test::Question;
using test::SetDialogText;
using test::TestHost;

// Checks what the module asks the person and what it makes of the answer. A test queues its
// answers with the scripted user first, then runs a command or opens a menu, and afterwards reads
// the noted questions and the settings, files or tree items that resulted. The answers have to
// come first because a sent command returns only when its modal questions are over. The fixtures
// build on WindowOnFolder, and the derived ones write their settings or files before they call its
// SetUp, which loads the host and opens the window.
HWND Control(const TestHost& host, ::Control control) {
  return GetDlgItem(host.ModuleWindow(), Id(control));
}

std::string ItemText(HWND list, int row) {
  wchar_t text[1024] = L"";
  // iSubItem stays 0, so the text is that of the first column. Text longer than the buffer is cut
  // off.
  LVITEMW item = {};
  item.pszText = text;
  item.cchTextMax = std::size(text);
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return Narrow(text);
}

// The row of the list that shows this name, or -1.
int RowOf(HWND list, std::string_view name) {
  for (int row = 0; row < ListView_GetItemCount(list); ++row) {
    // Compares only the beginning, so "tone" finds "tone.wav"; the first match wins.
    if (ItemText(list, row).starts_with(name)) return row;
  }
  return -1;
}

// Sent, not posted: when this returns, the command has been handled, along with any modal dialog
// it opened.
void RunCommand(const TestHost& host, Command command) {
  SendMessageW(host.ModuleWindow(), WM_COMMAND, Id(command), 0);
}

std::string DialogText(HWND dialog, int id) {
  wchar_t text[2048] = L"";
  GetDlgItemTextW(dialog, id, text, std::size(text));
  return Narrow(text);
}

// A host whose window shows a folder with one sound, "tone.wav", in it.
class WindowOnFolder : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Load());
    folder_ = host_.Home().MakeFolder("media");
    file_ = host_.Home().Write("media/tone.wav", WaveFile(Sine(440, kRate / 10)));
    // Set before the window is opened, so that it shows this folder from the start.
    host_.SetSetting("lastdir", folder_);
    // Calls the module's hook as the host does for an action; 1 means that the module took the
    // command.
    ASSERT_EQ(host_.Registered().commandHooks.at(0)(Id(Command::ToggleWindow)), 1);
    // Before "::" only types and namespaces are looked up, so Control::FileList is the enum's,
    // although the function Control hides the enum elsewhere.
    list_ = Control(host_, Control::FileList);
    // The list is filled after the window opens, so the tests wait for the file's row.
    ASSERT_TRUE(host_.PumpUntil([&] { return RowOf(list_, "tone") >= 0; }));
  }

  void Select(std::string_view name) {
    // The name has to be in the list: -1 would make ListView_SetItemState select every row.
    const int row = RowOf(list_, name);
    ListView_SetItemState(list_, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    host_.Pump();
  }

  TestHost host_{{.settings = {{"docked", "0"}}}};
  // Bound to a part of host_, so it has to be declared after it.
  test::ScriptedUser& user_ = host_.User();
  std::string folder_;
  std::string file_;
  HWND list_ = nullptr;
};

// ---- Message boxes ----

struct DeleteAnswer {
  int button;
  bool deleted;
};

class ConfirmDelete : public WindowOnFolder, public testing::WithParamInterface<DeleteAnswer> {};

TEST_P(ConfirmDelete, TheAnswerDecides) {
  Select("tone");
  user_.ClickInMessageBox(GetParam().button);
  RunCommand(host_, Command::DeleteFiles);
  ASSERT_EQ(user_.QuestionsOf(Question::Kind::MessageBox).size(), 1u);
  const Question asked = user_.QuestionsOf(Question::Kind::MessageBox).front();
  EXPECT_EQ(asked.title, "Confirm Delete");
  EXPECT_EQ(asked.text, "Delete 1 file?\r\n\r\n" + file_);
  // The file must exist exactly when the answer did not delete it: gone after IDOK, still there
  // after IDCANCEL.
  EXPECT_EQ(host_.Home().Exists("media/tone.wav"), !GetParam().deleted);
}

INSTANTIATE_TEST_SUITE_P(Questions, ConfirmDelete,
                         testing::Values(DeleteAnswer{IDOK, true}, DeleteAnswer{IDCANCEL, false}));

// ---- Menus and prompts ----

std::string ItemText(HWND tree, HTREEITEM item) {
  wchar_t text[1024] = L"";
  TVITEMW request = {};
  // The mask names the fields to fill; without TVIF_TEXT the buffer would stay empty.
  request.mask = TVIF_TEXT;
  request.hItem = item;
  request.pszText = text;
  request.cchTextMax = std::size(text);
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&request));
  return Narrow(text);
}

// Walks the top level only, so a folder of the same name deeper in the tree is not found. The
// result is null when no root has exactly this name.
HTREEITEM RootNamed(HWND tree, std::string_view name) {
  for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextSibling(tree, item)) {
    if (ItemText(tree, item) == name) return item;
  }
  return nullptr;
}

// As a right-click on the middle of the item's label reaches the window. (A real click could
// land on another window whose menu nobody answers.)
void RightClick(HWND tree, HTREEITEM item) {
  RECT label = {};
  // TRUE asks for the rectangle of the text alone, not of the whole row, whose middle may lie
  // beside the label.
  TreeView_GetItemRect(tree, item, &label, TRUE);
  POINT point = {(label.left + label.right) / 2, (label.top + label.bottom) / 2};
  ClientToScreen(tree, &point);
  // The message goes to the tree's parent, with the tree as the window clicked and the point in
  // screen coordinates.
  SendMessageW(GetParent(tree), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(tree),
               MAKELPARAM(point.x, point.y));
}

// The module keeps its own shortcuts in the list too.
bool HasSavedShortcut(const TestHost& host, const std::string& title) {
  // A missing count means no shortcuts. The titles are numbered from 0, so a count of 2 covers
  // ShortcutT0 and ShortcutT1.
  const int count = std::stoi(host.Setting("NbShortcuts").value_or("0"));
  for (int i = 0; i < count; ++i) {
    if (host.Setting("ShortcutT" + std::to_string(i)) == title) return true;
  }
  return false;
}

class WindowWithShortcut : public WindowOnFolder {
 protected:
  void SetUp() override {
    // Written before the base SetUp, so that the module finds the shortcut when it loads.
    host_.SetSetting("NbShortcuts", "1");
    host_.SetSetting("Shortcut0", host_.Home().Path("media"));
    host_.SetSetting("ShortcutT0", "Samples");
    WindowOnFolder::SetUp();
    tree_ = Control(host_, Control::FolderTree);
  }

  // Right-clicks the shortcut and waits until its menu has been shown.
  void OpenShortcutMenu() {
    const HTREEITEM item = RootNamed(tree_, "Samples");
    ASSERT_TRUE(item);
    RightClick(tree_, item);
    // Any menu noted earlier would end this wait at once, so it serves for the first menu of a
    // test only.
    ASSERT_TRUE(host_.PumpUntil([&] { return !user_.QuestionsOf(Question::Kind::Menu).empty(); }));
  }

  HWND tree_ = nullptr;
};

TEST_F(WindowWithShortcut, TheTreeMenuRenamesAShortcut) {
  user_.PickInMenu("Rename shortcut");
  user_.TypeInPrompt("Drums");
  OpenShortcutMenu();
  const auto choices = user_.QuestionsOf(Question::Kind::Menu).front().choices;
  EXPECT_EQ(choices.front(), "Rename shortcut");

  ASSERT_TRUE(host_.PumpUntil([&] { return RootNamed(tree_, "Drums"); }));
  const Question prompt = user_.QuestionsOf(Question::Kind::TextPrompt).at(0);
  EXPECT_EQ(prompt.title, "Rename shortcut");
  EXPECT_EQ(prompt.text, "Samples");
  EXPECT_TRUE(HasSavedShortcut(host_, "Drums"));
  // Both the menu pick and the typed name were used up.
  EXPECT_EQ(user_.Unused(), 0u);
}

TEST_F(WindowWithShortcut, ADismissedMenuDoesNothing) {
  user_.PickInMenu("");
  OpenShortcutMenu();
  // Gives a prompt that should not come the chance to appear before the test looks for one.
  host_.Pump();
  EXPECT_TRUE(user_.QuestionsOf(Question::Kind::TextPrompt).empty());
  EXPECT_TRUE(RootNamed(tree_, "Samples"));
}

TEST_F(WindowWithShortcut, TheDatabaseMenuAddsTheChosenFolder) {
  const std::string more = host_.Home().MakeFolder("more");
  user_.PickInMenu("Create new database from folder");
  OpenShortcutMenu();
  ASSERT_TRUE(host_.PumpUntil([&] { return RootNamed(tree_, "DB: media"); }));

  user_.PickInMenu("Add path to database...");
  user_.ChooseFolder(more);
  RightClick(tree_, RootNamed(tree_, "DB: media"));
  // The first menu is already among the noted questions, so the wait goes by the folder prompt and
  // by the answers being used up.
  ASSERT_TRUE(host_.PumpUntil([&] {
    return user_.Unused() == 0 && !user_.QuestionsOf(Question::Kind::FolderPrompt).empty();
  }));
  const Question asked = user_.QuestionsOf(Question::Kind::FolderPrompt).front();
  EXPECT_EQ(asked.title, "Add path");
  EXPECT_TRUE(asked.answered);
  EXPECT_EQ(host_.Setting("lastaddpath"), more);
}

// A list made by hand may name a folder only after its first file.
class WindowWithHandMadeDatabase : public WindowOnFolder {
 protected:
  void SetUp() override {
    // The folder and the list have to exist before the base SetUp opens the window.
    named_ = host_.Home().MakeFolder("named");
    database_ =
        host_.Home().Write("MediaDB/db.TervoxFileList",
                           test::FileLine(host_.Home().Path("x.wav")) + test::PathLine(named_));
    WindowOnFolder::SetUp();
    tree_ = Control(host_, Control::FolderTree);
  }

  std::string named_;
  std::string database_;
  HWND tree_ = nullptr;
};

TEST_F(WindowWithHandMadeDatabase, AddingAFolderThatTheListNamesNamesItNoSecondTime) {
  user_.PickInMenu("Add path to database...");
  user_.ChooseFolder(named_);
  RightClick(tree_, RootNamed(tree_, "DB: db"));
  ASSERT_TRUE(host_.PumpUntil([&] {
    return user_.Unused() == 0 && !user_.QuestionsOf(Question::Kind::FolderPrompt).empty();
  }));
  // Lets the work that follows the prompt finish before the file is read.
  host_.Pump();
  const std::string lines = ReadWholeFile(database_);
  // A second entry would put the last place of the path behind its first.
  EXPECT_EQ(lines.find(named_), lines.rfind(named_)) << lines;
}

// ---- Dialogs ----

TEST_F(WindowOnFolder, TheDateFormatDialogKeepsWhatWasTyped) {
  // The action only waits here; it runs inside the dialog that the command below opens.
  user_.ActInDialog(Id(Dialog::DateFormat), [](HWND dialog) {
    SetDialogText(dialog, Id(DateFormatControl::Format), "$year");
    ClickDialogButton(dialog, IDOK);
  });
  RunCommand(host_, Command::SetDateFormat);
  EXPECT_EQ(user_.Questions().back().text, "Date Format");
  EXPECT_EQ(host_.Setting("filedateformat"), "$year");
  EXPECT_EQ(user_.Unused(), 0u);
}

TEST_F(WindowOnFolder, AnUnansweredDialogIsCancelled) {
  RunCommand(host_, Command::AddUserColumn);
  // No answer was queued, yet the command returned: the scripted user closes such a dialog and
  // notes it as unanswered.
  ASSERT_EQ(user_.QuestionsOf(Question::Kind::Dialog).size(), 1u);
  EXPECT_FALSE(user_.Questions().back().answered);
  EXPECT_EQ(host_.Setting("user0_key"), std::nullopt);
}

TEST_F(WindowOnFolder, TheColumnDialogAddsAColumn) {
  user_.ActInDialog(Id(Dialog::AddColumn), [](HWND dialog) {
    SetDialogText(dialog, Id(AddColumnControl::Key), "MOOD");
    SetDialogText(dialog, Id(AddColumnControl::Description), "Mood");
    ClickDialogButton(dialog, IDOK);
  });
  RunCommand(host_, Command::AddUserColumn);
  EXPECT_EQ(host_.Setting("user0_key"), "MOOD");
  EXPECT_EQ(host_.Setting("user0_desc"), "Mood");
}

TEST_F(WindowOnFolder, TheImageDialogTakesTheChosenFile) {
  const std::string picture = host_.Home().Write("cover.png", "not really a picture");
  // Only an MP3 file takes a picture; the dialog reads nothing of it.
  host_.Home().Write("media/song.mp3", std::string(16, '\0'));
  // The file was written after the folder had been listed, so the list has to be read again.
  RunCommand(host_, Command::Refresh);
  ASSERT_TRUE(host_.PumpUntil([&] { return RowOf(list_, "song") >= 0; }));
  Select("song");
  std::string shown;
  user_.ChooseFile(picture);
  user_.ActInDialog(Id(Dialog::ImageMetadata), [&](HWND dialog) {
    // The chooser opens and is answered within this click, so the name can be read on the next
    // line.
    ClickDialogButton(dialog, Id(ImageControl::Browse));
    shown = DialogText(dialog, Id(ImageControl::FileName));
    // Cancelled, since only the browsing is under test and the song is to stay as it is.
    ClickDialogButton(dialog, IDCANCEL);
  });
  RunCommand(host_, Command::EditImage);
  EXPECT_EQ(shown, picture);
  ASSERT_EQ(user_.QuestionsOf(Question::Kind::FileChooser).size(), 1u)
      << testing::PrintToString(user_.Questions());
  EXPECT_TRUE(user_.QuestionsOf(Question::Kind::FileChooser).front().answered);
}

}  // namespace
