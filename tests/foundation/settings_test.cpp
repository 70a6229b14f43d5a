// The module's settings in the host's configuration file, which the host writes too.
#include "foundation/settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/format.h"
#include "foundation/utf8_files.h"
#include "foundation/utf8_profile.h"
#include "foundation/wide_text.h"
#include "foundation/windows_handle.h"
#include "host_api/host_functions.h"
#include "tests/support/file_function_faults.h"
#include "tests/support/file_identity.h"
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
    // As a host's escaping writer does: quotes keep the blanks and quotes at a value's ends.
    WritePrivateProfileStringEscaped = [](const char* section, const char* key, const char* value,
                                          const char* file) {
      return YVK_WritePrivateProfileStringUTF8(
          section, key, value ? ('"' + std::string(value) + '"').c_str() : nullptr, file);
    };
    HostWrites("mine", "1");
  }
  ~SettingsFile() override {
    get_ini_file = nullptr;
    WritePrivateProfileStringEscaped = nullptr;
    // Under Wine a link would keep the folder from being deleted.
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

struct OneWrite {
  const char* what;
  std::function<bool()> write;
};

void PrintTo(const OneWrite& write, std::ostream* out) {
  *out << write.what;
}

class SettingsFileWrite : public SettingsFile, public testing::WithParamInterface<OneWrite> {};

// Links, permissions, backup and sync tools, and a handle the host keeps, all know the file itself.
TEST_P(SettingsFileWrite, KeepsTheHostsFileTheSameFileWithNothingBesideIt) {
  ASSERT_TRUE(Settings_WriteText("gone", "1"));
  ASSERT_TRUE(Settings_WriteText("kept", "1", "other"));
  const auto before = test::FileIdentity(gFile);
  ASSERT_NE(before, decltype(before){});

  EXPECT_TRUE(GetParam().write());

  EXPECT_EQ(test::FileIdentity(gFile), before);
  EXPECT_EQ(Stored("mine", kHostSection), "1");
  EXPECT_EQ(temp_.List(), Names{"tervox.ini"});
}

const OneWrite kOneWrites[] = {
    {"Int", [] { return Settings_WriteInt("count", 2); }},
    {"Text", [] { return Settings_WriteText("text", "a"); }},
    {"EscapedText", [] { return Settings_WriteEscapedText("path", " a "); }},
    {"Delete", [] { return Settings_Delete("gone"); }},
    {"DeleteSection", [] { return Settings_DeleteSection("other"); }},
};

INSTANTIATE_TEST_SUITE_P(Settings, SettingsFileWrite, testing::ValuesIn(kOneWrites),
                         [](const testing::TestParamInfo<OneWrite>& row) {
                           return std::string(row.param.what);
                         });

// The host keeps its file open and saves its own settings through that handle, after the module
// wrote one of its own.
TEST_F(SettingsFile, ASaveTheHostMakesThroughAHandleItKeepsStillLands) {
  const UniqueHandle kept(NullIfInvalid(YVK_CreateFileUTF8(
      gFile.c_str(), GENERIC_READ | GENERIC_WRITE,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0)));
  ASSERT_TRUE(kept);
  EXPECT_TRUE(Settings_WriteText("a", "1"));

  const std::string saved = temp_.Read("tervox.ini") + "[saved]\r\nby=host\r\n";
  DWORD written = 0;
  ASSERT_NE(SetFilePointer(kept.get(), 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  ASSERT_TRUE(
      WriteFile(kept.get(), saved.data(), static_cast<DWORD>(saved.size()), &written, nullptr));
  ASSERT_TRUE(SetEndOfFile(kept.get()));

  EXPECT_EQ(Stored("by", "saved"), "host");
  EXPECT_EQ(Stored("a"), "1");
  EXPECT_EQ(Stored("mine", kHostSection), "1");
  EXPECT_EQ(temp_.List(), Names{"tervox.ini"});
}

// The host writes its own keys between the module's: a new one, and one that keeps the file's
// size.
TEST_F(SettingsFile, EachWriteReachesTheFileAtOnceBesideTheHostsOwn) {
  ASSERT_TRUE(Settings_WriteText("kept", "old"));
  EXPECT_TRUE(Settings_WriteInt("count", 2));
  EXPECT_EQ(Stored("count"), "2");
  HostWrites("late", "2");
  EXPECT_TRUE(Settings_WriteEscapedText("first", "a"));
  EXPECT_TRUE(Settings_Delete("kept"));
  HostWrites("mine", "4");
  EXPECT_TRUE(Settings_WriteText("second", "b", "other"));
  EXPECT_EQ(Settings_ReadInt("count", 0), 2);
  EXPECT_EQ(Stored("first"), "a");
  EXPECT_EQ(Stored("second", "other"), "b");
  EXPECT_EQ(Stored("kept"), "none");
  EXPECT_EQ(Stored("late", kHostSection), "2");
  EXPECT_EQ(Stored("mine", kHostSection), "4");
  EXPECT_TRUE(Settings_DeleteSection("other"));
  EXPECT_EQ(Stored("second", "other"), "none");
  EXPECT_EQ(temp_.List(), Names{"tervox.ini"});
}

// As the system's profile functions would write the path "" as a file of their own.
TEST_F(SettingsFile, NothingIsWrittenWithoutAFileFromTheHost) {
  get_ini_file = [] { return static_cast<const char*>(nullptr); };
  EXPECT_FALSE(Settings_WriteText("a", "1"));
  get_ini_file = [] { return ""; };
  EXPECT_FALSE(Settings_WriteEscapedText("a", "1"));
  EXPECT_FALSE(Settings_Delete("a"));
  EXPECT_EQ(Settings_ReadInt("a", 7), 7);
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
  EXPECT_TRUE(Settings_WriteText("b", "2"));
  HostWrites("late", "3");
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

TEST_F(SettingsFile, TheFileKeepsItsAttributes) {
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
  ASSERT_TRUE(SetFileAttributesA(gFile.c_str(), kKept));
  ASSERT_EQ(GetFileAttributesA(gFile.c_str()), kKept);
  EXPECT_TRUE(Settings_WriteText("a", "1"));
  EXPECT_EQ(GetFileAttributesA(gFile.c_str()), kKept);
  EXPECT_EQ(Stored("a"), "1");
}

// Each step of two writes is failed in turn: once alone, as a file that is briefly locked fails,
// and with every later write, as a full disk fails.
TEST_F(SettingsFile, EveryFailedStepLeavesEachKeyOldOrNewAndTheHostsKeys) {
  ASSERT_TRUE(Settings_WriteText("a", "old"));
  const std::string start = temp_.Read("tervox.ini");
  const auto write = [] {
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

// The disk has room for only part of what the system's rewrite of the file writes, which the
// system's profile writer writes through the system library's own WriteFile.
class FullDisk {
 public:
  explicit FullDisk(DWORD room)
      : patch_(GetModuleHandleW(L"kernel32"), "WriteFile", reinterpret_cast<void*>(&Write)) {
    gRoom = room;
  }
  bool Applied() const { return patch_.Applied(); }

 private:
  static BOOL WINAPI Write(HANDLE file, LPCVOID data, DWORD size, LPDWORD written,
                           LPOVERLAPPED overlapped) {
    static const auto real = reinterpret_cast<decltype(&WriteFile)>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernelbase"), "WriteFile")));
    const DWORD fits = std::min(size, gRoom);
    gRoom -= fits;
    if (!real(file, data, fits, written, overlapped)) return FALSE;
    if (fits == size) return TRUE;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }

  static inline DWORD gRoom = 0;
  test::ImportPatch patch_;
};

struct WriteOnFullDisk {
  const char* what;
  std::function<bool()> write;
  const char* key;
  std::string stored;  // What the key reads once the write landed.
};

void PrintTo(const WriteOnFullDisk& write, std::ostream* out) {
  *out << write.what;
}

class SettingOnFullDisk : public SettingsFile,
                          public testing::WithParamInterface<WriteOnFullDisk> {};

// The system reports each such write done, and the file is cut where the room ends: the host's
// keys after the cut are lost, which only a copy beside the file could prevent. The module's write
// is reported done exactly when its key reads back as written, whatever the room.
TEST_P(SettingOnFullDisk, IsReportedDoneOnlyWhenItsKeyReadsBack) {
  const WriteOnFullDisk& write = GetParam();
  ASSERT_TRUE(Settings_WriteText("a", "1"));
  ASSERT_TRUE(YVK_WritePrivateProfileStringUTF8("later", "kept", "1", gFile.c_str()));
  const std::string start = temp_.Read("tervox.ini");
  ASSERT_TRUE(write.write());
  ASSERT_EQ(Stored(write.key), write.stored);
  const std::string whole = temp_.Read("tervox.ini");

  for (DWORD room = 0; room <= whole.size(); ++room) {
    SCOPED_TRACE(
        Format("room for %lu of %zu bytes", static_cast<unsigned long>(room), whole.size()));
    WriteWholeFile(gFile, start);
    bool written = false;
    {
      const FullDisk disk(room);
      ASSERT_TRUE(disk.Applied());
      written = write.write();
    }
    EXPECT_EQ(written, Stored(write.key) == write.stored);
    if (room == whole.size()) {
      EXPECT_TRUE(written);
      EXPECT_EQ(temp_.Read("tervox.ini"), whole);
    }
  }
}

const WriteOnFullDisk kWritesOnFullDisk[] = {
    {"Text", [] { return Settings_WriteText("b", std::string(100, 'x')); }, "b",
     std::string(100, 'x')},
    // The profile reader drops these, and the write is no less done for it.
    {"TextWithBlanksAndQuotes", [] { return Settings_WriteText("b", "  'quoted'  "); }, "b",
     "quoted"},
    {"EscapedText", [] { return Settings_WriteEscapedText("b", " padded \"x\" "); }, "b",
     " padded \"x\" "},
    {"Delete", [] { return Settings_Delete("a"); }, "a", "none"},
};

INSTANTIATE_TEST_SUITE_P(Settings, SettingOnFullDisk, testing::ValuesIn(kWritesOnFullDisk),
                         [](const testing::TestParamInfo<WriteOnFullDisk>& row) {
                           return std::string(row.param.what);
                         });

// Another host on the same home folder, a second process of this program, which writes a key of
// its own module again and again while this one writes and reads its own.
constexpr char kOtherHostSuite[] = "OtherHostWritingSettings";
constexpr char kOtherHostTest[] = "Writes";
constexpr char kOtherHostFileVariable[] = "VUVOR_OTHER_HOST_SETTINGS";
constexpr int kOtherHostWrites = 300;
constexpr std::chrono::minutes kOtherHostDeadline{2};
// Enough for a rewrite of the file to take a while.
constexpr int kStoredShortcuts = 100;

// The system rewrites the whole file at each write, which the other process may open meanwhile: a
// read then finds it cut short, and a write puts back only what it found.
TEST_F(SettingsFile, TwoHostsWritingAtOnceKeepEachOthersKeysAndTheRest) {
  for (int i = 0; i < kStoredShortcuts; ++i) {
    ASSERT_TRUE(Settings_WriteText(Format("Shortcut%d", i), Format("C:\\Sounds\\Folder %d", i)));
  }
  SetEnvironmentVariableA(kOtherHostFileVariable, gFile.c_str());
  std::optional<unsigned long> otherHostEnded;
  std::atomic<bool> otherHostRuns = true;
  std::thread otherHost([&] {
    otherHostEnded = RunThisProgramAgain(
        Widen(Format("--gtest_filter=%s.%s", kOtherHostSuite, kOtherHostTest)), kOtherHostDeadline);
    otherHostRuns = false;
  });
  int written = 0;
  int lostReads = 0;
  while (otherHostRuns) {
    Settings_WriteInt("ours", ++written);
    if (Settings_ReadText(Format("Shortcut%d", kStoredShortcuts - 1)).empty()) ++lostReads;
  }
  otherHost.join();
  SetEnvironmentVariableA(kOtherHostFileVariable, nullptr);

  ASSERT_EQ(otherHostEnded, 0ul);
  ASSERT_GT(written, 0);
  EXPECT_EQ(lostReads, 0) << "of " << written << " reads";
  EXPECT_EQ(Settings_ReadInt("ours", 0), written);
  EXPECT_EQ(Settings_ReadInt("theirs", 0), kOtherHostWrites);
  EXPECT_EQ(Stored("mine", kHostSection), "1");
  for (int i = 0; i < kStoredShortcuts; ++i) {
    EXPECT_EQ(Settings_ReadText(Format("Shortcut%d", i)), Format("C:\\Sounds\\Folder %d", i));
  }
  EXPECT_EQ(temp_.List(), Names{"tervox.ini"});
}

// The other host's part of the test above. It exists only in the process that the test starts.
class OtherHostWriting : public testing::Test {
 public:
  explicit OtherHostWriting(std::string file) : file_(std::move(file)) {}

  void TestBody() override {
    static std::string file;
    file = file_;
    get_ini_file = [] { return file.c_str(); };
    for (int i = 1; i <= kOtherHostWrites; ++i) ASSERT_TRUE(Settings_WriteInt("theirs", i));
  }

 private:
  std::string file_;
};

bool RegisterOtherHost() {
  const char* const file = std::getenv(kOtherHostFileVariable);
  if (!file) return false;
  testing::RegisterTest(
      kOtherHostSuite, kOtherHostTest, nullptr, nullptr, __FILE__, __LINE__,
      [file = std::string(file)]() -> testing::Test* { return new OtherHostWriting(file); });
  return true;
}

[[maybe_unused]] const bool gIsOtherHost = RegisterOtherHost();

}  // namespace
