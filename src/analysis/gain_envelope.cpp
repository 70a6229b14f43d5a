/*
 * Adds one required gain to the limiter's envelope. PointsToKeep walks back from the newest point
 * to find which ones the new peak makes superfluous; AddGainPoint cuts those off and appends the
 * peak with its hold and release. A peak that the envelope already satisfies changes nothing and
 * returns false.
 */
#include "analysis/gain_envelope.h"

#include <optional>

#include "analysis/lookahead_limiter.h"

namespace {

using Kind = GainPoint::Kind;

double GainOnLine(const GainPoint& from, const GainPoint& to, int position) {
  if (to.position == from.position) return to.gain;
  return from.gain +
         (to.gain - from.gain) * (position - from.position) / (to.position - from.position);
}

// How many points stay in front of `peak`; nothing when the envelope is low enough there already.
std::optional<size_t> PointsToKeep(GainPoints& points, const GainPoint& current,
                                   const GainPoint& peak) {
  size_t kept = points.Size();
  for (size_t index = kept; index-- > 0;) {
    const GainPoint& point = *points.Locate(index);
    const GainPoint& previous = index > 0 ? *points.Locate(index - 1) : current;
    if (point.kind == Kind::AttackStart) break;

    if (peak.position < point.position) {
      if (peak.position < previous.position) continue;
      // Between a peak of 0.8 at 100 and a release end of 1.0 at 300, the line stands at 0.9 at
      // 200: a peak of 0.95 there is covered, one of 0.7 displaces the release end.
      if (peak.gain >= GainOnLine(previous, point, peak.position)) return std::nullopt;
    } else if (GainOnLine(previous, peak, point.position) > point.gain) {
      break;  // The straight approach to the new peak would pass above this point.
    }
    kept = index;
  }
  return kept;
}

}  // namespace

bool LookaheadLimiter::AddGainPoint(GainPoints& points, const GainPoint& current,
                                    const GainPoint& peak, const GainRamps& ramps) {
  if (points.Size() == 0) {
    const int attackStart = peak.position - ramps.attack;
    // Without room for a separate start, the attack slopes directly from the current gain.
    if (attackStart > current.position + 1) points.Append({Kind::AttackStart, attackStart, 1.0});
  } else {
    const std::optional<size_t> kept = PointsToKeep(points, current, peak);
    if (!kept) return false;
    points.TruncateBack(points.Size() - *kept);
  }

  const int holdEnd = peak.position + ramps.hold;
  points.Append(peak);
  if (ramps.hold != 0) points.Append({Kind::HoldEnd, holdEnd, peak.gain});
  points.Append({Kind::ReleaseEnd, holdEnd + ramps.release, 1.0});
  return true;
}
