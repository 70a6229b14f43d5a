/*
 * Turns a map and its options into the routing test that Preview_MixChannels asks for each pair of
 * channels.
 */
#include "preview/sources/apply_channel_map.h"

#include <utility>

void Preview_ApplyChannelMap(Interleaved<const double> input, Interleaved<double> output,
                             const PreviewChannelMap& map, RoutingOptions options) {
  if (options.clearOutput) output.Silence();
  const bool straight = map.IsIdentity() || map.SourceCount() == 0;
  Preview_MixChannels(input, output, [&](int from, int to) {
    if (straight) return from == to;
    // Both are copies, so swapping them leaves the mixer's loops undisturbed.
    if (options.transposed) std::swap(from, to);
    return from < map.SourceCount() && map.IsRouted(from, to);
  });
}
