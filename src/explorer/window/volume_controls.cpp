/*
 * Keeps the preview's gain, its fader and its text field in step. A change first stores the gain
 * in gPreviewVolume and refreshes the current record, then rewrites what the change did not come
 * from: the fader writes the field, the field moves the fader, and a step does both. The gain is
 * linear; decibels serve for input, steps and display.
 */
#include "explorer/window/volume_controls.h"

#include <windows.h>

#include <commctrl.h>

#include "explorer/window/controls.h"
#include "explorer/window/volume_values.h"
#include "foundation/decibels.h"
#include "foundation/localize.h"
#include "foundation/scope_guard.h"
#include "host_api/host_functions.h"
#include "host_api/messages.h"
#include "preview/engine/bounded_text.h"
#include "preview/engine/normalization.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"

namespace {

void UpdateRecordVolume() {
  gCurrentPreview->volume = Preview_RecordVolume();
}

void SetVolume(double gain) {
  // Stored first, because Preview_RecordVolume takes no argument and can work only from shared
  // state.
  gPreviewVolume = gain;
  UpdateRecordVolume();
}

void ShowFaderText() {
  char text[kVolumeTextSize] = {};
  mkvolstr(text, gPreviewVolume);
  SendToControl(Control::VolumeFader, kMsgFaderSetText, kFaderValue, text);
}

void MoveFader() {
  ShowFaderText();
  const double position = DB2SLIDER(YVK_AmplitudeToDB(gPreviewVolume));
  // The position is cut to a whole number, but the gain is not read back from it, so a typed level
  // keeps its precision.
  SendToControl(Control::VolumeFader, TBM_SETPOS, TRUE, static_cast<int>(position));
}

void WriteField() {
  char text[kVolumeTextSize] = {};
  mkvolstr(text, gPreviewVolume);
  Preview_CutDbSuffix(text);
  // An edit control reports EN_CHANGE before the call that sets its text returns, so the guard has
  // to span that call.
  const ScopedCount guard(gVolumeTextGuard);
  SetControlText(Control::VolumeField, text);
}

}  // namespace

void Explorer_InitVolumeControls() {
  SetWindowLongA(MainControl(Control::VolumeFader), kFaderIsVolumeWord, 1);
  SendToControl(Control::VolumeFader, kMsgFaderSetText, kFaderName,
                YVK_LocalizeText("Preview Volume Fader", kAccessibleNameContext));
  MoveFader();
  WriteField();
}

void Explorer_OnVolumeFader() {
  const auto position = static_cast<int>(SendToControl(Control::VolumeFader, TBM_GETPOS));
  SetVolume(YVK_DBToAmplitude(SLIDER2DB(position)));
  ShowFaderText();
  WriteField();
}

void Explorer_ApplyVolumeField() {
  const std::optional<double> gain = Explorer_ParseGain(ControlText(Control::VolumeField));
  // A text that gives no gain leaves the volume and the fader alone. The field itself is not
  // rewritten, which would disturb the user's typing.
  if (!gain) return;
  SetVolume(*gain);
  MoveFader();
}

void Explorer_StepVolume(double decibels) {
  // The step is added in decibels, so it multiplies the gain: 6 from a gain of 1 gives about 2.
  SetVolume(YVK_DBToAmplitude(YVK_AmplitudeToDB(gPreviewVolume) + decibels));
  MoveFader();
  WriteField();
}

void Explorer_UpdateNormalization() {
  PCM_source* source = gCurrentPreview->source;
  // Without a source the factor goes back to 1, so that no earlier file's gain lingers.
  gPreviewGainFactor =
      source ? Preview_PlaybackGain(source->MediaPath(), source->ChannelCount()) : 1.0;
  UpdateRecordVolume();
}
