#include <optional>
#include <utility>

#include "library/list_format.h"
#include "library/list_line.h"
#include "library/record_lines.h"

namespace {

class ListParser {
 public:
  ListParser(const EntryList& loaded, bool rootsOnly) : loaded_(loaded), rootsOnly_(rootsOnly) {}

  ListContent Read(LineReader& reader) {
    while (const std::optional<std::span<char>> line = reader.NextLine()) {
      if (!Parse(*line)) break;
    }
    EndFile();
    return std::move(content_);
  }

 private:
  // Whose the DATA and USER lines are at this point.
  enum class Owner { Nobody, File, DamagedFile };

  const YVK_LineTokenizer& Tokens() const { return scanner_.Tokens(); }

  // False ends the reading.
  bool Parse(std::span<char> line) {
    switch (scanner_.Scan(line)) {
      case ListLine::Path:
        EndFile();
        if (Tokens().GetNumTokens() > kRootPathToken) {
          content_.rootPaths.emplace_back(Tokens().GetToken(kRootPathToken));
        }
        return true;
      case ListLine::File:
        if (!rootsOnly_) BeginFile();
        return !rootsOnly_;
      case ListLine::DamagedFile:
        EndFile();
        owner_ = Owner::DamagedFile;
        return !rootsOnly_;
      case ListLine::Data:
        if (owner_ == Owner::File) ReadFields();
        return owner_ != Owner::Nobody;
      case ListLine::User:
        if (Tokens().GetNumTokens() < kUserLineTokens) return true;
        if (owner_ == Owner::File) ReadUserLine(Tokens(), Record());
        return owner_ != Owner::Nobody;
      case ListLine::StrayBlockEnd:
        return false;
      case ListLine::Other:
        break;
    }
    return true;
  }

  MediaInfoRecord& Record() {
    hasRecord_ = true;
    return record_;
  }

  void BeginFile() {
    EndFile();
    owner_ = Owner::File;
    path_ = Tokens().GetToken(FileLineToken::kName);
    numbers_ = ReadFileLineNumbers(Tokens());
    record_.Clear();
    record_.fileFlags = numbers_.flags;
    hasRecord_ = numbers_.flags != 0;
  }

  void ReadFields() {
    for (int i = 1; i < Tokens().GetNumTokens(); ++i) {
      const std::string_view token = Tokens().GetToken(i);
      if (token.size() < 2 || token[1] != ':') continue;
      const std::string_view text = token.substr(2);
      const bool edited = MediaInfo_IsEditedLetter(token[0]);
      if (text.empty() && !edited) continue;
      MediaInfoRecord& record = Record();
      if (const auto field = MediaInfo_FieldFromLetter(token[0]))
        record.SetField(*field, text, edited);
    }
  }

  void EndFile() {
    if (owner_ != Owner::File) return;
    owner_ = Owner::Nobody;
    const size_t position = content_.entries.size();
    const bool isLoaded = position < loaded_.size() && IsSameAs(*loaded_[position]);
    content_.entries.push_back(isLoaded ? loaded_[position] : MakeEntry());
  }

  bool IsSameAs(const MediaListEntry& entry) const {
    const bool sameRecord =
        entry.info ? hasRecord_ && entry.info->HasSameContent(record_) : !hasRecord_;
    return sameRecord && entry.infoResolved && entry.path == path_ && entry.size == numbers_.size &&
           entry.modifiedTime == numbers_.modifiedTime;
  }

  RefPtr<MediaListEntry> MakeEntry() const {
    auto entry = MakeRef<MediaListEntry>(path_, MediaInfo_GetFileKind(path_));
    entry->size = numbers_.size;
    entry->modifiedTime = numbers_.modifiedTime;
    entry->info = hasRecord_ ? record_.Clone() : nullptr;
    entry->infoResolved = true;
    return entry;
  }

  const EntryList& loaded_;
  const bool rootsOnly_;
  ListLineScanner scanner_;
  ListContent content_;
  Owner owner_ = Owner::Nobody;

  // The current file is gathered in these, which keep their room from one file to the next.
  std::string path_;
  FileLineNumbers numbers_;
  MediaInfoRecord record_;
  bool hasRecord_ = false;
};

}  // namespace

ListContent MediaDB_ReadLines(LineReader& reader, const EntryList& loaded) {
  return ListParser(loaded, false).Read(reader);
}

std::vector<std::string> MediaDB_ReadRootLines(LineReader& reader) {
  return ListParser({}, true).Read(reader).rootPaths;
}
