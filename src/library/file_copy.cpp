/*
 * Brings dropped files into a folder, by copy or by move, or hands them to a database when the
 * drop lands on one in the tree. For a folder, each source gets a free destination name just
 * before it is transferred, and items that fail or are left out do not stop the rest. The names
 * that really arrived are collected, and the view is reloaded with them selected only if there are
 * some.
 */
#include "library/file_copy.h"

#include <optional>
#include <vector>

#include "foundation/path.h"
#include "foundation/scope_guard.h"
#include "foundation/utf8_files.h"
#include "library/copy_name.h"
#include "library/database.h"
#include "library/file_moves.h"
#include "library/library_needs.h"
#include "library/list_path.h"
#include "library/new_file_copy.h"
#include "library/same_path.h"

namespace {

bool IsFolder(const std::string& path) {
  const std::optional<FileStatus> status = YVK_StatUTF8(path.c_str());
  return status && status->IsFolder();
}

// A location such as "My Computer" would be taken as relative to the current folder.
bool CanReceiveFiles(std::string_view location) {
  // The joined separator makes the test ask for a full path: "C:\Drums\" passes by its colon and
  // separator, "\\server\share\" by its two leading separators, and "My Computer\" by neither.
  const std::string folder = JoinPath(location, "");
  const bool onDrive = folder.size() > 2 && folder[1] == ':' && IsPathSeparator(folder[2]);
  const bool onShare =
      folder.size() > 2 && IsPathSeparator(folder[0]) && IsPathSeparator(folder[1]);
  return (onDrive || onShare) && IsFolder(folder);
}

// None for a dropped item that is left out.
std::optional<std::string> DestinationOf(const std::string& source, std::string_view folder,
                                         bool skipSameFolder) {
  // A source that does not exist passes this test, as it is no folder; its transfer then fails and
  // its name is not reported.
  if (source.empty() || IsFolder(source)) return std::nullopt;
  const std::string destination = JoinPath(folder, FilePart(source));
  // When "kick.wav" is pasted into its own folder without this flag, the destination is the source
  // itself, which exists, so the copy becomes "kick copy.wav".
  if (skipSameFolder && IsSamePath(destination, source)) return std::nullopt;
  return FileOps_MakeFreeCopyName(destination);
}

// The names of the files that arrived. What is known of the moved ones has followed them.
std::vector<std::string> CopyOrMove(std::string_view folder, HDROP drop, bool skipSameFolder,
                                    bool move) {
  // One object serves the whole drop. It is gone when this function returns, before the caller
  // reloads the view.
  std::optional<FileMoves> moves;
  if (move) moves.emplace();
  std::vector<std::string> newNames;
  for (const std::string& source : DroppedFiles(drop)) {
    // Chosen one file at a time, after the earlier ones have arrived, so that "a\kick.wav" and
    // "b\kick.wav" in one drop become "kick.wav" and "kick copy.wav".
    const std::optional<std::string> destination = DestinationOf(source, folder, skipSameFolder);
    if (!destination) continue;
    const bool done =
        moves ? moves->Move(source, *destination) : FileOps_CopyFile(source, *destination);
    if (done) newNames.emplace_back(FilePart(*destination));
  }
  return newNames;
}

}  // namespace

void FileOps_CopyFilesToFolder(std::string_view folder, HDROP drop, bool skipSameFolder,
                               bool move) {
  if (!CanReceiveFiles(folder)) return;
  const std::vector<std::string> newNames = CopyOrMove(folder, drop, skipSameFolder, move);
  if (!newNames.empty()) Explorer_ReloadAndSelect(newNames);
}

void FileOps_DropOnTreeItem(HDROP drop, bool move) {
  const ScopedCount guard(gTreeSelectGuard);
  const std::optional<std::string> target = Explorer_TreePathUnderCursor();
  if (!target) return;
  if (const std::optional<std::string> listPath = MediaDB_ResolveListPath(*target)) {
    // The files stay where they are and are only listed, so `move` has no effect here.
    MediaDB_AddDroppedFiles(*listPath, drop);
  } else {
    FileOps_CopyFilesToFolder(*target, drop, true, move);
  }
}

bool FileOps_CopyFile(const std::string& source, const std::string& destination) {
  YVK_FileReader reader(source.c_str());
  return reader.IsOpen() &&
         FileOps_CopyIntoNewFile(reader, reader.GetSize(), destination) == NewFileCopy::Done;
}
