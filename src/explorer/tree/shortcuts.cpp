#include "explorer/tree/shortcuts.h"

#include <algorithm>
#include <utility>

#include "explorer/tree/folder_tree.h"
#include "explorer/tree/shortcut_carry_over.h"
#include "explorer/view/explorer_view.h"
#include "explorer/view/navigation.h"
#include "foundation/ascii.h"
#include "foundation/directory_scanner.h"
#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "foundation/path.h"
#include "foundation/settings.h"
#include "foundation/settings_reading.h"
#include "library/database.h"
#include "library/list_path.h"

ShortcutList gShortcuts;

namespace {

constexpr char kCountKey[] = "NbShortcuts";
// A save writes the whole list here first, its count last, and then over the keys of the module's
// section. While this section holds a count, its list is the stored one: a save cut short by a
// kill or a failed write leaves the old list or the new one, never a mix of the two.
constexpr char kSavingSection[] = "tervox_explorer_saving_shortcuts";
// Keeps a damaged count from costing hours.
constexpr int kMaxStoredShortcuts = 10'000;
constexpr size_t kMaxTextBytes = 8191;

// While the window shows the default list in place of a stored one that it could not read: that
// list as it was first shown, against which the user's changes are told. Written, the window's
// list would wipe out the stored one.
std::optional<std::vector<ShortcutCopy>> gStandInAsShown;

std::string TargetKey(int index) {
  return Format("Shortcut%d", index);
}
std::string TitleKey(int index) {
  return Format("ShortcutT%d", index);
}

int ShortcutCount() {
  return static_cast<int>(gShortcuts.size());
}

ShortcutEntry& Insert(ShortcutList& list, int index, std::string_view target,
                      std::string_view title = {}) {
  return **list.insert(list.begin() + index, std::make_unique<ShortcutEntry>(target, title));
}

ShortcutEntry& Append(ShortcutList& list, std::string_view target, std::string_view title = {}) {
  return Insert(list, static_cast<int>(list.size()), target, title);
}

const ShortcutEntry* FindByTarget(const ShortcutList& list, std::string_view target) {
  const auto found = std::ranges::find_if(
      list, [target](const auto& entry) { return EqualsNoCase(entry->target, target); });
  return found == list.end() ? nullptr : found->get();
}

void AddDefaultShortcuts(ShortcutList& list) {
  for (const char* target : {kTrackTemplatesTarget, kProjectDirectoryTarget}) {
    Append(list, target, YVK_LocalizeText(target));
  }
  for (const char* target : {kMyComputerTarget, kDesktopTarget, kMyDocumentsTarget}) {
    Append(list, target);
  }
}

void AddStoredShortcuts(ShortcutList& list, int count, std::string_view section) {
  for (int i = 0; i < std::min(count, kMaxStoredShortcuts); ++i) {
    const std::string target = Settings_ReadText(TargetKey(i), {}, kMaxTextBytes, section);
    if (target.empty()) continue;
    Append(list, target).SetTitle(Settings_ReadText(TitleKey(i), {}, kMaxTextBytes, section));
  }
  for (const char* target : {kTrackTemplatesTarget, kProjectDirectoryTarget}) {
    if (!FindByTarget(list, target)) Insert(list, 0, target, YVK_LocalizeText(target));
  }
}

// A save writes every target before the count, and never fewer than the permanent roots. So a list
// aside that lacks a target it counts was edited by hand, and is no list.
bool HoldsWholeList(std::string_view section) {
  const int count = std::min(Settings_ReadInt(kCountKey, 0, section), kMaxStoredShortcuts);
  if (count <= 0) return false;
  for (int i = 0; i < count; ++i) {
    if (Settings_ReadText(TargetKey(i), {}, kMaxTextBytes, section).empty()) return false;
  }
  return true;
}

std::string_view StoredListSection() {
  return HoldsWholeList(kSavingSection) ? kSavingSection : kSettingsSection;
}

// The count comes last.
bool WriteList(std::string_view section) {
  for (int i = 0; i < ShortcutCount(); ++i) {
    const ShortcutEntry& entry = *gShortcuts[i];
    const bool written =
        Settings_WriteEscapedText(TargetKey(i), entry.target, section) &&
        (entry.title.IsEmpty() ? Settings_Delete(TitleKey(i), section)
                               : Settings_WriteEscapedText(TitleKey(i), entry.title, section));
    if (!written) return false;
  }
  return Settings_WriteInt(kCountKey, ShortcutCount(), section);
}

// False when the old list is still the stored one.
bool WriteListAside() {
  if (Settings_DeleteSection(kSavingSection) && WriteList(kSavingSection)) return true;
  Settings_DeleteSection(kSavingSection);
  return false;
}

void AddUnlistedDatabases(ShortcutList& list) {
  const std::optional<std::string> folder = MediaDB_Folder();
  if (!folder) return;
  YVK_DirectoryScanner scanner;
  for (scanner.First(*folder); scanner.HasEntry(); scanner.Next()) {
    const std::string_view name = scanner.GetCurrentFileName();
    if (scanner.GetCurrentStatus().IsFolder() || FileExtension(name) != kListFileExtension)
      continue;
    if (FindByTarget(list, name)) continue;
    Append(list, name, kDatabaseTitlePrefix + std::string(WithoutExtension(name)));
  }
}

ShortcutList ReadStoredList() {
  ShortcutList list;
  const std::string_view section = StoredListSection();
  if (const int count = Settings_ReadInt(kCountKey, 0, section)) {
    AddStoredShortcuts(list, count, section);
  } else {
    AddDefaultShortcuts(list);
  }
  AddUnlistedDatabases(list);
  return list;
}

// False while the stored list still cannot be read.
bool TakeInStoredList() {
  const SettingsReading reading;
  if (!reading.Readable()) return false;
  ShortcutList stored = ReadStoredList();
  Shortcuts_CarryOver(*gStandInAsShown, gShortcuts, stored);
  gStandInAsShown.reset();
  // The tree's items point at the stand-in's entries until its roots are built anew.
  const ShortcutList standIn = std::exchange(gShortcuts, std::move(stored));
  FolderTree_BuildRoots();
  return true;
}

// Gives the new root item. Without a root to follow, the shortcut comes last.
HTREEITEM InsertAfter(HWND tree, HTREEITEM root, std::string_view target, std::string_view title) {
  const std::optional<int> index = Shortcuts_IndexOf(FolderTree_ShortcutOf(tree, root));
  ShortcutEntry& entry = Insert(gShortcuts, index ? *index + 1 : ShortcutCount(), target, title);
  return FolderTree_InsertItem(tree, nullptr, root, entry.GetDisplayName(), entry.Location(),
                               &entry);
}

void AddAfterSelection(std::span<const std::string> targets, std::string_view title) {
  // Without a window the list is not loaded, and saving it would wipe out the stored one.
  const HWND tree = MainControl(Control::FolderTree);
  if (!tree || targets.empty()) return;

  HTREEITEM root = FolderTree_RootOf(tree, TreeView_GetSelection(tree));
  for (const std::string& target : targets) root = InsertAfter(tree, root, target, title);
  const ShortcutEntry* const added = FolderTree_ShortcutOf(tree, root);
  Shortcuts_Save();
  // A save that took in the stored list built the roots anew, the added shortcuts among them.
  root = FolderTree_FindRootByParam(tree, added);
  TreeView_SelectItem(tree, root);
  TreeView_EnsureVisible(tree, root);
}

void GoToShortcut(HWND tree, const ShortcutEntry& entry) {
  TreeView_SelectItem(tree, FolderTree_FindRootByParam(tree, &entry));
  const YVK_String before = gExplorerView.path;
  Explorer_GoToPath(entry.Location(), {}, false);
  // A view that could not move may be showing a database that was just deleted.
  if (gExplorerView.path == before) Explorer_RefreshView(LocationRead::Always);
}

}  // namespace

