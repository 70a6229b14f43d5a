// The places that the folder tree shows as its roots. The list is also the register of databases.
// It is loaded when the window is created, saved at every change and emptied with the window.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/string.h"

// The targets that are neither a folder nor a database.
inline constexpr char kMyComputerTarget[] = "My Computer";
inline constexpr char kMyDocumentsTarget[] = "My Documents";
inline constexpr char kDesktopTarget[] = "Desktop";
inline constexpr char kProjectDirectoryTarget[] = "<Project Directory>";
inline constexpr char kTrackTemplatesTarget[] = "<Track Templates>";

struct ShortcutEntry {
  explicit ShortcutEntry(std::string_view shortcutTarget, std::string_view shortcutTitle = {});

  // A title that only repeats the default name is not kept.
  void SetTitle(std::string_view text);
  // The target, localised where it is one of the shell's places.
  std::string GetTargetDisplayName() const;
  // The label of the shortcut's tree item.
  std::string GetDisplayName() const;
  // The folder or list file that the target stands for now.
  std::string Location() const;
  // Cannot be removed.
  bool IsPermanent() const;

  YVK_String title;  // Empty while the default name applies.
  YVK_String target;
};

// Tree items point at the entries, so those stay where they are when the list changes.
using ShortcutList = std::vector<std::unique_ptr<ShortcutEntry>>;
extern ShortcutList gShortcuts;

std::optional<int> Shortcuts_IndexOf(const ShortcutEntry* entry);

// Also takes in the databases that no shortcut names yet, and builds the tree's roots. While the
// host's configuration file cannot be read, the defaults stand in for the stored list.
void Shortcuts_Load();
// A stand-in is not written: the stored list is read again first, and takes in the user's changes
// to it. Until the file can be read, nothing is written.
void Shortcuts_Save();

// Adds a shortcut after the one that holds the tree's selection, and selects it.
void Shortcuts_Add(std::string_view target, std::string_view title = {});
// The same for each target in turn, with one save.
void Shortcuts_AddAll(std::span<const std::string> targets);
// Does nothing unless the tree's selected item is a root.
void Shortcuts_RemoveSelected();

// The folder or list file that a target's display text stands for; any other text is unchanged.
std::string Shortcuts_ResolveFolder(std::string_view text);
// None for anything but a database whose shortcut has a title.
std::optional<std::string> Shortcuts_FindDatabaseTitle(std::string_view path);

// The location of the drive list: kMyComputerTarget, localised.
const char* Explorer_MyComputerName();
