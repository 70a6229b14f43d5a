/*
 * Keeps the sampler's notes in range and in order, and converts notes to and from text. Packing
 * and unpacking both walk kPackedValues, so its order is the format of the stored setting. Naming
 * and parsing share LowestOctave and so follow the same host option.
 */
#include "preview/insert/sampler_notes.h"

#include <algorithm>

#include "foundation/ascii.h"
#include "foundation/format.h"
#include "foundation/number_text.h"
#include "preview/host_config.h"

namespace {

constexpr std::array<const char*, kNotesPerOctave> kFlatNames = {"C",  "Db", "D",  "Eb", "E",  "F",
                                                                 "Gb", "G",  "Ab", "A",  "Bb", "B"};

// From the lowest byte of the setting up.
constexpr int32_t* kPackedValues[] = {&gMidiSamplerNote, &gMidiSamplerLow, &gMidiSamplerHigh,
                                      &gMidiSamplerMode};
constexpr int kBitsPerValue = 8;
constexpr int32_t kValueMask = 0x7F;

// The number that the host gives the octave of note 0.
int LowestOctave() {
  // With an offset of 0, note 60 is in octave 60 / 12 - 2 = 3; an offset of 1 makes it 4.
  return (gCfgMidiOctOffs ? *gCfgMidiOctOffs : 0) - 2;
}

bool StartsWithDigit(std::string_view text) {
  return !text.empty() && IsAsciiDigit(text.front());
}

std::optional<int> IfMidiNote(int64_t number) {
  return number >= 0 && number <= kHighestNote ? std::optional<int>(number) : std::nullopt;
}

}  // namespace

// The initial notes 60, 60 and 71 with mode 0 give 0x473C3C.
int32_t Insert_PackSamplerSetting() {
  int32_t packed = 0;
  for (int shift = 0; const int32_t* value : kPackedValues) {
    packed |= (*value & kValueMask) << shift;
    shift += kBitsPerValue;
  }
  return packed;
}

void Insert_UnpackSamplerSetting(int32_t packed) {
  for (int32_t* value : kPackedValues) {
    *value = packed & kValueMask;
    packed >>= kBitsPerValue;
  }
}

// An unreadable start becomes middle C. The low note ends up no higher than the start, and the
// high note at least one above it, except that both stop at 127. Start 60, low 64 and high 50
// become 60, 60 and 61.
void Insert_SetSamplerNotes(std::string_view start, std::string_view low, std::string_view high) {
  const int note = Insert_ParseNote(start).value_or(kMiddleC);
  const int lowestHigh = std::min(note + 1, kHighestNote);
  gMidiSamplerNote = note;
  gMidiSamplerLow = std::min(Insert_ParseNote(low).value_or(note), note);
  gMidiSamplerHigh = std::max(Insert_ParseNote(high).value_or(lowestHigh), lowestHigh);
}

std::string Insert_NoteName(int note) {
  if (!IfMidiNote(note)) return "??";
  return Format("%s%d", gNoteNames[note % kNotesPerOctave],
                note / kNotesPerOctave + LowestOctave());
}

std::optional<int> Insert_ParseNote(std::string_view text) {
  if (StartsWithDigit(text)) return IfMidiNote(ParseInt(text));
  for (int step = 0; step < kNotesPerOctave; ++step) {
    const std::string_view sharp = gNoteNames[step];
    if (!StartsWithNoCase(text, sharp) && !StartsWithNoCase(text, kFlatNames[step])) continue;
    // The sharp and flat names of a step are equally long, so one length fits both. For "C#4",
    // step 0 matches "C" but leaves "#4", which is no digit, so the search goes on to "C#".
    const std::string_view octave = text.substr(sharp.size());
    if (!StartsWithDigit(octave)) continue;
    // The sum is done in 64 bits, so that a huge octave cannot wrap round into the valid range.
    return IfMidiNote(step + kNotesPerOctave * (int64_t{ParseInt(octave)} - LowestOctave()));
  }
  return std::nullopt;
}