std::optional<int> Shortcuts_IndexOf(const ShortcutEntry* entry) {
  const auto found = std::ranges::find(gShortcuts, entry, &std::unique_ptr<ShortcutEntry>::get);
  if (found == gShortcuts.end()) return std::nullopt;
  return static_cast<int>(found - gShortcuts.begin());
}

void Shortcuts_Load() {
  {
    const SettingsReading reading;
    gShortcuts = ReadStoredList();
    gStandInAsShown = reading.Readable() ? std::nullopt : std::optional(Shortcuts_Copy(gShortcuts));
  }
  FolderTree_BuildRoots();
}

// A list aside from an earlier save that was cut short stays the stored one until the module's
// keys hold the new list whole. A list that stands in for the stored one is written only once the
// stored one is taken in with the user's changes.
void Shortcuts_Save() {
  if (gStandInAsShown && !TakeInStoredList()) return;
  if (!HoldsWholeList(kSavingSection) && !WriteListAside()) return;
  if (WriteList(kSettingsSection)) Settings_DeleteSection(kSavingSection);
}

void Shortcuts_Add(std::string_view target, std::string_view title) {
  const std::string targets[] = {std::string(target)};
  AddAfterSelection(targets, title);
}

void Shortcuts_AddAll(std::span<const std::string> targets) {
  AddAfterSelection(targets, {});
}

void Shortcuts_RemoveSelected() {
  const HWND tree = MainControl(Control::FolderTree);
  const HTREEITEM item = TreeView_GetSelection(tree);
  const std::optional<int> index = Shortcuts_IndexOf(FolderTree_ShortcutOf(tree, item));
  if (!index) return;

  TreeView_DeleteItem(tree, item);
  gShortcuts.erase(gShortcuts.begin() + *index);
  Shortcuts_Save();
  // A save that took in the stored list may have left fewer shortcuts.
  if (!gShortcuts.empty()) {
    GoToShortcut(tree, *gShortcuts[std::clamp(*index - 1, 0, ShortcutCount() - 1)]);
  }
}

std::optional<std::string> Shortcuts_FindDatabaseTitle(std::string_view path) {
  const ShortcutEntry* entry =
      MediaDB_IsListPath(path) ? FindByTarget(gShortcuts, FilePart(path)) : nullptr;
  if (!entry || entry->title.IsEmpty()) return std::nullopt;
  return entry->title.Get();
}
