// The module's settings in the host's configuration file, which the host and others write too.
#include "foundation/settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/utf8_files.h"
#include "foundation/utf8_profile.h"
#include "foundation/wide_text.h"
#include "foundation/windows_handle.h"
#include "host_api/host_functions.h"
#include "tests/support/file_function_faults.h"
#include "tests/support/import_patch.h"
#include "tests/support/io_faults.h"
#include "tests/support/run_tool.h"
#include "tests/support/temp_folder.h"
#include "tests/support/this_program.h"

namespace {

using Names = std::vector<std::string>;

constexpr char kHostSection[] = "host";

// The module's settings in a configuration file that also holds the host's own.
class SettingsFile : public testing::Test {
 protected:
  SettingsFile() {
    gFile = temp_.Path("tervox.ini");
    get_ini_file = [] { return gFile.c_str(); };
    WritePrivateProfileStringEscaped = YVK_WritePrivateProfileStringUTF8;
    HostWrites("mine", "1");
  }
  ~SettingsFile() override {
    get_ini_file = nullptr;
    WritePrivateProfileStringEscaped = nullptr;
    // A read-only file, or under Wine a link, would keep the folder from being deleted.
    SetFileAttributesA(gFile.c_str(), FILE_ATTRIBUTE_NORMAL);
    YVK_DeleteFileUTF8(gFile.c_str());
  }

  static void HostWrites(const char* key, const char* value) {
    ASSERT_TRUE(YVK_WritePrivateProfileStringUTF8(kHostSection, key, value, gFile.c_str()));
  }
  static std::string Stored(const char* key, const char* section = kSettingsSection,
                            const std::string& file = gFile) {
    return ProfileText(section, key, "none", file.c_str(), 100);
  }

  TempFolder temp_;
  static inline std::string gFile;
};

TEST_F(SettingsFile, ABatchReachesTheFileWholeAsItEnds) {
  ASSERT_TRUE(Settings_WriteText("kept", "old"));
  {
    const SettingsBatch batch;
    EXPECT_TRUE(Settings_WriteInt("count", 2));
    EXPECT_TRUE(Settings_WriteEscapedText("first", "a"));
    EXPECT_TRUE(Settings_Delete("kept"));
    {
      const SettingsBatch inner;
      EXPECT_TRUE(Settings_WriteText("second", "b", "other"));
    }
    EXPECT_EQ(Settings_ReadInt("count", 0), 2) << "reads see the batch";
    EXPECT_EQ(Stored("count"), "none");
    EXPECT_EQ(Stored("second", "other"), "none");
    EXPECT_EQ(Stored("kept"), "old");
  }
  EXPECT_EQ(Stored("count"), "2");
  EXPECT_EQ(Stored("first"), "a");
  EXPECT_EQ(Stored("second", "other"), "b");
  EXPECT_EQ(Stored("kept"), "none");
  EXPECT_EQ(Stored("mine", kHostSection), "1");
  EXPECT_TRUE(Settings_DeleteSection("other"));
  EXPECT_EQ(Stored("second", "other"), "none");
  EXPECT_EQ(temp_.List(), Names{"tervox.ini"});
}

// Another program holds the file open, so that no copy can take its place.
TEST_F(SettingsFile, AFileThatCannotBeReplacedIsWrittenInPlace) {
  ASSERT_TRUE(Settings_WriteText("a", "1"));
  {
    const UniqueHandle held(NullIfInvalid(YVK_CreateFileUTF8(gFile.c_str(), GENERIC_READ,
                                                             FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                             nullptr, OPEN_EXISTING, 0)));
    ASSERT_TRUE(held);
    const SettingsBatch batch;
    EXPECT_TRUE(Settings_WriteText("a", "2"));
    EXPECT_TRUE(Settings_WriteText("b", "3"));
  }
  EXPECT_EQ(Stored("a"), "2");
  EXPECT_EQ(Stored("b"), "3");
  EXPECT_EQ(temp_.List(), Names{"tervox.ini"});
}

// The host writes its own keys while the module's batch is open: a new one, and one that keeps the
// file's size.
TEST_F(SettingsFile, WhatTheHostWritesAmidABatchStays) {
  {
    const SettingsBatch batch;
    EXPECT_TRUE(Settings_WriteText("a", "1"));
    HostWrites("late", "2");
    EXPECT_TRUE(Settings_WriteText("b", "3"));
    HostWrites("mine", "4");
  }
  EXPECT_EQ(Stored("late", kHostSection), "2");
  EXPECT_EQ(Stored("mine", kHostSection), "4");
  EXPECT_EQ(Stored("a"), "1");
  EXPECT_EQ(Stored("b"), "3");
  EXPECT_EQ(temp_.List(), Names{"tervox.ini"});
}

// Stands in for the system's copy of a file while it lives: once the system has copied, `after`
// has the copy's path and gives the result.
class CopyStandIn {
 public:
  using After = std::function<BOOL(const std::string& copy)>;

