// The word that tells the host where and how to insert a file.
#pragma once

#include <optional>

#include "foundation/flags.h"
#include "host_api/commands.h"

enum class Insert {
  FitTimeSelection = 0x4,
  MatchTempo = 0x8,
  MatchHalfTempo = 0x10,
  MatchDoubleTempo = 0x20,
  NoPreservePitch = 0x40,
  NoLoop = 0x80,
  NewSampler = 0x400,
  ActiveSampler = 0x800,
  AtPreferredPosition = 0x1000,
  PlainItem = 0x4000,
  FromExplorer = 0x10000,  // The host then asks the module for selection, pitch, rate and volume.
};
// A field of the word.
enum class InsertTarget { SelectedTrack = 0, NewTrack = 1, TakeSource = 2, NewTake = 3, Mask = 3 };
using InsertMode = Flags<Insert>;

// The bits that the tempo-match options add to every insertion.
InsertMode Insert_TempoBits();

// The whole word for an insert or replace command; none for any other command.
std::optional<InsertMode> Insert_ModeForCommand(Command command);

// The whole word for a double click or Enter. `hasSelection`: a part of the preview is selected.
InsertMode Insert_ModeForDefaultAction(bool hasSelection);

// The name in the undo history, not yet localised.
const char* Insert_UndoText(InsertMode mode);

// Whether the insertion acts on the project's selected items or track, which must stay selected.
bool Insert_UsesProjectSelection(InsertMode mode);
