// Reading and changing which rows of the file list are selected. Everything here does nothing, or
// finds nothing, while there is no window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "explorer/view/selection_memory.h"
#include "library/media_list_entry.h"

// The kinds of entries that a command takes.
class KindFilter {
 public:
  static constexpr KindFilter Any() { return {kLowest, kHighest}; }
  static constexpr KindFilter AtLeast(MediaFileKind kind) { return {kind, kHighest}; }
  // The kinds that can carry metadata.
  static constexpr KindFilter Library() { return {MediaFileKind::Media, MediaFileKind::Preset}; }
  // MediaFileKind::Drive stands for every type of drive.
  static constexpr KindFilter Only(MediaFileKind kind) {
    return {kind == MediaFileKind::Drive ? kLowest : kind, kind};
  }

  constexpr bool Accepts(MediaFileKind kind) const { return lowest_ <= kind && kind <= highest_; }

 private:
  static constexpr auto kLowest = static_cast<MediaFileKind>(INT32_MIN);
  static constexpr auto kHighest = static_cast<MediaFileKind>(INT32_MAX);

  constexpr KindFilter(MediaFileKind lowest, MediaFileKind highest)
      : lowest_(lowest), highest_(highest) {}

  MediaFileKind lowest_;
  MediaFileKind highest_;
};

// Selected entries and, at the same positions, their full paths.
struct Selection {
  std::vector<std::string> paths;
  EntryList entries;
};

// In ascending order; each has an entry.
std::vector<int> Explorer_SelectedRows();
std::optional<int> Explorer_FirstSelectedRow();
// The entry paths of the selected rows.
SelectedNames Explorer_CaptureListSelection();

// Selects exactly these rows, given in ascending order. It moves no focus and previews nothing.
void Explorer_SelectRows(const std::vector<int>& rows);

void Explorer_SelectAllMediaFiles();
// Selects a random media file and gives its full path.
std::optional<std::string> Explorer_SelectRandomEntry();
// Selects only the row `delta` away from the first selected one, wrapping at both ends.
void Explorer_MoveSelection(int delta);
