// The function through which other extensions read a file's metadata, in the module as the host
// loads it. What it caches must serve a later process, which is this program started again.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/path.h"
#include "foundation/utf8_files.h"
#include "foundation/wide_text.h"
#include "host/actions/registrations.h"
#include "host/application.h"
#include "host/configuration.h"
#include "host/function_table.h"
#include "host_api/pcm_source.h"
#include "tests/support/temp_folder.h"
#include "tests/support/this_program.h"
#include "tests/support/wave_file.h"

namespace {

constexpr char kMediaFolder[] = "C:\\Media";
constexpr char kKick[] = "C:\\Media\\a.wav";
constexpr char kSnare[] = "C:\\Media\\b.wav";
constexpr char kCacheFile[] =
    "MetadataCaches\\a0\\80949f72b32e6e220b5b8d1ca30bdd53bb798a.MetadataCache";
// Set for the second life of this program: its home folder, and what the first life was told.
constexpr char kHomeVariable[] = "VUVOR_TEST_HOME";
constexpr char kToldVariable[] = "VUVOR_TEST_TOLD";
constexpr char kSecondLifeSuite[] = "MetadataApi";
constexpr char kSecondLifeTest[] = "SecondLifeAnswersFromTheCacheAlone";
constexpr std::chrono::minutes kSecondLifeDeadline{2};

// A tenth of a second of stereo silence, with its title in an INFO list.
std::string TitledWave(const std::string& title) {
  constexpr int kRate = 44100;
  constexpr int16_t kChannels = 2;
  return WaveFile(std::vector<double>(kRate / 10 * kChannels), kRate, kChannels, title);
}

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// What the function reports, one "KEY=value" line per call.
void Collect(void* context, const char* key, const char* value) {
  *static_cast<std::string*>(context) += std::string(key) + '=' + value + '\n';
}

// In its second life the host opens no media at all, so whatever the module reports comes from
// the cache file that the first life left.
int gSourceRequests = 0;

PCM_source* NoSource(const char*, int) {
  ++gSourceRequests;
  return nullptr;
}

PCM_source* NoMetadataSource(const char*) {
  ++gSourceRequests;
  return nullptr;
}

void* HostFunction(const char* name) {
  return host::Functions().Find(name);
}

void* HostExtension(const char* name) {
  if (std::string_view(name).ends_with("__createMetadataSource"))
    return reinterpret_cast<void*>(&NoMetadataSource);
  const auto original = reinterpret_cast<void* (*)(const char*)>(HostFunction("plugin_getapi"));
  return original ? original(name) : nullptr;
}

void* HostWithoutMedia(const char* name) {
  const std::string_view wanted = name ? name : "";
  if (wanted == "PCM_Source_CreateForPreview") return reinterpret_cast<void*>(&NoSource);
  if (wanted == "tvj__createMetadataSource") return reinterpret_cast<void*>(&NoMetadataSource);
  if (wanted == "plugin_getapi") return reinterpret_cast<void*>(&HostExtension);
  return HostFunction(name);
}

// The host with the module loaded, and the module's function.
class LoadedModule {
 public:
  LoadedModule(const std::string& home, bool withMedia) {
    EXPECT_TRUE(host::UseHome(home));
    HostInfoRecord record = application_.InfoRecord();
    if (!withMedia) record.GetFunc = HostWithoutMedia;
    const std::optional<std::string> error =
        application_.LoadModule(host::DefaultModulePath(), record);
    EXPECT_FALSE(error) << *error;
    enumerate_ = host::ModuleFunction<EnumMetadataFunction>("EnumMetadataFromCacheOrFile");
    EXPECT_NE(enumerate_, nullptr);
  }

  // The function's result, and what it reported.
  std::pair<int32_t, std::string> Enumerate(const char* path) const {
    std::string told;
    const int32_t result = enumerate_ ? enumerate_(path, &told, Collect) : -1;
    return {result, told};
  }

  void Unload() { application_.UnloadModule(); }

 private:
  host::Application application_;
  EnumMetadataFunction* enumerate_ = nullptr;
};

// The media folder lies outside any temporary folder, for the cache file's name depends on it.
class MediaFolder {
 public:
  MediaFolder() {
    YVK_CreateDirectoryUTF8(kMediaFolder);
    WriteWholeFile(kKick, TitledWave("Kick"));
    WriteWholeFile(kSnare, TitledWave("Snare"));
  }
  MediaFolder(const MediaFolder&) = delete;
  ~MediaFolder() {
    for (const char* file : {kKick, kSnare}) YVK_DeleteFileUTF8(file);
    YVK_RemoveDirectoryUTF8(kMediaFolder);
  }
};

// Runs the test of that name in a new process of this program; true when it passed.
bool PassesInSecondLife(const std::string& test, const std::string& home, const std::string& told) {
  SetEnvironmentVariableA(kHomeVariable, home.c_str());
  SetEnvironmentVariableA(kToldVariable, told.c_str());
  const std::optional<unsigned long> exitCode =
      RunThisProgramAgain(L"--gtest_filter=" + Widen(test), kSecondLifeDeadline);
  SetEnvironmentVariableA(kHomeVariable, nullptr);
  SetEnvironmentVariableA(kToldVariable, nullptr);
  return exitCode == 0ul;
}

TEST(MetadataApi, ReadsTheFileOnceAndKeepsWhatItReadForLaterProcesses) {
  const TempFolder home;
  const MediaFolder media;
  WriteWholeFile(JoinPath(kMediaFolder, "empty.wav"), "");
  LoadedModule module(home.Path(), true);

  const auto [result, told] = module.Enumerate(kKick);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(told.starts_with("TITLE=Kick\n")) << told;
  EXPECT_NE(told.find("\nSRATE=44100\nNCHAN=2\n"), std::string::npos) << told;
  for (const char* unreadable : {"C:\\Media\\missing.wav", "C:\\Media\\empty.wav"})
    EXPECT_EQ(module.Enumerate(unreadable), std::pair(0, std::string())) << unreadable;
  YVK_DeleteFileUTF8(JoinPath(kMediaFolder, "empty.wav").c_str());

  EXPECT_EQ(module.Enumerate(nullptr), std::pair(1, std::string()));
  EXPECT_TRUE(home.Exists(kCacheFile));
  EXPECT_TRUE(
      PassesInSecondLife(std::string(kSecondLifeSuite) + '.' + kSecondLifeTest, home.Path(), told));

  // Unloading saves what was read since, though no call asked for it.
  YVK_DeleteFileUTF8(home.Path(kCacheFile).c_str());
  EXPECT_EQ(module.Enumerate(kSnare).first, 1);
  module.Unload();
  ASSERT_TRUE(home.Exists(kCacheFile));
  EXPECT_NE(home.Read(kCacheFile).find("b.wav"), std::string::npos);
}

// The second life's part of the test above. It exists only in the process that test starts, so a
// listing of this program's tests never shows it as a test of its own.
class SecondLifeAnswersFromTheCacheAlone : public testing::Test {
 public:
  SecondLifeAnswersFromTheCacheAlone(std::string home, std::string told)
      : home_(std::move(home)), told_(std::move(told)) {}

