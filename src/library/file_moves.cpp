#include "library/file_moves.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/file_lock.h"
#include "foundation/file_reader.h"
#include "foundation/file_writer.h"
#include "foundation/path.h"
#include "foundation/utf8.h"
#include "foundation/utf8_files.h"
#include "host_api/host_functions.h"
#include "library/file_rename.h"
#include "library/kept_list_updates.h"
#include "library/metadata_cache.h"
#include "library/moved_records.h"

namespace {

// A line of the note: the old path, a tab and the new path. No path holds either character.
constexpr char kPathsApart = '\t';
constexpr char kLineEnd = '\n';
// Written by an editor, a line may end in a carriage return too.
constexpr char kCarriageReturn = '\r';

std::optional<std::string> NotePath() {
  if (!GetResourcePath) return std::nullopt;
  const std::string folder = JoinPath(TextOrEmpty(GetResourcePath()), kMetadataCachesFolder);
  YVK_CreateDirectoryUTF8(folder.c_str());
  return JoinPath(folder, "moves-in-progress.txt");
}

// The other host's moves hold the note for as long as they take, records and databases included.
// Null when they hold it, or when it cannot be held at all; `lock` takes it at once or in turn.
UniqueHandle HoldNote(UniqueHandle (*lock)(std::string_view)) {
  const std::optional<std::string> path = NotePath();
  return path ? lock(*path) : UniqueHandle();
}

UniqueHandle OpenNoteToAdd() {
  const std::optional<std::string> path = NotePath();
  return UniqueHandle(
      path ? NullIfInvalid(YVK_CreateFileUTF8(path->c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL))
           : nullptr);
}

// Where the note ends; none when that cannot be told.
std::optional<LARGE_INTEGER> EndOf(HANDLE note) {
  LARGE_INTEGER end;
  if (!SetFilePointerEx(note, {}, &end, FILE_END)) return std::nullopt;
  return end;
}

// Takes the note back to where it ended before a line that must not stay, which needs no room on
// the disk.
void CutBackTo(HANDLE note, LARGE_INTEGER end) {
  if (SetFilePointerEx(note, end, nullptr, FILE_BEGIN) && SetEndOfFile(note)) {
    FlushFileBuffers(note);
  }
}

// Where the note ended before the line; none when the line is not on the disk.
std::optional<LARGE_INTEGER> AddToNote(HANDLE note, const std::string& from,
                                       const std::string& to) {
  const std::optional<LARGE_INTEGER> end = EndOf(note);
  if (!end) return std::nullopt;
  const std::string line = from + kPathsApart + to + kLineEnd;
  DWORD written = 0;
  if (WriteFile(note, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
      written == line.size() && FlushFileBuffers(note)) {
    return end;
  }
  YVK_ReportFailedWrite(GetLastError());
  CutBackTo(note, *end);
  return std::nullopt;
}

std::optional<std::string> ReadNote(const std::string& path) {
  YVK_FileReader reader(path.c_str());
  const std::int64_t size = reader.IsOpen() ? reader.GetSize() : -1;
  if (size < 0 || size > INT_MAX) return std::nullopt;
  std::string note(static_cast<size_t>(size), '\0');
  if (reader.Read(note.data(), static_cast<int>(size)) != size) return std::nullopt;
  return note;
}

// True when no database and no cache that the moves concern holds back what they changed, as on a
// full disk: only then may the note go.
bool RecordsReachedTheDisk(const PathRenames& moves) {
  if (!gKeptListUpdates.ListPaths().empty()) return false;
  return std::ranges::none_of(moves, [](const auto& move) {
    return MetaCache_HoldsUnsaved(move.first) || MetaCache_HoldsUnsaved(move.second);
  });
}

// True when the file lies at its new path and no longer at its old one.
bool HasMoved(const std::string& from, const std::string& to) {
  return HostBool(file_exists(to.c_str())) && !HostBool(file_exists(from.c_str()));
}

void DropNoteOnceRecorded(const PathRenames& moves) {
  if (!RecordsReachedTheDisk(moves)) return;
  if (const std::optional<std::string> path = NotePath()) YVK_DeleteFileUTF8(path->c_str());
}

struct NotedMove {
  std::string from;
  std::string to;
};

// In the order they were noted. A line cut short was being written when the process ended, before
// its file was moved. An editor may have put a byte-order mark before the first.
std::vector<NotedMove> NotedMoves(std::string_view note) {
  note = WithoutByteOrderMark(note);
  std::vector<NotedMove> moves;
  for (size_t end; (end = note.find(kLineEnd)) != std::string_view::npos;
       note.remove_prefix(end + 1)) {
    std::string_view line = note.substr(0, end);
    if (line.ends_with(kCarriageReturn)) line.remove_suffix(1);
    const size_t apart = line.find(kPathsApart);
    if (apart == std::string_view::npos) continue;
    moves.push_back({std::string(line.substr(0, apart)), std::string(line.substr(apart + 1))});
  }
  return moves;
}

// A note that outlived its batch may hold a later batch's move of the same file on: the records
// that never reached its first new path follow it to its last one.
void FollowToTheLastPath(std::vector<NotedMove>& moves) {
  std::map<std::string, const NotedMove*, NoCaseLess> nextMoveFrom;
  for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
    if (const auto next = nextMoveFrom.find(move->to); next != nextMoveFrom.end())
      move->to = next->second->to;
    nextMoveFrom.insert_or_assign(move->from, &*move);
  }
}

// The moves of the note whose file lies at its new path and no longer at its old one.
PathRenames MovesMade(std::string_view note) {
  std::vector<NotedMove> noted = NotedMoves(note);
  FollowToTheLastPath(noted);
  PathRenames moves;
  for (const NotedMove& move : noted) {
    if (HasMoved(move.from, move.to)) moves.insert_or_assign(move.from, move.to);
  }
  return moves;
}

// The temporary marks of a killed process died with it. Those of the moves in a note that this
// process kept, or could not delete, followed their files already and may have changed since.
// The caller holds the note. Gives the moves that it finished; none when a note is there that
// could not be read, as while another program held it, whose moves no one has finished then.
std::optional<PathRenames> FinishNotedMoves() {
  const std::optional<std::string> path = NotePath();
  if (!path) return PathRenames();
  const std::optional<std::string> note = ReadNote(*path);
  if (!note) {
    return YVK_IsMissingUTF8(path->c_str()) ? std::optional(PathRenames()) : std::nullopt;
  }
  const PathRenames moves = MovesMade(*note);
  FileOps_MoveRecords(moves);
  DropNoteOnceRecorded(moves);
  return moves;
}

// This process's moves that could not be noted and whose records a full disk held back: the next
// batch or start gives them again, as it gives the note's.
PathRenames gUnnotedMovesHeldBack;

void KeepUntilRecorded(const PathRenames& unnoted) {
  if (RecordsReachedTheDisk(unnoted)) return;
  for (const auto& [from, to] : unnoted) gUnnotedMovesHeldBack.insert_or_assign(from, to);
}

void FinishUnnotedMoves() {
  PathRenames moves;
  for (const auto& [from, to] : std::exchange(gUnnotedMovesHeldBack, {})) {
    if (HasMoved(from, to)) moves.insert_or_assign(from, to);
  }
  FileOps_MoveRecords(moves);
  KeepUntilRecorded(moves);
}

}  // namespace

