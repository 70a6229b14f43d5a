// What a shortcut is called, and which place it stands for.
#include <windows.h>

#include <shlobj.h>

#include "explorer/tree/shortcuts.h"
#include "explorer/view/location_paths.h"
#include "foundation/ascii.h"
#include "foundation/localize.h"
#include "foundation/path.h"
#include "foundation/utf8_files.h"
#include "host_api/host_functions.h"
#include "library/list_path.h"

namespace {

// Derived from the target at each call, so it follows the current language.
std::string DefaultName(const ShortcutEntry& entry) {
  return std::string(Explorer_PathDisplayName(entry.GetTargetDisplayName()));
}

std::string Shortcuts_GetSpecialFolder(int folderId) {
  return SpecialFolderPath(folderId, /*create=*/true);
}

std::string ProjectFolder() {
  char folder[kHostPathBytes] = "";
  // Without the host's function the buffer stays empty, which callers take as no folder.
  if (GetProjectPath) GetProjectPath(folder, sizeof folder);
  return folder;
}

std::string TrackTemplatesFolder() {
  const std::string_view resources = TextOrEmpty(GetResourcePath ? GetResourcePath() : nullptr);
  // Joining to an empty resource path would yield a folder that does not lie below the resources.
  return resources.empty() ? "" : JoinPath(resources, "TrackTemplates");
}

// Empty for a text that names no special place, and for a place that cannot be had.
std::string SpecialLocation(std::string_view text) {
  if (const std::optional<std::string> listPath = MediaDB_ResolveListPath(text)) return *listPath;
  if (text == kProjectDirectoryTarget) return ProjectFolder();
  if (text == kTrackTemplatesTarget) return TrackTemplatesFolder();
  // The shell's places are matched by their localised names, as a user reads or types them, while
  // the two bracketed targets above must match exactly.
  if (EqualsNoCase(text, YVK_LocalizeText(kMyDocumentsTarget))) {
    return Shortcuts_GetSpecialFolder(CSIDL_PERSONAL);
  }
  if (EqualsNoCase(text, YVK_LocalizeText(kDesktopTarget))) {
    return Shortcuts_GetSpecialFolder(CSIDL_DESKTOPDIRECTORY);
  }
  return {};
}

}  // namespace

ShortcutEntry::ShortcutEntry(std::string_view shortcutTarget, std::string_view shortcutTitle)
    : title(shortcutTitle), target(shortcutTarget) {}

void ShortcutEntry::SetTitle(std::string_view text) {
  // An empty title keeps the label tied to the default name. That name comes from the target, so
  // the target must be set before this is called.
  title = text == DefaultName(*this) ? std::string_view() : text;
}

std::string ShortcutEntry::GetTargetDisplayName() const {
  for (const char* place : {kMyComputerTarget, kMyDocumentsTarget, kDesktopTarget}) {
    if (target == place) return YVK_LocalizeText(place);
  }
  // The bracketed targets come back as they are, which is the form that SpecialLocation looks for.
  return target.Get();
}

std::string ShortcutEntry::GetDisplayName() const {
  return title.IsEmpty() ? DefaultName(*this) : title.Get();
}

std::string ShortcutEntry::Location() const {
  // The display name goes in, not the raw target, because in another language "Desktop" itself
  // would not match the localised name.
  return Shortcuts_ResolveFolder(GetTargetDisplayName());
}

bool ShortcutEntry::IsPermanent() const {
  return target == kProjectDirectoryTarget || target == kTrackTemplatesTarget;
}

std::string Shortcuts_ResolveFolder(std::string_view text) {
  const std::string location = SpecialLocation(text);
  // An unresolved place comes back as its own text: the project target without a project path
  // stays "<Project Directory>", and the drive list keeps its localised name as its location.
  return location.empty() ? std::string(text) : location;
}

const char* Explorer_MyComputerName() {
  return YVK_LocalizeText(kMyComputerTarget);
}