  void TestBody() override {
    LoadedModule module(home_, false);
    EXPECT_EQ(module.Enumerate(kKick), std::pair(1, told_));
    EXPECT_EQ(gSourceRequests, 0);
  }

 private:
  std::string home_;
  std::string told_;
};

bool RegisterSecondLife() {
  const std::optional<std::string> home = Variable(kHomeVariable);
  const std::optional<std::string> told = Variable(kToldVariable);
  if (!home || !told) return false;
  testing::RegisterTest(kSecondLifeSuite, kSecondLifeTest, nullptr, nullptr, __FILE__, __LINE__,
                        [home = *home, told = *told]() -> testing::Test* {
                          return new SecondLifeAnswersFromTheCacheAlone(home, told);
                        });
  return true;
}

[[maybe_unused]] const bool gInSecondLife = RegisterSecondLife();

// The caches stay open between calls; at most eight folders wait to be saved, and a call without
// a file saves those that wait.
TEST(MetadataApi, SavesTheWaitingFoldersAtTheNinthFolderAndAtTheEndOfASeries) {
  const TempFolder home;
  const TempFolder media;
  constexpr int kFolders = 9;
  std::vector<std::string> files;
  for (int i = 0; i < kFolders; ++i) {
    files.push_back(media.Write("folder" + std::to_string(i) + "\\a.wav", TitledWave("Kick")));
  }
  const auto savedCaches = [&] {
    std::error_code error;
    return std::ranges::count_if(
        std::filesystem::recursive_directory_iterator(home.Path("MetadataCaches"), error),
        [](const std::filesystem::directory_entry& entry) {
          return entry.path().extension() == ".MetadataCache";
        });
  };
  LoadedModule module(home.Path(), true);

  for (int i = 0; i < kFolders - 1; ++i) EXPECT_EQ(module.Enumerate(files[i].c_str()).first, 1);
  EXPECT_EQ(savedCaches(), 0);
  EXPECT_EQ(module.Enumerate(files.back().c_str()).first, 1);
  EXPECT_EQ(savedCaches(), kFolders - 1);
  EXPECT_EQ(module.Enumerate(nullptr), std::pair(1, std::string()));
  EXPECT_EQ(savedCaches(), kFolders);
}

// "1:02.500" or "1:00:02.500".
double SecondsOf(const std::string& time) {
  double seconds = 0;
  std::istringstream parts(time);
  for (std::string part; std::getline(parts, part, ':');) seconds = seconds * 60 + std::stod(part);
  return seconds;
}

// Read as a scan reads them, without decoding.
TEST(MetadataApi, TheSamplePackHasTheFormatsThatFfprobeFinds) {
  constexpr char kSamplePack[] = "Z:\\usr\\share\\sonic-pi\\samples";
  constexpr int kSamplePackFiles = 165;
  // A length is shown to the millisecond, cut off.
  constexpr double kLengthTolerance = 0.0011;
  const TempFolder home;
  const LoadedModule module(home.Path(), true);

  std::ifstream probed(JoinPath(FolderPart(host::DefaultModulePath()), "sample_pack_probed.txt"));
  int files = 0;
  for (std::string line; std::getline(probed, line); ++files) {
    std::istringstream fields(line);
    std::string name;
    std::string rate;
    std::string channels;
    double seconds = 0;
    fields >> name >> rate >> channels >> seconds;
    SCOPED_TRACE(name);

    const auto [result, told] = module.Enumerate(JoinPath(kSamplePack, name).c_str());
    ASSERT_EQ(result, 1);
    std::map<std::string, std::string> values;
    std::istringstream lines(told);
    for (std::string key, value; std::getline(lines, key, '=') && std::getline(lines, value);)
      values[key] = value;
    EXPECT_EQ(values["SRATE"], rate);
    EXPECT_EQ(values["NCHAN"], channels);
    EXPECT_NEAR(SecondsOf(values["LENGTH"]), seconds, kLengthTolerance) << values["LENGTH"];
  }
  EXPECT_EQ(files, kSamplePackFiles);
}

}  // namespace
