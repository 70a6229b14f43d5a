/*
 * Typing in a field only starts a timer, while knobs and commands set the pitch or rate directly
 * through the window's pitch and rate functions.
 */
#include "explorer/commands/sound_commands.h"

#include "explorer/commands/option_commands.h"
#include "explorer/commands/transport_commands.h"
#include "explorer/window/pitch_rate_controls.h"
#include "explorer/window/pitch_rate_values.h"
#include "explorer/window/volume_controls.h"
#include "foundation/module_window.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_start.h"
#include "preview/engine/preview_state.h"
#include "preview/peaks/selection_fields.h"

namespace {

constexpr std::chrono::milliseconds kValueTypingPause{250};
constexpr std::chrono::milliseconds kSelectionTypingPause{500};

// An edit control also sends EN_CHANGE when its text is set by code, so a guard other than 0 makes
// the notification count as not typed.
bool IsTyping(const CommandCall& call, int guard) {
  return call.notification == EN_CHANGE && guard == 0;
}

}  // namespace

void Explorer_OnPitchRateField(const CommandCall& call) {
  if (IsTyping(call, gPitchRateGuard)) StartTimer(Timer::PitchRateText, kValueTypingPause);
}

void Explorer_OnVolumeField(const CommandCall& call) {
  if (IsTyping(call, gVolumeTextGuard)) StartTimer(Timer::VolumeText, kValueTypingPause);
}

void Explorer_OnSelectionField(const CommandCall& call) {
  if (IsTyping(call, gSelFieldsGuard)) StartTimer(Timer::PeaksRefresh, kSelectionTypingPause);
}

void Explorer_OnKnob(const CommandCall& call) {
  const int position = LOWORD(call.argument);
  if (Id(call.command) == Id(Control::PitchKnob)) {
    Explorer_OnPitchKnob(position);
  } else {
    Explorer_OnRateKnob(position);
  }
}

void Explorer_StepPitch(double semitones) {
  Explorer_SetPitch(gPreviewPitch + semitones);
}

void Explorer_SetWholePitch(Command command) {
  // The command has to be one that Explorer_PitchOfCommand has a pitch for, as the result is
  // unwrapped without a check.
  Explorer_SetPitch(Explorer_PitchOfCommand(command).value());
}

void Explorer_PlayAtWholePitch(Command command) {
  Explorer_SetWholePitch(command);
  const std::string path =
      (gLastPreviewPath.IsEmpty() ? gFocusedEntryPath : gLastPreviewPath).Get();
  if (path.empty()) return;
  // An active preview goes on from where it is, so a new pitch does not send it back to the start.
  Preview_Start(gMainWindow, Preview_IsActive() ? Preview_SourcePosition() : 0.0, /*play=*/true,
                StartMode::Continue, path.c_str());
  Explorer_AutoMarkPreviewedFile();
}

void Explorer_ChooseKnobStep(Command command) {
  // The old step has to be remembered before the option runs, because that overwrites the field.
  // The snap below then reads the new step.
  Knob_RememberStep(gPitchShiftFlags);
  Explorer_RunOption(command);
  const double snapped = Knob_SnapPitch(gPreviewPitch, gPitchShiftFlags.Field<KnobStep>());
  if (snapped != gPreviewPitch) Explorer_SetPitch(snapped);
}
