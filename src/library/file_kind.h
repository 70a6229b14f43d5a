// What a file is to the explorer, judged by its extension alone.
#pragma once

#include <string_view>

enum class MediaFileKind {
  Drive = -100,  // Drives count down from here by their Windows drive type: see DriveKind.
  Folder = -1,
  Other = 0,
  Media = 1,
  PlayableProject = 2,  // A project file that the host also plays as media.
  Project = 3,          // A project file or an edit-decision list.
  Preset = 4,           // A track template, an effect chain or a plug-in preset.
  ShellLink = 5,
  AutomationItem = 6,
};

constexpr MediaFileKind DriveKind(int driveType) {
  return static_cast<MediaFileKind>(static_cast<int>(MediaFileKind::Drive) - driveType);
}
constexpr int DriveTypeOf(MediaFileKind kind) {
  return static_cast<int>(MediaFileKind::Drive) - static_cast<int>(kind);
}
constexpr bool IsDrive(MediaFileKind kind) {
  return kind <= MediaFileKind::Drive;
}
constexpr bool IsFolderOrDrive(MediaFileKind kind) {
  return kind < MediaFileKind::Other;
}

// The kinds that databases take and that can carry metadata.
constexpr bool IsLibraryKind(MediaFileKind kind) {
  return kind >= MediaFileKind::Media && kind <= MediaFileKind::Preset;
}

inline constexpr std::string_view kProjectExtension = ".tvj";

MediaFileKind MediaInfo_GetFileKind(std::string_view path);
// `extension` includes its dot.
MediaFileKind MediaInfo_GetFileKind(std::string_view path, std::string_view extension);
bool MediaInfo_IsAutomationItemFile(std::string_view path);
