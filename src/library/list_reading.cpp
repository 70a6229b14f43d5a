/*
 * Drives the parser over a reader's lines and gathers the folders, the files and whether new files
 * have a place. The parser calls back as each file ends, for the last one perhaps only in Finish,
 * so the content is moved out after that. When the reading ends at damage, the rest of the same
 * reader is searched for file names.
 */
#include <optional>
#include <utility>

#include "library/list_format.h"
#include "library/list_line.h"
#include "library/list_parser.h"

namespace {

class ListReading {
 public:
  ListReading(const EntryList& loaded, bool rootsOnly)
      : loaded_(loaded),
        parser_([this](const ListedFile& file) { Add(file); }, {.rootsOnly = rootsOnly}) {
    // Against the struct's default: it turns true at the first place found, and stays so if damage
    // follows.
    content_.takesNewFiles = false;
  }

  ListContent Read(LineReader& reader) {
    std::optional<std::span<char>> line;
    while ((line = reader.NextLine()) && Take(*line)) {
    }
    // The line is still set when Take refused it, and empty only when the reader had no more.
    const bool linesRanOut = !line;
    if (linesRanOut && parser_.IsPlaceForFilesAtEnd()) content_.takesNewFiles = true;
    parser_.Finish();
    if (parser_.EndedAtDamage()) NoteUnreadFiles(reader);
    return std::move(content_);
  }

 private:
  // False for the line before which the reading ends.
  bool Take(std::span<char> line) {
    const ListParser::Role role = parser_.Take(line);
    if (parser_.IsPlaceForFilesBefore(role)) content_.takesNewFiles = true;
    if (role == ListParser::Role::Root) AddRoot();
    return role != ListParser::Role::End;
  }

  // As a reader would take them once the damage is mended, whatever it was.
  void NoteUnreadFiles(LineReader& reader) {
    // A new scanner starts outside any block, and the reader is already past the line that ended
    // the reading.
    ListLineScanner scanner;
    while (const std::optional<std::span<char>> line = reader.NextLine()) {
      if (scanner.Scan(*line) == ListLine::File)
        content_.unreadFiles.emplace_back(scanner.Tokens().GetToken(FileLineToken::kName));
    }
  }

  void AddRoot() {
    if (const std::optional<std::string_view> root = parser_.RootPath()) {
      content_.rootPaths.emplace_back(*root);
    }
  }

  void Add(const ListedFile& file) {
    const size_t position = content_.entries.size();
    // Only the same position is compared, so a file inserted at the front shifts the rest, and
    // they are made anew.
    const bool isLoaded = position < loaded_.size() && IsSameAs(file, *loaded_[position]);
    content_.entries.push_back(isLoaded ? loaded_[position] : MediaDB_MakeEntry(file));
  }

  static bool IsSameAs(const ListedFile& file, const MediaListEntry& entry) {
    const bool sameRecord =
        entry.info ? file.hasRecord && entry.info->HasSameContent(file.record) : !file.hasRecord;
    return sameRecord && entry.infoResolved && entry.path == file.path &&
           entry.size == file.numbers.size && entry.modifiedTime == file.numbers.modifiedTime;
  }

  const EntryList& loaded_;
  ListParser parser_;
  ListContent content_;
};

}  // namespace

ListContent MediaDB_ReadLines(LineReader& reader, const EntryList& loaded) {
  return ListReading(loaded, false).Read(reader);
}

std::vector<std::string> MediaDB_ReadRootLines(LineReader& reader) {
  // The empty list is a temporary that the reading refers to, which lasts until the end of this
  // statement.
  return ListReading({}, true).Read(reader).rootPaths;
}
