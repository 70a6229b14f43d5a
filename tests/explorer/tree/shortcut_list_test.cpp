// The shortcut list: the tree's roots as the stored settings and the database folder give them,
// and what a change writes back.
#include <commctrl.h>

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/format.h"
#include "foundation/utf8_profile.h"
#include "host/configuration.h"
#include "host_api/commands.h"
#include "tests/explorer/commands/explorer_session.h"
#include "tests/support/import_patch.h"

namespace {

constexpr char kSavingSection[] = "tervox_explorer_saving_shortcuts";

struct StoredList {
  const char* name;
  std::map<std::string, std::string> settings;
  std::vector<std::string> databases;
  std::vector<std::string> roots;
  // The section where a save writes the whole list first.
  std::map<std::string, std::string> saving = {};
};

void WriteSavingSection(const std::map<std::string, std::string>& settings) {
  for (const auto& [key, value] : settings) {
    YVK_WritePrivateProfileStringUTF8(kSavingSection, key.c_str(), value.c_str(),
                                      host::IniPath().c_str());
  }
}

const StoredList kStoredLists[] = {
    {"NoSettings",
     {},
     {"Drums.TervoxFileList", "Other.tervoxfilelist"},
     {"<Track Templates>", "<Project Directory>", "My Computer", "Desktop", "My Documents",
      "DB: Drums"}},
    {"CountIsNoNumber",
     {{"NbShortcuts", "many"}},
     {"Drums.TervoxFileList"},
     {"<Track Templates>", "<Project Directory>", "My Computer", "Desktop", "My Documents",
      "DB: Drums"}},
    {"PermanentRootsRepairedInFront",
     {{"NbShortcuts", "2"}, {"Shortcut0", "C:\\Nowhere\\A"}, {"Shortcut1", "D:\\B"}},
     {"Drums.TervoxFileList"},
     {"<Project Directory>", "<Track Templates>", "A", "B", "DB: Drums"}},
    {"StoredInAnyCaseAndSkipped",
     {{"NbShortcuts", "4"},
      {"Shortcut0", "C:\\"},
      {"Shortcut1", "<project directory>"},
      {"Shortcut2", ""},
      {"ShortcutT2", "Ghost"},
      {"Shortcut3", "named.tervoxfilelist"},
      {"ShortcutT3", "Mine"}},
     {"Named.TervoxFileList", "Drums.TervoxFileList"},
     {"<Track Templates>", "C:\\", "<project directory>", "Mine", "DB: Drums"}},
    {"NegativeCount",
     {{"NbShortcuts", "-3"}, {"Shortcut0", "C:\\Nowhere\\A"}},
     {"Drums.TervoxFileList"},
     {"<Project Directory>", "<Track Templates>", "DB: Drums"}},
    // Read unbounded, the count would keep the window from opening for hours.
    {"HugeCount",
     {{"NbShortcuts", "2000000000"}, {"Shortcut0", "C:\\Nowhere\\A"}},
     {"Drums.TervoxFileList"},
     {"<Project Directory>", "<Track Templates>", "A", "DB: Drums"}},
    // A save cut short after its list was written aside.
    {"WholeSavingSection",
     {{"NbShortcuts", "1"}, {"Shortcut0", "C:\\Nowhere\\A"}},
     {},
     {"<Project Directory>", "<Track Templates>", "B"},
     {{"NbShortcuts", "1"}, {"Shortcut0", "D:\\B"}}},
    // Edited by hand: the stored list is the one the module's keys hold.
    {"SavingSectionMissingAKey",
     {{"NbShortcuts", "2"}, {"Shortcut0", "C:\\Nowhere\\A"}, {"Shortcut1", "D:\\B"}},
     {},
     {"<Project Directory>", "<Track Templates>", "A", "B"},
     {{"NbShortcuts", "2"}, {"Shortcut1", "D:\\X"}}},
    {"SavingSectionCountIsNoNumber",
     {{"NbShortcuts", "1"}, {"Shortcut0", "C:\\Nowhere\\A"}},
     {},
     {"<Project Directory>", "<Track Templates>", "A"},
     {{"NbShortcuts", "many"}, {"Shortcut0", "D:\\X"}}},
};

class ShortcutLoad : public ExplorerSession, public testing::WithParamInterface<StoredList> {};

TEST_P(ShortcutLoad, GivesTheRoots) {
  for (const auto& [key, value] : GetParam().settings) WriteSetting(key, value);
  WriteSavingSection(GetParam().saving);
  for (const std::string& name : GetParam().databases) Home().Write("MediaDB/" + name, "");
  Start();
  EXPECT_EQ(Labels(), GetParam().roots);
}

INSTANTIATE_TEST_SUITE_P(Settings, ShortcutLoad, testing::ValuesIn(kStoredLists),
                         [](const auto& info) { return std::string(info.param.name); });

class ShortcutList : public ExplorerSession {
 protected:
  void Rename(const std::string& label, const std::string& title) {
    gIntercepts.renameDialog = [title](const RenameDialogCall&) { return title; };
    const size_t dialogs = gIntercepts.renameDialogs.size();
    OpenTreeMenu(TreeItem(label), "Rename shortcut");
    EXPECT_TRUE(PumpUntil([&] { return gIntercepts.renameDialogs.size() > dialogs; }));
  }
};

TEST_F(ShortcutList, ATitleThatRepeatsTheDefaultNameIsNotStoredAndStaleKeysStay) {
  const std::string music = files_.MakeFolder("Music");
  const std::string b = files_.MakeFolder("B");
  const std::string c = files_.MakeFolder("C");
  WriteShortcuts({{music, "Songs"}, {b, ""}, {c, ""}});
  Start();
  ASSERT_EQ(Labels(), (std::vector<std::string>{"<Project Directory>", "<Track Templates>", "Songs",
                                                "B", "C"}));

  Rename("Songs", "Loops");
  EXPECT_EQ(ReadSetting("NbShortcuts"), "5");
  EXPECT_EQ(ReadSetting("Shortcut2"), music);
  EXPECT_EQ(ReadSetting("ShortcutT2"), "Loops");
  Rename("Loops", "Music");
  EXPECT_EQ(ReadSetting("ShortcutT2"), "");
  EXPECT_EQ(Label(TreeItems()[2]), "Music");

  OpenTreeMenu(TreeItem("B"), "Remove shortcut");
  EXPECT_TRUE(PumpUntil([&] { return ReadSetting("NbShortcuts") == "4"; }));
  EXPECT_EQ(ReadSetting("Shortcut3"), c);
  EXPECT_EQ(ReadSetting("Shortcut4"), c) << "a key past the count is left as it was";
}

// A title as the user typed it is the label again in the next window, which reads it from the
// host's configuration: blanks and quotes at its ends, letters beyond the code page, and signs of
// the file's own syntax.
class TypedShortcutTitle : public ShortcutList, public testing::WithParamInterface<const char*> {};

TEST_P(TypedShortcutTitle, IsTheLabelInTheNextWindow) {
  WriteShortcuts({{files_.MakeFolder("Music"), ""}});
  Start();
  Rename("Music", GetParam());
  Stop();
  EXPECT_EQ(ProfileText(kSavingSection, "NbShortcuts", "none", host::IniPath().c_str(), 100),
            "none")
      << "a whole save leaves no list aside";
  Start();
  EXPECT_EQ(Labels().at(2), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Settings, TypedShortcutTitle,
                         testing::Values("  padded  ", "\"quoted\"", "\"", "\tTabbed\t",
                                         "Gr\u00fc\u00dfe \u266b", "[section]"));

// Another program holds the host's configuration file while the window opens, as a backup or a
// scanner may: the window shows the default shortcuts in place of the stored ones.
class UnreadShortcutList : public ShortcutList {
 public:
  // The changes that a user makes.
  void Remove(const std::string& label) { OpenTreeMenu(TreeItem(label), "Remove shortcut"); }
  void Retitle(const std::string& label, const std::string& title) { Rename(label, title); }
  void AddFolder(const std::string& name) {
    GoTo(files_.MakeFolder(name));
    Run(Command::AddShortcut);
  }

 protected:
  const std::vector<std::string> kStandIn = {"<Track Templates>", "<Project Directory>",
                                             "My Computer", "Desktop", "My Documents"};

  void StoreShortcuts() {
    WriteShortcuts({{files_.MakeFolder("Music"), "Songs"},
                    {"My Computer", ""},
                    {files_.MakeFolder("Loops"), ""}});
  }
  // Opens the window while the file is held: the hold ends when `held` does.
  void OpenWhileHeld(UniqueHandle& held) {
    ASSERT_NO_FATAL_FAILURE(StartWhileConfigurationHeld(held));
    ASSERT_EQ(Labels(), kStandIn);
  }
  // The roots in the window once the change is saved, and in the next window.
  void ExpectRoots(const std::vector<std::string>& roots) {
    EXPECT_TRUE(PumpUntil([&] { return Labels() == roots; })) << testing::PrintToString(Labels());
    Stop();
    Start();
    EXPECT_EQ(Labels(), roots);
  }
};

struct UnreadListChange {
  const char* name;
  std::function<void(UnreadShortcutList&)> make;
  std::vector<std::string> roots;
};

class ChangedUnreadShortcutList : public UnreadShortcutList,
                                  public testing::WithParamInterface<UnreadListChange> {};

// The stored list is read again at the change, which it takes in; the change is not lost.
TEST_P(ChangedUnreadShortcutList, IsNotWrittenOverTheStoredOne) {
  StoreShortcuts();
  {
    UniqueHandle held;
    ASSERT_NO_FATAL_FAILURE(OpenWhileHeld(held));
  }
  Settle();
  GetParam().make(*this);
  ExpectRoots(GetParam().roots);
}

const UnreadListChange kUnreadListChanges[] = {
    {"RemovingOneThatOnlyTheDefaultsHold",
     [](auto& list) { list.Remove("Desktop"); },
     {"<Project Directory>", "<Track Templates>", "Songs", "My Computer", "Loops"}},
    {"RemovingOneThatBothHold",
     [](auto& list) { list.Remove("My Computer"); },
     {"<Project Directory>", "<Track Templates>", "Songs", "Loops"}},
    {"Retitling",
     [](auto& list) { list.Retitle("<Track Templates>", "Templates"); },
     {"<Project Directory>", "Templates", "Songs", "My Computer", "Loops"}},
    // After the root that holds the tree's selection, its first.
    {"Adding",
     [](auto& list) { list.AddFolder("New"); },
     {"<Project Directory>", "<Track Templates>", "New", "Songs", "My Computer", "Loops"}},
};

INSTANTIATE_TEST_SUITE_P(AListThatCouldNotBeRead, ChangedUnreadShortcutList,
                         testing::ValuesIn(kUnreadListChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// While the file is still held, a change cannot be written, nor the stored list read: the window
// keeps the change, and the next one carries both over.
TEST_F(UnreadShortcutList, AChangeMadeWhileTheFileIsHeldIsCarriedOverWithTheNext) {
  StoreShortcuts();
  {
    UniqueHandle held;
    ASSERT_NO_FATAL_FAILURE(OpenWhileHeld(held));
    Remove("My Computer");
    EXPECT_TRUE(PumpUntil([this] {
      return Labels() == std::vector<std::string>{"<Track Templates>", "<Project Directory>",
                                                  "Desktop", "My Documents"};
    }));
  }
  EXPECT_EQ(ReadSetting("NbShortcuts"), "3");
  EXPECT_EQ(ReadSetting("Shortcut1"), "My Computer");
  Retitle("<Track Templates>", "Templates");
  ExpectRoots({"<Project Directory>", "Templates", "Songs", "Loops"});
}

// The host's configuration file as a kill or a failing disk leaves it: its writes fail from the
// chosen one on, or only that one fails. Both the module's writes and the host's are cut.
class CutConfigurationWrites {
 public:
  enum class Failing { OnlyThat, FromThatOn };

  CutConfigurationWrites(HMODULE module, int first, Failing failing)
      : first_(first), failing_(failing) {
    gCut = this;
    for (const HMODULE writer : {module, GetModuleHandleW(nullptr)}) {
      patches_.push_back(std::make_unique<test::ImportPatch>(writer, "WritePrivateProfileStringA",
                                                             reinterpret_cast<void*>(&WriteA)));
      patches_.push_back(std::make_unique<test::ImportPatch>(writer, "WritePrivateProfileStringW",
                                                             reinterpret_cast<void*>(&WriteW)));
    }
  }
  ~CutConfigurationWrites() { gCut = nullptr; }

  int Writes() const { return writes_; }

 private:
  bool Allows() {
    const int index = writes_++;
    return failing_ == Failing::OnlyThat ? index != first_ : index < first_;
  }
  template <typename Function>
  static Function Real(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), name)));
  }
  static BOOL WINAPI WriteA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    return gCut->Allows() && Real<decltype(&WritePrivateProfileStringA)>(
                                 "WritePrivateProfileStringA")(section, key, value, file);
  }
  static BOOL WINAPI WriteW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
    return gCut->Allows() && Real<decltype(&WritePrivateProfileStringW)>(
                                 "WritePrivateProfileStringW")(section, key, value, file);
  }

  static inline CutConfigurationWrites* gCut = nullptr;
  const int first_;
  const Failing failing_;
  int writes_ = 0;
  std::vector<std::unique_ptr<test::ImportPatch>> patches_;
};

