/*
 * Writes the loaded file's name, tempo and media information into the window's controls, and
 * empties those controls together with the position and selection fields.
 */
#include "preview/engine/preview_texts.h"

#include <string>

#include "foundation/localize.h"
#include "foundation/path.h"
#include "foundation/utf8_windows.h"
#include "host_api/window_ids.h"
#include "preview/engine/bounded_text.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/tempo.h"
#include "preview/peaks/selection_fields.h"

namespace {

constexpr size_t kInfoTextSize = 16384;

}  // namespace

void Preview_FormatTempoText(HWND window) {
  PreviewText name = "";
  // Ampersands are escaped because Windows labels take a single one as the mark of a shortcut key.
  Preview_AppendText(name, EscapeAmpersands(FilePart(gLastPreviewPath)).c_str());
  const std::string tempo = Preview_TempoText(Preview_FileSource(), YVK_LocalizeText("Maybe: "));
  YVK_SetDlgItemTextUTF8(window, Id(Control::InfoLine), name);
  YVK_SetDlgItemTextUTF8(window, Id(Control::TempoText), tempo.c_str());
}

void Preview_ShowMediaInfo(HWND window, PCM_source& file) {
  char text[kInfoTextSize] = "";
  // The source is told the size of the buffer. The text starts out empty, so a source that writes
  // nothing leaves the box blank.
  file.Request(SourceRequest::GetInfoText, text, RequestValue(sizeof text));
  YVK_SetDlgItemTextUTF8(window, Id(Control::InfoBox), text);
}

void Preview_ClearInfoFields(HWND window) {
  using enum Control;
  for (const Control control : {PositionText, InfoLine, TempoText, InfoBox}) {
    YVK_SetDlgItemTextUTF8(window, Id(control), "");
  }
  Peaks_EmptySelectionFields(window);
}
