// Puts files into the host's project. All files up to Insert_EndBatch are one step to undo.
#pragma once

#include "preview/insert/insert_mode.h"

enum class MediaFileKind;

// Opens the batch, unless one is open. The mode of a batch's first file names its undo step.
void Insert_BeginBatch(InsertMode mode);
// Does nothing when no batch is open.
void Insert_EndBatch();

// Returns the host's result. An automation item neither opens nor joins a batch.
int Insert_MediaFile(const char* path, InsertMode mode);

// What an insert command does with each file: the host opens a template, effect chain or preset
// itself; anything else is inserted, and gInsertedWhilePreviewing is set if a preview is loaded.
void Insert_FileOfKind(const char* path, MediaFileKind kind, InsertMode mode);

// Stops a playing or paused preview when the option to stop on insertion is on.
void Insert_AutoStopPreview();

void Insert_OpenProject(const char* path, bool inNewTab);
