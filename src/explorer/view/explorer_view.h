// The model behind the file list: the location shown, its entries, and which of them are rows.
// The list control holds only a row count and the rows' states. There is one view, and it outlives
// the window.
//
// The members are defined by theme, each group in the file that its heading below names.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "explorer/list/column_layout.h"
#include "explorer/view/selection.h"
#include "explorer/view/selection_memory.h"
#include "foundation/file_stamp.h"
#include "host_api/host_functions.h"
#include "library/library_needs.h"
#include "library/library_options.h"
#include "library/listed_location.h"

// The entry that is to stay in sight when the list is filled again.
struct ScrollAnchor {
  std::string path;
  bool atTop = false;
};

struct ItemPath {
  std::string path;
  MediaFileKind kind = MediaFileKind::Other;
};

enum class ShellLinks { Keep, Resolve };

// The modes of the view mode box, in its order. Every mode after details is a plain list.
inline constexpr int kDetailsViewMode = 0;

class ExplorerView : public ListedLocation {
 public:
  // Filling the list (populate.cpp). The entries are filtered again only when the location is
  // read or `shownValid` is false.

  // Keeps the selection and the scroll position. Does nothing without a window.
  void Refresh(LocationRead read);
  void Populate(LocationRead read, const SelectedNames* selection = nullptr,
                const std::optional<ScrollAnchor>& anchor = std::nullopt);
  // Makes `location` the one shown without going there: the history, the path box and the rows
  // stay as they are until the next refill.
  void ShowInPlace(std::string_view location, LocationRead read);

  // What is shown (explorer_view.cpp).

  // As far as the list file's stamp or the last search's result tell (populate.cpp).
  bool HoldsLocationAsItStands() const override;

  bool IsDriveList() const;
  // Neither a database, a search result nor the drive list.
  bool IsFolder() const { return !path.IsEmpty() && !IsDatabase() && !IsDriveList(); }
  int RowCount() const { return static_cast<int>(shownEntries.size()); }
  // Null for a row that does not exist.
  MediaListEntry* EntryAt(int row) const {
    return row >= 0 && row < RowCount() ? shownEntries[row] : nullptr;
  }
  // The rows whose entries pass the test, in ascending order.
  template <typename Test>
  std::vector<int> FindRows(Test test) const {
    std::vector<int> rows;
    for (int row = 0; row < RowCount(); ++row) {
      if (test(*shownEntries[row])) rows.push_back(row);
    }
    return rows;
  }
  // Folders, drives and files of no known kind, as of the last fill.
  const std::vector<int>& NonMediaRows() const { return nonMediaRows_; }
  // The row's full path; empty for a row that does not exist.
  ItemPath GetItemPath(int row, ShellLinks links = ShellLinks::Keep) const;
  std::string GetItemPath(const MediaListEntry& entry) const;

  // The selection, in row order (selection.cpp). The entries are counted, so they survive a
  // reload.

  Selection GetSelection(KindFilter kinds = KindFilter::Any()) const;
  // Spares building the paths.
  EntryList GetSelectedEntries(KindFilter kinds = KindFilter::Any()) const;
  // Selects only the first row with this entry path, ignoring case.
  void SelectByName(std::string_view name);
  // Selects a random media file and gives its full path.
  std::optional<std::string> SelectRandomEntry();

  // Changing entries (view_changes.cpp).

  // For after a dialog, during which the location may have been read again: swaps each entry that
  // the view has dropped for its present one of the same path, where there is one.
  void FindAgain(Selection& selection) const;
  // Gives the previewed file a temporary mark.
  void MarkPreviewedFile();
  // Takes all entries with these paths out of the shown database, if it is one. No file is touched.
  void RemoveEntriesFromDatabase(const EntryList& removed);

  // Moving (navigation.cpp); see also navigation.h.

  // Stays where it is when the location is a folder that cannot be opened.
  void SetPath(std::string_view location, LocationRead read = LocationRead::Always);
  void GoToParent();
  void RememberSelection(std::string_view location);

  // The columns (list/column_settings.cpp; SetViewMode in list/list_setup.cpp). All but
  // SetViewMode do nothing without a window or in list mode.

  bool HasColumns() const { return viewMode <= kDetailsViewMode; }
  // Makes the control anew when the view mode box names another mode. The caller refills it.
  void SetViewMode();
  void SetupColumns();
  void SaveColumns();
  void ResetColumns();
  void MoveColumnToFront(int column);

  static std::vector<ColumnPreset> LoadColumnPresets();
  static void SaveColumnPresets(const std::vector<ColumnPreset>& presets);
  std::optional<ColumnPreset> CaptureColumnPreset(std::string_view name) const;
  void ApplyColumnPreset(const ColumnPreset& preset);

  // Editing a cell in place (list/cell_editor.cpp); see also cell_editor.h.

  void BeginCellEdit(int row, int column);
  void EndCellEdit(bool commit);

  int viewMode = kDetailsViewMode;  // The selection of the view mode box.
  // Belongs to the host's colour hook; all zero whenever the control is new.
  std::array<int32_t, kColorHookStateSize> listColorHookState{};

 private:
  // Of a database's list file, one that is not there for a list file that cannot be told. None
  // while the file's last write is so recent that the next one may be dated alike.
  static std::optional<FileStamp> StampOf(std::string_view location);

  // The one place that decides whether the location is read again.
  bool MustRead(LocationRead read) const;
  // The rows are to be filtered again, and the list scrolled back to its left edge.
  void Unfilter();
  void Load();
  void ArrangeRows();
  void Enter(std::string_view location, LocationRead read);

  SelectionMemories selectionMemories_;
  std::string loadedPath_;  // The location that `entries` were read from.
  // Its list file's, as it was before the read; none when the entries did not come from a list
  // file, and so may be out of date at any time.
  std::optional<FileStamp> loadedStamp_;
  PathDisplay pathDisplay_ = PathDisplay::Leading;  // What the entries' display offsets follow.
  std::vector<int> nonMediaRows_;
};

extern ExplorerView gExplorerView;

// While above zero, the list's selection notifications are ignored.
extern int gListFillGuard;

// Sorts by the column, or turns the order round when it already does. Writes no setting.
void Explorer_SortByColumn(int column);
// The order lasts until the list is filled again.
void Explorer_RandomizeList();

bool Explorer_IsProjectPreviewEnabled();
// A media file, or a project that the host plays while projects are previewed.
bool Explorer_IsPreviewable(MediaFileKind kind);
