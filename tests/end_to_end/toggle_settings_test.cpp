// Every option of the window that shows as on or off, turned by its action as the host runs it:
// each change goes at once into the host's configuration file, which stays the file that the host
// made, and the next module lifetime, in another process, shows the options as they were left.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "foundation/format.h"
#include "foundation/utf8_profile.h"
#include "foundation/wide_text.h"
#include "host/configuration.h"
#include "host_api/messages.h"
#include "tests/end_to_end/media_folder_session.h"
#include "tests/support/file_identity.h"
#include "tests/support/this_program.h"

namespace {

using Settings = std::map<std::string, std::string>;
// The states of toggles, by command id.
using States = std::map<int, int>;

constexpr char kModuleSection[] = "tervox_explorer";
constexpr DWORD kLongestValue = 8192;
// The next lifetime lists its own media folder, through its own shortcuts.
constexpr const char* kPlacesOfThisLifetime[] = {"lastdir",   "visible",   "NbShortcuts",
                                                 "Shortcut0", "Shortcut1", "Shortcut2"};

constexpr char kNextLifetimeSuite[] = "ToggledOptions";
constexpr char kNextLifetimeTest[] = "ShowInTheNextModuleLifetime";
// The settings that the next lifetime starts from, and where it tells the states it shows.
constexpr char kSettingsVariable[] = "VUVOR_TOGGLED_SETTINGS";
constexpr char kStatesVariable[] = "VUVOR_TOGGLED_STATES";
constexpr std::chrono::minutes kNextLifetimeDeadline{2};

Settings ModuleSettings() {
  const char* const file = host::IniPath().c_str();
  std::string names(1 << 16, '\0');
  names.resize(YVK_GetPrivateProfileStringUTF8(kModuleSection, nullptr, "", names.data(),
                                               static_cast<DWORD>(names.size()), file));
  Settings settings;
  for (std::istringstream keys(names); !keys.eof();) {
    std::string key;
    if (std::getline(keys, key, '\0') && !key.empty()) {
      settings[key] = ProfileText(kModuleSection, key.c_str(), "", file, kLongestValue);
    }
  }
  return settings;
}

// -1 for a command that is no toggle.
int StateOf(HWND window, int command) {
  int state = -1;
  SendMessageW(window, kMsgQueryToggleState, command, reinterpret_cast<LPARAM>(&state));
  return state;
}

States StatesOf(MediaFolderSession& session, const std::vector<int>& commands) {
  States states;
  for (const int command : commands) states[command] = StateOf(session.Window(), command);
  return states;
}

// One "key=value" a line; keys and values hold no line breaks.
std::string Lines(const Settings& settings) {
  std::string lines;
  for (const auto& [key, value] : settings) lines += key + '=' + value + '\n';
  return lines;
}

Settings FromLines(const std::string& lines) {
  Settings settings;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos) settings[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return settings;
}

// The next lifetime's states of `commands`, started from `settings`; none when it failed.
std::optional<States> StatesInTheNextLifetime(const Settings& settings,
                                              const std::vector<int>& commands) {
  const TempFolder exchange;
  Settings asked = settings;
  for (const int command : commands) asked[Format("command%d", command)] = "";
  const std::string settingsFile = exchange.Write("settings", Lines(asked));
  const std::string statesFile = exchange.Path("states");
  SetEnvironmentVariableA(kSettingsVariable, settingsFile.c_str());
  SetEnvironmentVariableA(kStatesVariable, statesFile.c_str());
  const std::optional<unsigned long> ended = RunThisProgramAgain(
      Widen(Format("--gtest_filter=%s.%s", kNextLifetimeSuite, kNextLifetimeTest)),
      kNextLifetimeDeadline);
  SetEnvironmentVariableA(kSettingsVariable, nullptr);
  SetEnvironmentVariableA(kStatesVariable, nullptr);
  if (ended != 0ul || !exchange.Exists("states")) return std::nullopt;
  States states;
  for (const auto& [command, state] : FromLines(exchange.Read("states"))) {
    states[std::atoi(command.c_str())] = std::atoi(state.c_str());
  }
  return states;
}

TEST(ToggledOptions, AreWrittenInPlaceAtOnceAndShowAgainInTheNextModuleLifetime) {
  MediaFolderSession session;
  host::WriteSetting("mine", "kept");
  const auto identity = test::FileIdentity(host::IniPath());
  ASSERT_NE(identity, decltype(identity){});

  // Only the toggles whose action changed the stored settings count: a sort or a pitch is not
  // stored.
  std::vector<int> stored;
  for (const ActionRow& action : session.Actions()) {
    ASSERT_TRUE(session.ShowMedia());
    const int before = StateOf(session.Window(), action.command);
    if (before != 0 && before != 1) continue;
    SCOPED_TRACE(testing::Message() << action.command << " " << action.name);
    const Settings settingsBefore = ModuleSettings();
    session.Run(static_cast<Command>(action.command));
    ASSERT_TRUE(session.ShowMedia());
    if (ModuleSettings() != settingsBefore) stored.push_back(action.command);
    EXPECT_EQ(test::FileIdentity(host::IniPath()), identity);
    EXPECT_EQ(host::ReadSetting("mine"), "kept");
    EXPECT_EQ(session.Host().Home().List(),
              (std::vector<std::string>{"MetadataCaches", "tervox.ini"}));
  }
  ASSERT_FALSE(stored.empty());

  Settings left = ModuleSettings();
  for (const char* key : kPlacesOfThisLifetime) left.erase(key);
  EXPECT_EQ(StatesInTheNextLifetime(left, stored), StatesOf(session, stored));
}

// The next lifetime's part of the test above. It exists only in the process that the test starts.
class NextLifetime : public testing::Test {
 public:
  NextLifetime(std::string settingsFile, std::string statesFile)
      : settingsFile_(std::move(settingsFile)), statesFile_(std::move(statesFile)) {}

  void TestBody() override {
    Settings settings = FromLines(ReadWholeFile(settingsFile_));
    std::vector<int> commands;
    for (auto entry = settings.begin(); entry != settings.end();) {
      if (!entry->first.starts_with("command")) {
        ++entry;
        continue;
      }
      commands.push_back(std::atoi(entry->first.c_str() + std::strlen("command")));
      entry = settings.erase(entry);
    }
    MediaFolderSession session({.settings = settings});
    Settings states;
    for (const auto& [command, state] : StatesOf(session, commands)) {
      states[std::to_string(command)] = std::to_string(state);
    }
    WriteWholeFile(statesFile_, Lines(states));
  }

 private:
  std::string settingsFile_;
  std::string statesFile_;
};

bool RegisterNextLifetime() {
  const char* const settings = std::getenv(kSettingsVariable);
  const char* const states = std::getenv(kStatesVariable);
  if (!settings || !states) return false;
  testing::RegisterTest(
      kNextLifetimeSuite, kNextLifetimeTest, nullptr, nullptr, __FILE__, __LINE__,
      [settings = std::string(settings), states = std::string(states)]() -> testing::Test* {
        return new NextLifetime(settings, states);
      });
  return true;
}

[[maybe_unused]] const bool gInNextLifetime = RegisterNextLifetime();

}  // namespace
