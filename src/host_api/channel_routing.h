// The routing matrix as the host's channel-mapper dialog edits it in place.
#pragma once

#include <cstddef>
#include <cstdint>

struct ChannelRoutingRecord {
  static constexpr int kMaxChannels = 128;

  // Bit o % 64 of rows[s][o / 64] sends source channel s to output o. For MIDI there is one row,
  // whose sixteen bits are the MIDI channels that sound.
  uint64_t rows[kMaxChannels][2] = {};
  int32_t outputCount = 0;
  int32_t sourceCount = 0;
};

static_assert(offsetof(ChannelRoutingRecord, outputCount) == 2048 &&
              offsetof(ChannelRoutingRecord, sourceCount) == 2052);
