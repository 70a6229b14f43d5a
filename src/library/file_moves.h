// Moving files so that all that is known of them follows, even when the process is killed midway.
// Each move is noted on disk before it is made, and the note goes once the caches and databases
// hold the moves on the disk. A note left by a killed process, or kept while a full disk held the
// records back, is finished by the next start or move: the records of every file that did move
// follow it then.
#pragma once

#include <string>

#include "library/file_changes.h"

class FileMoves {
 public:
  // First finishes the moves that a killed process left.
  FileMoves();
  FileMoves(const FileMoves&) = delete;
  FileMoves& operator=(const FileMoves&) = delete;
  // Lets the records follow the files that were moved.
  ~FileMoves();

  // With the file's companions; never replaces a file. True when the file itself moved. A file
  // whose move cannot be noted stays where it is.
  bool Move(const std::string& from, const std::string& to);

 private:
  PathRenames noted_;
};

// Lets the records follow the files that a killed process had moved. The shortcut list must be
// loaded, so that the databases are found.
void FileOps_FinishInterruptedMoves();
