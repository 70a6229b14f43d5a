/*
 * Parses a small MIDI file whole, then cut at each possible length.
 */
#include "host/audio/midi_file.h"

#include <gtest/gtest.h>

#include "tests/host/audio/sounds.h"

namespace {

TEST(MidiFile, ReadsAFileAndWhatIsLeftOfACutOne) {
  const std::string bytes = TwoNoteMidiFile();
  const host::MidiFile file = host::ParseMidiFile(AsBytes(bytes)).value();
  EXPECT_EQ(file.beats, 2.0);
  EXPECT_DOUBLE_EQ(file.meanTempo, 100.0);
  EXPECT_EQ(file.usedChannels, 0b11);
  EXPECT_EQ(file.markers.at(0).name, "go");
  ASSERT_EQ(file.events.size(), 4u);
  // The file ends this note with a note-on of velocity 0.
  EXPECT_TRUE(file.events[1].message.EndsNote());

  constexpr size_t kHeaderSize = 14;
  for (size_t size = 0; size < bytes.size(); ++size) {
    // Once the 14-byte header is complete, a cut file still yields a result.
    EXPECT_EQ(host::ParseMidiFile(AsBytes(bytes).first(size)).has_value(), size >= kHeaderSize);
  }
}

}  // namespace
