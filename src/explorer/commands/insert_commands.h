// Inserting files of the list into the host's project.
#pragma once

#include <span>
#include <string>

#include "host_api/commands.h"
#include "library/file_kind.h"

// Carries out one of the insert commands on the selected files of the lowest kind.
void Explorer_InsertSelection(Command command);

// The same on given files, all of one kind, as one undo step. Presets are opened instead.
void Explorer_InsertFiles(Command command, std::span<const std::string> paths, MediaFileKind kind);

// What a sample loaded into the sampler is assigned. The first asks for the note.
void Explorer_AssignSamplerNote();
void Explorer_AssignSamplerChannel(Command command);
