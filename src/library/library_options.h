// The persisted option words that the media library reads. The window loads, toggles and saves
// them, each with the key under which it is kept in the settings.
#pragma once

#include <cstdint>

#include "foundation/flags.h"

enum class Display {
  AllFiles = 0x1,
  WholePositionUnits = 0x2,
  HidePathBox = 0x8,
  FavoritesFirst = 0x20,
  HideExtension = 0x40,
  HideFolders = 0x80,
  FoldersAmongFiles = 0x200,
  HidePeaksScrollBars = 0x400,
  AutoExpandShortcuts = 0x800,
  AudioPositionInBeats = 0x1000,
};
// A field of `gDisplayFlags`: how much of its path an entry of a database or a search shows.
enum class PathDisplay { Leading = 0, NameOnly = 0x4, Full = 0x100, Mask = 0x104 };
inline constinit Flags<Display> gDisplayFlags;
inline constexpr char kDisplayKey[] = "displayall";

enum class Search {
  Subfolders = 0x1,
  MatchFolders = 0x2,
  SkipFileName = 0x8,
  ReadUncachedMetadata = 0x10,
  SkipShownLeadingPath = 0x20,  // Applies while the list shows leading or full paths.
  HiddenLeadingPath = 0x40,     // Applies while the list shows names only.
  KeepWhenBrowsing = 0x80,
  SkipUserColumns = 0x100,
};
inline constexpr Flags<Search> kDefaultSearchFlags{Search::Subfolders, Search::MatchFolders};
inline constinit Flags<Search> gSearchFlags = kDefaultSearchFlags;
inline constexpr char kSearchKey[] = "search";

// Bit i is set when metadata field i is searched.
inline constexpr int32_t kSearchAllTags = -1;
inline constinit int32_t gSearchTagMask = kSearchAllTags;
inline constexpr char kSearchTagsKey[] = "search_tags";

enum class SearchOther { OnlyOnEnter = 0x1 };
inline constinit Flags<SearchOther> gSearchOtherFlags;
inline constexpr char kSearchOtherKey[] = "search_other";

enum class ProjectPreview { RenderProxy = 0x1, Disabled = 0x2 };
inline constinit Flags<ProjectPreview> gProjectPreviewFlags;
inline constexpr char kProjectPreviewKey[] = "tvjprev";
