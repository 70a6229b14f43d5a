/*
 * Unpacks wParam and lParam into typed arguments and passes each known private message to its own
 * handler. The handlers keep no state here; they act on the preview, the controls and the drag
 * display through globals and other modules' functions. Two of them answer by writing through a
 * pointer taken from lParam, and one reads a path through it, so what it points to must stay valid
 * until the handler returns.
 */
#include "explorer/window/private_messages.h"

#include <windows.h>

#include <commctrl.h>

#include "explorer/commands/command_state.h"
#include "explorer/commands/transport_commands.h"
#include "explorer/list/drag_drop.h"
#include "explorer/tree/folder_tree.h"
#include "explorer/window/channels_button.h"
#include "explorer/window/controls.h"
#include "explorer/window/pitch_rate_controls.h"
#include "explorer/window/preview_progress.h"
#include "explorer/window/window_state.h"
#include "foundation/scope_guard.h"
#include "host_api/messages.h"
#include "library/file_kind.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_start.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/preview_texts.h"
#include "preview/insert/render_drag.h"
#include "preview/preview_options.h"
#include "preview/sources/chan_map_source.h"

namespace {

// A bit of the host's "offlineinact": let go of media files while the host is in the background.
constexpr int32_t kOfflineWhenInactive = 0x1;

// The sender is matched against the window's own two knobs, so a reset from another control does
// nothing.
void OnKnobReset(LPARAM sender) {
  for (const Control knob : {Control::PitchKnob, Control::RateKnob}) {
    if (IsMainControl(sender, knob)) Explorer_OnKnobReset(knob);
  }
}

// For command 0 the sender's int stays as it was. A disabled command is reported as off, so the
// asker never receives Disabled.
void OnQueryToggleState(int command, int* answer) {
  if (command == 0 || !answer) return;
  const CommandState state = Explorer_GetCommandState(static_cast<Command>(command));
  *answer = Id(state == CommandState::Disabled ? CommandState::Off : state);
}

void OnHostActivation(bool active) {
  // A host without this setting counts as one that lets go. Otherwise only the lowest bit matters:
  // 3 lets go, 2 does not. A preview that is active as the host goes to the background stays
  // loaded.
  const bool letGo = !gCfgOfflineInact || (*gCfgOfflineInact & kOfflineWhenInactive);
  if (!active && letGo && !Preview_IsActive()) Explorer_Run(Command::PreviewUnload);
}

void OnDragEnded() {
  // The stop is posted, not run on the spot as the unload above is. The render drag ends whether
  // or not a stop was posted.
  if (gAutostopFlags.Has(Autostop::OnInsert) && Preview_IsActive()) {
    Explorer_Post(Command::PreviewStop);
  }
  Peaks_EndRenderDrag();
}

// A tree item under the point is selected, but not opened.
bool AcceptsDropAt(POINT screenPoint) {
  RECT list{};
  GetWindowRect(MainControl(Control::FileList), &list);
  if (PtInRect(&list, screenPoint)) return true;

  // The list takes a drop anywhere in its rectangle, the tree only where there is an item.
  const HTREEITEM item = FolderTree_ItemAt(MainControl(Control::FolderTree), screenPoint);
  if (!item) return false;
  // TVM_SELECTITEM notifies the parent window before it returns, so the guard has to be raised
  // around the whole call.
  const ScopedCount guard(gTreeSelectGuard);
  SendToControl(Control::FolderTree, TVM_SELECTITEM, TVGN_CARET, item);
  return true;
}

void OnQueryDropTarget(DropTargetQuery* query) {
  if (!query) return;
  query->accepted = AcceptsDropAt({query->x, query->y});
  if (query->accepted) {
    Explorer_ShowDragOver(IsKeyHeld(VK_MENU));
  } else {
    Explorer_ResetDragState();
  }
}

void OnChannelMapChanged() {
  Explorer_UpdateChannelsButton();
  // Audio is routed block by block, but a MIDI source mutes its channels itself.
  if (Preview_SendMidiChannelMask(Preview_FileSource())) Explorer_RedrawPeaks();
}

void OnPreviewSourceChanged() {
  // Without a source the texts are emptied, except while an automation item file has the focus:
  // its texts stay. The channels button is brought up to date in either case.
  if (Preview_HasSource()) {
    Preview_FormatTempoText(gMainWindow);
  } else if (!MediaInfo_IsAutomationItemFile(gFocusedEntryPath)) {
    SetControlText(Control::InfoLine, "");
    SetControlText(Control::TempoText, "");
    Preview_SetAudioNoTouch(false);
  }
  Explorer_UpdateChannelsButton();
}

void OnPreviewFile(int play, const char* path) {
  if (!path) return;
  // Ends the repeated ticks of Explorer_NavigateFirst before the requested file is previewed. A
  // null path has returned by now and leaves that timer running.
  StopTimer(Timer::FirstNavigation);
  // A negative `play` follows the autoplay option, 0 asks for no playback and a positive value
  // asks for it.
  Preview_PlayPath(gMainWindow, path, play < 0 ? gAutoplayFlags.Has(Autoplay::Play) : play != 0);
}

}  // namespace

void Explorer_OnPrivateMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kMsgKnobReset:
      return OnKnobReset(lParam);
    case kMsgQueryToggleState:
      return OnQueryToggleState(static_cast<int>(wParam), reinterpret_cast<int*>(lParam));
    case kMsgHostActivation:
      return OnHostActivation(wParam != 0);
    case kMsgDragEnded:
      return OnDragEnded();
    case kMsgRestartPreview:
      return Explorer_PostReplay();
    case kMsgQueryDropTarget:
      return OnQueryDropTarget(reinterpret_cast<DropTargetQuery*>(lParam));
    case kMsgChannelMapChanged:
      return OnChannelMapChanged();
    case kMsgPreviewSourceChanged:
      return OnPreviewSourceChanged();
    case kMsgPreviewFile:
      return OnPreviewFile(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
  }
}
