// The items of the item menu. What picking one does is in item_menu.cpp.

#include <iterator>
#include <utility>

#include "explorer/list/columns.h"
#include "explorer/list/item_menu.h"
#include "explorer/list/menu_writer.h"
#include "explorer/view/explorer_view.h"
#include "foundation/ascii.h"
#include "foundation/localize.h"
#include "host_api/commands.h"
#include "library/metadata_write.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/peaks/view_geometry.h"
#include "preview/preview_options.h"

namespace {

using Kind = MediaFileKind;
using Conditions = Flags<ItemMenu>;

// Both this and TickedIf give MF_ flags whose "off" value is 0, so their results can be joined
// with |. A ticked item that is also greyed gets MF_GRAYED | MF_CHECKED.
constexpr UINT GreyUnless(bool enabled) {
  return enabled ? MF_ENABLED : MF_GRAYED;
}

constexpr UINT TickedIf(bool ticked) {
  return ticked ? MF_CHECKED : MF_UNCHECKED;
}

void AddFolderItems(MenuWriter menu) {
  menu.Item("Select", Command::ItemSelect);
  menu.Item("Add to shortcut list", Command::ItemAddShortcut);
  menu.Item("Make database from folder", Command::ItemMakeDatabase);
}

void AddProjectItems(MenuWriter menu) {
  menu.Item("Open project", Command::ItemOpenProject);
  menu.Item("Open project in new tab", Command::ItemOpenProjectInNewTab);
}

// Adds the ways to insert an entry, narrowing the choice by kind. Presets get the one plain
// insert, automation items add the time selection and a replace submenu, and the other kinds get
// the full set.
void AddInsertItems(MenuWriter menu, Kind kind, std::string_view path) {
  // Holds when the menu is for the file previewed last and part of it is selected. Either branch
  // adds Command::Insert, so DefaultItem can name that command without knowing which text is
  // shown.
  if (kind != Kind::Preset && EqualsNoCase(path, gLastPreviewPath) && Preview_HasPlaySelection()) {
    menu.Item("Insert selected portion (loop enabled)", Command::Insert);
    menu.Item("Insert selected portion (loop disabled)", Command::InsertWithoutLoop);
  } else {
    menu.Item("Insert into project", Command::Insert);
  }
  if (kind == Kind::Preset) return;

  menu.Item("Insert at time selection (stretch/loop to fit)", Command::InsertAtTimeSelection);
  // The replace commands are the same ones that media uses below, under other texts. The return
  // keeps them from being added twice.
  if (kind == Kind::AutomationItem) {
    const MenuWriter items = menu.Submenu("Replace selected automation items");
    items.Item("Replace automation item", Command::ReplaceSource);
    items.Item("Replace automation item (stretch/loop to fit)", Command::ReplaceSourceToFit);
    return;
  }

  menu.Item("Insert on a new track", Command::InsertOnNewTrack);
  const MenuWriter sampler = menu.Submenu("Insert into sample player");
  sampler.Item("Insert sample player on a new track", Command::InsertIntoNewSampler);
  sampler.Item("Reuse active sample player", Command::InsertIntoActiveSampler);
  const MenuWriter items = menu.Submenu("Insert in selected media items");
  items.Item("Insert as new take", Command::InsertAsTake);
  items.Item("Replace media source", Command::ReplaceSource);
  items.Item("Replace media source (stretch/loop to fit)", Command::ReplaceSourceToFit);
}

// The state flags are worked out once for all kinds but Media: such entries still show these
// items, but greyed, whereas "Browse to folder" is left out altogether unless the list shows a
// database or the last search.
void AddPreviewItems(MenuWriter menu, Kind kind, Conditions flags) {
  const UINT mediaOnly = GreyUnless(kind == Kind::Media);
  menu.Separator();
  // Greyed in the peaks view, whose menu is for the file already previewed.
  menu.Item("Preview", Command::ItemPreview, GreyUnless(!flags.Has(ItemMenu::PeaksView)));
  menu.Item("Set as favorite", Command::SetFavorite,
            mediaOnly | TickedIf(flags.Has(ItemMenu::Favorite)));
  menu.Item("Set temporary mark", Command::SetTempMark,
            mediaOnly | TickedIf(flags.Has(ItemMenu::TempMark)));
  menu.Item("Show media properties", Command::ShowProperties, mediaOnly);
  if (flags.HasAny({ItemMenu::Database, ItemMenu::LastSearch})) {
    menu.Item("Browse to folder", Command::ItemBrowseToFolder, mediaOnly);
  }
}

// Sorts the kinds into groups, and the groups overlap: a PlayableProject gets the project items
// and the insert items, a Project only the former. Other and ShellLink get nothing here, so the
// popup may still be empty on return.
void AddHeadItems(MenuWriter menu, Kind kind, Conditions flags, std::string_view path) {
  if (IsFolderOrDrive(kind)) return AddFolderItems(menu);
  if (kind == Kind::Other || kind == Kind::ShellLink) return;

  if (kind == Kind::Project || kind == Kind::PlayableProject) AddProjectItems(menu);
  if (kind != Kind::Project) AddInsertItems(menu, kind, path);
  if (Explorer_IsPreviewable(kind)) AddPreviewItems(menu, kind, flags);
}

// Picks the command to show as default from the kind and the add options. The result need not be
// in the menu: for Kind::Other it can be Insert, which AddHeadItems did not add, and MakeDefault
// then has no effect.
Command DefaultItem(Kind kind) {
  if (IsFolderOrDrive(kind)) return Command::ItemSelect;
  if (kind == Kind::Project || kind == Kind::PlayableProject) {
    if (gAddProjectMode == AddProjectMode::NewTab) return Command::ItemOpenProjectInNewTab;
    // A Project opens in the current tab in every mode but NewTab, as it has no insert items. A
    // PlayableProject in any other mode goes on to the insert commands below.
    if (gAddProjectMode == AddProjectMode::CurrentTab || kind == Kind::Project) {
      return Command::ItemOpenProject;
    }
  }
  if (gAddMode == AddMode::NewTrack) return Command::InsertOnNewTrack;
  if (gAddMode == AddMode::NewSampler) return Command::InsertIntoNewSampler;
  return Command::Insert;
}

// The commands that copy, paste, rename or delete files are for the list alone, so the peaks
// view's menu goes straight to "Show in explorer/finder".
void AddFileItems(MenuWriter menu, Conditions flags) {
  menu.Separator();
  if (!flags.Has(ItemMenu::PeaksView)) {
    menu.Item("Copy", Command::CopyFiles);
    menu.Item("Paste", Command::PasteFiles);
    menu.Item("Rename", Command::RenameFile);
    menu.Item("Delete", Command::RecycleFiles);
  }
  menu.Item("Show in explorer/finder", Command::ShowInFileBrowser);
  if (flags.Has(ItemMenu::Database)) {
    menu.Separator();
    menu.Item("Remove items from database", Command::ItemRemoveFromDatabase);
  }
}

void AddZoomItems(MenuWriter menu) {
  menu.Separator();
  menu.Item("Zoom to selection", Command::ZoomToSelection, GreyUnless(Preview_HasPlaySelection()));
  // The view's ends are fractions of the whole, so 0.0 to 1.0 shows everything and leaves nothing
  // to zoom out of. A view from 0.25 to 1.0 enables the item.
  menu.Item("Zoom out", Command::ZoomOutFull, GreyUnless(gViewStart > 0.0 || gViewEnd < 1.0));
}

// Fills the edit submenu with the fields and then the user columns that can be edited for this
// kind. Titles go in through ItemAsIs, because they are localised in the column context or typed
// by the user, not texts of the menu context.
void AddTagItems(MenuWriter menu, Kind kind) {
  for (const MetadataField field : kMetadataFields) {
    if (!MetaWrite_IsFieldEditable(field, kind)) continue;
    const char* name = FileList_FieldColumnTitle(field, false);
    menu.ItemAsIs(YVK_LocalizeText(name, kColumnTextContext, TextKind::ShortName),
                  field == MetadataField::CustomTags ? Command::EditCustomTags
                                                     : kEditFieldCommands.At(FieldIndex(field)));
  }

  // The separator waits for the first editable user column, so none is left dangling when there
  // are no such columns.
  bool first = true;
  for (int index = 0; index < std::ssize(gUserColumns); ++index) {
    if (!UserColumn_IsEditable(index, kind)) continue;
    if (std::exchange(first, false)) menu.Separator();
    // The command goes by the column's index in gUserColumns, not by its place in the menu. If
    // only columns 0 and 2 are editable, they get the commands at 0 and 2.
    menu.ItemAsIs(gUserColumns[index].description.c_str(), kEditUserColumnCommands.At(index));
  }
}

void AddMetadataItems(MenuWriter menu, Kind kind, Conditions flags) {
  menu.Separator();
  if (kind == Kind::Media) {
    menu.Item("Calculate peak volume and loudness (LUFS-I) for media", Command::CalculateLoudness);
  }
  if (kind != Kind::Preset) menu.Item("Re-read metadata from media", Command::RereadMetadata);
  // The submenu is filled even when its parent item is greyed; the state only keeps it from being
  // opened.
  AddTagItems(menu.Submenu("Edit metadata tag", GreyUnless(flags.Has(ItemMenu::CanEditMetadata)),
                           TextKind::ShortName),
              kind);
  if (kind != Kind::Preset) {
    menu.Item("Write edited metadata to media", Command::WriteMetadata,
              GreyUnless(flags.Has(ItemMenu::CanWriteMetadata)));
  }
}

void AddImageItems(MenuWriter menu, Conditions flags) {
  menu.Separator();
  menu.Item("Display image metadata...", Command::ShowImage,
            GreyUnless(flags.Has(ItemMenu::HasImage)));
  menu.Item("Edit image metadata...", Command::EditImage,
            GreyUnless(flags.Has(ItemMenu::CanEditImage)));
}

}  // namespace

// The order of the calls is the order of the menu. When AddHeadItems adds nothing, the separator
// that AddFileItems starts with is dropped by MenuWriter.
void FileList_BuildContextMenu(HMENU popup, Kind kind, Conditions flags, std::string_view path) {
  const MenuWriter menu(popup, kMenuTextContext);
  AddHeadItems(menu, kind, flags, path);
  // Has to follow the head items, since a default can only be set on an item that is already in
  // the popup.
  menu.MakeDefault(DefaultItem(kind));
  AddFileItems(menu, flags);
  // The peaks view ends with the zoom items and gets neither the metadata nor the image commands.
  if (flags.Has(ItemMenu::PeaksView)) return AddZoomItems(menu);

  if (IsLibraryKind(kind)) AddMetadataItems(menu, kind, flags);
  if (kind == Kind::Media) AddImageItems(menu, flags);
}
