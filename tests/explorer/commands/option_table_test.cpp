#include "explorer/commands/option_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

OptionCommand Option(int id) {
  return Explorer_FindOption(static_cast<Command>(id)).value();
}

class OptionTable : public testing::Test {
  void SetUp() override {
    for (const OptionWord* word : kOptionWords) {
      saved_.push_back(word->get());
      word->set(0);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < saved_.size(); ++i) kOptionWords[i]->set(saved_[i]);
  }

  std::vector<int32_t> saved_;
};

// Ids, keys and values are written out: settings files and key bindings hold exactly these.
TEST_F(OptionTable, CommandsThatShareBitsLeaveTheStoredValues) {
  const struct {
    int command;
    std::string_view key;
    int32_t value;
    std::optional<bool> on;
  } kSteps[] = {
      {40006, "displayall", 1, true},
      {42126, "displayall", 129, false},
      {42134, "displayall", 133, false},
      {42052, "search", 0x40, true},  // Names only are shown now.
      {42026, "displayall", 385, true},
      {42052, "search", 0x60, false},
      {42168, "displayall", 769, false},
      {42134, "displayall", 513, true},
      {42037, "search_tags", 0x200, true},
      {40015, "autoplay", 2, true},
      {40035, "autoplay", 3, std::nullopt},
      {1011, "autoplay", 2, false},
      {40070, "autoplay", 0, true},
      {40068, "temposync", 16, false},
      {40021, "temposync", 20, true},
      {40022, "temposync", 24, true},
      {40020, "temposync", 18, std::nullopt},
      {40023, "temposync", 16, false},
      {40021, "temposync", 20, true},
      {40019, "temposync", 16, std::nullopt},
      {42182, "applyvol", 0x4, true},
      {42318, "applyvol", 0x14, true},
      {42348, "applyvol", 0x50, true},
      {42348, "applyvol", 0x10, false},
      {42017, "pitchshift", 8, true},
      {40073, "pitchshift", 11, true},
      {42089, "addmode", 2, true},
      {40054, "addmode", 1, true},
      {42080, "nonmediamode", 1, true},
      {42080, "nonmediamode", 0, false},
  };
  for (const auto& [command, key, value, on] : kSteps) {
    SCOPED_TRACE(command);
    const OptionCommand option = Option(command);
    option.Apply();
    EXPECT_EQ(option.word.key, key);
    EXPECT_EQ(option.word.get(), value);
    EXPECT_EQ(option.IsOn(), on);
  }
}

// A hand-edited word may hold both normalisations; either command then leaves neither.
TEST_F(OptionTable, ANormalisationTurnsItsBitRoundAndClearsTheOther) {
  for (const int command : {42182, 42348}) {
    SCOPED_TRACE(command);
    const OptionCommand option = Option(command);
    option.word.set(0x44);
    EXPECT_EQ(option.IsOn(), false) << "with both set, neither shows as on";
    option.Apply();
    EXPECT_EQ(option.word.get(), 0);
  }
}

TEST_F(OptionTable, NoTwoCommandsShowTheSameStateAndEachShowsItsOwnChange) {
  std::vector<OptionCommand> seen;
  for (int id = 0; id <= 0xFFFF; ++id) {
    const auto option = Explorer_FindOption(static_cast<Command>(id));
    if (!option || !option->IsOn()) continue;
    SCOPED_TRACE(id);
    for (const OptionCommand& other : seen) {
      EXPECT_FALSE(&other.word == &option->word && other.change.mask == option->change.mask &&
                   other.change.on == option->change.on)
          << Id(other.command);
    }
    seen.push_back(*option);

    const bool before = *option->IsOn();
    option->Apply();
    EXPECT_EQ(*option->IsOn(), option->change.kind == OptionChange::Kind::Choose || !before);
  }
  EXPECT_FALSE(seen.empty());
}

}  // namespace
