// Moving files so that all that is known of them follows, even when the process is killed midway.
// Each move is noted on disk before it is made, and the note goes once the caches and databases
// hold the moves on the disk. A note left by a killed process, or kept while a full disk held the
// records back, is finished by the next start or move: the records of every file that did move
// follow it then. A move that is refused leaves no line in the note.
//
// The note only guards against a kill midway: where it cannot be written, as without a resource
// folder, the files move all the same, and their records follow them as the batch ends. What a
// full disk held back of those records, memory keeps for the next batch or start.
//
// Two hosts on one resource folder share the note. A batch of moves holds it from its start to its
// end, so that neither host finishes, or deletes, what the other is still moving. A batch that
// cannot have it moves its files unnoted and leaves the note to the batch that holds it.
#pragma once

#include <optional>
#include <string>

#include "foundation/windows_handle.h"
#include "library/file_changes.h"

class FileMoves {
 public:
  // Takes the note, waiting a moment while another host's moves hold it, and first finishes the
  // moves that a killed process left.
  FileMoves();
  FileMoves(const FileMoves&) = delete;
  FileMoves& operator=(const FileMoves&) = delete;
  // Lets the records follow the files that were moved.
  ~FileMoves();

  // With the file's companions; never replaces a file. True when the file itself moved.
  bool Move(const std::string& from, const std::string& to);

 private:
  // Where the note ended before the move's line; none when the move could not be noted.
  std::optional<LARGE_INTEGER> Note(const std::string& from, const std::string& to);

  UniqueHandle held_;  // The note is this batch's while it is held.
  UniqueHandle note_;  // Open from the first noted move on.
  // What a note left by an earlier batch gave as this one began; none when it could not be read.
  std::optional<PathRenames> finished_;
  PathRenames moved_;
  PathRenames unnoted_;
};

// Lets the records follow the files that a killed process had moved, unless another host's moves
// hold the note now, and those that this process could not note and a full disk held back. The
// shortcut list must be loaded, so that the databases are found.
void FileOps_FinishInterruptedMoves();
