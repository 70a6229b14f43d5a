// What each option command does to its word, and when it shows as on.
#pragma once

#include <cstdint>
#include <optional>

#include "explorer/window/option_words.h"
#include "host_api/commands.h"

// What has to follow a change of the option. Most options are simply read where they apply.
enum class Then {
  Nothing,
  ReloadList,
  RefilterList,
  RedrawList,
  SearchAgain,
  SearchIfLive,
  LayOut,
  SyncToolbar,
  SyncPeaksScrollBars,
  ShowPosition,
  Renormalize,
  JoinBar,
  RestartPreview,
  MovePitchKnob,
};

// A change to the bits `mask` of a word.
struct OptionChange {
  enum class Kind {
    Toggle,  // Between `on` and `off`.
    Choose,  // Stores `on`: one of several choices.
    Force,   // Stores `on`, but shows no state.
  };

  Kind kind;
  int32_t mask;
  int32_t on;
  int32_t off = 0;
  int32_t alsoClears = 0;
  int32_t offWhileSet = 0;  // Bits that make the command read off, whatever its own bits.
};

struct OptionCommand {
  // None for a command that shows no state.
  std::optional<bool> IsOn() const;
  // Changes the word in memory only.
  void Apply() const;

  Command command;
  const OptionWord& word;
  OptionChange change;
  Then then = Then::Nothing;
};

// None for any other command.
std::optional<OptionCommand> Explorer_FindOption(Command command);
