// The word that tells the host where and how to insert a file.
#pragma once

#include <optional>

#include "foundation/flags.h"
#include "host_api/commands.h"
#include "host_api/insert_mode.h"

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
