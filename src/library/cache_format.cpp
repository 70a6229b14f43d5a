#include "library/cache_format.h"

#include <optional>

#include "foundation/number_text.h"
#include "library/record_lines.h"

namespace {

// Another major version is not read. Another minor one filled its fields differently, so of those
// only the user's edits are taken.
constexpr int kVersion = 10018;
constexpr int kMinorVersions = 10000;

std::optional<int> ReadVersion(LineReader& reader) {
  const std::optional<std::span<char>> header = reader.NextLine();
  if (!header || header->empty() || header->front() != 'C') return std::nullopt;
  const int version = ParseInt(header->data() + 1);
  if (version / kMinorVersions != kVersion / kMinorVersions) return std::nullopt;
  return version;
}

class CacheParser {
 public:
  CacheParser(MetadataCacheContent& content, bool editsOnly)
      : entries_(content.entries), editsOnly_(editsOnly) {}

  // Splits the line in place.
  void Parse(std::span<char> line) {
    if (tokens_.Parse(line.data()) == YVK_LineTokenizer::Result::Ok) {
      ReadLine();
    } else if (FirstWordOf({line.data(), line.size()}).starts_with('F')) {
      BeginFile(&lostFile_);
    }
  }

  // Hands the record gathered to its file.
  void EndFile() {
    if (hasRecord_) current_->record = record_.Clone();
    if (earlier_) MediaInfo_AddUserDataOf(*earlier_, current_->record);
    earlier_ = nullptr;
    hasRecord_ = false;
  }

 private:
  MediaInfoRecord& Record() {
    hasRecord_ = true;
    return record_;
  }

  void BeginFile(MetadataCacheEntry* entry) {
    EndFile();
    current_ = entry;
    record_.Clear();
  }

  void ReadLine() {
    const char kind = *tokens_.GetToken(0);
    // A file line whose one-letter keyword was damaged, into another known one too, is still that
    // file's; no field or user line of the writer's has its shape.
    if (kind != 'F' && HasFileLineShape(tokens_)) {
      BeginFile(&lostFile_);
      return;
    }
    switch (kind) {
      case 'F':
        ReadFile();
        break;
      case 'D':
        ReadFields();
        break;
      case 'U':
        if (tokens_.GetNumTokens() >= kUserLineTokens) ReadUserLine(tokens_, Record());
        break;
    }
    // A later version's kind of line is skipped.
  }

  // A line cut short after the name is still that file's, with the numbers it lacks as 0: they
  // then match no file, which is read again, keeping what the user gave it.
  void ReadFile() {
    BeginFile(&lostFile_);
    // A file without a name is not written back, and would take its lines with it.
    if (tokens_.GetNumTokens() <= FileLineToken::kName || !*tokens_.GetToken(FileLineToken::kName))
      return;
    const auto [size, modifiedTime, flags] = ReadFileLineNumbers(tokens_);
    // The names come in order, which makes the end the right place.
    const size_t known = entries_.size();
    const auto entry = entries_.try_emplace(entries_.end(), tokens_.GetToken(FileLineToken::kName));
    if (entries_.size() == known) earlier_ = std::move(entry->second.record);
    current_ = &entry->second;
    *current_ = {size, modifiedTime, nullptr};
    if (flags != 0) Record().fileFlags = flags;
  }

  void ReadFields() {
    for (int i = 1; i + 1 < tokens_.GetNumTokens(); i += 2) {
      const std::string_view letter = tokens_.GetToken(i);
      if (letter.size() != 1) continue;
      MediaInfoRecord& record = Record();
      const bool edited = MediaInfo_IsEditedLetter(letter[0]);
      const std::optional<MetadataField> field = MediaInfo_FieldFromLetter(letter[0]);
      if (field && (edited || !editsOnly_))
        record.SetField(*field, tokens_.GetToken(i + 1), edited);
    }
  }

  MetadataCacheEntries& entries_;
  const bool editsOnly_;
  YVK_LineTokenizer tokens_;
  // Takes the lines that belong to no file that could be read: those of a damaged file line or one
  // without a name, and any before the first file line. They must not go to another file, and a
  // save leaves them out.
  MetadataCacheEntry lostFile_;
  MetadataCacheEntry* current_ = &lostFile_;
  // The current file's record is gathered here, which keeps its room from one file to the next, and
  // copied without spare room at the file's end.
  MediaInfoRecord record_;
  bool hasRecord_ = false;
  // What an earlier line of the same file held, when the file names it twice.
  RefPtr<MediaInfoRecord> earlier_;
};

void WriteFieldLines(LineWriter& writer, const MediaInfoRecord& record) {
  ForEachFieldLine(record, 0, [&](std::span<const MetadataField> fields) {
    std::string format = "D";
    std::array<const char*, kFieldsPerLine> texts{};
    for (size_t i = 0; i < fields.size(); ++i) {
      format += {' ', MediaInfo_FieldLetter(fields[i], record.IsFieldEdited(fields[i]))};
      format += " %p";
      texts[i] = record.GetField(fields[i]);
    }
    writer.WriteLine(format.c_str(), texts[0], texts[1], texts[2], texts[3]);
  });
}

}  // namespace

MetadataCacheContent MetaCache_ReadLines(LineReader& reader) {
  MetadataCacheContent content;
  const std::optional<int> version = ReadVersion(reader);
  if (!version) return content;

  CacheParser parser(content, *version != kVersion);
  while (const std::optional<std::span<char>> line = reader.NextLine()) parser.Parse(*line);
  parser.EndFile();
  return content;
}

void MetaCache_WriteLines(LineWriter& writer, const std::string& folder,
                          const MetadataCacheContent& content) {
  writer.WriteLine("C%d %p", kVersion, folder.c_str());
  for (const auto& [name, entry] : content.entries) {
    if (name.empty()) continue;
    WriteFileLine(writer, "F %p %u %u %u %d", name.c_str(),
                  {entry.size, entry.modifiedTime, entry.FileFlags()});
    if (!entry.record) continue;
    WriteFieldLines(writer, *entry.record);
    WriteUserLines(writer, "U %p %p %d", *entry.record);
  }
}
