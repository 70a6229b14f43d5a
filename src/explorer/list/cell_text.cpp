/*
 * Builds the text of a file list cell from its entry and column. Size, type, favorite and mark
 * come from the entry itself; other columns go through the metadata lookup, whose stored text is
 * then shaped according to its field. The size units and the type names other than those of drives
 * are localized once, on first use, and kept.
 */
#include "explorer/list/cell_text.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "explorer/list/cell_value.h"
#include "explorer/list/columns.h"
#include "foundation/decibels.h"
#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/number_text.h"
#include "foundation/path.h"

namespace {

const char* FileList_MarkBullet() {
  return "\u2022";
}

// The two blanks at the end keep the right-aligned text away from the next column.
std::string SizeText(int64_t size) {
  constexpr int kStep = 1024;
  const auto unitText = [](const char* text) {
    return YVK_LocalizeText(text, kTextContext, TextKind::ShortName);
  };
  static const char* const bytes = unitText("bytes");
  static const std::array units = {unitText("KB"), unitText("MB"), unitText("GB")};
  if (size < kStep) return Format("%lld %s  ", static_cast<long long>(size), bytes);

  size_t unit = 0;
  // Leaves one factor of 1024 for the next line to split off: 1,572,864 bytes become 1536 with the
  // unit MB. GB is the last unit, so 5 TB reads "5120.0 GB".
  for (; size / kStep >= kStep && unit + 1 < units.size(); ++unit) size /= kStep;
  // Rounds to the nearest tenth in whole numbers: 1536 gives 10 + (5120 + 512) / 1024 = 15, hence
  // "1.5". The remainder may round up to ten tenths and carry: 2047 bytes read "2.0 KB".
  const long long tenths = size / kStep * 10 + (size % kStep * 10 + kStep / 2) / kStep;
  return Format("%lld.%lld %s  ", tenths / 10, tenths % 10, units[unit]);
}

const char* DriveTypeText(MediaFileKind kind) {
  // By the drive types of Windows, of which the first means "unknown".
  constexpr std::array kTexts = {"<disk>",    "<missing disk>", "<removable disk>", "<disk>",
                                 "<network>", "<cdrom>",        "<ramdisk>"};
  // The cast turns a negative type into a large one, so the one comparison below sends whatever
  // lies outside the table to the first text.
  const auto type = static_cast<size_t>(DriveTypeOf(kind));
  return YVK_LocalizeText(kTexts[type < kTexts.size() ? type : 0]);
}

std::string_view TypeText(const MediaListEntry& entry) {
  static const char* const folder = YVK_LocalizeText("<dir>");
  static const char* const media = YVK_LocalizeText("Media");
  static const char* const project = YVK_LocalizeText("Project");
  static const char* const preset = YVK_LocalizeText("Template");
  static const char* const shellLink = YVK_LocalizeText("Shortcut");
  static const char* const automationItem = YVK_LocalizeText("autoitem");

  switch (entry.kind) {
    case MediaFileKind::Other:
      return {};
    case MediaFileKind::Media: {
      const std::string_view extension = FileExtension(entry.path);
      // Drops the dot. The result points into the entry's path, so it must be copied before the
      // entry changes.
      return extension.empty() ? media : extension.substr(1);
    }
    case MediaFileKind::PlayableProject:
    case MediaFileKind::Project:
      return project;
    case MediaFileKind::Preset:
      return preset;
    case MediaFileKind::ShellLink:
      return shellLink;
    case MediaFileKind::AutomationItem:
      return automationItem;
    default:
      return IsDrive(entry.kind) ? DriveTypeText(entry.kind) : folder;
  }
}

std::string DecibelText(double decibels) {
  return decibels > kSilenceDB ? Format("%.1f", decibels) : "-inf";
}

std::string_view ImageTypeText(std::string_view descriptor) {
  // "ext:" wins wherever it stands: "mime:image/jpeg ext:jpg" gives "jpg". Without it,
  // "mime:image/png" gives "png". The text ends at the next blank or at the end of the descriptor.
  for (const std::string_view label : {"ext:", "mime:image/"}) {
    const size_t found = descriptor.find(label);
    if (found == descriptor.npos) continue;
    const std::string_view rest = descriptor.substr(found + label.size());
    return rest.substr(0, rest.find(' '));
  }
  return {};
}

std::string MetadataText(const MediaListEntry& entry, int column) {
  const auto [text, edited] = FileList_GetCellValue(entry, column).value_or(CellValue{});
  // An edited value that is now empty shows as "--", which sets it apart from one that was never
  // there.
  if (text.empty()) return edited ? "--" : "";

  const std::optional<MetadataField> field = FileList_ColumnToField(column);
  // The peak is stored as an amplitude and needs converting, so 1.0 reads "0.0". Loudness is in
  // decibels already.
  if (field == MetadataField::PeakVolume) return DecibelText(YVK_AmplitudeToDB(ParseDouble(text)));
  if (field == MetadataField::Loudness) return DecibelText(ParseDouble(text));
  if (field == MetadataField::Bpm) return TrimTrailingZeros(Format("%.3f", ParseDouble(text)));
  return std::string(field == MetadataField::Image ? ImageTypeText(text) : text);
}

}  // namespace

std::string FileList_CellText(const MediaListEntry& entry, int column) {
  switch (column) {
    case kSizeColumn:
      return IsFolderOrDrive(entry.kind) ? "" : SizeText(static_cast<int64_t>(entry.size));
    case kTypeColumn:
      return std::string(TypeText(entry));
    case kFavoriteColumn:
      return entry.IsFavorite() ? FileList_MarkBullet() : "";
    case kMarkColumn:
      return entry.tempMark ? FileList_MarkBullet() : "";
    default:
      return MetadataText(entry, column);
  }
}
