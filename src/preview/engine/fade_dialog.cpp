/*
 * Shows the autoplay flags and the fade length in a dialog and takes them back on OK. Opening
 * copies the globals into the controls, and ticking a box only changes which controls are enabled.
 * OK updates the globals first and then writes the settings from them; Cancel touches neither. The
 * length is in milliseconds in the dialog and in seconds everywhere else.
 */
#include "preview/engine/fade_dialog.h"

#include <algorithm>

#include "foundation/format.h"
#include "foundation/number_text.h"
#include "foundation/settings.h"
#include "foundation/utf8_windows.h"
#include "host_api/window_ids.h"
#include "preview/engine/preview_state.h"
#include "preview/preview_options.h"

namespace {

constexpr double kMillisecondsPerSecond = 1000.0;

struct FadeOption {
  FadeControl box;
  Autoplay flag;
};

// Show and Save both walk these rows, so a box that is added here is both shown and stored.
constexpr FadeOption kOptions[] = {
    {FadeControl::FadeIn, Autoplay::FadeIn},
    {FadeControl::FadeOut, Autoplay::FadeOut},
    {FadeControl::FadeOnPause, Autoplay::FadeOnPause},
};

bool IsTicked(HWND dialog, FadeControl box) {
  return IsDlgButtonChecked(dialog, Id(box)) == BST_CHECKED;
}

// A disabled FadeOnPause keeps its tick, and Save still stores it.
void EnableDependentControls(HWND dialog) {
  using enum FadeControl;
  const bool fades = IsTicked(dialog, FadeIn) || IsTicked(dialog, FadeOut);
  for (const FadeControl control : {Length, UnitLabel, LengthLabel, FadeOnPause}) {
    EnableWindow(GetDlgItem(dialog, Id(control)), fades);
  }
}

void Show(HWND dialog) {
  for (const auto [box, flag] : kOptions) {
    CheckDlgButton(dialog, Id(box), gAutoplayFlags.Has(flag) ? BST_CHECKED : BST_UNCHECKED);
  }
  SetDlgItemTextA(dialog, Id(FadeControl::Length),
                  Format("%.0f", gFadeLength * kMillisecondsPerSecond).c_str());
  // Comes after the ticks are set, because it reads them from the controls.
  EnableDependentControls(dialog);
}

void Save(HWND dialog) {
  for (const auto [box, flag] : kOptions) gAutoplayFlags.Set(flag, IsTicked(dialog, box));
  const double milliseconds = ParseDouble(DlgItemText(dialog, Id(FadeControl::Length)));
  gFadeLength = std::clamp(milliseconds / kMillisecondsPerSecond, 0.0, kMaxFadeLength);
  Settings_WriteInt(kAutoplayKey, gAutoplayFlags.Bits());
  Settings_WriteText(kFadeLengthKey, Format("%f", gFadeLength));
}

void OnCommand(HWND dialog, int id) {
  switch (id) {
    case Id(FadeControl::FadeIn):
    case Id(FadeControl::FadeOut):
      EnableDependentControls(dialog);
      break;
    case IDOK:
      Save(dialog);
      EndDialog(dialog, 0);
      break;
    case IDCANCEL:
      EndDialog(dialog, 1);
      break;
  }
}

}  // namespace

void Preview_LoadFadeSetting() {
  // The stored text gets the same limits as a typed length.
  gFadeLength = std::clamp(ParseDouble(Settings_ReadText(kFadeLengthKey)), 0.0, kMaxFadeLength);
}

INT_PTR CALLBACK Preview_FadeSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) Show(dialog);
  if (message == WM_COMMAND) OnCommand(dialog, LOWORD(wParam));
  // TRUE for WM_INITDIALOG lets the dialog manager set the first focus.
  return message == WM_INITDIALOG;
}
