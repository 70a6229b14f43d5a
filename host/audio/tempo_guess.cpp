/*
 * Each way of guessing yields a number that must lie in a range before it is believed; a miss
 * passes on to the next way. The answer names the way that succeeded, or kNone.
 */
#include "host/audio/tempo_guess.h"

#include "foundation/ascii.h"
#include "foundation/number_text.h"
#include "foundation/path.h"

namespace host {
namespace {

constexpr double kSlowestStated = 20.0;
constexpr double kFastestStated = 960.0;
constexpr double kSlowestLoop = 80.0;  // Up to twice that, so only one count of bars can fit.
constexpr int kBeatsInShortestLoop = 4;
constexpr int kBeatsInLongestLoop = 64;

double TaggedTempo(PCM_source& source) {
  char text[32] = "";
  source.Request(SourceRequest::GetMetadata, RequestInput("BPM"), text, RequestValue(sizeof text));
  return ParseDouble(text);
}

// "drums_120.5 BPM.wav" is cut before the unit, loses the blank and then everything up to the
// underscore, which leaves "120.5".
double TempoInName(std::string_view name) {
  const size_t unit = FindNoCase(name, "bpm");
  if (unit == name.npos) return 0.0;
  // Each search gives npos, and so 0, when it runs off the front.
  name = name.substr(0, name.substr(0, unit).find_last_not_of(" _-") + 1);
  return ParseDouble(name.substr(name.find_last_not_of("0123456789.") + 1));
}

bool IsPlausible(double tempo) {
  return tempo >= kSlowestStated && tempo <= kFastestStated;
}

}  // namespace

TempoGuess GuessTempo(PCM_source& source) {
  if (const double tempo = TaggedTempo(source); IsPlausible(tempo)) {
    return {TempoGuess::kTag, tempo};
  }
  if (const double tempo = TempoInName(FilePart(TextOrEmpty(source.MediaPath())));
      IsPlausible(tempo)) {
    return {TempoGuess::kFileName, tempo};
  }
  for (int beats = kBeatsInShortestLoop; beats <= kBeatsInLongestLoop; beats *= 2) {
    // Eight seconds give 30, 60 and then 120, so 16 beats. A length of zero gives infinity, which
    // never fits.
    const double tempo = 60.0 * beats / source.LengthSeconds();
    if (tempo >= kSlowestLoop && tempo < 2.0 * kSlowestLoop) return {TempoGuess::kLength, tempo};
  }
  return {};
}

}  // namespace host
