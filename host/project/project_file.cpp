/*
 * Opens a path by its extension: effect chains and presets are noted on the target track, and
 * other files are read as lines of text. The text is first gathered into a separate structure, and
 * the project is touched once that has succeeded. A template skips the steps that replace the
 * project.
 */
#include "host/project/project_file.h"

#include <algorithm>

#include "foundation/ascii.h"
#include "foundation/number_text.h"
#include "foundation/path.h"
#include "host/native_path.h"
#include "host/token_lines.h"
#include "tags/stdio_file.h"

namespace host {
namespace {

constexpr std::string_view kEffectExtensions[] = {".tvfxchain", ".fxp", ".fxb", ".vstpreset"};
constexpr double kLongestTime = 1e6;

struct Contents {
  bool isProject = false;
  std::optional<double> tempo;
  std::vector<MediaTrack> tracks;
};

MediaItem ReadItem(const YVK_LineTokenizer& tokens, std::string_view folder) {
  const auto time = [&](int index) {
    return std::clamp(ParseDouble(tokens.GetToken(index)), 0.0, kLongestTime);
  };
  const char* path = tokens.GetToken(3);
  Take take;
  // A relative path counts from the folder of the project file, not from the working directory.
  take.path = NativePath(path).is_absolute() ? path : JoinPath(folder, path);
  take.sourceLength = time(2);
  // The item lasts as long as its part of the file, which fits the take's default rate of 1.
  return {.position = time(1), .length = take.sourceLength, .takes = {take}};
}

std::optional<Contents> ReadContents(const std::string& path) {
  Contents contents;
  const bool read = ForEachTokenLine(path, [&](auto keyword, const auto& tokens) {
    if (keyword == "TERVOX_PROJECT") contents.isProject = true;
    if (keyword == "TEMPO") contents.tempo = ParseDouble(tokens.GetToken(1));
    if (keyword == "TRACK") contents.tracks.emplace_back().name = tokens.GetToken(1);
    // An item belongs to the latest track line above it, and one before the first track is
    // dropped.
    if (keyword == "ITEM" && !contents.tracks.empty()) {
      contents.tracks.back().items.push_back(ReadItem(tokens, FolderPart(path)));
    }
  });
  if (!read) return std::nullopt;
  return contents;
}

}  // namespace

bool OpenInProject(HostProject& project, const std::string& path) {
  const auto hasExtension = [&](std::string_view extension) {
    return EndsWithNoCase(path, extension);
  };
  if (std::ranges::any_of(kEffectExtensions, hasExtension)) {
    // Opened just to find out whether the file can be read.
    if (!OpenStdioFile(path, "rb")) return false;
    project.TargetTrack().effects.emplace_back(FilePart(path));
    return true;
  }

  auto contents = ReadContents(path);
  if (!contents) return false;
  if (!hasExtension(".tvtracktemplate")) {
    if (!contents->isProject) return false;
    project.Clear();
    project.path = path;
    if (contents->tempo) project.SetTempo(*contents->tempo);
  }
  // Adding a track also selects it, so the last one read ends up selected.
  for (MediaTrack& track : contents->tracks)
    project.AddTrack(track.name).items = std::move(track.items);
  return true;
}

}  // namespace host
