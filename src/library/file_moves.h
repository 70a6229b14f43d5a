// Moving files so that all that is known of them follows, even when the process is killed midway.
// Each move is noted on disk before it is made, and the note goes once the caches and databases
// know of the moves. A note left by a killed process is finished by the next one: the records of
// every file that did move follow it then.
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

  // With the file's companions; never replaces a file. True when the file itself moved.
  bool Move(const std::string& from, const std::string& to);

 private:
  PathRenames noted_;
};

// Lets the records follow the files that a killed process had moved. The shortcut list must be
// loaded, so that the databases are found.
void FileOps_FinishInterruptedMoves();
