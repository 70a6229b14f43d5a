/*
 * Checks how commands and options become the host's mode word, and how the notes of a sampler are
 * read, ordered and packed. The options are globals that outlive a test, so each test sets those
 * it depends on before it calls the module. The note tests share a fixture that lends the module
 * an octave offset, because the same note has a different name under another offset.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "preview/host_config.h"
#include "preview/insert/insert_mode.h"
#include "preview/insert/sampler_notes.h"
#include "preview/preview_options.h"

namespace {

TEST(InsertModeTest, EachCommandHasTheWordThatTheHostExpects) {
  // In this table the words with the bit 0x4000 are exactly those that do not use the project's
  // selection.
  const struct {
    int command, word;
    const char* undoText;
    bool keepsSelection;
  } cases[] = {
      {41000, 0x4000, "Insert media", false},
      {41001, 0x4001, "Insert media", false},
      {41006, 0x4004, "Insert media", false},
      {41010, 0x4080, "Insert media", false},
      {42136, 0x5000, "Insert media", false},
      {42137, 0x5001, "Insert media", false},
      {41003, 0x3, "Insert media as new takes", true},
      {42002, 0x2, "Replace take source media", true},
      {42003, 0x6, "Replace take source media", true},
      {42088, 0x400, "Load sample into new Kivra", true},
      {42121, 0x800, "Load sample into Kivra", true},
  };
  gTempoSyncFlags = {};
  for (const auto& c : cases) {
    // value() throws for a command without a mode, which fails the test.
    const InsertMode mode = Insert_ModeForCommand(static_cast<Command>(c.command)).value();
    EXPECT_EQ(mode.Bits(), c.word) << c.command;
    EXPECT_STREQ(Insert_UndoText(mode), c.undoText);
    EXPECT_EQ(Insert_UsesProjectSelection(mode), c.keepsSelection) << c.command;
  }
  EXPECT_FALSE(Insert_ModeForCommand(Command::ItemOpenProject));
}

TEST(InsertModeTest, TheOptionsShapeTheDefaultAction) {
  gSelLoopFlags = SelLoop::NoLoop;
  gAddMode = AddMode::NewTrack;
  gTempoSyncFlags = {TempoSync::Half, TempoSync::NoPreservePitch};
  EXPECT_EQ(Insert_ModeForDefaultAction(false).Bits(), 0x4051);

  gAddMode = AddMode::NewSampler;
  gTempoSyncFlags = {TempoSync::Match, TempoSync::Double};
  EXPECT_EQ(Insert_ModeForDefaultAction(true).Bits(), 0x488);
}

class SamplerNotesTest : public testing::Test {
 protected:
  // The module keeps a pointer into the fixture, so the destructor must take it back before the
  // fixture goes.
  SamplerNotesTest() { gCfgMidiOctOffs = &octaveOffset; }
  ~SamplerNotesTest() override { gCfgMidiOctOffs = nullptr; }

  static auto Set(const char* start, const char* low, const char* high) {
    Insert_SetSamplerNotes(start, low, high);
    return std::tuple(gMidiSamplerNote, gMidiSamplerLow, gMidiSamplerHigh);
  }

  // Note 60 is C4 with this offset and C3 without one.
  int32_t octaveOffset = 1;
};

TEST_F(SamplerNotesTest, NamesReadBackInTheHostsOctaves) {
  EXPECT_EQ(Insert_NoteName(61), "C#4");
  EXPECT_EQ(Insert_NoteName(128), "??");
  // The names below 12 have octave -1, which the parser refuses, so the round trip starts at C0.
  for (int note = 12; note <= kHighestNote; ++note) {
    EXPECT_EQ(Insert_ParseNote(Insert_NoteName(note)), note);
  }
  EXPECT_EQ(Insert_ParseNote("eb4"), 63);
  EXPECT_EQ(Insert_ParseNote("bb4"), 70);
  // A leading number wins, and the name behind it is ignored.
  EXPECT_EQ(Insert_ParseNote("5  F-1"), 5);
  // The last two would pass for valid notes if they wrapped at 32 bits: 4294967356 is 2^32 + 60,
  // and that octave of C gives 2^32 + 68. G#9 would be 128, one too high.
  for (const char* text : {"", "C", "H4", "C-1", "G#9", "128", "4294967356", "C357913946"}) {
    EXPECT_FALSE(Insert_ParseNote(text)) << text;
  }
  gCfgMidiOctOffs = nullptr;
  EXPECT_EQ(Insert_NoteName(60), "C3");
}

TEST_F(SamplerNotesTest, TypedNotesAreBroughtIntoOrder) {
  EXPECT_EQ(Set("50", "40", "C5"), std::tuple(50, 40, 72));
  // The low note ends up no higher than the start, and the high one no lower than the start and at
  // least one above the low: 40 is raised to 61 here, and 0 to 127 in the last case.
  EXPECT_EQ(Set("C4", "", "40"), std::tuple(60, 60, 61));
  EXPECT_EQ(Set("abc", "G9", "?"), std::tuple(60, 60, 61));
  EXPECT_EQ(Set("127", "0", "0"), std::tuple(127, 0, 127));
}

TEST_F(SamplerNotesTest, TheSettingHoldsSevenBitsOfEachValue) {
  // The top bit of each byte is dropped: 0xB0 gives 0x30, which is 48, and 0xC7 gives 0x47, which
  // is 71. Packing leaves those bits clear.
  Insert_UnpackSamplerSetting(static_cast<int32_t>(0x83C7B03C));
  EXPECT_EQ(std::tuple(gMidiSamplerNote, gMidiSamplerLow, gMidiSamplerHigh, gMidiSamplerMode),
            std::tuple(60, 48, 71, 3));
  EXPECT_EQ(Insert_PackSamplerSetting(), 0x0347303C);
}

}  // namespace
