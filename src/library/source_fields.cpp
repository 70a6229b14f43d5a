/*
 * Builds a metadata record by asking a host source for each fixed field, then for each user
 * column. The readers answer in text, where an empty one means that nothing usable is known and is
 * not stored. The record is made only at the first text that is not empty, so a source that tells
 * nothing gives null.
 */
#include "library/source_fields.h"

#include <limits>
#include <string>

#include "foundation/format.h"
#include "library/media_source.h"
#include "library/time_text.h"
#include "library/user_columns.h"

namespace {

constexpr double kBitsPerKilobit = 1000;

// Cuts the fraction off: above 0, 2.9 gives "2" and 0.5 gives "". The range is tested before the
// cast, which is undefined for a double that int cannot hold; a NaN fails the test and gives ""
// too.
std::string NumberAbove(int limit, double number) {
  const bool usable = number >= limit + 1 && number <= std::numeric_limits<int>::max();
  return usable ? std::to_string(static_cast<int>(number)) : "";
}

std::string TimeIfAny(double seconds) {
  return seconds > 0 ? MediaInfo_FormatTime(seconds) : "";
}

std::string ReadChannels(PCM_source& source) {
  const int channels = source.ChannelCount();
  // MIDI channels are counted only where the source reports no channels of its own.
  const bool countsMidi = channels <= 0 && MediaInfo_IsMidiSource(&source);
  return NumberAbove(0, countsMidi ? MediaInfo_CountMidiChannels(&source) : channels);
}

// A compressed file tells its bitrate, a plain one its sample size.
std::string ReadBits(PCM_source& source) {
  // Starts at 0, so a request that succeeds without setting it falls through to the sample size. A
  // bitrate of 128000 gives "128k".
  double bitrate = 0;
  if (source.Request(SourceRequest::GetBitrate, &bitrate) && bitrate > 0) {
    return Format("%.0fk", bitrate / kBitsPerKilobit);
  }
  return NumberAbove(1, source.SampleBits());
}

std::string ReadField(PCM_source& source, MetadataField field) {
  switch (field) {
    case MetadataField::SampleRate:
      return NumberAbove(1, source.SampleRateHz());
    case MetadataField::Channels:
      return ReadChannels(source);
    case MetadataField::PreferredPosition:
      return TimeIfAny(source.AuxValue());
    case MetadataField::Length:
      return TimeIfAny(source.LengthSeconds());
    case MetadataField::Bits:
      return ReadBits(source);
    case MetadataField::Image:
      return MediaInfo_GetPictureDescriptor(source).value_or("");
    case MetadataField::PeakVolume:
    case MetadataField::Loudness:
      return "";  // Only the analysis knows these.
    default:
      return MediaInfo_ReadTag(source, MetadataKey(field));
  }
}

}  // namespace

RefPtr<MediaInfoRecord> MediaInfo_FillFromSource(PCM_source* source) {
  if (!source) return nullptr;
  RefPtr<MediaInfoRecord> record;
  for (const MetadataField field : kMetadataFields) {
    const std::string text = ReadField(*source, field);
    if (!text.empty()) MediaInfo_EnsureRecord(record).SetField(field, text, false);
  }
  for (const UserColumn& column : gUserColumns) {
    const std::string text = MediaInfo_ReadTag(*source, column.key.c_str());
    if (!text.empty()) MediaInfo_EnsureRecord(record).SetUserField(column.key, text, false);
  }
  // The copy drops the spare room that filling left behind.
  return record ? record->Clone() : nullptr;
}
