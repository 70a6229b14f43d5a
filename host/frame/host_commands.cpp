/*
 * Runs the commands of the main menu through a table that pairs each identifier with a function. A
 * command goes to the module first, and the table is searched only if the module declines it. The
 * project view is then redrawn, so the functions need not do it themselves.
 */
#include "host/frame/host_commands.h"

#include "foundation/file_chooser.h"
#include "foundation/format.h"
#include "foundation/number_text.h"
#include "host/actions/registrations.h"
#include "host/actions/screensets.h"
#include "host/dialogs/prompts.h"
#include "host/frame/main_window.h"
#include "host/frame/project_view.h"
#include "host/function_table.h"
#include "host/project/project.h"
#include "host/resources/resource_ids.h"
#include "host_api/messages.h"

namespace host {
namespace {

// The table lists only the first of these two constants, which come from different headers. If
// they differed, a request made with the second would miss its entry.
static_assert(ID_NEW_TAB == kHostCommandNewProjectTab);

void ChooseProject() {
  const auto chosen = YVK_ChooseFileForOpen(
      {.owner = MainWindow(), .title = "Open project", .filterList = "Projects\0*.tvj\0"});
  // An empty choice opens nothing. Otherwise the project is opened through the function table, by
  // the same entry that the module is given.
  if (!chosen.empty()) Functions().Main_openProject(chosen.front().c_str());
}

void PlayOrStop() {
  HostProject& project = CurrentProject();
  project.transport.IsPlaying() ? project.transport.Stop() : project.transport.Play(project.cursor);
}

void AskForTempo() {
  constexpr size_t kLongestAnswer = 32;
  const auto answer =
      AskForText(MainWindow(), "Tempo", "Beats per minute:", Format("%g", CurrentProject().tempo),
                 kLongestAnswer);
  // Without an answer, or with one that parses to zero or less, the tempo stays and the preview is
  // not restarted.
  if (!answer || ParseDouble(*answer) <= 0) return;
  CurrentProject().SetTempo(ParseDouble(*answer));
  TellExplorer(kMsgRestartPreview);
}

void ToggleDocking() {
  // Every client is asked, and what it answers is ignored.
  for (const ScreensetClient& client : gRegistered.screensetClients) {
    client.Ask(ScreensetAction::ToggleDocking);
  }
}

// kHostCommandBuildMissingPeaks is not among these, since items are drawn without peaks.
constexpr std::pair<int, void (*)()> kCommands[] = {
    {ID_NEW_TAB, OpenProjectTab},
    {ID_OPEN_PROJECT, ChooseProject},
    {ID_QUIT, [] { SendMessageW(MainWindow(), WM_CLOSE, 0, 0); }},
    {ID_PLAY_STOP, PlayOrStop},
    {ID_REWIND, [] { CurrentProject().cursor = 0; }},
    {ID_ADD_TRACK, [] { CurrentProject().AddTrack(); }},
    {ID_SET_TEMPO, AskForTempo},
    {ID_TOGGLE_DOCKING, ToggleDocking},
    {ID_SAVE_SCREENSET_1, [] { SaveScreenset(1); }},
    {ID_SAVE_SCREENSET_2, [] { SaveScreenset(2); }},
    {ID_LOAD_SCREENSET_1, [] { LoadScreenset(1); }},
    {ID_LOAD_SCREENSET_2, [] { LoadScreenset(2); }},
};

}  // namespace

// A command that the module takes ends here, without a refresh. One that is in neither place runs
// nothing but still refreshes the view. The search goes on after a match, so two entries with one
// identifier would both run.
void RunHostCommand(int command) {
  if (OfferCommand(command)) return;
  for (const auto& [id, run] : kCommands) {
    if (id == command) run();
  }
  RefreshProjectView();
}

}  // namespace host
