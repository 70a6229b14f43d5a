#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/ascii.h"
#include "foundation/extra_dialog.h"
#include "foundation/file_chooser.h"
#include "foundation/localize.h"
#include "foundation/scope_guard.h"
#include "foundation/utf8_dialogs.h"
#include "foundation/utf8_files.h"
#include "foundation/utf8_windows.h"
#include "foundation/windows_handle.h"
#include "host_api/host_functions.h"
#include "tests/foundation/test_windows.h"
#include "tests/support/temp_folder.h"

namespace {

// In test_resources.rc.
constexpr int kChildDialog = 7;
constexpr int kPopupDialog = 8;

constexpr char kTitle[] = "Выбор";
constexpr wchar_t kWideTitle[] = L"Выбор";
constexpr char kFilters[] = "Text\0*.txt\0Sound\0*.WAV\0";
constexpr int kPathBytes = 4096;

// Plays the user of the modal dialog titled kTitle: whenever it is up and `ready` agrees, presses
// a button. The test's own deadline ends a dialog that never comes.
class User {
 public:
  explicit User(
      int button, std::function<bool(HWND)> ready = [](HWND) { return true; })
      : button_(button), ready_(std::move(ready)), timer_(SetTimer(nullptr, 0, 50, Look)) {
    current_ = this;
  }
  ~User() { KillTimer(nullptr, timer_); }

 private:
  static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
    const HWND dialog = FindWindowW(nullptr, kWideTitle);
    if (IsWindowVisible(dialog) && current_->ready_(dialog)) {
      PostMessageA(dialog, WM_COMMAND, current_->button_, 0);
    }
  }

  static inline User* current_ = nullptr;
  int button_;
  std::function<bool(HWND)> ready_;
  UINT_PTR timer_;
};

class Choosers : public testing::Test {
 protected:
  Choosers() { OleInitialize(nullptr); }
  ~Choosers() override {
    EXPECT_EQ(CurrentFolderPath(), currentFolder_);
    OleUninitialize();
  }

  const TempFolder temp_;
  const std::string currentFolder_ = CurrentFolderPath();
  const std::string folder_ = temp_.MakeFolder("音");
  const std::string file_ = temp_.Write("音/é.wav");
};

TEST_F(Choosers, OpenFindsTheInitialFileInBothKindsOfDialog) {
  const std::string sloppyPath = temp_.Path() + "//音/é.wav";
  for (const bool multiSelect : {false, true}) {
    const User user(IDOK);
    const FileChoice choice = {
        .title = kTitle, .initialFile = sloppyPath.c_str(), .filterList = kFilters};
    EXPECT_EQ(YVK_ChooseFileForOpen(choice, multiSelect), std::vector{file_});
  }
}

TEST_F(Choosers, SeveralFilesComeAsTheirFolderAndNames) {
  temp_.Write("音/b.wav");
  const User user(IDOK);
  const FileChoice choice = {
      .title = kTitle, .initialFolder = folder_.c_str(), .initialFile = R"("é.wav" "b.wav")"};
  EXPECT_EQ(YVK_ChooseFileForOpen(choice, true),
            (std::vector<std::string>{folder_, "é.wav", "b.wav"}));
}

TEST_F(Choosers, SaveSelectsTheFilterOfTheDefaultExtension) {
  const User user(IDOK);
  EXPECT_EQ(YVK_ChooseFileForSave({.title = kTitle,
                                   .initialFolder = folder_.c_str(),
                                   .initialFile = "Ж",
                                   .filterList = kFilters,
                                   .defaultExtension = "..wav"}),
            folder_ + "\\Ж.WAV");
}

TEST_F(Choosers, FolderStartsAtTheInitialFolder) {
  const User user(IDOK, [](HWND dialog) {
    return SetWindowTextW(FindWindowExW(dialog, nullptr, L"Edit", nullptr), L"音");
  });
  EXPECT_EQ(YVK_ChooseFolder(nullptr, kTitle, temp_.Path().c_str(), true), folder_);
}

// Plays the user of a folder browser: selects the folder it is given and confirms once the browser
// shows it. The browser may fill its tree after it says it is ready, so a selection made too early
// is made again on each look until it holds.
class FolderBrowserUser {
 public:
  static int CALLBACK Callback(HWND browser, UINT message, LPARAM selected, LPARAM folder) {
    if (message == BFFM_INITIALIZED) {
      wanted_ = reinterpret_cast<const char*>(folder);
      shown_ = false;
      YVK_BrowseSetSelectionUTF8(browser, wanted_);
      SetTimer(browser, kLookTimer, 50, Look);
    }
    if (message == BFFM_SELCHANGED) {
      char path[kPathBytes] = "";
      shown_ = YVK_SHGetPathFromIDListUTF8(reinterpret_cast<PCIDLIST_ABSOLUTE>(selected), path,
                                           sizeof path) &&
               EqualsNoCase(path, wanted_);
    }
    return 0;
  }

 private:
  static void CALLBACK Look(HWND browser, UINT, UINT_PTR, DWORD) {
    if (!shown_) {
      YVK_BrowseSetSelectionUTF8(browser, wanted_);
      return;
    }
    KillTimer(browser, kLookTimer);
    PostMessageA(browser, WM_COMMAND, IDOK, 0);
  }

  static constexpr UINT_PTR kLookTimer = 1;
  static inline const char* wanted_ = "";
  static inline bool shown_ = false;
};