class StoredShortcuts : public ShortcutList {
 protected:
  // Without waiting for the first navigation: the roots are there once the window is.
  void QuickStart() {
    ASSERT_TRUE(Host().Load());
    ASSERT_TRUE(PumpUntil([this] { return Window() && IsWindowVisible(Window()); }));
  }
  // The roots that the next start shows.
  std::vector<std::string> StoredRoots() {
    QuickStart();
    const std::vector<std::string> roots = Labels();
    Stop();
    return roots;
  }
  void RemoveShortcut(const std::string& label) {
    OpenTreeMenu(TreeItem(label), "Remove shortcut");
    Host().Pump();
  }

  // Removes B from the stored list A, B, C, D, with the configuration's writes cut at each
  // step in turn; every next start must show the list with B or the list without it.
  void CheckThatCutRemovalsLeaveTheOldListOrTheNew(
      const std::map<std::string, std::string>& savingSection) {
    WriteShortcuts({{files_.MakeFolder("A"), "Alpha"},
                    {files_.MakeFolder("B"), ""},
                    {files_.MakeFolder("C"), "Gamma"},
                    {files_.MakeFolder("D"), ""}});
    WriteSavingSection(savingSection);
    const std::string configuration = host::IniPath();
    const std::string stored = ReadWholeFile(configuration);
    const std::vector<std::string> before = {
        "<Project Directory>", "<Track Templates>", "Alpha", "B", "Gamma", "D"};
    const std::vector<std::string> after = {"<Project Directory>", "<Track Templates>", "Alpha",
                                            "Gamma", "D"};
    ASSERT_EQ(StoredRoots(), before);

    int writes = 0;
    {
      QuickStart();
      const CutConfigurationWrites counted(Host().Module(), INT_MAX,
                                           CutConfigurationWrites::Failing::FromThatOn);
      RemoveShortcut("B");
      writes = counted.Writes();
    }
    Stop();
    ASSERT_EQ(StoredRoots(), after);
    ASSERT_GT(writes, 2);

    using Failing = CutConfigurationWrites::Failing;
    for (const Failing failing : {Failing::FromThatOn, Failing::OnlyThat}) {
      for (int first = 0; first < writes && !HasFatalFailure(); ++first) {
        SCOPED_TRACE(Format("%s write %d of %d", failing == Failing::OnlyThat ? "only" : "from",
                            first, writes));
        WriteWholeFile(configuration, stored);
        QuickStart();
        {
          const CutConfigurationWrites cut(Host().Module(), first, failing);
          RemoveShortcut("B");
          Stop();
        }
        const std::vector<std::string> roots = StoredRoots();
        EXPECT_TRUE(roots == before || roots == after) << testing::PrintToString(roots);
      }
    }
  }
};

TEST_F(StoredShortcuts, AnEditCutShortOrFailingPartwayLeavesTheOldListOrTheNew) {
  CheckThatCutRemovalsLeaveTheOldListOrTheNew({});
}

// A list aside that misses a key it counts is no list: a save must not lean on it.
TEST_F(StoredShortcuts, ADamagedListAsideIsNeitherLoadedNorTrustedBySaves) {
  CheckThatCutRemovalsLeaveTheOldListOrTheNew({{"NbShortcuts", "3"}, {"Shortcut1", "D:\\X"}});
}

}  // namespace
