#include "library/record_merge.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/library/describe.h"

namespace {

// A version as Describe writes its record; "gone" when the side holds no entry for the file.
struct Version {
  explicit Version(const char* text)
      : held(std::string_view(text) != "gone"), record(held ? RecordOf(text) : nullptr) {}

  RecordVersion Get() const { return held ? RecordVersion::Of(record.get()) : kNoEntry; }

  bool held;
  RefPtr<MediaInfoRecord> record;
};

std::string Describe(const std::optional<RefPtr<MediaInfoRecord>>& merged) {
  return merged ? ::Describe(*merged) : "gone";
}

TEST(RecordMerge, TakesWhatEachSideChangedSinceTheBase) {
  const struct {
    const char* base;
    const char* mine;
    const char* theirs;
    const char* merged;
  } cases[] = {
      // Each side set something of its own.
      {"TITLE=Kick", "flags=1 TITLE=Kick", "TITLE*=Snare", "flags=1 TITLE*=Snare"},
      // What is taken away here stays away, while the other side's changes come in.
      {"flags=1 TITLE=Kick", "TITLE=Kick", "flags=1 TITLE=Kick GENRE*=Drum",
       "TITLE=Kick GENRE*=Drum"},
      {"COMMENT*=Mine", "", "COMMENT*=Mine Mood*=dark", "Mood*=dark"},
      {"TITLE=Kick Mood*=dark", "TITLE=Kick", "TITLE=Kick2 Mood*=dark", "TITLE=Kick2"},
      // A mark dropped from a field whose text stays, and a field edited to nothing.
      {"TITLE*=Kick", "TITLE=Kick", "TITLE*=Kick GENRE=Drum", "TITLE=Kick GENRE=Drum"},
      {"TITLE=Kick", "TITLE*=", "TITLE=Kick", "TITLE*="},
      // What the other side took away stays away where this side left it alone.
      {"flags=1 TITLE=Kick", "flags=1 TITLE=Kick ARTIST*=Me", "TITLE=Kick",
       "TITLE=Kick ARTIST*=Me"},
      {"flags=1 Mood*=dark", "flags=1 Mood*=dark Key*=C", "flags=1", "flags=1 Key*=C"},
      // Where both sides changed a part, this side's change wins, set or taken away.
      {"flags=1 COMMENT*=Old", "flags=1 COMMENT*=New", "TITLE=Kick", "TITLE=Kick COMMENT*=New"},
      {"flags=1", "flags=3", "", "flags=3"},
      {"TITLE=Kick", "TITLE*=Mine", "TITLE*=Theirs", "TITLE*=Mine"},
      {"COMMENT*=Old", "", "COMMENT*=Theirs", ""},
      // User keys differ by case, and a file may give one an empty key.
      {"mood=a", "mood=a Mood*=b", "mood*=c", "Mood*=b mood*=c"},
      {"=a", "*=b", "=a Key=c", "*=b Key=c"},
      // A removal stays unless the other side changed the record since the base.
      {"flags=1", "gone", "flags=1", "gone"},
      {"TITLE=Kick", "gone", "flags=1 TITLE=Kick", "flags=1 TITLE=Kick"},
      {"flags=1", "gone", "gone", "gone"},
      {"flags=1", "flags=1", "gone", "gone"},
      {"flags=1", "flags=1 ARTIST*=Me", "gone", "flags=1 ARTIST*=Me"},
      // A file that one side or both came to know since.
      {"gone", "flags=1", "TITLE=Kick", "flags=1 TITLE=Kick"},
      {"gone", "gone", "TITLE=Kick", "TITLE=Kick"},
      {"gone", "flags=1", "gone", "flags=1"},
      {"none", "TITLE*=New", "flags=1", "flags=1 TITLE*=New"},
  };
  for (const auto& c : cases) {
    const Version base(c.base), mine(c.mine), theirs(c.theirs);
    EXPECT_EQ(Describe(MediaInfo_MergeRecords(base.Get(), mine.Get(), theirs.Get())), c.merged)
        << c.base << " | " << c.mine << " | " << c.theirs;
  }
}

// A part that this side touched wins even where it still holds what the base does: the user
// changed it from what a view showed, which the base need not be.
TEST(RecordMerge, LetsWhatThisSideTouchedWinOverTheBase) {
  const struct {
    const char* touched;
    const char* base;
    const char* mine;
    const char* theirs;
    const char* merged;
  } cases[] = {
      {"flags=1", "TITLE=Kick", "TITLE=Kick", "flags=1 TITLE=Kick GENRE=Drum",
       "TITLE=Kick GENRE=Drum"},
      {"Mood=", "TITLE=Kick", "TITLE=Kick", "TITLE=Kick Mood*=dark", "TITLE=Kick"},
      {"flags=1", "gone", "none", "flags=1", ""},
      {"flags=1", "none", "none", "gone", ""},
  };
  for (const auto& c : cases) {
    const RecordParts touched = RecordParts::Between(nullptr, RecordOf(c.touched).get());
    const Version base(c.base), mine(c.mine), theirs(c.theirs);
    EXPECT_EQ(Describe(MediaInfo_MergeRecords(base.Get(), mine.Get(), theirs.Get(), touched)),
              c.merged)
        << c.touched << " | " << c.base << " | " << c.mine << " | " << c.theirs;
  }
}

TEST(RecordMerge, WithoutABaseLetsWhatThisSideTouchedWin) {
  const struct {
    // The parts this side changed, as a record that holds each of them.
    const char* touched;
    const char* mine;
    const char* theirs;
    const char* merged;
  } cases[] = {
      // An un-favourite of a file that had no record here, and a dropped edit.
      {"flags=1", "none", "flags=1 TITLE=Kick COMMENT*=Mine", "TITLE=Kick COMMENT*=Mine"},
      {"COMMENT=", "flags=1 TITLE=Kick", "flags=1 TITLE=Kick COMMENT*=Mine", "flags=1 TITLE=Kick"},
      {"Mood=", "TITLE=Kick", "TITLE=Kick Key*=C Mood*=dark", "TITLE=Kick Key*=C"},
      // What was set here wins over the other side's.
      {"TITLE=", "TITLE*=New", "TITLE*=Old", "TITLE*=New"},
      // The parts left alone here are the other side's, set or taken away there; this side keeps
      // only what it read of the file where the other holds no user data for it.
      {"TITLE=", "TITLE*=New", "flags=1 COMMENT*=Mine PEAKVOL=0.5 Mood*=dark",
       "flags=1 TITLE*=New COMMENT*=Mine PEAKVOL=0.5 Mood*=dark"},
      {"", "flags=2 LOUDNESS=-9 Mood*=own", "flags=1 LOUDNESS=-14 Mood*=dark",
       "flags=1 LOUDNESS=-14 Mood*=dark"},
      {"COMMENT=", "flags=1 TITLE=Kick COMMENT*=New Mood*=dark", "TITLE=Kick COMMENT*=Old",
       "TITLE=Kick COMMENT*=New"},
      {"", "TITLE=Fresh", "TITLE=Stale GENRE=Drum Mood=calm", "TITLE=Fresh GENRE=Drum Mood=calm"},
      {"", "TITLE*=Mine", "TITLE=Kick", "TITLE=Kick"},
      // A removal takes away what it touched, and the entry when only what reading brings is left.
      {"flags=1", "gone", "flags=1 TITLE=Kick", "gone"},
      {"", "gone", "flags=1 TITLE=Kick", "flags=1 TITLE=Kick"},
      {"COMMENT=", "gone", "TITLE=Kick COMMENT*=Mine Mood*=dark", "TITLE=Kick Mood*=dark"},
      {"", "gone", "TITLE=Kick", "gone"},
      {"flags=1", "none", "gone", ""},
      {"", "gone", "gone", "gone"},
  };
  for (const auto& c : cases) {
    const RecordParts touched = RecordParts::Between(nullptr, RecordOf(c.touched).get());
    const Version mine(c.mine), theirs(c.theirs);
    EXPECT_EQ(Describe(MediaInfo_MergeRecords(std::nullopt, mine.Get(), theirs.Get(), touched)),
              c.merged)
        << c.touched << " | " << c.mine << " | " << c.theirs;
  }
}

TEST(RecordMerge, PartsNameWhatChanged) {
  const RecordParts parts =
      RecordParts::Between(RecordOf("flags=1 TITLE=Kick mood=a Key*=C").get(),
                           RecordOf("flags=1 TITLE*=Kick mood=b Key*=C").get());
  EXPECT_FALSE(parts.HasFlags() || parts.HasField(MetadataField::Artist) ||
               parts.HasUserValue("Key") || parts.HasUserValue("Mood"));
  EXPECT_TRUE(parts.HasField(MetadataField::Title) && parts.HasUserValue("mood"));
  EXPECT_TRUE(RecordParts::Between(nullptr, RecordOf("").get()).IsEmpty());

  const RecordParts userData = RecordParts::HeldAsUserData(
      RecordOf("flags=1 TITLE=Kick ARTIST*=Me PEAKVOL=0.5 mood=a Key*=C").get());
  EXPECT_TRUE(userData.HasFlags() && userData.HasField(MetadataField::Artist) &&
              userData.HasField(MetadataField::PeakVolume) && userData.HasUserValue("Key"));
  EXPECT_FALSE(userData.HasField(MetadataField::Title) || userData.HasUserValue("mood"));
  EXPECT_TRUE(RecordParts::HeldAsUserData(RecordOf("TITLE=Kick").get()).IsEmpty());

  RecordParts sum = parts;
  sum.Add(RecordParts::Between(nullptr, RecordOf("flags=2").get()));
  EXPECT_TRUE(sum.HasFlags() && sum.HasField(MetadataField::Title));
}

}  // namespace
