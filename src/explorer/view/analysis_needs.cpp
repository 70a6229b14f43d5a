/*
 * Gives the analysis code the media files that the view shows or has selected, the path of the
 * shown database, and a way to have the view read again.
 */
#include "analysis/analysis_needs.h"

#include "explorer/view/explorer_view.h"
#include "library/list_path.h"

std::vector<ShownMediaFile> Explorer_ShownMediaFiles(bool selectedOnly) {
  std::vector<ShownMediaFile> files;
  const auto add = [&files](const MediaListEntry& entry) {
    if (entry.kind != MediaFileKind::Media) return;
    // The record is passed as a bare pointer that the entry goes on owning.
    files.push_back({gExplorerView.GetItemPath(entry), entry.info.get()});
  };
  if (selectedOnly) {
    for (const int row : Explorer_SelectedRows()) add(*gExplorerView.EntryAt(row));
  } else {
    for (const MediaListEntry* entry : gExplorerView.shownEntries) add(*entry);
  }
  return files;
}

std::string Explorer_ShownDatabasePath() {
  // Empty when the location shown is not a database.
  return MediaDB_ResolveListPath(gExplorerView.path).value_or("");
}

void Explorer_ShowAnalysisResults() {
  Explorer_RefreshView(LocationRead::Always);
}