  explicit CopyStandIn(After after) {
    gAfter = std::move(after);
    const HMODULE program = GetModuleHandleW(nullptr);
    patches_.push_back(
        std::make_unique<test::ImportPatch>(program, "CopyFileA", reinterpret_cast<void*>(&CopyA)));
    patches_.push_back(
        std::make_unique<test::ImportPatch>(program, "CopyFileW", reinterpret_cast<void*>(&CopyW)));
  }
  ~CopyStandIn() { gAfter = nullptr; }

 private:
  static BOOL WINAPI CopyA(const char* from, const char* to, BOOL failIfExists) {
    return System<decltype(&CopyFileA)>("CopyFileA")(from, to, failIfExists) && gAfter(to);
  }
  static BOOL WINAPI CopyW(const wchar_t* from, const wchar_t* to, BOOL failIfExists) {
    return System<decltype(&CopyFileW)>("CopyFileW")(from, to, failIfExists) && gAfter(Narrow(to));
  }
  template <typename Function>
  static Function System(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), name)));
  }

  static inline After gAfter;
  std::vector<std::unique_ptr<test::ImportPatch>> patches_;
};

// The host writes its file again each time the module has copied it.
TEST_F(SettingsFile, AFileThatKeepsChangingIsWrittenInPlaceAtLast) {
  int copies = 0;
  {
    const CopyStandIn host([&copies](const std::string&) {
      HostWrites("copies", std::to_string(++copies).c_str());
      return TRUE;
    });
    const SettingsBatch batch;
    EXPECT_TRUE(Settings_WriteText("a", "1"));
    EXPECT_TRUE(Settings_WriteText("b", "2"));
  }
  ASSERT_GT(copies, 1);
  EXPECT_EQ(Stored("copies", kHostSection), std::to_string(copies));
  EXPECT_EQ(Stored("a"), "1");
  EXPECT_EQ(Stored("b"), "2");
  EXPECT_EQ(temp_.List(), Names{"tervox.ini"});
}

// The disk fills up amid the copy, which the system leaves cut short.
TEST_F(SettingsFile, ACopyCutShortGoesAndTheWriteIsMadeInPlace) {
  const CopyStandIn fullDisk([](const std::string& copy) {
    WriteWholeFile(copy, "[ho");
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  });
  EXPECT_TRUE(Settings_WriteText("a", "1"));
  EXPECT_EQ(Stored("a"), "1");
  EXPECT_EQ(Stored("mine", kHostSection), "1");
  EXPECT_EQ(temp_.List(), Names{"tervox.ini"});
}

// The file that the host names is another name of the file that holds the settings.
struct OtherName {
  const char* what;
  // Makes `link` another name of `target`, which lies in the folder "elsewhere" beside it.
  std::function<void(const std::string& target, const std::string& link)> make;
};

