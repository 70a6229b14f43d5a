/*
 * Sorts files into kinds by extension, without opening them. The tests run from the general to the
 * special and the first match wins, so an extension that the host plays counts as media even if a
 * later table names it, except for the host's own project extension, which becomes a playable
 * project.
 */
#include "library/file_kind.h"

#include <string>

#include "foundation/ascii.h"
#include "foundation/path.h"
#include "host_api/host_functions.h"
#include "library/extension_list.h"

namespace {

// Every host plays these, so it need not be asked.
constexpr std::string_view kCommonMediaExtensions[] = {".wav", ".mp3", ".aif"};
constexpr std::string_view kProjectExtensions[] = {kProjectExtension, ".edl"};
constexpr std::string_view kAutomationItemExtension = ".TervoxAutoItem";

bool HostPlays(std::string_view extension) {
  // The caller must have made sure of the leading dot, which is cut off here; substr(1) would
  // throw on an empty extension.
  return IsMediaExtension && IsMediaExtension(std::string(extension.substr(1)).c_str(), false);
}

}  // namespace

MediaFileKind MediaInfo_GetFileKind(std::string_view path) {
  return MediaInfo_GetFileKind(path, FileExtension(path));
}

MediaFileKind MediaInfo_GetFileKind(std::string_view path, std::string_view extension) {
  using enum MediaFileKind;
  if (!extension.starts_with('.')) return Other;
  if (IsExtensionAmong(extension, kCommonMediaExtensions)) return Media;
  if (HostPlays(extension))
    return EqualsNoCase(extension, kProjectExtension) ? PlayableProject : Media;
  if (IsExtensionAmong(extension, kProjectExtensions)) return Project;
  if (IsExtensionAmong(extension, kPresetExtensions)) return Preset;
  if (EqualsNoCase(extension, kAutomationItemExtension)) return AutomationItem;
  if (EqualsNoCase(extension, ".lnk")) return ShellLink;
  // The one kind that depends on the file's name, which is why the path is passed along with the
  // extension.
  if (EqualsNoCase(extension, ".log") && EqualsNoCase(FilePart(path), "clipsort.log")) {
    return PlayableProject;
  }
  return Other;
}

bool MediaInfo_IsAutomationItemFile(std::string_view path) {
  // Looks at the extension alone, so the answer does not depend on what the host plays.
  return EqualsNoCase(FileExtension(path), kAutomationItemExtension);
}
