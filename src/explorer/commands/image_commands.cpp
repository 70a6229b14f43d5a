/*
 * Shows or replaces the picture embedded in a selected file. Both commands take the view's
 * selection and refuse with a message box unless it holds exactly one path. Showing is left to the
 * media info window, while editing asks for the new image tags first and then rewrites the file
 * with them.
 */
#include "explorer/commands/image_commands.h"

#include <windows.h>

#include <string>

#include "explorer/dialogs/image_dialog.h"
#include "explorer/view/explorer_view.h"
#include "foundation/format.h"
#include "foundation/localize.h"
#include "foundation/module_window.h"
#include "foundation/path.h"
#include "foundation/utf8_windows.h"
#include "library/embedded_image.h"
#include "library/metadata_write.h"

namespace {

void Refuse(const char* reason) {
  YVK_MessageBoxUTF8(gMainWindow, YVK_LocalizeText(reason),
                     YVK_LocalizeText("Image Metadata Error"), MB_OK);
}

// An empty `errors` means that the writer failed without giving a reason, so a general line naming
// the file takes its place.
void ReportWriteFailure(const std::string& path, std::string errors) {
  if (errors.empty()) {
    errors = Format(YVK_LocalizeText("Can't update file %s", kTextContext, TextKind::Format),
                    path.c_str());
  }
  errors.insert(0, YVK_LocalizeText("Error writing metadata:\r\n"));
  YVK_MessageBoxUTF8(gMainWindow, errors.c_str(), YVK_LocalizeText("Metadata Write Error"), MB_OK);
}

}  // namespace

void Explorer_ShowSelectedImage() {
  const Selection selection = gExplorerView.GetSelection();
  if (selection.paths.size() != 1) {
    Refuse("Error: displaying image metadata is only supported for one file at a time.");
  } else if (!MediaInfo_ShowEmbeddedImage(gMainWindow, selection.paths.front())) {
    Refuse("Error: media contains no image metadata.");
  }
}

void Explorer_EditSelectedImage() {
  Selection selection = gExplorerView.GetSelection();
  if (selection.paths.size() != 1) {
    return Refuse("Error: adding image metadata is only supported for one file at a time.");
  }
  const std::string& path = selection.paths.front();
  if (!MetaWrite_IsMp3File(FileExtension(path))) {
    return Refuse("Error: adding image metadata is not supported for this file type.");
  }

  // The dialog gets the file's folder and whether the entry has a picture now. A cancel returns
  // before the file is touched.
  const auto tags = Explorer_AskImageTags(FolderPart(path), selection.entries.front()->HasImage());
  if (!tags) return;

  // The list may change while the dialog is open, so the entry is looked up again before its file
  // is rewritten.
  gExplorerView.FindAgain(selection);
  std::string errors;
  if (!MetaWrite_RewriteFile(*selection.entries.front(), path, *tags, errors)) {
    ReportWriteFailure(path, errors);
  }
}
