// The commands that work on the user's files and folders: those selected in the file list, or the
// folder selected in the tree. Each does nothing without a selection or when the user cancels.
#pragma once

#include <string_view>

#include "host_api/commands.h"

void Explorer_RenameSelectedFile();

// `command` is one of the four that recycle or delete files.
void Explorer_DeleteSelectedFiles(Command command);

// Creates a folder in the location of the file list.
void Explorer_CreateFolder();

void Explorer_RenameTreeFolder();
void Explorer_DeleteTreeFolder();

// Opens the system's file browser on the first selected media file.
void Explorer_ShowSelectionInFileBrowser();
void Explorer_ShowInFileBrowser(std::string_view path);
