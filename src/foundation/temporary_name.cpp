#include "foundation/temporary_name.h"

#include <windows.h>

#include <charconv>
#include <optional>
#include <set>
#include <vector>

#include "foundation/ascii.h"
#include "foundation/directory_scanner.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/utf8_files.h"
#include "foundation/windows_handle.h"

namespace {

// Between the suffix and the process's number, and between that and the count.
constexpr char kApart = '-';

// The counts of this process's writers that are at work. Files are written on one thread.
std::set<unsigned> gCountsAtWork;
unsigned gLastCount = 0;

struct Writer {
  DWORD process = 0;
  unsigned count = 0;
};

// Reads "-number" from the front of the text.
template <typename Number>
std::optional<Number> TakeNumber(std::string_view& text) {
  Number number = 0;
  if (text.size() < 2 || text.front() != kApart) return std::nullopt;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data() + 1, end, number);
  if (error != std::errc() || stop == text.data() + 1) return std::nullopt;
  text.remove_prefix(stop - text.data());
  return number;
}

// From what follows the suffix; none for a name that no writer gave.
std::optional<Writer> WriterOf(std::string_view rest) {
  const std::optional<DWORD> process = TakeNumber<DWORD>(rest);
  const std::optional<unsigned> count = process ? TakeNumber<unsigned>(rest) : std::nullopt;
  if (!count || !rest.empty()) return std::nullopt;
  return Writer{*process, *count};
}

// A process that cannot be asked, as another user's, is taken to be running.
bool IsRunning(DWORD processNumber) {
  const UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, processNumber));
  if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;
  return WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

bool IsGone(const Writer& writer) {
  if (writer.process == GetCurrentProcessId()) return !gCountsAtWork.contains(writer.count);
  return !IsRunning(writer.process);
}

// `rest` is what follows the suffix in the name.
bool IsLeftByAWriterThatIsGone(std::string_view rest) {
  if (rest.empty()) return true;  // The name that all writers shared.
  const std::optional<Writer> writer = WriterOf(rest);
  return writer && IsGone(*writer);
}

void RemoveWhatGoneWritersLeft(const std::string& shared) {
  const std::string_view sharedName = FilePart(shared);
  std::vector<std::string> left;
  YVK_DirectoryScanner scanner;
  for (scanner.First(shared + '*', true); scanner.HasEntry(); scanner.Next()) {
    const std::string_view name = scanner.GetCurrentFileName();
    // The pattern also finds a name whose short form matches.
    if (scanner.GetCurrentStatus().IsFolder() || !StartsWithNoCase(name, sharedName)) continue;
    if (IsLeftByAWriterThatIsGone(name.substr(sharedName.size())))
      left.push_back(scanner.GetCurrentFullPath());
  }
  // A file that a writer still holds open does not go.
  for (const std::string& path : left) YVK_DeleteFileUTF8(path.c_str());
}

}  // namespace

TemporaryName::TemporaryName(std::string_view path, std::string_view suffix)
    : count_(++gLastCount) {
  const std::string shared = std::string(path).append(suffix);
  RemoveWhatGoneWritersLeft(shared);
  gCountsAtWork.insert(count_);
  path_ = shared + Format("%c%lu%c%u", kApart, GetCurrentProcessId(), kApart, count_);
}

TemporaryName::~TemporaryName() {
  gCountsAtWork.erase(count_);
}