void PrintTo(const OtherName& name, std::ostream* out) {
  *out << name.what;
}

class SettingsFileWithOtherName : public SettingsFile,
                                  public testing::WithParamInterface<OtherName> {};

TEST_P(SettingsFileWithOtherName, IsWrittenWhereItsNamesStillFindIt) {
  const std::string target = temp_.Write("elsewhere/tervox.ini", temp_.Read("tervox.ini"));
  ASSERT_TRUE(YVK_DeleteFileUTF8(gFile.c_str()));
  GetParam().make(target, gFile);
  EXPECT_TRUE(Settings_WriteText("a", "1"));
  {
    const SettingsBatch batch;
    EXPECT_TRUE(Settings_WriteText("b", "2"));
    HostWrites("late", "3");
  }
  for (const std::string& file : {target, gFile}) {
    EXPECT_EQ(Stored("a", kSettingsSection, file), "1") << file;
    EXPECT_EQ(Stored("b", kSettingsSection, file), "2") << file;
    EXPECT_EQ(Stored("mine", kHostSection, file), "1") << file;
    EXPECT_EQ(Stored("late", kHostSection, file), "3") << file;
  }
  EXPECT_EQ(temp_.List(), (Names{"elsewhere", "tervox.ini"}));
  EXPECT_EQ(temp_.List("elsewhere"), Names{"tervox.ini"});
}

// Under Wine the links are those of the system that it runs on.
const OtherName kOtherNames[] = {
    {"SymbolicLink",
     [](const std::string&, const std::string& link) {
       RunTool({"ln", "-s", "elsewhere/tervox.ini", link});
     }},
    {"HardLink",
     [](const std::string& target, const std::string& link) {
       ASSERT_TRUE(CreateHardLinkA(link.c_str(), target.c_str(), nullptr));
     }},
};

INSTANTIATE_TEST_SUITE_P(Settings, SettingsFileWithOtherName, testing::ValuesIn(kOtherNames),
                         [](const testing::TestParamInfo<OtherName>& row) {
                           return std::string(row.param.what);
                         });

