/*
 * Presents a project file as a source with a length and tags, taken from its text. ReadLine sorts
 * the lines into tags and the rest, and WriteTags puts the two together again, so lines it does
 * not understand survive an edit. The rest includes the signature and the length, without which
 * the new file would not open as the same project.
 */
#include <sstream>

#include "foundation/format.h"
#include "foundation/number_text.h"
#include "host/audio/file_source.h"
#include "host/audio/media_sources.h"
#include "host/audio/whole_file.h"

namespace host {
namespace {

constexpr std::string_view kSignature = "TERVOX_PROJECT";
constexpr std::string_view kLength = "LENGTH ";
constexpr std::string_view kTag = "TAG ";

std::string OnOneLine(std::string text) {
  // A line break inside a value would otherwise start a new line in the file and be read back as
  // something else.
  std::ranges::replace_if(
      text, [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

class ProjectSource final : public FileSource {
 public:
  ProjectSource(std::string path, const std::string& contents) : FileSource(std::move(path)) {
    std::istringstream lines(contents);
    for (std::string line; std::getline(lines, line);) ReadLine(line);
  }

  // Reads the file again, so the copy shows what is on disk now, and is null if the signature is
  // gone.
  PCM_source* Clone() override { return OpenProjectFile(path_).release(); }
  const char* KindName() override { return "PROJECT"; }
  double LengthSeconds() override { return length_; }
  double AuxValue() override { return ParseDouble(Tag("PREFPOS")) / 1000.0; }

 private:
  void ReadLine(std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with(kLength)) length_ = ParseDouble(line.substr(kLength.size()));
    // The first equals sign splits the line, so "TAG TITLE=a=b" gives the key TITLE and the value
    // "a=b".
    if (const size_t equals = line.find('='); line.starts_with(kTag) && equals != line.npos) {
      tags_.Insert(line.substr(kTag.size(), equals - kTag.size()),
                   std::string(line.substr(equals + 1)));
    } else {
      otherLines_.append(line).append("\r\n");
    }
  }

  const TagList& Tags() const override { return tags_; }

  std::string InfoText() override {
    std::string text = Format("Project\r\nLength: %.3f s\r\n", length_);
    for (const auto& [key, value] : tags_) text += key + ": " + value + "\r\n";
    return text;
  }

  TagWriteResult WriteTags(const std::string& newPath, std::span<const TagPair> edits) override {
    // Edits go into a copy; this source keeps its own tags, whether or not the writing succeeds.
    TagList tags = tags_;
    for (const auto& [key, value] : edits) {
      // Such a key would be cut at its own equals sign when read back. One bad key fails the whole
      // edit before anything is written.
      if (key.find('=') != key.npos || Tag_IsPictureKey(key)) return TagWriteResult::Failed;
      tags.Insert(key, std::string(value));
    }
    std::string contents = otherLines_;
    for (const auto& [key, value] : tags) {
      // An empty value is how an edit removes a tag.
      if (!value.empty()) contents += OnOneLine(std::string(kTag) + key + "=" + value) + "\r\n";
    }
    return WriteFileContents(newPath, contents) ? TagWriteResult::WroteNewFile
                                                : TagWriteResult::Failed;
  }

  double length_ = 0.0;
  TagList tags_{KeyCase::Ignored};
  std::string otherLines_;
};

}  // namespace

SourcePtr OpenProjectFile(const std::string& path) {
  const std::string contents = ReadFileContents(path);
  return SourcePtr(contents.starts_with(kSignature) ? new ProjectSource(path, contents) : nullptr);
}

}  // namespace host
