// A made-up database of sound effects, the same in every run.
#pragma once

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>
#include <string>

#include "foundation/format.h"
#include "library/media_list_entry.h"

// A thousand files lie in each folder. The entries are in no particular order.
inline EntryList MakeSampleDatabase(int count) {
  static constexpr const char* kWords[] = {
      "Door",  "metal",  "creak", "slow",  "impact", "heavy", "glass",  "break",
      "wind",  "forest", "night", "rain",  "café",   "crowd", "engine", "diesel",
      "idle",  "pass",   "Drum",  "kick",  "snare",  "room",  "close",  "distant",
      "water", "drip",   "cave",  "étude", "piano",  "soft",  "bell",   "Zürich"};
  // The default seed makes every run alike. All values come from this one sequence, so adding,
  // removing or moving a draw changes everything drawn after it.
  std::minstd_rand random;
  const auto words = [&random](int wanted) {
    std::string text;
    // The count is already lowered inside the loop, so the last word sees 0 and gets no space
    // after it: words(3) sees 2, 1 and 0.
    while (wanted-- > 0)
      text.append(kWords[random() % std::size(kWords)]).append(wanted > 0 ? " " : "");
    return text;
  };

  EntryList entries;
  for (int i = 0; i < count; ++i) {
    // 500,000 entries are spread over folders 0 to 499. The count must be at least 1000, or the
    // divisor would be 0.
    const int folder = static_cast<int>(random() % (count / 1000));
    // The running number at the end keeps every path unique, even when folder and words repeat.
    const std::string path =
        Format("D:\\Sounds\\Pack %03d\\%s %06d.wav", folder, words(2).c_str(), i);
    MediaListEntry& entry =
        *entries.emplace_back(MakeRef<MediaListEntry>(path, MediaFileKind::Media));
    entry.size = random() % 10'000'000;
    entry.modifiedTime = 1'700'000'000 + i;

    MediaInfoRecord record;
    record.SetField(MetadataField::Title, words(3), false);
    record.SetField(MetadataField::Artist, words(2), false);
    record.SetField(MetadataField::Description, words(9), false);
    record.SetField(MetadataField::SampleRate, "48000", false);
    record.SetField(MetadataField::Channels, "2", false);
    record.SetField(MetadataField::Length, "0:04.250", false);
    record.SetField(MetadataField::Bits, "24", false);
    entry.info = record.Clone();
  }
  return entries;
}

// The best of some runs, in milliseconds.
template <typename Work>
double TimeOf(int runs, Work work) {
  // Any run beats this start value, which comes back unchanged when `runs` is 0. The same `work`
  // is called each time, so it meets whatever its earlier runs left behind.
  double best = std::numeric_limits<double>::max();
  while (runs-- > 0) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::milli> time = std::chrono::steady_clock::now() - start;
    best = std::min(best, time.count());
  }
  return best;
}
