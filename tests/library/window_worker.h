// The files that the window worker finds and leaves. The worker is the module's window in the
// reference host, in a program of its own, run by the durability tests until they end it at a
// random moment. Each generation it loads the module and, through the window's commands as a user
// gives them, changes what the user keeps, then unloads the module:
//
//   in the folder view: a rename, a copy pasted;
//   a move of a file between two folders, dropped onto the other one's shortcut;
//   in the database view: a favourite, a temporary mark, a title, a user column value, the
//     write-back of the title, a re-read, a measurement, a file dropped in and removed again, a
//     scan that finds the pasted copy, a rescan, the copy deleted, a removal of missing files;
//   in the tree: the shortcut after the database is removed and added again at the end, with its
//     title given anew; a database made and deleted again;
//   and the settings that the window writes as it closes.
//
//   library_window_worker FOLDER PROGRESS FIRST_GENERATION
//
// FOLDER holds the resource folder "home" and the listed files in "media"; PROGRESS names a file
// mapping that holds a WorkerProgress (write_worker.h).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "foundation/format.h"

inline constexpr char kWindowWorkerProgram[] = "library_window_worker.exe";

// The worker found, as it loaded the module, a shortcut list that no save leaves.
inline constexpr int kMixedShortcuts = 3;

// Real wave files in "media", each with a note and some with a favourite, which no kill may take
// away.
inline constexpr int kWindowFiles = 8;
inline std::string WindowFileName(int index) {
  return Format("%02d.wav", index);
}
inline bool IsKeptFavorite(int index) {
  return index % 3 == 0;
}
inline std::string KeptNote(int index) {
  return Format("kept note %d", index);
}

// The roles of the files in a generation.
inline constexpr int kFavoredFile = 1;  // Its favourite comes and goes.
inline constexpr int kEditedFile = 2;   // Gets a title and a user value, written back.
inline constexpr int kMovedFile = 3;    // Between "media" and "spare".
inline constexpr int kRereadFile = 4;
inline constexpr int kMeasuredFile = 5;
inline constexpr int kPastedFile = 6;
// Renamed back and forth between its two names.
inline constexpr int kRenamedFile = 7;
inline constexpr char kRenamedSuffix[] = " b";
inline std::string RenamedFileName(int index) {
  return Format("%02d%s.wav", index, kRenamedSuffix);
}

// Dropped onto the database from a folder of its own.
inline constexpr char kDropsFolder[] = "drops";
inline constexpr char kDroppedFile[] = "dropped.wav";

inline constexpr char kWindowDatabase[] = "window.TervoxFileList";
inline constexpr char kDatabaseTitle[] = "Window DB";
// The two folder shortcuts after the database's, which take turns at the end of the list.
struct FolderShortcut {
  const char* folder;
  const char* title;
};
inline constexpr std::array<FolderShortcut, 2> kFolderShortcuts = {
    {{"media", "Media"}, {"spare", "Spare"}}};
inline constexpr char kUserColumnKey[] = "MOOD";

// A database that the worker makes and deletes again. A kill may leave it, also without its
// title when its list file was made but not yet listed.
inline constexpr char kMadeDatabaseTitle[] = "Made";
inline bool IsMadeDatabase(std::string_view label) {
  return label == kMadeDatabaseTitle || label.starts_with("DB: ");
}
