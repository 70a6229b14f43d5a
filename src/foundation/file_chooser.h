// Asks the user for files or a folder, with the common item dialog or else the classic one.
//
// Texts are UTF-8. The calling thread must have initialised COM. While a file dialog is up, the
// top-level windows above its owner are disabled, for the owner may be docked in the host.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// A dialog resource to show inside the chooser.
struct ExtraDialog {
  HINSTANCE module = nullptr;
  const char* templateName = nullptr;
  DLGPROC procedure = nullptr;
};

struct FileChoice {
  HWND owner = nullptr;
  const char* title = nullptr;
  // Null starts in the current folder.
  const char* initialFolder = nullptr;
  // May bring a folder of its own.
  const char* initialFile = nullptr;
  // Pairs of terminated texts, ended by an empty one: "Pictures\0*.jpg;*.png\0".
  const char* filterList = nullptr;
  // Also selects the first filter that has it.
  const char* defaultExtension = nullptr;
  // Puts the process's current folder back afterwards.
  bool keepCurrentFolder = true;
  ExtraDialog extra = {};
};

// Empty when nothing was chosen. One file comes as its full path; several come as their folder
// followed by their names.
std::vector<std::string> YVK_ChooseFileForOpen(const FileChoice& choice, bool multiSelect = false);
// The same for a flag that is a number.
inline std::vector<std::string> YVK_ChooseFileForOpenThunk(const FileChoice& choice,
                                                           int multiSelect = 0) {
  return YVK_ChooseFileForOpen(choice, multiSelect != 0);
}

std::optional<std::string> YVK_ChooseFileForSave(const FileChoice& choice);

std::optional<std::string> YVK_ChooseFolder(HWND owner, const char* title,
                                            const char* initialFolder, bool keepCurrentFolder);
