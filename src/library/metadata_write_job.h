// Writing the edits of many entries, behind a progress dialog when that may take a while.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "library/file_changes.h"
#include "library/media_list_entry.h"

// Owns what it works on, because the view may be reloaded while the dialog runs.
struct MetaWriteJob {
  MetaWriteJob(std::string_view entryFolder, const EntryList& selection);

  EntryList entries;
  std::string folder;  // Empty when the entries hold full paths.
  std::string errors;  // One line for each failure, each beginning with a line break.
  ChangedEntries changed;
  size_t next = 0;
};

// Returns when all entries are written or the user cancelled. The caller then saves `changed`
// with MediaDB_SaveCachedChanges and shows `errors`.
void MetaWrite_RunJob(MetaWriteJob& job, HWND owner);

// The dialog's parameter is the job.
INT_PTR CALLBACK MetaWrite_ProgressDialogProc(HWND dialog, UINT message, WPARAM wParam,
                                              LPARAM lParam);
