/*
 * Walks a folder with the Windows find functions and keeps the current entry's name and status in
 * the scanner. First builds a pattern and Open starts the listing; from then on each found record
 * goes through Take and each failure through NoEntry, which together keep `hasEntry_` up to date.
 * The wide functions are tried first and the ANSI ones serve as a fallback.
 */
#include "foundation/directory_scanner.h"

#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/wide_text.h"

namespace {

// A pattern without a folder, such as "*.txt", searches the current folder, hence ".".
std::string_view FolderOfPattern(std::string_view pattern) {
  return FilePart(pattern) == pattern ? "." : FolderPart(pattern);
}

FileStatus StatusOfFile(const char* path) {
  FileStatus status = {.modifiedTime = kUnknownFileTime};
  // Access 0 asks only for the file's attributes, so a file that another process has locked
  // against reading can still be examined.
  const UniqueHandle file(NullIfInvalid(YVK_CreateFileUTF8(
      path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL)));
  if (!file) return status;
  if (LARGE_INTEGER size; GetFileSizeEx(file.get(), &size)) status.size = size.QuadPart;
  if (FILETIME time; GetFileTime(file.get(), nullptr, nullptr, &time)) {
    status.modifiedTime = FileStatus::UnixSeconds(time);
    status.writeTime = FileStatus::Ticks(time);
  }
  return status;
}

}  // namespace

YVK_DirectoryScanner::Result YVK_DirectoryScanner::First(std::string_view path,
                                                         bool pathIsPattern) {
  if (path.empty()) return Result::Invalid;
  const std::string_view folder =
      pathIsPattern ? FolderOfPattern(path) : WithoutTrailingSeparator(path);
  const std::string pattern = pathIsPattern ? std::string(path) : std::string(folder) + "\\*";
  // Kept because the system reports bare names; GetCurrentFullPath puts the two together.
  directory_ = folder;
  return Open(pattern.c_str());
}

YVK_DirectoryScanner::Result YVK_DirectoryScanner::Next() {
  if (!listing_) return Result::Invalid;
  // A listing has to be continued by the same family of functions that opened it, which `wide_`
  // remembers.
  if (wide_) {
    WIN32_FIND_DATAW found;
    return FindNextFileW(listing_.get(), &found) ? Take(found) : NoEntry();
  }
  WIN32_FIND_DATAA found;
  return FindNextFileA(listing_.get(), &found) ? Take(found) : NoEntry();
}

void YVK_DirectoryScanner::Close() {
  listing_.reset();
  directory_ = YVK_String();
  hasEntry_ = false;
}

std::string YVK_DirectoryScanner::GetCurrentFullPath() const {
  return std::string(directory_).append(1, '\\').append(name_);
}

// Wide even for a plain ASCII pattern, since the names it finds may be anything.
YVK_DirectoryScanner::Result YVK_DirectoryScanner::Open(const char* pattern) {
  listing_.reset();
  // The ANSI search below runs when the pattern cannot be converted and also when the wide search
  // finds nothing.
  if (const WideText widePattern = WideText::Path(pattern)) {
    WIN32_FIND_DATAW found;
    listing_.reset(NullIfInvalid(FindFirstFileW(widePattern.Get(), &found)));
    wide_ = true;
    if (listing_) return Take(found);
  }
  WIN32_FIND_DATAA found;
  listing_.reset(NullIfInvalid(FindFirstFileA(pattern, &found)));
  wide_ = false;
  return listing_ ? Take(found) : NoEntry();
}

YVK_DirectoryScanner::Result YVK_DirectoryScanner::Take(const WIN32_FIND_DATAW& found) {
  // A name that cannot be converted becomes empty but still counts as an entry. Length is no
  // obstacle: 260 UTF-16 units take at most 780 bytes of UTF-8, well below 1300.
  if (!NarrowIfFits(name_, found.cFileName, kNameSize)) name_[0] = '\0';
  status_ = FileStatus::From(found);
  hasEntry_ = true;
  return Result::Entry;
}

YVK_DirectoryScanner::Result YVK_DirectoryScanner::Take(const WIN32_FIND_DATAA& found) {
  YVK_CopyStringBounded(name_, found.cFileName, kNameSize);
  status_ = FileStatus::From(found);
  hasEntry_ = true;
  return Result::Entry;
}

YVK_DirectoryScanner::Result YVK_DirectoryScanner::NoEntry() {
  // Has to come first, before another system call can replace the error of the failed search.
  const DWORD reason = GetLastError();
  // A first search without a match ends with "file not found", a continued one with "no more
  // files"; any other error means the listing is incomplete.
  listedAll_ = reason == ERROR_NO_MORE_FILES || reason == ERROR_FILE_NOT_FOUND;
  hasEntry_ = false;
  return Result::NoEntry;
}

std::uint64_t YVK_GetFileSizeAndTime(const YVK_DirectoryScanner* scanner, const char* path,
                                     std::uint64_t* size) {
  // With a scanner, `path` is ignored and no file is opened.
  const FileStatus status = scanner ? scanner->GetCurrentStatus() : StatusOfFile(path);
  if (size) *size = status.size;
  return static_cast<std::uint64_t>(status.modifiedTime);
}
