/*
 * Edits tags, rereads metadata and switches favorites and temporary marks for the selected files.
 * An edit command is first resolved to a tag, then the user is asked, and only afterwards are the
 * records changed. Edits and rereads collect the entries they changed by path and hand them over
 * together to be stored, after which the view is refreshed. Marks skip that route and only redraw
 * the list.
 */
#include "explorer/commands/metadata_commands.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "explorer/list/columns.h"
#include "explorer/list/list_control.h"
#include "explorer/view/explorer_view.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "foundation/prompt.h"
#include "foundation/utf8_windows.h"
#include "host_api/host_functions.h"
#include "library/marks.h"
#include "library/media_info.h"
#include "library/metadata_cache.h"
#include "library/metadata_write.h"
#include "library/store_changes.h"
#include "library/user_columns.h"

namespace {

constexpr size_t kMaxTypedValue = 2047;

bool CarriesMetadata(const RefPtr<MediaListEntry>& entry) {
  return IsLibraryKind(entry->kind);
}

// The field or user column that an edit command stands for.
class EditedTag {
 public:
  // None when there is no such tag, or the user may not edit it.
  static std::optional<EditedTag> Of(Command command) {
    // User columns must be tried first, because the code below takes whatever is not a field
    // command for the custom tags.
    if (const auto index = kEditUserColumnCommands.IndexOf(command)) {
      // Whether a tag may be edited is judged as for a media file, whatever kinds are selected.
      if (!UserColumn_IsEditable(*index, MediaFileKind::Media)) return std::nullopt;
      return EditedTag(std::nullopt, gUserColumns[*index].key, gUserColumns[*index].description);
    }
    const auto index = kEditFieldCommands.IndexOf(command);
    const auto field = index ? static_cast<MetadataField>(*index) : MetadataField::CustomTags;
    if (!MetaWrite_IsFieldEditable(field, MediaFileKind::Media)) return std::nullopt;
    const char* title = FileList_FieldColumnTitle(field, true);
    return EditedTag(field, {}, YVK_LocalizeText(title, kColumnTextContext, TextKind::ShortName));
  }

  const std::string& Title() const { return title_; }

  // An entry without a record reads as empty text, the same as one whose tag has no value.
  std::string_view ValueOf(const MediaListEntry& entry) const {
    if (!entry.info) return {};
    if (field_) return entry.info->FieldText(*field_);
    return entry.info->GetUserField(userKey_).value_or(UserValue{}).text;
  }

  void Set(MediaInfoRecord& record, std::string_view text) const {
    if (field_) {
      record.SetField(*field_, text, true);
    } else {
      record.SetUserField(userKey_, text, true);
    }
  }

 private:
  EditedTag(std::optional<MetadataField> field, std::string userKey, std::string title)
      : field_(field), userKey_(std::move(userKey)), title_(std::move(title)) {}

