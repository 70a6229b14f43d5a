/*
 * Sends images and descriptions to the window's image buttons as messages. Every image goes
 * through SetIcon, which makes a theme icon name from a base and an ending and hands the button
 * the host's pointer for it. Explorer_InitButtons gives the transport buttons their first images
 * from the preview's state, while the navigation buttons get theirs in Explorer_SetNavButtonImages
 * alone. No state is kept here, so a button shows what the last call said.
 */
#include "explorer/window/button_icons.h"

#include <initializer_list>
#include <string_view>

#include "explorer/window/controls.h"
#include "foundation/localize.h"
#include "host_api/host_functions.h"
#include "host_api/messages.h"
#include "host_api/theme_icons.h"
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

void SetIcon(Control button, std::string_view base, std::string_view ending = {}) {
  const ThemeIconName name(base, ending);
  SendToControl(button, BM_SETIMAGE, kButtonThemeImage, GetIconThemePointer(name.c_str()));
}

// These buttons show the plain picture when they are not lit.
std::string_view LitEnding(bool lit) {
  return lit ? kIconOnEnding : std::string_view();
}

// All take the width of the first.
void SquareRow(std::initializer_list<Control> buttons) {
  // Reads the first button, so the row must not be empty.
  const int side = ClientRectOf(MainControl(*buttons.begin())).right;
  for (const Control button : buttons) {
    const RECT rect = ControlRect(button);
    // The left edge and the vertical centre stay: with top 10, bottom 30 and side 16, the new top
    // is 20 - 8 = 12.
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
  SetIcon(RewindButton, kHomeIcon);
  SetIcon(StopButton, kStopIcon);
  SetIcon(OutputsButton, kOutputsIcon);
  for (const auto& [button, text] : kDescriptions) {
    SendToControl(button, kMsgButtonSetDescription, kButtonDescriptionKey,
                  YVK_LocalizeText(text, kButtonTextContext));
  }
  // Play is lit for a source whether or not it is paused, so both buttons can be lit at once.
  Explorer_ShowTransportState(Preview_HasSource(), gPreviewPlayState == PlayState::Paused);
  Explorer_ShowRepeatState(gCurrentPreview->loop);
}

void Explorer_ShowTransportState(bool playLit, bool pauseLit) {
  SetIcon(PlayButton, kPlayIcon, LitEnding(playLit));
  SetIcon(PauseButton, kPauseIcon, LitEnding(pauseLit));
}

void Explorer_ShowRepeatState(bool repeat) {
  // Repeat has an ending for off as well, so it does not go through LitEnding.
  SetIcon(RepeatButton, kRepeatIcon, repeat ? kIconOnEnding : kIconOffEnding);
}

void Explorer_SetNavButtonImages(bool canGoBack, bool canGoForward) {
  SetIcon(ParentButton, kUpIcon);
  SetIcon(RefreshButton, kRefreshIcon);
  SetIcon(BackButton, kBackIcon, LitEnding(canGoBack));
  SetIcon(ForwardButton, kForwardIcon, LitEnding(canGoForward));
}
