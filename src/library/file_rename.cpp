/*
 * Renames the picked file and moves files together with their peak file and proxy. The rename asks
 * for a name, then hands the move to FileMoves, which calls back into FileOps_MoveWithCompanions
 * here. That moves the file first and touches its companions only once the file itself has moved.
 * A companion that fails to move changes no result.
 */
#include "library/file_rename.h"

#include <algorithm>
#include <array>
#include <optional>

#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "foundation/path.h"
#include "foundation/utf8_files.h"
#include "host_api/host_functions.h"
#include "library/current_search.h"
#include "library/file_moves.h"
#include "library/library_needs.h"
#include "library/list_file.h"

namespace {

constexpr char kProxySuffix[] = "-PROX";

std::string PeakFileOf(const std::string& path, bool forWrite) {
  std::array<char, kHostPathBytes> peakPath{};
  GetPeakFileNameEx(path.c_str(), peakPath.data(), static_cast<int>(peakPath.size()), forWrite);
  return peakPath.data();
}

// The old name is looked up for reading and the new one for writing. When both give the same peak
// path, there is nothing to move.
void MovePeakFile(const std::string& oldPath, const std::string& newPath, bool forWrite) {
  if (!GetPeakFileNameEx) return;
  const std::string from = PeakFileOf(oldPath, false);
  const std::string to = PeakFileOf(newPath, forWrite);
  if (!EqualsNoCase(from, to)) YVK_MoveFileUTF8(from.c_str(), to.c_str());
}

bool MoveToFreeName(const std::string& from, const std::string& to) {
  return !HostBool(file_exists(to.c_str())) && YVK_MoveFileUTF8(from.c_str(), to.c_str());
}

// The proxy's name is the whole project path plus the suffix, so "a.tvj" has "a.tvj-PROX". Its
// peak file follows only if the proxy moved.
void MoveCompanions(const std::string& oldPath, const std::string& newPath) {
  MovePeakFile(oldPath, newPath, true);
  if (!EqualsNoCase(FileExtension(oldPath), kProjectExtension)) return;
  const std::string oldProxy = oldPath + kProxySuffix;
  const std::string newProxy = newPath + kProxySuffix;
  if (MoveToFreeName(oldProxy, newProxy)) MovePeakFile(oldProxy, newProxy, false);
}

// None when the user gives no other name, or one that would lead out of the folder.
std::optional<std::string> AskForNewPath(std::string_view path) {
  constexpr int kNameBytes = 2048;
  std::array<char, kNameBytes> buffer;
  const int size = static_cast<int>(buffer.size());
  YVK_CopyStringBounded(buffer.data(), WithoutExtension(FilePart(path)), size);
  if (!DoRenameDialogEx(gMainWindow, YVK_LocalizeText("Rename file"), YVK_LocalizeText("New name:"),
                        buffer.data(), size)) {
    return std::nullopt;
  }
  const std::string_view name = buffer.data();
  // A separator would lead to another folder, and a colon would name a drive or a stream.
  if (name.empty() || name.find_first_of("\\/:") != std::string_view::npos) return std::nullopt;

  std::string newPath(path.substr(0, path.size() - FilePart(path).size()));
  newPath.append(name).append(FileExtension(path));
  // A change of case alone counts as no new name: "Kick.wav" to "kick.wav" ends here.
  if (EqualsNoCase(newPath, path)) return std::nullopt;
  return newPath;
}

}  // namespace

void FileOps_RenameSelectedFile(std::string path) {
  if (path.empty() || !DoRenameDialogEx) return;
  Explorer_StopPreviewOf(path);

  if (const std::optional<std::string> newPath = AskForNewPath(path)) {
    // The batch ends with this block, so its destructor has moved the records before the view is
    // read again below.
    FileMoves moves;
    moves.Move(path, *newPath);
  }

  MediaDB_DropLastSearch();
  Explorer_RefreshView(LocationRead::Always);
  if (gSearchTokens) Search_ApplyComboText(LocationRead::NotAgain);
}

bool FileOps_MoveWithCompanions(const std::string& oldPath, const std::string& newPath,
                                bool withCompanions) {
  if (!MoveToFreeName(oldPath, newPath)) return false;
  if (withCompanions) MoveCompanions(oldPath, newPath);
  return true;
}