FileMoves::FileMoves() : held_(HoldNote(YVK_LockForWritingInTurn)) {
  if (held_) finished_ = FinishNotedMoves();
  FinishUnnotedMoves();
}

FileMoves::~FileMoves() {
  FileOps_MoveRecordsAndMarks(moved_);
  KeepUntilRecorded(unnoted_);
  if (!held_) return;
  note_.reset();
  // The note still holds the moves that it gave as the batch began.
  if (finished_ && RecordsReachedTheDisk(*finished_)) DropNoteOnceRecorded(moved_);
}

// A move that is refused is taken out of the note again, or a later start could give the records
// of a file that stayed to the one that was at the target.
bool FileMoves::Move(const std::string& from, const std::string& to) {
  if (HostBool(file_exists(to.c_str()))) return false;
  const std::optional<LARGE_INTEGER> noteEnd = Note(from, to);
  if (!FileOps_MoveWithCompanions(from, to, true)) {
    if (noteEnd) CutBackTo(note_.get(), *noteEnd);
    return false;
  }
  moved_.insert_or_assign(from, to);
  if (!noteEnd) unnoted_.insert_or_assign(from, to);
  return true;
}

std::optional<LARGE_INTEGER> FileMoves::Note(const std::string& from, const std::string& to) {
  if (!held_) return std::nullopt;
  if (!note_) note_ = OpenNoteToAdd();
  return note_ ? AddToNote(note_.get(), from, to) : std::nullopt;
}

void FileOps_FinishInterruptedMoves() {
  if (const UniqueHandle held = HoldNote(YVK_LockForWriting)) FinishNotedMoves();
  FinishUnnotedMoves();
}
