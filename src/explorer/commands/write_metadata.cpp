/*
 * Runs a write job over the selected entries, stores the changes and refreshes the list, then
 * reports any errors in one message.
 */
#include "explorer/commands/write_metadata.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "explorer/view/explorer_view.h"
#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "foundation/scope_guard.h"
#include "foundation/utf8_windows.h"
#include "library/metadata_write_job.h"
#include "library/store_changes.h"

int gMetadataWriteGuard = 0;

namespace {

// Each line of `errors` begins with a line break.
std::string ShortenErrors(std::string errors) {
  constexpr int kMostLines = 23;
  constexpr int kLinesWhenCut = 20;
  const int lines = static_cast<int>(std::ranges::count(errors, '\n'));
  if (lines <= kMostLines) return errors;

  size_t end = 0;
  for (int line = 0; line <= kLinesWhenCut; ++line) end = errors.find('\n', end) + 1;
  errors.resize(end);
  return errors +
         Format(YVK_LocalizeText("+ %d more files had errors", kTextContext, TextKind::Format),
                lines - kLinesWhenCut);
}

// Returns the error lines.
std::string WriteSelection() {
  // Counts until this function returns, so the guard covers the saving and the refresh but is down
  // again before the error box opens.
  const ScopedCount quiet(gMetadataWriteGuard);
  MetaWriteJob job(gExplorerView.Folder(), gExplorerView.GetSelectedEntries());
  // The job gives each file that it writes the record read back from it.
  for (const RefPtr<MediaListEntry>& entry : job.entries) gExplorerView.KeepBaseOf(*entry);
  MetaWrite_RunJob(job, gMainWindow);
  MediaDB_SaveCachedChanges(gExplorerView, job.changed);
  gExplorerView.Refresh(LocationRead::NotAgain);
  return job.errors;
}

}  // namespace

void Explorer_WriteSelectedMetadata() {
  const std::string errors = WriteSelection();
  if (errors.empty()) return;
  const std::string text =
      YVK_LocalizeText("Errors occurred writing metadata:\r\n") + ShortenErrors(errors);
  YVK_MessageBoxUTF8(gMainWindow, text.c_str(), YVK_LocalizeText("Metadata Write Error"), MB_OK);
}
