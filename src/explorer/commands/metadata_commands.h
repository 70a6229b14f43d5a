// The commands that change what is known about the selected files. Edits go to the records, the
// caches and the databases; only the commands of write_metadata.h touch the media files.
#pragma once

#include "host_api/commands.h"

// `command` is `EditCustomTags`, or one of `kEditFieldCommands` or `kEditUserColumnCommands`.
void Explorer_EditSelectedMetadata(Command command);

void Explorer_RereadSelectedMetadata();

// The first selected file decides whether the mark is set or cleared on all of them.
void Explorer_ToggleFavorite();
void Explorer_ToggleTempMark();

void Explorer_ClearTempMarks();
