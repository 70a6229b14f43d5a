// The library's files as the write worker finds and leaves them. The worker is a program of its
// own that writes them over and over, through the library's code and the reference host's line
// files and media writers, until the durability tests end it at a random moment.
//
//   library_write_worker FOLDER PROGRESS FIRST_GENERATION
//
// FOLDER holds the resource folder "home", the listed files in "media" and, at times, the moved
// files in "elsewhere". PROGRESS names a file mapping that holds a WorkerProgress. Generations are
// numbered from FIRST_GENERATION on, and what each writes holds its number.
#pragma once

#include <windows.h>

#include <string>

#include "foundation/format.h"
#include "tests/library/profile_rewrite.h"

inline constexpr char kWorkerProgram[] = "library_write_worker.exe";

struct WorkerProgress {
  // The performance counter when the first generation began; 0 before.
  volatile LONGLONG startedAt;
  // Lines written and changes made: a kill aimed at a step lands amid a write.
  volatile LONG steps;
  volatile LONG generations;
  // The window worker's write of the configuration file, at the kill.
  ProfileRewrite profileRewrite;
};

// The progress that the test shares under `name`; null without one.
inline WorkerProgress* OpenWorkerProgress(const char* name) {
  const HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, name);
  return mapping ? static_cast<WorkerProgress*>(
                       MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(WorkerProgress)))
                 : nullptr;
}

// Writes generation after generation from `first` on, telling the progress, until the test ends
// the process.
template <typename Write>
[[noreturn]] void WriteGenerations(WorkerProgress& progress, int first, Write write) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  progress.startedAt = now.QuadPart;
  for (int generation = first;; ++generation) {
    write(generation);
    InterlockedIncrement(&progress.generations);
  }
}

// The files of the database. The last few are moved back and forth between "media" and
// "elsewhere", in one move; "tagged.wav", a real wave file in "media", has its title written back.
inline constexpr int kListedFiles = 40;
inline constexpr int kMovingFiles = 3;
inline constexpr int kFirstMovingFile = kListedFiles - kMovingFiles;
inline constexpr char kTaggedFile[] = "tagged.wav";
inline constexpr char kDatabase[] = "worked.TervoxFileList";
inline constexpr char kPeakSuffix[] = ".tvpeaks";
// Where the module notes moves in progress, in the test's folder.
inline constexpr char kMovesNote[] = "home/MetadataCaches/moves-in-progress.txt";

inline std::string ListedName(int index) {
  return Format("%02d.wav", index);
}

// What the user saved before the worker ran, which no kill may take away: favourites, and a note
// long enough that the database outgrows the host's write block.
inline bool IsSavedFavorite(int index) {
  return index % 3 == 0;
}
inline std::string SavedNote(int index) {
  return Format("note %d ", index) + std::string(2000, 'n');
}
