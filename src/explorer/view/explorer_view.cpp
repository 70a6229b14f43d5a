/*
 * Holds the one view and answers what its location and rows stand for, building full paths and
 * following shell links on request.
 */
#include "explorer/view/explorer_view.h"

#include "explorer/tree/shortcuts.h"
#include "explorer/view/location_paths.h"
#include "explorer/view/shell_link.h"
#include "foundation/ascii.h"
#include "foundation/path.h"
#include "library/library_options.h"

ExplorerView gExplorerView;

bool ExplorerView::IsDriveList() const {
  return EqualsNoCase(path, Explorer_MyComputerName());
}

std::string ExplorerView::GetItemPath(const MediaListEntry& entry) const {
  // Entries may carry a full path of their own, which must not be joined to the location.
  if (Explorer_IsAbsolutePath(entry.path)) return std::string(entry.path.View());
  return JoinPath(path, entry.path);
}

ItemPath ExplorerView::GetItemPath(int row, ShellLinks links) const {
  const MediaListEntry* entry = EntryAt(row);
  if (!entry) return {};
  ItemPath item{GetItemPath(*entry), entry->kind};
  if (links == ShellLinks::Keep || item.kind != MediaFileKind::ShellLink) return item;

  const std::optional<ShellLinkTarget> target = Explorer_ResolveShellLink(item.path);
  // A link that cannot be resolved stands for itself and keeps the kind ShellLink.
  if (!target) return item;
  return {target->path,
          target->isFolder ? MediaFileKind::Folder : MediaInfo_GetFileKind(target->path)};
}

bool Explorer_IsProjectPreviewEnabled() {
  return !gProjectPreviewFlags.Has(ProjectPreview::Disabled);
}

bool Explorer_IsPreviewable(MediaFileKind kind) {
  // Projects depend on a setting, so the answer for the same kind can change while the program
  // runs.
  return kind == MediaFileKind::Media ||
         (kind == MediaFileKind::PlayableProject && Explorer_IsProjectPreviewEnabled());
}
