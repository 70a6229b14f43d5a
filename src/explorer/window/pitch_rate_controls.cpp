/*
 * Keeps the pitch and rate fields, their knobs and the preview in step. A knob turn is converted
 * to a value, written to its field as text and then read back from there, so typed and turned
 * values take the same path through Explorer_ApplyPitchRateFields. That function stores the new
 * values, moves the knobs if the change did not come from the window's own code, and passes the
 * old values on to the preview. A shared counter tells the window's own writes from the user's.
 */
#include "explorer/window/pitch_rate_controls.h"

#include <utility>

#include "explorer/window/controls.h"
#include "explorer/window/live_pitch_rate.h"
#include "explorer/window/pitch_rate_values.h"
#include "foundation/scope_guard.h"
#include "host_api/messages.h"
#include "preview/engine/preview_state.h"
#include "preview/preview_needs.h"

namespace {

// Pixels of mouse travel for a whole turn.
constexpr int kPitchKnobTravel = 400;
constexpr int kRateKnobTravel = 256;

// The raised counter makes the knob handlers ignore a report that arrives while the position is
// being set.
void MoveKnob(Control knob, double position) {
  const ScopedCount guard(gPitchRateGuard);
  SendToControl(knob, kMsgKnobSetPosition, 0, &position);
}

// Reads the stored rate, so a new rate must be applied before this is called.
void MoveRateKnob() {
  MoveKnob(Control::RateKnob, Knob_PositionOfRate(gPreviewRate));
}

void InitKnob(Control knob, int travel) {
  SendToControl(knob, kMsgKnobSetBipolar, TRUE);
  MoveKnob(knob, kKnobCentrePosition);
  SendToControl(knob, kMsgKnobSetParameter, kKnobCentre, &kKnobCentrePosition);
  SendToControl(knob, kMsgKnobSetParameter, kKnobTravel, &travel);
  SendToControl(knob, kMsgKnobSetResetMessage, kMsgKnobReset);
}

// Leaves the knobs alone, as one of them may be under the user's hand.
void WriteAndApply(Control field, const std::string& text) {
  const ScopedCount guard(gPitchRateGuard);
  SetControlText(field, text);
  // The fields are read back with the counter still raised, which is why the knobs stay where they
  // are.
  Explorer_ApplyPitchRateFields();
}

}  // namespace

void Explorer_InitPitchRateControls() {
  InitKnob(Control::PitchKnob, kPitchKnobTravel);
  InitKnob(Control::RateKnob, kRateKnobTravel);
  // Unguarded, so that values left from an earlier window are reset as if these were typed.
  SetControlText(Control::PitchField, Explorer_PitchText(0.0));
  SetControlText(Control::RateField, Explorer_RateText(1.0));
}

// Unguarded like the start-up values, so that the preview gets what the fields now say.
void Explorer_ResetPitchRateControls() {
  for (const Control knob : {Control::PitchKnob, Control::RateKnob}) {
    SendToControl(knob, kMsgKnobSetPosition, 0, &kKnobCentrePosition);
  }
  SetControlText(Control::PitchField, Explorer_PitchText(0.0));
  SetControlText(Control::RateField, Explorer_RateText(1.0));
}

void Explorer_OnPitchKnob(int raw) {
  if (gPitchRateGuard > 0) return;
  // Holding Shift swaps in the alternative step for this turn only; the stored choice is not
  // changed.
  const KnobStep step = Knob_ActiveStep(gPitchShiftFlags, IsKeyHeld(VK_SHIFT));
  const double pitch =
      Knob_PitchAt(Knob_Position(raw), gPitchShiftFlags.Field<KnobRange>(), step, gPreviewPitch);
  WriteAndApply(Control::PitchField, Explorer_PitchText(pitch));
  // In this step a report changes the pitch by one cent, however far the knob went. Moving the
  // knob back to the new pitch lets the next report be judged against it.
  if (step == KnobStep::Cents) Explorer_MovePitchKnob();
}

void Explorer_OnRateKnob(int raw) {
  if (gPitchRateGuard > 0) return;
  WriteAndApply(Control::RateField, Explorer_RateText(Knob_RateAt(Knob_Position(raw))));
}

// Unlike a turn, a reset must also move the knob, since WriteAndApply leaves it alone.
void Explorer_OnKnobReset(Control knob) {
  if (gPitchRateGuard > 0) return;
  if (knob == Control::PitchKnob) {
    Explorer_SetPitch(0.0);
  } else {
    WriteAndApply(Control::RateField, Explorer_RateText(1.0));
    MoveRateKnob();
  }
}

void Explorer_SetPitch(double pitch) {
  WriteAndApply(Control::PitchField, Explorer_PitchText(pitch));
  Explorer_MovePitchKnob();
}

void Explorer_MovePitchKnob() {
  MoveKnob(Control::PitchKnob,
           Knob_PositionOfPitch(gPreviewPitch, gPitchShiftFlags.Field<KnobRange>()));
}

void Explorer_ApplyPitchRateFields() {
  // The fields are applied right now, so a pending timer has nothing left to do.
  StopTimer(Timer::PitchRateText);
  const PitchRate typed{Explorer_ParsePitch(ControlText(Control::PitchField)),
                        Explorer_ParseRate(ControlText(Control::RateField))};
  // The globals must hold the new values before the knobs move and the preview is retuned, as both
  // read them. The old ones survive only in this local.
  const PitchRate old{std::exchange(gPreviewPitch, typed.pitch),
                      std::exchange(gPreviewRate, typed.rate)};
  // Rewriting a field with a text of equal value ends here and does not disturb playback.
  if (typed == old) return;

  // At 0 the change was not made under the guard, so the knobs have yet to follow.
  if (gPitchRateGuard == 0) {
    if (typed.pitch != old.pitch) Explorer_MovePitchKnob();
    if (typed.rate != old.rate) MoveRateKnob();
  }
  Explorer_ApplyPitchRateToPreview(old);
}
