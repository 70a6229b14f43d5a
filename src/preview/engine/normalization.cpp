/*
 * Turns a file's stored peak or loudness into a gain factor, looking only in the cache. Loudness
 * wins when both options are on. A missing or implausible measurement gives 1, which leaves the
 * level as it is. The playback gain starts from the same value and may lower it for mono files.
 */
#include "preview/engine/normalization.h"

#include "foundation/decibels.h"
#include "foundation/directory_scanner.h"
#include "foundation/number_text.h"
#include "library/media_info.h"
#include "preview/preview_options.h"

namespace {

constexpr double kTargetLoudness = -12.0;
constexpr double kMonoCorrectionDB = -3.0;
constexpr double kHeadroom = 0.99;
// A measurement outside these is taken for silence or for nonsense.
constexpr double kLowestLevel = 0.001;
constexpr double kHighestLevel = 2.0;

// A peak of 0.5 with a target of 1 gives 0.99 * 1 / 0.5 = 1.98. The headroom keeps the result just
// below the target.
double GainFrom(double level, double target) {
  return level > kLowestLevel && level < kHighestLevel ? kHeadroom * target / level : 1.0;
}

RefPtr<MediaInfoRecord> CachedInfo(const char* path) {
  uint64_t size = 0;
  const int64_t modifiedTime = YVK_GetFileSizeAndTime(nullptr, path, &size);
  return MediaInfo_GetForFile(path, InfoLookup::CacheOnly, nullptr, size, modifiedTime);
}

}  // namespace

double Preview_NormalizationGain(const char* path) {
  const bool byLoudness = gApplyVolFlags.Has(ApplyVolume::NormalizeLoudness);
  if (!byLoudness && !gApplyVolFlags.Has(ApplyVolume::NormalizePeak)) return 1.0;
  const auto info = path && *path ? CachedInfo(path) : nullptr;
  if (!info) return 1.0;

  const std::string_view text =
      info->FieldText(byLoudness ? MetadataField::Loudness : MetadataField::PeakVolume);
  if (text.empty()) return 1.0;
  const double value = ParseDouble(text);
  return byLoudness ? GainFrom(YVK_DBToAmplitude(value), YVK_DBToAmplitude(kTargetLoudness))
                    : GainFrom(value, 1.0);
}

double Preview_PlaybackGain(const char* path, int channels) {
  const double gain = Preview_NormalizationGain(path);
  // The correction is left out when the peak option is on too, although the gain then still comes
  // from the loudness. Testing for 1 keeps a file without a usable measurement from being lowered.
  const bool byLoudnessAlone = gApplyVolFlags.Has(ApplyVolume::NormalizeLoudness) &&
                               !gApplyVolFlags.Has(ApplyVolume::NormalizePeak);
  const bool corrected = byLoudnessAlone && channels == 1 && gain != 1.0;
  return corrected ? gain * YVK_DBToAmplitude(kMonoCorrectionDB) : gain;
}