TEST_F(Choosers, TheFolderBrowserNamesTheChoiceInUTF8AlsoUnderAPlainTitle) {
  char displayName[MAX_PATH] = "";
  BROWSEINFOA request = {};
  request.pszDisplayName = displayName;
  request.lpszTitle = "Plain";
  request.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  request.lpfn = FolderBrowserUser::Callback;
  request.lParam = reinterpret_cast<LPARAM>(folder_.c_str());
  const UniqueCoTaskMemory<ITEMIDLIST> chosen(YVK_SHBrowseForFolderUTF8(&request));
  ASSERT_TRUE(chosen);
  // Some systems name the folder by its path.
  EXPECT_TRUE(std::string_view(displayName).ends_with("音")) << displayName;
}

TEST_F(Choosers, WindowsAboveADockedOwnerAreDisabledMeanwhile) {
  const UniqueWindow host = MakeTopLevelWindow();
  const UniqueWindow alreadyDisabled = MakeTopLevelWindow(host.get(), WS_DISABLED);
  const UniqueWindow docker = MakeTopLevelWindow(alreadyDisabled.get());
  const User user(IDCANCEL, [&](HWND) { return !IsWindowEnabled(host.get()); });
  EXPECT_TRUE(YVK_ChooseFileForOpen({.owner = MakeControl(docker.get(), "Static"), .title = kTitle})
                  .empty());
  EXPECT_TRUE(IsWindowEnabled(host.get()));
  EXPECT_TRUE(IsWindowEnabled(docker.get()));
  EXPECT_FALSE(IsWindowEnabled(alreadyDisabled.get()));
}

TEST_F(Choosers, TheClassicDialogCountsBytesAndNeverCutsAName) {
  const User user(IDOK);
  std::string buffer(MAX_PATH, '\0');
  OPENFILENAMEA request = {};
  request.lpstrTitle = kTitle;
  request.lpstrInitialDir = folder_.c_str();
  request.lpstrFile = buffer.data();
  request.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
  const auto choose = [&](std::size_t size) {
    buffer.replace(0, sizeof "Ж.wav", "Ж.wav", sizeof "Ж.wav");
    request.nMaxFile = static_cast<DWORD>(size);
    return YVK_GetSaveFileNameUTF8(&request);
  };

  ASSERT_TRUE(choose(MAX_PATH));
  EXPECT_STREQ(buffer.c_str() + request.nFileOffset, "Ж.wav");
  EXPECT_STREQ(buffer.c_str() + request.nFileExtension, "wav");
  const std::string chosen = buffer.c_str();
  EXPECT_TRUE(choose(chosen.size() + 1)) << "room for every byte and the terminator";
  EXPECT_EQ(buffer.c_str(), chosen);
  // Room for every character, but not for every byte.
  EXPECT_FALSE(choose(chosen.size()));
  EXPECT_STREQ(buffer.c_str(), "");
}

TEST_F(Choosers, AnExtraDialogIsHostedOnceAndEndsWithTheChoice) {
  static std::vector<HWND> hosted;
  const ExtraDialog extra = {GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kChildDialog),
                             [](HWND dialog, UINT message, WPARAM, LPARAM) __stdcall->INT_PTR{
                                 if (message == WM_INITDIALOG) hosted.push_back(dialog);
  return FALSE;
}
};  // namespace
EXPECT_EQ(PlaceholderFor(extra), ".\n.\n.");
EXPECT_EQ(PlaceholderFor({extra.module, "PLAIN"}), ".");
EXPECT_FALSE(PlaceholderFor({extra.module, "MISSING"}));

const User user(IDCANCEL, [](HWND) {
  if (hosted.empty()) return false;
  const HWND container = GetParent(hosted.front());
  MoveWindow(container, 0, 0, 50, 40, FALSE);
  RECT client;
  GetClientRect(container, &client);
  EXPECT_EQ(client.right, 1000);
  EXPECT_EQ(client.bottom, 40);
  return true;
});
YVK_ChooseFileForOpen({.title = kTitle, .initialFolder = folder_.c_str(), .extra = extra});
ASSERT_EQ(hosted.size(), 1u);
EXPECT_FALSE(IsWindow(hosted.front()));
}

TEST(MessageBoxes, ShowUTF8) {
  std::string shown;
  const User user(IDNO, [&](HWND dialog) {
    constexpr int kMessageText = 0xFFFF;
    shown = DlgItemText(dialog, kMessageText);
    return true;
  });
  EXPECT_EQ(YVK_MessageBoxUTF8(nullptr, "音?", kTitle, MB_YESNO), IDNO);
  EXPECT_EQ(shown, "音?");
}

INT_PTR CALLBACK EndWithParameter(HWND dialog, UINT message, WPARAM, LPARAM parameter) {
  if (message == WM_INITDIALOG) EndDialog(dialog, parameter);
  return FALSE;
}

INT_PTR CALLBACK EndIfContextIsSound(HWND dialog, UINT message, WPARAM, LPARAM parameter) {
  if (message != WM_INITDIALOG) return FALSE;
  const auto* const words = reinterpret_cast<const char* const*>(parameter);
  EXPECT_EQ(std::vector(words, words + 4), std::vector<const char*>(4));
  EXPECT_STREQ(words[4], "explorer_8");
  return EndDialog(dialog, 99);
}

TEST(LocalizedDialog, TheHostMayTakeOverTheProcedure) {
  static DLGPROC replacement = nullptr;
  const auto run = [] {
    return YVK_CreateLocalizedDialog(GetModuleHandleA(nullptr), kPopupDialog, nullptr,
                                     EndWithParameter, 42, DialogMode::Modal);
  };
  EXPECT_EQ(run(), 42);

  const ScopeExit restore([] { __localizePrepareDialog = nullptr; });
  __localizePrepareDialog = [](const char*, HINSTANCE, int, DLGPROC, LPARAM, void**, int) {
    return replacement;
  };
  EXPECT_EQ(run(), 42);
  replacement = EndIfContextIsSound;
  EXPECT_EQ(run(), 99);
}

}  // namespace
