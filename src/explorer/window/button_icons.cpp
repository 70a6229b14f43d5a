#include "explorer/window/button_icons.h"

#include <initializer_list>

#include "explorer/window/controls.h"
#include "foundation/localize.h"
#include "host_api/host_functions.h"
#include "host_api/messages.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"

namespace {

using enum Control;

struct ButtonDescription {
  Control button;
  const char* text;
};

constexpr ButtonDescription kDescriptions[] = {
    {RewindButton, "Rewind to start"},
    {StopButton, "Stop"},
    {OutputsButton, "Hardware outputs"},
    {PlayButton, "Play"},
    {PauseButton, "Pause"},
    {RepeatButton, "Repeat"},
    {ParentButton, "Parent directory"},
    {BackButton, "Navigate backwards"},
    {ForwardButton, "Navigate forwards"},
    {RefreshButton, "Refresh file list"},
};

void SetIcon(Control button, const char* name) {
  SendToControl(button, BM_SETIMAGE, kButtonThemeImage, GetIconThemePointer(name));
}

// All take the width of the first.
void SquareRow(std::initializer_list<Control> buttons) {
  const int side = ClientRectOf(MainControl(*buttons.begin())).right;
  for (const Control button : buttons) {
    const RECT rect = ControlRect(button);
    SetWindowPos(MainControl(button), nullptr, rect.left, (rect.top + rect.bottom) / 2 - side / 2,
                 side, side, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace

void Explorer_SquareButtons() {
  SquareRow({ParentButton, BackButton, ForwardButton, RefreshButton});
  SquareRow({RewindButton, PlayButton, PauseButton, StopButton, RepeatButton});
}

void Explorer_InitButtons() {
  SetIcon(RewindButton, "gen_home");
  SetIcon(StopButton, "gen_stop");
  SetIcon(OutputsButton, "gen_io");
  for (const auto& [button, text] : kDescriptions) {
    SendToControl(button, kMsgButtonSetDescription, kButtonDescriptionKey,
                  YVK_LocalizeText(text, "access"));
  }
  Explorer_ShowTransportState(Preview_HasSource(), gPreviewPlayState == PlayState::Paused);
  Explorer_ShowRepeatState(gCurrentPreview->loop);
}

void Explorer_ShowTransportState(bool playLit, bool pauseLit) {
  SetIcon(PlayButton, playLit ? "gen_play_on" : "gen_play");
  SetIcon(PauseButton, pauseLit ? "gen_pause_on" : "gen_pause");
}

void Explorer_ShowRepeatState(bool repeat) {
  SetIcon(RepeatButton, repeat ? "gen_repeat_on" : "gen_repeat_off");
}

void Explorer_SetNavButtonImages(bool canGoBack, bool canGoForward) {
  SetIcon(ParentButton, "gen_up");
  SetIcon(RefreshButton, "gen_refresh");
  SetIcon(BackButton, canGoBack ? "gen_back_on" : "gen_back");
  SetIcon(ForwardButton, canGoForward ? "gen_forward_on" : "gen_forward");
}
