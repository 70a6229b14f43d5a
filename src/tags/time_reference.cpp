#include "tags/time_reference.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "foundation/ascii.h"
#include "foundation/format.h"
#include "foundation/number_text.h"
#include "tags/ixml.h"

namespace {

constexpr int kMinSampleRate = 2;

constexpr std::string_view kSampleCountKeys[] = {kBwfTimeReferenceKey, kId3TimeReferenceKey,
                                                 kVorbisTimeReferenceKey};

// Some writers print the two words as signed numbers.
double IxmlSampleCount(const TagList& list) {
  const auto word = [&](std::string_view key) -> std::uint64_t {
    return static_cast<std::uint32_t>(IXML_ParseInt64(TagList_Value(list, key)));
  };
  return static_cast<double>(word(kIxmlTimeReferenceHighKey) << 32 |
                             word(kIxmlTimeReferenceLowKey));
}

std::optional<double> WholeSampleCount(const TagList& list) {
  for (const std::string_view key : kSampleCountKeys) {
    const std::string_view value = TagList_Value(list, key);
    if (!value.empty()) return static_cast<double>(Tag_ParseUInt64(value));
  }
  if (TagList_Value(list, kIxmlTimeReferenceLowKey).empty()) return std::nullopt;
  return IxmlSampleCount(list);
}

}  // namespace

double Tag_GetTimeReference(const TagList& list, double sampleRate) {
  const auto samples = WholeSampleCount(list);
  if (samples && sampleRate > 0) return *samples / sampleRate;
  const std::string_view milliseconds = TagList_Value(list, kXmpTimestampKey);
  if (milliseconds.empty()) return -1.0;
  return static_cast<double>(Tag_ParseUInt64(milliseconds)) / kMillisecondsPerSecond;
}

std::optional<double> Tag_FindTimeReference(const TagList& list, int sampleRate) {
  if (sampleRate < kMinSampleRate) return std::nullopt;
  for (const std::string_view key : gTagTimeReferenceKeys) {
    const std::string_view value = TagList_Value(list, key);
    if (value.empty() || key == kIxmlTimeReferenceHighKey) continue;
    if (key == kIxmlTimeReferenceLowKey) return IxmlSampleCount(list) / sampleRate;
    return ParseDouble(value) / (key == kXmpTimestampKey ? kMillisecondsPerSecond : sampleRate);
  }
  return std::nullopt;
}

void Tag_SetTimeReference(double seconds, int sampleRate, TagList& list) {
  for (const std::string_view key : gTagTimeReferenceKeys) list.Delete(key);
  if (!std::isfinite(seconds) || seconds <= 0 || sampleRate < kMinSampleRate) return;

  const std::string samples = Format("%.0f", Tag_WholeUnits(seconds, sampleRate));
  for (const std::string_view key : kSampleCountKeys) list.Insert(key, samples);
  list.Insert(kXmpTimestampKey, Format("%09.0f", Tag_WholeUnits(seconds, kMillisecondsPerSecond)));
}

std::uint64_t Tag_ParseUInt64(std::string_view text) {
  if (!std::ranges::all_of(text, IsAsciiDigit)) return 0;
  return static_cast<std::uint64_t>(IXML_ParseInt64(text));
}

double Tag_WholeUnits(double seconds, double unitsPerSecond) {
  const double units = seconds * unitsPerSecond;
  // Some hours into a recording the rounding error outgrows any fixed allowance.
  const double allowance = std::max(1e-6, units * 2 * DBL_EPSILON);
  return std::floor(units + allowance);
}
