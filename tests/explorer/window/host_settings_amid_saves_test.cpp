// The host writes its own settings into the configuration file while the window saves a group of
// its own: from a host function that the window calls amid the group. Neither may undo the other,
// and both write the host's file in place, which stays the file that the host made.
#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/utf8_profile.h"
#include "host/configuration.h"
#include "tests/explorer/commands/explorer_session.h"
#include "tests/support/file_identity.h"

namespace {

constexpr char kHostKey[] = "amid";

// The host's escaped writer, which also changes a key of the host's own the first time that the
// window calls it after the test has armed it: from "0" to "1", which keeps the file's size.
bool gHostWritesAmid = false;
BOOL HostWritesAmidEscapedWrite(const char* section, const char* key, const char* value,
                                const char* file) {
  if (gHostWritesAmid) {
    gHostWritesAmid = false;
    host::WriteSetting(kHostKey, "1");
  }
  return YVK_WritePrivateProfileStringUTF8(section, key, value, file);
}

class HostSettingsAmidSaves : public ExplorerSession {
 protected:
  HostSettingsAmidSaves()
      : ExplorerSession({}, {{"WritePrivateProfileStringEscaped",
                              reinterpret_cast<void*>(HostWritesAmidEscapedWrite)}}) {}
  ~HostSettingsAmidSaves() override { gHostWritesAmid = false; }

  void HostWritesAmidTheNextSave() {
    host::WriteSetting(kHostKey, "0");
    ASSERT_EQ(host::ReadSetting(kHostKey), "0");
    identity_ = test::FileIdentity(host::IniPath());
    gHostWritesAmid = true;
  }
  void ExpectBothKept() {
    EXPECT_FALSE(gHostWritesAmid) << "the window called the host's writer";
    EXPECT_EQ(host::ReadSetting(kHostKey), "1");
    EXPECT_EQ(Home().List(), (std::vector<std::string>{"MetadataCaches", "tervox.ini"}));
    EXPECT_EQ(test::FileIdentity(host::IniPath()), identity_);
  }

 private:
  std::tuple<DWORD, DWORD, DWORD> identity_;
};

TEST_F(HostSettingsAmidSaves, TheHostsKeyAndTheWindowsAtCloseBothStay) {
  const std::string folder = files_.MakeFolder("Loops");
  Start();
  GoTo(folder);
  HostWritesAmidTheNextSave();
  const auto start = std::chrono::steady_clock::now();
  Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
      << "a writer waited for a lock that its own process holds";
  ExpectBothKept();
  EXPECT_EQ(ReadSetting("lastdir"), folder);
  EXPECT_EQ(ReadSetting("volume"), "4096");
}

TEST_F(HostSettingsAmidSaves, TheHostsKeyAndTheShortcutsBothStay) {
  const std::string folder = files_.MakeFolder("Loops");
  WriteShortcuts({{folder, "Mine"}});
  Start();
  HostWritesAmidTheNextSave();
  gIntercepts.renameDialog = [](const RenameDialogCall&) { return std::string("Renamed"); };
  OpenTreeMenu(TreeItem("Mine"), "Rename shortcut");
  EXPECT_TRUE(PumpUntil([&] { return ReadSetting("ShortcutT2") == "Renamed"; }));
  ExpectBothKept();
  EXPECT_EQ(ReadSetting("Shortcut2"), folder);
}

}  // namespace
