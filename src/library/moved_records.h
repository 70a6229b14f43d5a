// Letting what the caches and the databases keep of files, and the temporary marks, follow the
// files to the paths that they were moved to.
#pragma once

#include "library/file_changes.h"

// The caches and the databases: all that the disk keeps, for moves that a note names as well.
void FileOps_MoveRecords(const PathRenames& moves);
// The same, with the temporary marks, which live in memory only.
void FileOps_MoveRecordsAndMarks(const PathRenames& moves);
