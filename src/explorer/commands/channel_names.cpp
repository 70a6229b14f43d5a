/*
 * Collects channel names by walking through the source's metadata until a request returns zero,
 * keeping the entries whose key is a track name.
 */
#include "explorer/commands/channel_names.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "foundation/ascii.h"
#include "foundation/number_text.h"
#include "host_api/pcm_source.h"

namespace {

constexpr std::string_view kTrackNameKey = "IXML:TRACK_LIST:TRACK:NAME";

// The key may end with a colon and the track's number, counted from 1.
std::optional<size_t> ChannelOfKey(std::string_view key, int channels) {
  if (!key.starts_with(kTrackNameKey)) return std::nullopt;
  key.remove_prefix(kTrackNameKey.size());
  const int track = key.starts_with(':') ? ParseInt(key.substr(1)) : 1;
  // Clamps the track to 1..channels and makes it an index from 0. For two channels, ":2" gives 1,
  // ":9" also gives 1 and ":0" gives 0; a later entry for the same channel replaces the earlier
  // one.
  return std::max(1, std::min(track, channels)) - 1;
}

}  // namespace

std::vector<std::string> Explorer_AudioChannelNames(PCM_source& source, int channels) {
  std::vector<std::string> names;
  const char* key = nullptr;
  const char* value = nullptr;
  for (int i = 0; source.Request(SourceRequest::EnumMetadata, RequestValue(i), &key, &value); ++i) {
    const std::optional<size_t> channel = ChannelOfKey(TextOrEmpty(key), channels);
    if (!channel) continue;
    if (*channel >= names.size()) names.resize(*channel + 1);
    names[*channel] = TextOrEmpty(value);
  }
  return names;
}
