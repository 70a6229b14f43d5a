/*
 * Builds the word that tells the host how to insert, and reads it back. A table gives each command
 * a target and its own bits; Insert_ModeForCommand joins these with the tempo options. The default
 * action goes through the same table, and the last two functions work from a finished word alone.
 */
#include "preview/insert/insert_mode.h"

#include <algorithm>
#include <iterator>

#include "preview/preview_options.h"

namespace {

using enum Insert;
using enum InsertTarget;

struct InsertCommand {
  Command command;
  InsertTarget target;
  InsertMode bits;
};

constexpr InsertCommand kInsertCommands[] = {
    {Command::Insert, SelectedTrack, PlainItem},
    {Command::InsertWithoutLoop, SelectedTrack, {PlainItem, NoLoop}},
    {Command::InsertOnNewTrack, NewTrack, PlainItem},
    {Command::InsertAtTimeSelection, SelectedTrack, {PlainItem, FitTimeSelection}},
    {Command::InsertAtPreferredPosition, SelectedTrack, {PlainItem, AtPreferredPosition}},
    {Command::InsertOnNewTrackAtPreferredPosition, NewTrack, {PlainItem, AtPreferredPosition}},
    {Command::InsertAsTake, NewTake, {}},
    {Command::ReplaceSource, TakeSource, {}},
    {Command::ReplaceSourceToFit, TakeSource, FitTimeSelection},
    {Command::InsertIntoNewSampler, SelectedTrack, NewSampler},
    {Command::InsertIntoActiveSampler, SelectedTrack, ActiveSampler},
};

// Each command returned here needs a row in kInsertCommands, because Insert_ModeForDefaultAction
// dereferences the lookup without a check.
Command DefaultInsertCommand() {
  switch (gAddMode) {
    case AddMode::NewTrack:
      return Command::InsertOnNewTrack;
    case AddMode::NewSampler:
      return Command::InsertIntoNewSampler;
    default:
      return Command::Insert;
  }
}

}  // namespace

InsertMode Insert_TempoBits() {
  InsertMode mode;
  // The order sets the precedence: Match wins over Half, and Half over Double, so at most one
  // tempo bit goes into the word.
  if (gTempoSyncFlags.Has(TempoSync::Match)) {
    mode = MatchTempo;
  } else if (gTempoSyncFlags.Has(TempoSync::Half)) {
    mode = MatchHalfTempo;
  } else if (gTempoSyncFlags.Has(TempoSync::Double)) {
    mode = MatchDoubleTempo;
  }
  // Independent of the branch above: the pitch bit is passed on even when no tempo is matched.
  mode.Set(NoPreservePitch, gTempoSyncFlags.Has(TempoSync::NoPreservePitch));
  return mode;
}

std::optional<InsertMode> Insert_ModeForCommand(Command command) {
  const auto* found = std::ranges::find(kInsertCommands, command, &InsertCommand::command);
  if (found == std::end(kInsertCommands)) return std::nullopt;
  InsertMode mode = found->bits | Insert_TempoBits();
  mode.SetField(found->target);
  return mode;
}

InsertMode Insert_ModeForDefaultAction(bool hasSelection) {
  InsertMode mode = *Insert_ModeForCommand(DefaultInsertCommand());
  // The default commands carry no NoLoop bit in the table, so this line alone decides it, and it
  // needs both the selection and the option.
  mode.Set(NoLoop, hasSelection && gSelLoopFlags.Has(SelLoop::NoLoop));
  return mode;
}

const char* Insert_UndoText(InsertMode mode) {
  // The sampler bits are tested before the target, because sampler commands use SelectedTrack and
  // would otherwise be named "Insert media".
  if (mode.Has(NewSampler)) return "Load sample into new Kivra";
  if (mode.Has(ActiveSampler)) return "Load sample into Kivra";
  switch (mode.Field<InsertTarget>()) {
    case TakeSource:
      return "Replace take source media";
    case NewTake:
      return "Insert media as new takes";
    default:
      return "Insert media";
  }
}

bool Insert_UsesProjectSelection(InsertMode mode) {
  const auto target = mode.Field<InsertTarget>();
  return target == TakeSource || target == NewTake || mode.HasAny({NewSampler, ActiveSampler});
}
