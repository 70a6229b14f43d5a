/*
 * Runs a modal dialog that collects a picture's file, description and type, and returns them as
 * tags for the caller to write. The folder and the flag reach the dialog's handlers through
 * file-level variables, and the tags come back through a third. The dialog's result says whether
 * those tags count: 1 when they were filled in, 0 when nothing is to change.
 */
#include "explorer/dialogs/image_dialog.h"

#include <windows.h>

#include <string>
#include <utility>

#include "foundation/file_chooser.h"
#include "foundation/localize.h"
#include "foundation/module_dialogs.h"
#include "foundation/module_window.h"
#include "foundation/utf8_controls.h"
#include "foundation/utf8_windows.h"

namespace {

// In the order of the picture types of ID3v2.
constexpr const char* kPictureTypes[] = {
    "Other",
    "32x32 pixel file icon (PNG only)",
    "Other file icon",
    "Cover (front)",
    "Cover (back)",
    "Leaflet page",
    "Media",
    "Lead artist/Lead performer/Soloist",
    "Artist/Performer",
    "Conductor",
    "Band/Orchestra",
    "Composer",
    "Lyricist/Text Writer",
    "Recording location",
    "During recording",
    "During performance",
    "Movie/video screen capture",
    "A bright colored fish",
    "Illustration",
    "Band/Artist logotype",
    "Publisher/Studio logotype",
};
// An index into the table above. The index chosen in the combo box is written as the type, so the
// table's order must stay as it is.
constexpr LRESULT kFrontCover = 3;

// What the dialog is given and what it leaves. Being modal, it is open at most once.
std::string gImageFileFolder;
bool gImageExists = false;
TagMap gImageTagEdits;

HWND Item(HWND dialog, ImageControl control) {
  return GetDlgItem(dialog, Id(control));
}

bool Confirm(HWND dialog, const char* question, const char* title) {
  return YVK_MessageBoxUTF8(dialog, YVK_LocalizeText(question), YVK_LocalizeText(title),
                            MB_YESNO) == IDYES;
}

void Finish(HWND dialog, std::string file, std::string description, std::string type) {
  // The tags must be in place before the dialog ends with 1, the one result for which the caller
  // takes them.
  gImageTagEdits = {{kPictureFileKey, std::move(file)},
                    {kPictureDescriptionKey, std::move(description)},
                    {kPictureTypeKey, std::move(type)}};
  EndDialog(dialog, 1);
}

void OnInit(HWND dialog) {
  const HWND types = Item(dialog, ImageControl::Type);
  YVK_SubclassComboUTF8(types);
  for (const char* type : kPictureTypes) {
    const char* text = YVK_LocalizeText(type, kPictureTypeTextContext, TextKind::ShortName);
    SendMessageA(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  SendMessageA(types, CB_SETCURSEL, kFrontCover, 0);
  EnableWindow(Item(dialog, ImageControl::Delete), gImageExists);
}

void OnBrowse(HWND dialog) {
  const auto chosen = YVK_ChooseFileForOpenThunk({
      .owner = dialog,
      .title = YVK_LocalizeText("Metadata Image File"),
      .initialFolder = gImageFileFolder.c_str(),
      .filterList = "All supported image files (*.JPG;*.JPEG;*.PNG)\0*.JPG;*.JPEG;*.PNG\0",
      .defaultExtension = "*.JPG;*.JPEG;*.PNG",
  });
  // When nothing was chosen, the name already in the box stays.
  if (!chosen.empty()) {
    YVK_SetWindowTextUTF8(Item(dialog, ImageControl::FileName), chosen.front().c_str());
  }
}

void OnDelete(HWND dialog) {
  if (gImageExists &&
      Confirm(dialog, "Delete existing image metadata from media file?", "Confirm Image Delete")) {
    // Ends with 1 like a replacement, so the caller gets three empty tags and can tell a deletion
    // from a cancel, which gives none.
    Finish(dialog, "", "", "");
  }
}

void OnOk(HWND dialog) {
  if (gImageExists &&
      !Confirm(dialog, "Replace existing image metadata in media file?", "Confirm Image Replace")) {
    // Declining leaves the dialog open with what the user has entered.
    return;
  }
  std::string file = WindowText(Item(dialog, ImageControl::FileName));
  // Without a file the dialog ends as if cancelled, and a description typed on its own is dropped.
  if (file.empty()) {
    EndDialog(dialog, 0);
    return;
  }
  // Without a selection the combo box answers CB_ERR, which is -1. The front cover, 3, then takes
  // its place, so that no negative type is written.
  const LRESULT type = SendMessageA(Item(dialog, ImageControl::Type), CB_GETCURSEL, 0, 0);
  Finish(dialog, std::move(file), WindowText(Item(dialog, ImageControl::Description)),
         std::to_string(type == CB_ERR ? kFrontCover : type));
}

INT_PTR CALLBACK Explorer_ImageMetadataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) OnInit(dialog);
  if (message != WM_COMMAND) return FALSE;

  switch (LOWORD(wParam)) {
    case Id(ImageControl::Browse):
      OnBrowse(dialog);
      break;
    case Id(ImageControl::Delete):
      OnDelete(dialog);
      break;
    case IDOK:
      OnOk(dialog);
      break;
    case IDCANCEL:
      EndDialog(dialog, 0);
      break;
  }
  return FALSE;
}

}  // namespace

std::optional<TagMap> Explorer_AskImageTags(std::string_view folder, bool imageExists) {
  gImageFileFolder = folder;
  gImageExists = imageExists;
  if (RunModalDialog<Explorer_ImageMetadataDlgProc>(Dialog::ImageMetadata, gMainWindow) != 1) {
    return std::nullopt;
  }
  // Moves the tags out and leaves the variable empty, so that nothing of this run stays behind for
  // the next one.
  return std::exchange(gImageTagEdits, {});
}