// As the system's profile functions refuse to write it.
TEST_F(SettingsFile, AReadOnlyFileStaysUnwrittenAndSaysSo) {
  ASSERT_TRUE(Settings_WriteText("a", "1"));
  const std::string before = temp_.Read("tervox.ini");
  ASSERT_TRUE(SetFileAttributesA(gFile.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(Settings_WriteText("a", "2"));
  {
    const SettingsBatch batch;
    EXPECT_FALSE(Settings_WriteText("b", "3"));
    EXPECT_FALSE(Settings_Delete("a"));
    EXPECT_EQ(Settings_ReadInt("a", 0), 1);
  }
  EXPECT_EQ(temp_.Read("tervox.ini"), before);
  EXPECT_EQ(GetFileAttributesA(gFile.c_str()) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(temp_.List(), Names{"tervox.ini"});
}

TEST_F(SettingsFile, TheFileKeepsItsAttributes) {
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
  ASSERT_TRUE(SetFileAttributesA(gFile.c_str(), kKept));
  ASSERT_EQ(GetFileAttributesA(gFile.c_str()), kKept);
  EXPECT_TRUE(Settings_WriteText("a", "1"));
  EXPECT_EQ(GetFileAttributesA(gFile.c_str()), kKept);
  EXPECT_EQ(Stored("a"), "1");
}

// Each step of a batch's writing is failed in turn: once alone, as a file that is briefly locked
// fails, and with every later write, as a full disk fails.
TEST_F(SettingsFile, EveryFailedStepLeavesEachKeyOldOrNewAndNoCopy) {
  ASSERT_TRUE(Settings_WriteText("a", "old"));
  const std::string start = temp_.Read("tervox.ini");
  const auto write = [] {
    const SettingsBatch batch;
    Settings_WriteText("a", "new");
    Settings_WriteText("b", "new");
  };
  test::IoFaults::Watch(temp_.Path());
  const test::FileFunctionFaults faults(GetModuleHandleW(nullptr));
  test::IoFaults::Arm();
  write();
  test::IoFaults::Disarm();
  const int steps = test::IoFaults::Count();
  ASSERT_EQ(Stored("a"), "new");
  ASSERT_EQ(Stored("b"), "new");

  for (const bool lasting : {false, true}) {
    for (int step = 1; step <= steps; ++step) {
      WriteWholeFile(gFile, start);
      test::IoFaults::Arm({step, lasting});
      write();
      test::IoFaults::Disarm();
      const std::optional<test::TakenStep> failed = test::IoFaults::FirstFailure();
      const std::string context = failed ? test::Describe(*failed, step) : "no failure";
      EXPECT_EQ(Stored("mine", kHostSection), "1") << context;
      EXPECT_TRUE(Stored("a") == "old" || Stored("a") == "new") << context;
      EXPECT_TRUE(Stored("b") == "none" || Stored("b") == "new") << context;
      EXPECT_EQ(temp_.List(), Names{"tervox.ini"}) << context;
    }
  }
  test::IoFaults::Watch({});
}

// Another process of this program writes keys of its own into the same file meanwhile, as a
// second host on the same configuration does. Neither may undo the other's keys, nor the host's.
constexpr char kOtherWriterSuite[] = "OtherProcessOnTheSameFile";
constexpr char kOtherWriterTest[] = "Writes";
constexpr char kOtherFileVariable[] = "VUVOR_OTHER_SETTINGS_FILE";
constexpr int kWritesOfEach = 150;
constexpr std::chrono::minutes kOtherWriterDeadline{2};

void WriteKeysOf(const char* writer) {
  for (int i = 0; i < kWritesOfEach; ++i) {
    const std::string key = std::string(writer) + std::to_string(i);
    EXPECT_TRUE(Settings_WriteInt(key, i)) << key;
  }
}

TEST_F(SettingsFile, TwoProcessesWritingAtOnceKeepEachOthersKeys) {
  SetEnvironmentVariableA(kOtherFileVariable, gFile.c_str());
  std::optional<unsigned long> otherExit;
  std::thread other([&otherExit] {
    otherExit = RunThisProgramAgain(
        Widen(std::string("--gtest_filter=") + kOtherWriterSuite + "." + kOtherWriterTest),
        kOtherWriterDeadline);
  });
  WriteKeysOf("mine");
  other.join();
  SetEnvironmentVariableA(kOtherFileVariable, nullptr);
  ASSERT_EQ(otherExit, 0ul);
  EXPECT_EQ(Stored("mine", kHostSection), "1");
  int lost = 0;
  for (const char* writer : {"mine", "theirs"}) {
    for (int i = 0; i < kWritesOfEach; ++i) {
      const std::string key = std::string(writer) + std::to_string(i);
      lost += Stored(key.c_str()) != std::to_string(i);
    }
  }
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(temp_.List(), Names{"tervox.ini"});
}

class OtherWriter : public testing::Test {
 public:
  explicit OtherWriter(std::string file) : file_(std::move(file)) {}
  void TestBody() override {
    gFile = file_;
    get_ini_file = [] { return gFile.c_str(); };
    WriteKeysOf("theirs");
    get_ini_file = nullptr;
  }

 private:
  static inline std::string gFile;
  std::string file_;
};

bool RegisterOtherWriter() {
  const char* const file = std::getenv(kOtherFileVariable);
  if (!file) return false;
  testing::RegisterTest(
      kOtherWriterSuite, kOtherWriterTest, nullptr, nullptr, __FILE__, __LINE__,
      [file = std::string(file)]() -> testing::Test* { return new OtherWriter(file); });
  return true;
}

[[maybe_unused]] const bool gIsOtherWriter = RegisterOtherWriter();

}  // namespace
