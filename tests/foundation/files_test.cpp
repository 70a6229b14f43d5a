/*
 * Checks the UTF-8 layer over the Windows file calls, the directory scanner, file stamps, file
 * replacement and INI access on real files in a temporary folder. A recurring rule is that text
 * which does not fit its buffer comes back empty, not cut. Some replacement tests also patch the
 * program's imports: FileSystemLog notes flushes and moves and then lets the real call run, so the
 * order of steps can be checked afterwards. The current folder and the patches hold for the whole
 * process, so a test must not leave them changed.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "foundation/directory_scanner.h"
#include "foundation/file_stamp.h"
#include "foundation/replace_file.h"
#include "foundation/utf8_files.h"
#include "foundation/utf8_profile.h"
#include "foundation/wide_text.h"
#include "foundation/windows_handle.h"
#include "tests/support/import_patch.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::string_view_literals;
using ScanResult = YVK_DirectoryScanner::Result;

// Does not share deletion, so an open handle also keeps the file from being moved or replaced. A
// failed open gives an empty handle, which tests as false.
UniqueHandle Open(const std::string& path, DWORD access) {
  return UniqueHandle(NullIfInvalid(
      YVK_CreateFileUTF8(path.c_str(), access, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0)));
}

std::set<std::string> Scan(const std::string& path, bool isPattern = false) {
  std::set<std::string> paths;
  YVK_DirectoryScanner scanner;
  for (scanner.First(path, isPattern); scanner.HasEntry(); scanner.Next()) {
    paths.insert(scanner.GetCurrentFullPath());
  }
  return paths;
}

TEST(Files, WorkWithNonAsciiNamesAndLongPaths) {
  const TempFolder temp;
  // The first name needs UTF-8 and, for the note, a UTF-16 surrogate pair. The second appears
  // twice in the path, which takes it past 300 characters and so past MAX_PATH.
  for (const std::string& part : {std::string("音🎵"), std::string(150, 'x')}) {
    const std::string folder = temp.MakeFolder(part) + "\\" + part;
    const std::string copy = folder + "\\copy", moved = folder + "\\moved.wav";
    ASSERT_TRUE(YVK_CreateDirectoryUTF8(folder.c_str()));
    ASSERT_TRUE(YVK_CopyFileUTF8(temp.Write("plain", "12345").c_str(), copy.c_str(), true));
    ASSERT_TRUE(YVK_MoveFileUTF8(copy.c_str(), moved.c_str()));
    EXPECT_FALSE(YVK_MoveFileUTF8(temp.Path("plain").c_str(), moved.c_str()));

    std::FILE* const file = YVK_OpenFileUTF8(moved.c_str(), "ab");
    ASSERT_NE(file, nullptr);
    std::fputs("6", file);
    std::fclose(file);
    EXPECT_EQ(temp.Read(part + "/" + part + "/moved.wav"), "123456");
    EXPECT_EQ(YVK_StatUTF8(moved.c_str()).value().size, 6u);
    EXPECT_TRUE(YVK_StatUTF8(folder.c_str()).value().IsFolder());
    EXPECT_FALSE(YVK_StatUTF8(copy.c_str()));

    EXPECT_EQ(Scan(folder + "/"), (std::set{folder + "\\.", folder + "\\..", moved}));
    EXPECT_EQ(Scan(folder + "\\*.wav", true), std::set{moved});

    EXPECT_TRUE(YVK_DeleteFileUTF8(moved.c_str()));
    EXPECT_TRUE(YVK_RemoveDirectoryUTF8(folder.c_str()));
  }
}

TEST(Files, ANameInTheAnsiCodePageStillOpens) {
  const TempFolder temp;
  temp.Write("café");
  temp.Write("Ã©");
  // E9 at the end of a name cannot be UTF-8, which would need more bytes after it, so reading it
  // as é in the ANSI code page leaves no doubt and even writing is allowed. This holds where that
  // code page is like Windows-1252.
  EXPECT_TRUE(Open(temp.Path() + "\\caf\xE9", GENERIC_WRITE));
  // These two bytes are also valid UTF-8, for another name: good for reading only.
  EXPECT_TRUE(Open(temp.Path() + "\\\xC3\xA9", GENERIC_READ));
  // As UTF-8 the bytes name é, which does not exist here; in the code page they name the Ã© made
  // above. A caller that writes must not be led to that other file.
  EXPECT_FALSE(Open(temp.Path() + "\\\xC3\xA9", GENERIC_WRITE));
}

TEST(Files, AFolderThatDoesNotFitLeavesNoPartialPath) {
  const TempFolder temp;
  const std::string before = CurrentFolderPath(), folder = temp.MakeFolder("音");
  temp.Write("音/a.wav");
  ASSERT_TRUE(YVK_SetCurrentDirectoryUTF8(folder.c_str()));
  char buffer[MAX_PATH];
  // Success counts the terminating null, unlike the Windows call, which leaves it out.
  EXPECT_EQ(YVK_GetCurrentDirectoryUTF8(sizeof buffer, buffer), folder.size() + 1);
  EXPECT_EQ(buffer, folder);
  YVK_GetCurrentDirectoryUTF8(5, buffer);
  EXPECT_STREQ(buffer, "");
  EXPECT_FALSE(YVK_SHGetSpecialFolderPathUTF8(nullptr, buffer, 5, CSIDL_WINDOWS, false));
  EXPECT_STREQ(buffer, "");
  EXPECT_TRUE(YVK_SHGetSpecialFolderPathUTF8(nullptr, buffer, MAX_PATH, CSIDL_WINDOWS, false));

  EXPECT_EQ(Scan("*.wav", true), std::set<std::string>{".\\a.wav"});
  // Windows will not remove a folder that is a process's current one, so this has to come before
  // the temporary folder goes.
  YVK_SetCurrentDirectoryUTF8(before.c_str());
}

TEST(Files, ATemporaryNameThatDoesNotFitIsAFailure) {
  const TempFolder temp;
  char name[MAX_PATH];
  ASSERT_NE(YVK_GetTempFileNameUTF8(temp.Path().c_str(), "音", 0, name), 0u);
  EXPECT_TRUE(YVK_StatUTF8(name));

  // 80 characters in UTF-16 but 240 bytes in UTF-8: with the temporary folder in front and the
  // file name behind, the path passes the 260 bytes of the buffer.
  const std::string deep = Narrow(std::wstring(80, L'音'));
  EXPECT_EQ(YVK_GetTempFileNameUTF8(temp.MakeFolder(deep).c_str(), "t", 0, name), 0u);
  // Windows creates the file as it picks the name, so a name that cannot be returned must not
  // leave a file behind.
  EXPECT_TRUE(temp.List(deep).empty());
}

TEST(Files, ADroppedPathIsNeverCut) {
  const struct {
    // The first field is the offset from the header to the list, and the last says that the text
    // is UTF-16. The list ends with an empty string: the explicit null closes the second path and
    // the array's own zeros do the rest.
    DROPFILES header = {sizeof header, {}, FALSE, TRUE};
    wchar_t paths[16] = L"C:\\音.wav\0D:\\b\0";
  } block;
  const UniqueGlobal memory(GlobalAlloc(GHND, sizeof block));
  std::memcpy(LockedGlobal(memory.get()).Get(), &block, sizeof block);
  const auto drop = static_cast<HDROP>(memory.get());

  EXPECT_EQ(DroppedFiles(drop), (std::vector<std::string>{"C:\\音.wav", "D:\\b"}));
  EXPECT_EQ(YVK_DragQueryFileUTF8(drop, kDroppedFileCount, nullptr, 0), 2u);
  // The path takes 10 bytes in UTF-8, 3 of them for 音, and the null one more: 11 are enough, 10
  // are not.
  char path[11];
  EXPECT_NE(YVK_DragQueryFileUTF8(drop, 0, path, 11), 0u);
  EXPECT_STREQ(path, "C:\\音.wav");
  EXPECT_EQ(YVK_DragQueryFileUTF8(drop, 0, path, 10), 0u);
  EXPECT_STREQ(path, "");
}

TEST(Files, AFileIsMissingOnlyWhereItsDriveAnswers) {
  const TempFolder temp;
  const DWORD drives = GetLogicalDrives();
  // Finds a letter without a drive, from Z down. With Z: in use, bit 25 is set and the search goes
  // on to Y.
  char absent = 'Z';
  while (drives & 1u << (absent - 'A')) --absent;
  EXPECT_TRUE(YVK_IsMissingUTF8(temp.Path("音.wav").c_str()));
  EXPECT_TRUE(YVK_IsMissingUTF8(temp.Path("gone\\音.wav").c_str()));
  EXPECT_TRUE(
      YVK_IsMissingUTF8(temp.Path(std::string(150, 'x') + "\\" + std::string(150, 'y')).c_str()));
  EXPECT_FALSE(YVK_IsMissingUTF8(temp.Write("here.wav", "").c_str()));
  EXPECT_FALSE(YVK_IsMissingUTF8(temp.Path().c_str()));
  // A drive that is not there says nothing about the file, which may be back when the drive is.
  EXPECT_FALSE(YVK_IsMissingUTF8((absent + std::string(":\\a.wav")).c_str()));
  EXPECT_FALSE(YVK_IsMissingUTF8("relative.wav"));

  // Or where a folder that it lies in answers.
  const std::string gone = temp.Path("gone\\音.wav");
  EXPECT_TRUE(YVK_IsMissingUTF8(gone.c_str(), temp.Path()));
  // The folder given has to exist and be a folder: one that is gone, or a file such as here.wav,
  // gives no ground to call the path missing.
  EXPECT_FALSE(YVK_IsMissingUTF8(gone.c_str(), temp.Path("gone")));
  EXPECT_FALSE(YVK_IsMissingUTF8(gone.c_str(), temp.Path("here.wav")));
}

// The caches tell a file that is not there from one whose state cannot be had.
TEST(Files, AFileStampSaysWhetherTheFileIsThereAndAgreesWithItsStatus) {
  const TempFolder temp;
  const std::string longName = std::string(150, 'x') + "\\" + std::string(150, 'y') + ".wav";
  for (const std::string& name : {std::string("plain.wav"), std::string("音.wav"), longName}) {
    const std::string path = temp.Path(name);
    // An empty optional would not equal FileStamp{}, so this demands the definite answer that no
    // file is there.
    EXPECT_EQ(FileStampOf(path), FileStamp{}) << name;
    EXPECT_EQ(FileStampOf(temp.Path("gone\\" + name)), FileStamp{}) << name;

    temp.Write(name, "12345");
    const FileStatus status = YVK_StatUTF8(path.c_str()).value();
    const std::optional<FileStamp> stamp = FileStampOf(path);
    ASSERT_TRUE(stamp) << name;
    EXPECT_TRUE(stamp->exists);
    EXPECT_EQ(stamp->size, 5u);
    EXPECT_EQ(stamp->writeTime, status.writeTime);
  }
}

TEST(DirectoryScanner, TellsAMissingFolderFromAMisuse) {
  const TempFolder temp;
  YVK_DirectoryScanner scanner;
  EXPECT_EQ(scanner.First(temp.Path("missing")), ScanResult::NoEntry);
  EXPECT_EQ(scanner.Next(), ScanResult::Invalid);

  EXPECT_EQ(scanner.First(temp.Path()), ScanResult::Entry);
  // A refused First must leave the running scan alone: the Next calls after it go on to the second
  // dot entry and then to the end.
  EXPECT_EQ(scanner.First(""), ScanResult::Invalid);
  EXPECT_EQ(scanner.Next(), ScanResult::Entry);
  EXPECT_EQ(scanner.Next(), ScanResult::NoEntry);
  EXPECT_EQ(scanner.Next(), ScanResult::NoEntry);
}

TEST(DirectoryScanner, APatternWithoutAFolderListsTheCurrentOne) {
  const TempFolder temp;
  temp.Write("音.wav");
  temp.Write("b.txt");
  const std::string before = CurrentFolderPath();
  ASSERT_TRUE(YVK_SetCurrentDirectoryUTF8(temp.Path().c_str()));
  const std::set<std::string> found = Scan("*.wav", true);
  YVK_SetCurrentDirectoryUTF8(before.c_str());
  EXPECT_EQ(found, std::set<std::string>{".\\音.wav"});
}

TEST(DirectoryScanner, SizeAndTimeAgreeWithThoseOfTheOpenedFile) {
  // 5 GiB, which cut to 32 bits would read as 1 GiB.
  constexpr std::int64_t kSize = 5LL << 30;
  const TempFolder temp;
  const std::string path = temp.Write("sparse");
  FILE_END_OF_FILE_INFO end = {};
  end.EndOfFile.QuadPart = kSize;
  ASSERT_TRUE(SetFileInformationByHandle(Open(path, GENERIC_WRITE).get(), FileEndOfFileInfo, &end,
                                         sizeof end));

  YVK_DirectoryScanner scanner;
  ASSERT_EQ(scanner.First(path, true), ScanResult::Entry);
  std::uint64_t scanned = 0, opened = 0;
  const std::uint64_t time = YVK_GetFileSizeAndTime(&scanner, nullptr, &scanned);
  EXPECT_EQ(YVK_GetFileSizeAndTime(nullptr, path.c_str(), &opened), time);
  EXPECT_NEAR(time, std::time(nullptr), 600);
  EXPECT_EQ(scanned, kSize);
  EXPECT_EQ(opened, kSize);

  EXPECT_EQ(YVK_GetFileSizeAndTime(nullptr, temp.Path("no").c_str(), &opened), kUnknownFileTime);
  EXPECT_EQ(opened, 0u);
  // As a FILETIME this is about 429 seconds into 1601. A time before 1970 gives 0 instead of
  // wrapping to a huge number.
  EXPECT_EQ(FileStatus::UnixSeconds({1, 1}), 0);
}

TEST(ReplaceFile, SwapsWholeContentsOrKeepsTheOld) {
  const TempFolder temp;
  const std::string path = temp.Path("音.txt");
  EXPECT_TRUE(ReplaceFileContents(path, "first"));
  EXPECT_TRUE(ReplaceFileContents(path, "second"));

  // This replacement lives to the end of the statement and is never committed. The listing at the
  // end shows that its temporary file does not stay.
  WriteWholeFile(FileReplacement(path).TemporaryPath(), "abandoned");
  EXPECT_FALSE(FileReplacement(path).Commit());
  {
    const UniqueHandle inUse = Open(path, GENERIC_READ);
    EXPECT_FALSE(ReplaceFileContents(path, "third"));
  }
  EXPECT_EQ(temp.Read("音.txt"), "second");
  EXPECT_EQ(temp.List(), std::vector<std::string>{"音.txt"});
}

TEST(ReplaceFile, SwapsInAFileWrittenBesideOrPutsTheOldBack) {
  const TempFolder temp;
  const std::string path = temp.Path("音.wav");
  const std::string fresh = path + "-new";
  const std::string old = path + "-old";
  WriteWholeFile(path, "old");
  WriteWholeFile(fresh, "new");
  EXPECT_EQ(SwapInBeside(path, fresh, old), ReplaceOutcome::Replaced);
  EXPECT_EQ(temp.Read("音.wav"), "new");

  // The first swap used up the new file, so nothing can take the name and the current file must be
  // kept or put back.
  EXPECT_EQ(SwapInBeside(path, fresh, old), ReplaceOutcome::Failed);
  EXPECT_EQ(temp.Read("音.wav"), "new");
  EXPECT_EQ(temp.List(), std::vector<std::string>{"音.wav"});
}

// A file at the old path may be the user's own, or the old file that a finished swap could not
// delete: either way it stays, and the swap is not made.
TEST(ReplaceFile, AFileAtTheOldPathStopsTheSwapAndStays) {
  for (const bool fileThere : {true, false}) {
    SCOPED_TRACE(fileThere ? "beside the file" : "beside no file");
    const TempFolder temp;
    const std::string path = temp.Path("音.wav");
    if (fileThere) WriteWholeFile(path, "file");
    WriteWholeFile(path + "-old", "old");
    WriteWholeFile(path + "-new", "new");
    EXPECT_EQ(SwapInBeside(path, path + "-new", path + "-old"), ReplaceOutcome::Failed);
    EXPECT_EQ(temp.Read("音.wav-old"), "old");
    EXPECT_EQ(temp.Read("音.wav-new"), "new");
    EXPECT_EQ(temp.Exists("音.wav") ? temp.Read("音.wav") : "none", fileThere ? "file" : "none");
  }
}

template <typename Function>
Function SystemFunction(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), name)));
}

// What a swap asks of the file system: the files it flushes, and each move it makes with what
// stood on the disk then.
class FileSystemLog {
 public:
  struct MoveMade {
    std::string from;
    std::string to;
    // Made with MOVEFILE_WRITE_THROUGH: on the disk when the call returns.
    bool through;
    // The file had been flushed by the time it was moved.
    bool fromWasFlushed;
    // The contents of the files in the folder just before the move.
    std::multiset<std::string> contentsBefore;
  };

  FileSystemLog() {
    gLog = this;
    const HMODULE program = GetModuleHandleW(nullptr);
    for (const auto& [function, standIn] : kStandIns) {
      patches_.push_back(std::make_unique<test::ImportPatch>(program, function, standIn));
    }
  }
  ~FileSystemLog() { gLog = nullptr; }

  // The move that put a file at `name`, if one did.
  const MoveMade* MoveTo(std::string_view name) const {
    const auto found = std::ranges::find(moves, name, &MoveMade::to);
    return found == moves.end() ? nullptr : &*found;
  }
  // True when nothing moved, so a test must also require that a move took place.
  bool EveryMoveWentThrough() const { return std::ranges::all_of(moves, &MoveMade::through); }

  std::set<std::string> flushed;
  std::vector<MoveMade> moves;

 private:
  // Leaves the last part of the path, so that names got from handles, which carry a longer prefix,
  // compare equal to those from moves. Without a backslash npos + 1 is 0 and the whole text stays.
  static std::string Name(const wchar_t* path) {
    const std::string text = Narrow(path);
    return text.substr(text.find_last_of('\\') + 1);
  }

  // Gathers contents, not names, since a swap may rename the old file and the question is whether
  // its data still exists. A multiset keeps two files with equal contents apart.
  static std::multiset<std::string> ContentsBeside(const wchar_t* path) {
    std::multiset<std::string> contents;
    for (const auto& item :
         std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
      contents.insert(ReadWholeFile(Narrow(item.path().native())));
    }
    return contents;
  }

  // Must run before the real move: it records the folder and the flushes as they stood up to then.
  static void Note(const wchar_t* from, const wchar_t* to, bool through) {
    gLog->moves.push_back(
        {Name(from), Name(to), through, gLog->flushed.contains(Name(from)), ContentsBeside(from)});
  }

  static BOOL WINAPI Flush(HANDLE file) {
    wchar_t path[MAX_PATH] = L"";
    GetFinalPathNameByHandleW(file, path, MAX_PATH, 0);
    gLog->flushed.insert(Name(path));
    return SystemFunction<decltype(&FlushFileBuffers)>("FlushFileBuffers")(file);
  }
  static BOOL WINAPI Move(const wchar_t* from, const wchar_t* to) {
    Note(from, to, false);
    return SystemFunction<decltype(&MoveFileW)>("MoveFileW")(from, to);
  }
  static BOOL WINAPI MoveEx(const wchar_t* from, const wchar_t* to, DWORD flags) {
    Note(from, to, flags & MOVEFILE_WRITE_THROUGH);
    return SystemFunction<decltype(&MoveFileExW)>("MoveFileExW")(from, to, flags);
  }

  static inline FileSystemLog* gLog = nullptr;
  inline static const std::pair<const char*, void*> kStandIns[] = {
      {"FlushFileBuffers", reinterpret_cast<void*>(&Flush)},
      {"MoveFileW", reinterpret_cast<void*>(&Move)},
      {"MoveFileExW", reinterpret_cast<void*>(&MoveEx)},
  };
  std::vector<std::unique_ptr<test::ImportPatch>> patches_;
};

// The host closes the new file without flushing it; a power cut after the swap must not find the
// name on a file whose contents never reached the disk, nor lose the old file before the new one
// has its name.
TEST(ReplaceFile, ASwapFlushesTheFileWrittenBesideAndMovesThrough) {
  const TempFolder temp;
  const std::string path = temp.Path("音.wav");
  WriteWholeFile(path, "old");
  WriteWholeFile(path + "-new", "new");
  const FileSystemLog log;
  EXPECT_EQ(SwapInBeside(path, path + "-new", path + "-old"), ReplaceOutcome::Replaced);
  EXPECT_EQ(temp.Read("音.wav"), "new");

  const FileSystemLog::MoveMade* const swap = log.MoveTo("音.wav");
  ASSERT_NE(swap, nullptr) << "no move named the file";
  EXPECT_EQ(swap->from, "音.wav-new");
  EXPECT_TRUE(swap->fromWasFlushed) << "the new file took the name before it was flushed";
  // By now the old file may bear the -old name; what counts is that its contents still exist.
  EXPECT_TRUE(swap->contentsBefore.contains("old")) << "the old file went before the new one came";
  EXPECT_TRUE(log.EveryMoveWentThrough());
}

// Windows refuses to open a read-only file for writing, which Wine run by the administrator does
// not.
class ReadOnlyFilesRefuseWriting {
 public:
  ReadOnlyFilesRefuseWriting()
      : patch_(GetModuleHandleW(nullptr), "CreateFileW", reinterpret_cast<void*>(&Create)) {}

 private:
  static HANDLE WINAPI Create(const wchar_t* path, DWORD access, DWORD share,
                              SECURITY_ATTRIBUTES* security, DWORD disposition, DWORD flags,
                              HANDLE pattern) {
    // A file that is not there gives INVALID_FILE_ATTRIBUTES, in which each bit is set, the
    // read-only one too. Without the test for it, creating a new file for writing would be
    // refused.
    const DWORD attributes = GetFileAttributesW(path);
    if ((access & GENERIC_WRITE) && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_READONLY)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    return SystemFunction<decltype(&CreateFileW)>("CreateFileW")(path, access, share, security,
                                                                 disposition, flags, pattern);
  }

  test::ImportPatch patch_;
};

// A new file that the host made read-only cannot be opened to be flushed; it goes in unflushed
// rather than failing the write.
TEST(ReplaceFile, ANewFileThatCannotBeOpenedToFlushSwapsInAllTheSame) {
  const TempFolder temp;
  const std::string path = temp.Path("音.wav");
  WriteWholeFile(path, "old");
  WriteWholeFile(path + "-new", "new");
  const std::wstring fresh = Widen(path + "-new");
  ASSERT_TRUE(SetFileAttributesW(fresh.c_str(), FILE_ATTRIBUTE_READONLY));
  {
    const ReadOnlyFilesRefuseWriting asOnWindows;
    const FileSystemLog log;
    EXPECT_EQ(SwapInBeside(path, path + "-new", path + "-old"), ReplaceOutcome::Replaced);
    EXPECT_TRUE(log.flushed.empty());
    ASSERT_NE(log.MoveTo("音.wav"), nullptr);
    EXPECT_EQ(log.MoveTo("音.wav")->from, "音.wav-new");
    EXPECT_TRUE(log.EveryMoveWentThrough());
  }
  EXPECT_EQ(temp.Read("音.wav"), "new");
  EXPECT_EQ(temp.List(), std::vector<std::string>{"音.wav"});
  // The attribute moved along with the file, and Windows does not delete a read-only file.
  SetFileAttributesW(Widen(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Profile, AnAsciiPathStoresUTF8AsItIs) {
  const TempFolder temp;
  const std::string file = temp.Path("plain.ini");
  ASSERT_TRUE(YVK_WritePrivateProfileStringUTF8("s", "k", "音", file.c_str()));
  EXPECT_NE(temp.Read("plain.ini").find("k=音"), std::string::npos);
  EXPECT_EQ(ProfileText("s", "k", "", file.c_str(), 10), "音");
}

TEST(Profile, ANonAsciiPathTakesTheWideCalls) {
  const TempFolder temp;
  // FF FE is the UTF-16 byte order mark. Windows keeps an INI file that begins with it in UTF-16,
  // so characters outside the ANSI code page survive.
  const std::string path = temp.Write("音.ini", "\xFF\xFE");
  const char* const file = path.c_str();
  YVK_WritePrivateProfileStringUTF8("s", "é", "音楽", file);
  YVK_WritePrivateProfileStringUTF8("s", "n", "-12", file);
  EXPECT_EQ(static_cast<int>(YVK_GetPrivateProfileIntUTF8("s", "n", 0, file)), -12);
  EXPECT_EQ(ProfileText("s", "é", "", file, 6), "音楽");
  // 音楽 takes 6 bytes in UTF-8. With room for 5 the answer is empty, not the first character alone.
  EXPECT_EQ(ProfileText("s", "é", "", file, 5), "");
  EXPECT_EQ(ProfileText("s", "missing", "音", file, 5), "音");

  char keys[8] = "#######";
  // With no key the call lists the key names: é takes 2 bytes and n one, each has its null, which
  // makes 5, and one more null, not counted, ends the list.
  EXPECT_EQ(YVK_GetPrivateProfileStringUTF8("s", nullptr, "", keys, 8, file), 5u);
  EXPECT_EQ(std::string_view(keys, 6), "é\0n\0\0"sv);
  // Two bytes cannot hold that list, so it comes back as an empty one, with both closing nulls in
  // place.
  EXPECT_EQ(YVK_GetPrivateProfileStringUTF8("s", nullptr, "", keys, 2, file), 0u);
  EXPECT_EQ(std::string_view(keys, 2), "\0\0"sv);
}

}  // namespace
