/*
 * Carries out the default action on entries: it goes to a folder or list, starts a preview,
 * inserts or opens the file, or hands it to the system. Shell links are followed first, so the
 * choice depends on what they lead to. The result tells a caller with several entries whether to
 * go on with the next. Opening the selection ends the insert batch once, after the last entry
 * handled.
 */
#include "explorer/commands/open_entry.h"

#include "explorer/view/explorer_view.h"
#include "explorer/view/navigation.h"
#include "explorer/view/shell_link.h"
#include "explorer/window/window_options.h"
#include "foundation/ascii.h"
#include "foundation/module_window.h"
#include "foundation/utf8_files.h"
#include "library/list_path.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_start.h"
#include "preview/insert/insert_media.h"
#include "preview/preview_options.h"

namespace {

// Links may point at each other.
constexpr int kMaxLinksFollowed = 8;

// A link that leads nowhere stays a link.
ItemPath FollowLinks(ItemPath item) {
  // A chain of three links is followed to its end in three rounds. After eight rounds the item is
  // returned as it is, even if it is still a link.
  for (int i = 0; i < kMaxLinksFollowed && item.kind == MediaFileKind::ShellLink; ++i) {
    const std::optional<ShellLinkTarget> target = Explorer_ResolveShellLink(item.path);
    // A link to itself ends the loop at once. The comparison ignores case, as Windows file names
    // do by default.
    if (!target || EqualsNoCase(target->path, item.path)) break;
    item = {target->path,
            target->isFolder ? MediaFileKind::Folder : MediaInfo_GetFileKind(target->path)};
  }
  return item;
}

void InsertFile(const ItemPath& item) {
  Insert_AutoStopPreview();
  Insert_FileOfKind(item.path.c_str(), item.kind,
                    Insert_ModeForDefaultAction(Preview_HasPlaySelection()));
}

void InsertOrOpen(const ItemPath& item) {
  switch (item.kind) {
    case MediaFileKind::Media:
    case MediaFileKind::AutomationItem:
    case MediaFileKind::Preset:
      return InsertFile(item);
    // Inserted like media only in that mode. Otherwise it is opened like any other project, in a
    // new tab if the option says so.
    case MediaFileKind::PlayableProject:
      if (gAddProjectMode == AddProjectMode::AsMedia) return InsertFile(item);
      [[fallthrough]];
    case MediaFileKind::Project:
      return Insert_OpenProject(item.path.c_str(), gAddProjectMode == AddProjectMode::NewTab);
    default:
      return;
  }
}

void OpenNonMedia(const std::string& path) {
  if (gNonMediaMode != 1) return;
  YVK_ShellExecuteUTF8(gMainWindow, "open", path.c_str(), "", "", SW_SHOWNORMAL);
}

}  // namespace

// The order of the checks matters: folders and lists are entered whatever the default action is,
// and a previewable file never reaches the insert step while that action is Preview. A kind that
// cannot be previewed then does nothing, except for non-media files, which have an option of their
// own.
AfterOpen Explorer_OpenEntry(const std::string& path, MediaFileKind kind) {
  const ItemPath item = FollowLinks({path, kind});
  if (IsFolderOrDrive(item.kind) || MediaDB_IsListPath(item.path)) {
    Explorer_GoToPath(item.path, {}, /*selectInTree=*/true);
    return AfterOpen::Stop;
  }
  if (gDefaultAction == DefaultAction::Preview && Explorer_IsPreviewable(item.kind)) {
    Preview_Start(gMainWindow, 0.0, /*play=*/true, StartMode::Fresh, item.path.c_str());
    return AfterOpen::Stop;
  }
  if (item.kind == MediaFileKind::Other) {
    OpenNonMedia(item.path);
  } else if (gDefaultAction == DefaultAction::Insert) {
    InsertOrOpen(item);
  }
  return AfterOpen::GoOn;
}

void Explorer_OpenSelectedEntries() {
  const Selection selection = gExplorerView.GetSelection();
  for (size_t i = 0; i < selection.paths.size(); ++i) {
    // With a sample, a folder and another sample selected and inserting as the default, the first
    // sample is inserted, the folder is entered and the last sample is left out.
    if (Explorer_OpenEntry(selection.paths[i], selection.entries[i]->kind) == AfterOpen::Stop)
      break;
  }
  // Needed after an early stop too, since entries before it may already have been inserted.
  Insert_EndBatch();
}
