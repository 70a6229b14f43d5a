// A file's time reference: where its first sample lies on the time line of the recording. The tag
// formats store it under six keys, in samples, in two halves of a sample count, or in milliseconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "tags/tag_list.h"
#include "tags/xmp.h"

inline constexpr double kMillisecondsPerSecond = 1000.0;

inline constexpr std::string_view kBwfTimeReferenceKey = "BWF:TimeReference";
inline constexpr std::string_view kId3TimeReferenceKey = "ID3:TXXX:TIME_REFERENCE";
inline constexpr std::string_view kIxmlTimeReferenceHighKey = "IXML:BEXT:BWF_TIME_REFERENCE_HIGH";
inline constexpr std::string_view kIxmlTimeReferenceLowKey = "IXML:BEXT:BWF_TIME_REFERENCE_LOW";
inline constexpr std::string_view kVorbisTimeReferenceKey = "VORBIS:TIME_REFERENCE";

inline constexpr std::string_view gTagTimeReferenceKeys[] = {
    kBwfTimeReferenceKey,     kId3TimeReferenceKey,    kIxmlTimeReferenceHighKey,
    kIxmlTimeReferenceLowKey, kVorbisTimeReferenceKey, kXmpTimestampKey,
};

// In seconds, or -1.0 without one. Prefers Vorbis to iXML; a value that is not all digits counts
// as 0. Without a sample rate only the XMP key serves.
double Tag_GetTimeReference(const TagList& list, double sampleRate);

// In seconds. Prefers iXML to Vorbis, and accepts signs and fractions.
std::optional<double> Tag_FindTimeReference(const TagList& list, int sampleRate);

// Replaces all six keys; the iXML pair stays removed. Zero seconds clear the time reference.
void Tag_SetTimeReference(double seconds, int sampleRate, TagList& list);

// 0 unless the text is all digits. Wraps around on overflow.
std::uint64_t Tag_ParseUInt64(std::string_view text);

// Rounds down, but does not lose the unit that a whole count loses on its way through seconds.
double Tag_WholeUnits(double seconds, double unitsPerSecond);