  // Decides which of the two kinds of tag this is. When it is set, `userKey_` is empty and unused.
  std::optional<MetadataField> field_;
  std::string userKey_;
  std::string title_;
};

// True when that brought a record for any of them.
bool ReadUnreadEntries(const EntryList& entries) {
  // In a database nothing is read here, so an edit goes straight to the prompt.
  if (gExplorerView.IsDatabase()) return false;
  bool read = false;
  // The operator |= does not short-circuit, so the remaining entries are still read after the
  // first success.
  for (const auto& entry : entries) read |= MediaInfo_ResolveEntry(gExplorerView.Folder(), *entry);
  return read;
}

// The text that the prompt starts with. Two entries with "Jazz" give "Jazz", while "Jazz" and
// "Rock", or "Jazz" and no value, give an empty text. `entries` must not be empty.
std::string CommonValue(const EditedTag& tag, const EntryList& entries) {
  const std::string_view first = tag.ValueOf(*entries.front());
  const bool shared =
      std::ranges::all_of(entries, [&](const auto& entry) { return tag.ValueOf(*entry) == first; });
  return std::string(shared ? first : "");
}

// Storing comes first, so that the refresh shows the list with the changes already handed to the
// cache and databases. The location itself is not read again.
void StoreAndShow(const ChangedEntries& changed) {
  MediaDB_CacheAndSaveChanges(gExplorerView, changed);
  gExplorerView.Refresh(LocationRead::NotAgain);
}

// Takes its own copy of the selection, because the entries are looked up again after the prompt.
void EditMetadataTag(Selection selection, const EditedTag& tag) {
  // The user has not seen the values of files that are read only now, so those are shown first.
  if (ReadUnreadEntries(selection.entries)) {
    MetaCache_Flush(gExplorerView.Folder());
    gExplorerView.Refresh(LocationRead::NotAgain);
    // The edit ends here without a prompt. The user gives the command again once the values are in
    // view.
    return;
  }
  // Also stops an empty selection, for which none_of is true. CommonValue relies on that when it
  // takes the first entry.
  if (std::ranges::none_of(selection.entries, CarriesMetadata)) return;

  const auto text = PromptForText(
      gMainWindow, YVK_LocalizeText("Edit metadata tag", kMenuTextContext),
      (tag.Title() + ':').c_str(), CommonValue(tag, selection.entries), kMaxTypedValue);
  if (!text) return;

  // Window messages are still handled while the prompt is open and the list may have been
  // refilled, so the entries are matched to the view again before they are changed.
  gExplorerView.FindAgain(selection);
  ChangedEntries changed;
  for (size_t i = 0; i < selection.entries.size(); ++i) {
    const RefPtr<MediaListEntry>& entry = selection.entries[i];
    // A folder or drive without a record gets none from an edit. One that has a record is edited
    // like a file.
    if (IsFolderOrDrive(entry->kind) && !entry->info) continue;
    // Entries that already hold the text are neither changed nor stored. Typing "Rock" over
    // "Jazz", "Rock" and an empty value changes the first and the third.
    if (tag.ValueOf(*entry) == *text) continue;
    tag.Set(gExplorerView.RecordToChange(*entry), *text);
    changed[selection.paths[i]] = entry;
  }
  StoreAndShow(changed);
}

enum class OldEdits { Keep, Drop };

// None when the user cancels.
std::optional<OldEdits> AskAboutEdits(const EntryList& entries) {
  const auto isEdited = [](const auto& entry) { return entry->info && entry->info->HasEdits(); };
  // With no edits at stake there is nothing to ask, and the reread goes ahead.
  if (std::ranges::none_of(entries, isEdited)) return OldEdits::Drop;

  const int answer = YVK_MessageBoxUTF8(
      gMainWindow,
      YVK_LocalizeText("Metadata has been manually edited for some files. Preserve edited data?"),
      YVK_LocalizeText("Metadata Warning"), MB_YESNOCANCEL);
  if (answer == IDYES) return OldEdits::Keep;
  if (answer == IDNO) return OldEdits::Drop;
  return std::nullopt;
}

}  // namespace

void Explorer_EditSelectedMetadata(Command command) {
  const auto tag = EditedTag::Of(command);
  // Without the host's DoRenameDialogEx function the command does nothing.
  if (tag && DoRenameDialogEx) EditMetadataTag(gExplorerView.GetSelection(), *tag);
}

void Explorer_RereadSelectedMetadata() {
  Selection selection = gExplorerView.GetSelection(KindFilter::Library());
  // A file that changed on disk has no record yet, while its edits still wait in the cache.
  ReadUnreadEntries(selection.entries);
  const auto edits = AskAboutEdits(selection.entries);
  if (!edits) return;

  gExplorerView.FindAgain(selection);
  ChangedEntries changed;
  for (size_t i = 0; i < selection.entries.size(); ++i) {
    // Only entries for which the reread reports success are stored.
    if (MediaInfo_RereadEntry(gExplorerView, *selection.entries[i], selection.paths[i],
                              *edits == OldEdits::Keep))
      changed[selection.paths[i]] = selection.entries[i];
  }
  StoreAndShow(changed);
}

void Explorer_ToggleFavorite() {
  const EntryList entries = gExplorerView.GetSelectedEntries();
  if (entries.empty()) return;
  // The XOR flips just the favorite bit of the first entry's flags. If that entry is a favorite,
  // the value passed on has the bit cleared, and this value applies to the whole selection.
  MediaDB_ToggleFavorites(gExplorerView, entries,
                          entries.front()->FileFlags() ^ MediaInfoRecord::kFavorite);
  FileList_RedrawAll();
}

void Explorer_ToggleTempMark() {
  const EntryList entries = gExplorerView.GetSelectedEntries();
  if (entries.empty()) return;
  FileOps_ToggleTempMarks(gExplorerView, entries, !entries.front()->tempMark);
  FileList_RedrawAll();
}

void Explorer_ClearTempMarks() {
  gTempMarks.Clear();
  // The mark is kept both in the shared set and on each entry. Clearing the set alone would leave
  // the entries in view marked.
  for (const auto& entry : gExplorerView.entries) entry->tempMark = false;
  FileList_RedrawAll();
}
