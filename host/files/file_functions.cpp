// Existence, deletion and line files, the report of disk failures, and sorting.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "foundation/utf8_files.h"
#include "foundation/utf8_windows.h"
#include "foundation/wide_text.h"
#include "host/application.h"
#include "host/frame/main_window.h"
#include "host/function_table.h"
#include "host/line_files.h"

namespace host {
namespace {

constexpr int kMostNamesReported = 10;

int FileExists(const char* path) {
  const auto status = path ? YVK_StatUTF8(path) : std::nullopt;
  return status && !status->IsFolder() ? 1 : 0;
}

bool DeleteOne(const char* path, bool recycle) {
  // The shell would take a wildcard for a pattern; no existing path holds one.
  if (!path || !YVK_StatUTF8(path)) return false;
  // The shell cannot reach long paths.
  if (!recycle && YVK_DeleteFileUTF8(path)) return true;

  const std::wstring list = Widen(path) + L'\0';
  SHFILEOPSTRUCTW request = {};
  request.hwnd = MainWindow();
  request.wFunc = FO_DELETE;
  request.pFrom = list.c_str();
  request.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  // Where there is no recycle bin, the user is asked before anything is lost.
  if (recycle) request.fFlags |= FOF_ALLOWUNDO | FOF_WANTNUKEWARNING;
  SHFileOperationW(&request);
  return !YVK_StatUTF8(path);
}

bool DeleteAll(const char* const* paths, int count, int recycle) {
  std::string report = "Could not delete:";
  int failures = 0;
  for (const char* path : std::span(paths, count)) {
    if (DeleteOne(path, recycle) || ++failures > kMostNamesReported) continue;
    report.append("\n").append(path ? path : "");
  }
  if (failures > kMostNamesReported) report += "\nand others";
  if (failures) YVK_MessageBoxUTF8(MainWindow(), report.c_str(), kHostName, MB_ICONWARNING);
  return failures == 0;
}

void ReportDiskFailure(int bytesRead, int bytesWritten) {
  if (bytesRead < 0) ShowStatus("A file could not be read.");
  if (bytesWritten >= 0) return;
  ShowStatus(bytesWritten == kDiskCounterDiskFull ? "The disk is full."
                                                  : "A file could not be written.");
}

// Sorts the addresses of the items, and then moves each item once.
void StableSort(void* items, size_t count, size_t itemSize, CompareFunction* compare,
                void* scratch) {
  auto* const bytes = static_cast<char*>(items);
  std::vector<char> ownScratch(scratch ? 0 : count * itemSize);
  char* const copy = scratch ? static_cast<char*>(scratch) : ownScratch.data();
  std::copy_n(bytes, count * itemSize, copy);

  std::vector<const char*> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = copy + i * itemSize;
  std::ranges::stable_sort(order, [&](const char* a, const char* b) { return compare(a, b) < 0; });
  for (size_t i = 0; i < count; ++i) std::memcpy(bytes + i * itemSize, order[i], itemSize);
}

}  // namespace

void AddFileSystemFunctions(FunctionTable& table) {
  table.file_exists = FileExists;
  table.ProjectCreateFileRead = OpenLineReader;
  table.ProjectCreateFileWrite = CreateLineWriter;
  table.DeleteFiles = DeleteAll;
  table.update_disk_counters = ReportDiskFailure;
  table.__mergesort = StableSort;
}

}  // namespace host
