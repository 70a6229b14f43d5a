// Remembers the routing of a file that stops being previewed, and puts it back for the next file
// with the same key. It lives in memory only.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

// Which files share a routing.
enum class ChanMapMode { LastFileOnly = 0, PerFile = 1, PerChannelCount = 2, AllFiles = 3 };

// A ChanMapMode in the two low bits. The host's channel-mapper dialog edits it in place.
inline constinit int32_t gChanMapMode = static_cast<int32_t>(ChanMapMode::PerFile);
inline constexpr char kChanMapKey[] = "chanmap";

// The 64-bit FNV-1 hash.
uint64_t Preview_HashBytes64(std::string_view bytes);

// `name` may be null.
uint64_t Preview_RoutingKey(const char* name, bool isMidi, int channels);

class ChannelMapMemory {
 public:
  // Stores the routing in gChannelMap for the outgoing file.
  void Remember(const char* name, bool isMidi, int channels);
  // Sets gChannelMap for the incoming file, to its default when nothing is remembered.
  void Restore(const char* name, bool isMidi, int channels) const;

 private:
  std::map<uint64_t, std::vector<uint8_t>> blobs_;
};

inline ChannelMapMemory gChannelMapMemory;
