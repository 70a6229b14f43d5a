// The host's transport and tempo map, as the preview follows them.
#pragma once

#include "preview/engine/preview_start.h"

struct PreviewRecord;

// The project's tempo at the play or edit cursor, halved or doubled as the tempo-match options say.
double Preview_TargetTempo();

// The sync argument of the host's play functions for a record that is about to start.
double Preview_SyncValue(const PreviewRecord& record, StartMode mode);
