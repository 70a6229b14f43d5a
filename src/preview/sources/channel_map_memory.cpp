/*
 * Keeps serialized routings in a map and moves them in and out of gChannelMap. The mode in
 * gChanMapMode decides the key, and so which files share an entry. A default routing is not
 * stored: Remember erases its entry, and Restore builds the default when it finds none.
 */
#include "preview/sources/channel_map_memory.h"

#include <algorithm>

#include "foundation/fnv_hash.h"
#include "preview/sources/channel_map.h"

namespace {

constexpr size_t kMaxEntries = 1000;
constexpr uint64_t kAnyAudioKey = 999;
constexpr uint64_t kAnyMidiKey = ~uint64_t{0};

ChanMapMode CurrentMode() {
  constexpr int32_t kModeBits = 0x3;
  return static_cast<ChanMapMode>(gChanMapMode & kModeBits);
}

void SetCounts(int sources, int outputs) {
  // Rows go first, because the diagonal is filled only as far as there are rows. From 2 x 2 to 4 x
  // 4, rows 2 and 3 start empty and the second call feeds outputs 2 and 3.
  gChannelMap.SetSourceCount(sources);
  gChannelMap.SetOutputCount(outputs, true);
}

void SetDefaultRouting(bool isMidi, int channels) {
  if (isMidi) {
    SetCounts(1, kMidiChannels);
    for (int channel = 0; channel < kMidiChannels; ++channel) {
      gChannelMap.SetRouted(0, channel, true);
    }
  } else {
    // The count setters reset only new rows, so the old routing has to go first.
    gChannelMap.SetIdentity();
    SetCounts(channels, channels);
  }
}

}  // namespace

uint64_t Preview_HashBytes64(std::string_view bytes) {
  return YVK_Fnv1Hash64(bytes);
}

uint64_t Preview_RoutingKey(const char* name, bool isMidi, int channels) {
  const ChanMapMode mode = CurrentMode();
  const bool byName = mode == ChanMapMode::LastFileOnly || mode == ChanMapMode::PerFile;
  if (byName && name) return Preview_HashBytes64(name);
  if (isMidi) return kAnyMidiKey;
  return mode == ChanMapMode::PerChannelCount ? static_cast<uint64_t>(channels) : kAnyAudioKey;
}

void ChannelMapMemory::Remember(const char* name, bool isMidi, int channels) {
  // At the limit every entry goes, not just one.
  if (CurrentMode() == ChanMapMode::LastFileOnly || blobs_.size() >= kMaxEntries) blobs_.clear();

  const uint64_t key = Preview_RoutingKey(name ? name : "", isMidi, channels);
  if (gChannelMap.IsDefault()) {
    blobs_.erase(key);
    return;
  }
  const auto blob = gChannelMap.Serialize();
  blobs_[key].assign(blob.begin(), blob.end());
}

void ChannelMapMemory::Restore(const char* name, bool isMidi, int channels) const {
  const auto found = blobs_.find(Preview_RoutingKey(name, isMidi, channels));
  if (found == blobs_.end()) {
    SetDefaultRouting(isMidi, channels);
    return;
  }
  gChannelMap.Deserialize(found->second);
  // A 2 x 2 routing restored for 6 channels grows to 6 x 6, with the new channels straight
  // through.
  if (CurrentMode() == ChanMapMode::AllFiles && !isMidi) {
    // The routing may come from a file with fewer channels.
    SetCounts(std::max(channels, gChannelMap.SourceCount()),
              std::max(channels, gChannelMap.OutputCount()));
  }
}
