/*
 * Runs the module in the test host on a temporary folder of three known files and works its window
 * through messages and registered actions. The host's play and stop functions are replaced by ones
 * that note each record in file-wide variables and then call the real ones; what the session says
 * of previews comes from those notes. The variables are shared by the whole process, so only one
 * session may be in use at a time. ShowMedia is the way back to a known view after an action, and
 * RestoreMedia the way back to known files.
 */
#include "tests/end_to_end/media_folder_session.h"

#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include "explorer/tree/shortcuts.h"
#include "foundation/wide_text.h"
#include "host/actions/registrations.h"
#include "host/function_table.h"
#include "host_api/messages.h"
#include "tests/host/audio/sounds.h"

namespace {

namespace fs = std::filesystem;

// The contents stay in memory so that RestoreMedia can compare a file byte for byte and write it
// again.
struct FixtureFile {
  const char* name;
  std::string contents;
};

// The first plays for longer than a test takes, at a low rate to stay small.
constexpr int kLongToneRate = 8000;
constexpr int kLongToneSeconds = 90;
// 90 seconds at 8000 frames a second: 720,000 frames.
constexpr int kLongToneFrames = kLongToneSeconds * kLongToneRate;

// The names begin with a, b and c so that the list sorts them in this order. StartPreview counts
// on the first one being row 0.
const FixtureFile kFixture[] = {
    {"a_tone.wav", WaveFile(Sine(440, kLongToneFrames, kLongToneRate), kLongToneRate)},
    {"b_notes.mid", TwoNoteMidiFile()},
    {"c_tone.wav", WaveFile(Sine(660, kRate / 2))},
};

// The media folder is the first shortcut, so that an action can always lead back to it.
std::map<std::string, std::string> MediaSettings(const std::string& folder) {
  // NbShortcuts must agree with the number of Shortcut entries below it.
  return {
      {"visible", "1"},
      {"docked", "0"},
      {"autoplay", "0"},
      {"lastdir", folder},
      {"NbShortcuts", "3"},
      {"Shortcut0", folder},
      {"Shortcut1", kTrackTemplatesTarget},
      {"Shortcut2", kProjectDirectoryTarget},
  };
}

// The records that the host plays, as the module starts and stops them.
std::set<const PreviewRecord*> gPlaying;
// A stop does not clear this, unlike the record's place in gPlaying. The state is file-wide
// because the host's functions are called as plain functions, with no argument that could lead
// back to a session.
const PreviewRecord* gLastPlayed = nullptr;
std::vector<double> gPlayedFrom;

// Called before the real play function, so that the position noted is the one the module asked for
// and not one that playing has moved on.
void NotePlay(PreviewRecord* record) {
  gPlaying.insert(record);
  gLastPlayed = record;
  gPlayedFrom.push_back(record->position);
}

int PlayPreview(PreviewRecord* record, int flags, double sync, double fade) {
  NotePlay(record);
  return host::Functions().PlayPreviewImpl(record, flags, sync, fade);
}

int PlayTrackPreview(HostProject* project, PreviewRecord* record, int flags, double sync,
                     double fade) {
  NotePlay(record);
  return host::Functions().PlayTrackPreviewImpl(project, record, flags, sync, fade);
}

// The record is only a key here and is never read, so a stop of one that was not noted changes
// nothing.
int StopPreview(PreviewRecord* record) {
  gPlaying.erase(record);
  return host::Functions().StopPreview(record);
}

// Both ways of playing share gPlaying, so a record counts as stopped whichever way it was started.
int StopTrackPreview(PreviewRecord* record) {
  gPlaying.erase(record);
  return host::Functions().StopTrackPreview(record);
}

test::HostOptions WithMedia(test::HostOptions options, const std::string& folder) {
  // merge adds only keys that are missing, so a test's own settings and replacements win. A test
  // that replaces one of the four functions below itself also takes its notes away from this file.
  options.settings.merge(MediaSettings(folder));
  options.replaced.merge(std::map<std::string, void*, std::less<>>{
      {"PlayPreviewImpl", reinterpret_cast<void*>(PlayPreview)},
      {"PlayTrackPreviewImpl", reinterpret_cast<void*>(PlayTrackPreview)},
      {"StopPreview", reinterpret_cast<void*>(StopPreview)},
      {"StopTrackPreview", reinterpret_cast<void*>(StopTrackPreview)},
  });
  return options;
}

constexpr int kToggleWindow = Id(Command::ToggleWindow);

// Room is made for the terminating null, then the text is cut to the count that was really copied.
// A window without text, or none at all, gives an empty string.
std::string WindowText(HWND window) {
  std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
  text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
  return Narrow(text);
}

std::string WithoutTrailingSeparator(std::string path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

// Case and a separator at the end do not count, so "C:\Media\" and "c:\media" are the same place.
bool SamePath(const std::string& a, const std::string& b) {
  return lstrcmpiW(Widen(WithoutTrailingSeparator(a)).c_str(),
                   Widen(WithoutTrailingSeparator(b)).c_str()) == 0;
}

// Only the bits in `mask` change. An `item` of -1 means every item of the list.
void SetItemState(HWND list, int item, UINT state, UINT mask) {
  LVITEMW change = {};
  change.stateMask = mask;
  change.state = state;
  SendMessageW(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&change));
}

}  // namespace

// media_ is read to build host_, so the class must declare it before host_. The files must be in
// place before Load, as the window opens on their folder.
MediaFolderSession::MediaFolderSession(test::HostOptions options)
    : host_(WithMedia(std::move(options), media_.Path())) {
  gPlaying.clear();
  gLastPlayed = nullptr;
  gPlayedFrom.clear();
  // A file that an earlier test copied would be pasted here.
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  RestoreMedia();
  if (!host_.Load()) throw std::runtime_error("The module did not load.");
  // A constructor cannot use the ASSERT_ macros, so a failure is thrown, with what the window
  // shows instead.
  if (!ShowMedia()) {
    throw std::runtime_error("The window did not list the media folder: it lists " +
                             std::to_string(ListedCount()) + " items of \"" +
                             WindowText(Item(Control::PathBox)) + "\".");
  }
}

HWND MediaFolderSession::Item(Control control) const {
  return GetDlgItem(Window(), Id(control));
}

std::span<const ActionRow> MediaFolderSession::Actions() const {
  // at(0) throws when the module registered no section. The span looks into the section's own
  // table and copies nothing.
  const ActionSection& section = *host_.Registered().sections.at(0);
  return {section.actions, static_cast<size_t>(section.actionCount)};
}

bool MediaFolderSession::ListsMedia() const {
  // Any count: a host that names no media types of its own lists only the common ones.
  return IsWindowVisible(Window()) && ListedCount() > 0 &&
         SamePath(WindowText(Item(Control::PathBox)), media_.Path());
}

// A message to a window that does not exist returns 0, so a missing list counts as empty.
int MediaFolderSession::ListedCount() const {
  return static_cast<int>(SendMessageW(Item(Control::FileList), LVM_GETITEMCOUNT, 0, 0));
}

bool MediaFolderSession::ShowMedia() {
  if (!IsWindowVisible(Window())) {
    // The action is a toggle, so it may run only while the window is hidden; otherwise it would
    // close it.
    host_.Registered().commandHooks.at(0)(kToggleWindow);
    if (!host_.PumpUntil([&] { return IsWindowVisible(Window()); })) return false;
  }
  ClearSearch();
  if (ListsMedia()) return true;
  // The first tick after the window opens goes to the last place; wait for it before leaving.
  if (host_.PumpUntil([&] { return ListsMedia(); }, std::chrono::milliseconds(500))) return true;
  // The first shortcut is the media folder. Whether the action was taken is not looked at, since
  // the wait below decides.
  Run(Command::GoToShortcutFirst);
  return host_.PumpUntil([&] { return ListsMedia(); });
}

void MediaFolderSession::ClearSearch() const {
  const HWND box = Item(Control::SearchBox);
  // An item can be selected while the text is empty, so both are checked before the search counts
  // as clear.
  const bool itemSelected = SendMessageW(box, CB_GETCURSEL, 0, 0) != CB_ERR;
  if (WindowText(box).empty() && !itemSelected) return;
  // The window reads a selected item in place of the text, and Enter leaves the search selected.
  SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SetWindowTextW(box, L"");
  // As the box tells of a change that the user typed.
  SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(Id(Control::SearchBox), CBN_EDITCHANGE),
               reinterpret_cast<LPARAM>(box));
}

// Clears the selection and the focus of all rows first, so that at most one remains. A negative
// `item` leaves nothing selected.
void MediaFolderSession::Select(int item) const {
  const HWND list = Item(Control::FileList);
  SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (item >= 0)
    SetItemState(list, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Both ends are included: 1 and 3 select three rows. The focus stays on `first`, and a `last`
// below it selects that row alone.
void MediaFolderSession::SelectRange(int first, int last) const {
  Select(first);
  for (int item = first + 1; item <= last; ++item) {
    SetItemState(Item(Control::FileList), item, LVIS_SELECTED, LVIS_SELECTED);
  }
}

bool MediaFolderSession::StartPreview() {
  Select(0);
  return Preview(media_.Path(kFixture[0].name));
}

// While any preview plays, no message is sent and the answer is true, whichever file it is.
// Otherwise there are two tries of up to 2 seconds each.
bool MediaFolderSession::Preview(const std::string& path) {
  // The file's message stops a preview of the same file that is paused, and plays it again the
  // second time.
  for (int attempt = 0; attempt < 2 && !PreviewPlays(); ++attempt) {
    SendMessageW(Window(), kMsgPreviewFile, 1, reinterpret_cast<LPARAM>(path.c_str()));
    host_.PumpUntil([&] { return PreviewPlays(); }, std::chrono::seconds(2));
  }
  return PreviewPlays();
}

bool MediaFolderSession::PreviewPlays() const {
  return !gPlaying.empty();
}

const PreviewRecord* MediaFolderSession::LastPlayed() const {
  return gLastPlayed;
}

const std::vector<double>& MediaFolderSession::PlayedFrom() const {
  return gPlayedFrom;
}

// Both fields are filled before Enter, which is posted to the first so that it goes through the
// message loop. The high bits of the key-up value mark a key that was down and is released.
void MediaFolderSession::TypeSelection(const char* start, const char* end) {
  const HWND field = Item(Control::SelectionStart);
  SetWindowTextW(field, Widen(start).c_str());
  SetWindowTextW(Item(Control::SelectionEnd), Widen(end).c_str());
  SetFocus(field);
  PostMessageW(field, WM_KEYDOWN, VK_RETURN, 0);
  PostMessageW(field, WM_KEYUP, VK_RETURN, 0xC0000001);
  host_.Pump();
}

// Messages that the action posted are handled first, as they may open a dialog. An action that was
// not taken returns false without waiting for dialogs.
bool MediaFolderSession::Run(Command command) {
  const bool taken = host::RunAction(*host_.Registered().sections.at(0), Id(command), Window());
  host_.Pump();
  return taken && SettleDialogs();
}

// `state` starts at -1, so a window that returns from the message without filling it in fails as
// well as one that takes longer than 5 seconds. Autoplay is asked because it can only be on or
// off.
bool MediaFolderSession::Answers() const {
  int state = -1;
  DWORD_PTR result = 0;
  return IsWindow(Window()) &&
         SendMessageTimeoutW(Window(), kMsgQueryToggleState, Id(Command::AutoplayToggle),
                             reinterpret_cast<LPARAM>(&state), SMTO_NORMAL, 5000, &result) &&
         (state == 0 || state == 1);
}

bool MediaFolderSession::SettleDialogs() {
  return host_.PumpUntil([] { return !ModalAnswerer::AnyOpen(); });
}

// Keys are paths relative to the folder. A folder gets "/" as its contents, so that a new empty
// one shows up in a comparison too; times and attributes are not compared.
FolderContents MediaFolderSession::MediaFiles() const {
  FolderContents contents;
  const fs::path root = Widen(media_.Path());
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = Narrow(fs::relative(entry.path(), root).native());
    contents[name] = entry.is_regular_file() ? ReadWholeFile(Narrow(entry.path().native())) : "/";
  }
  return contents;
}

// Removing comes before writing: a file renamed to "A_TONE.wav" differs in case from the fixture's
// name, is removed, and is then written again as "a_tone.wav".
void MediaFolderSession::RestoreMedia() const {
  const fs::path root = Widen(media_.Path());
  for (const auto& entry : fs::directory_iterator(root)) {
    const std::string name = Narrow(entry.path().filename().native());
    if (std::ranges::none_of(kFixture, [&](const FixtureFile& file) { return name == file.name; }))
      fs::remove_all(entry.path());
  }
  for (const FixtureFile& file : kFixture) {
    // A file that is still right is not written, so its time of change stays as it was.
    if (!media_.Exists(file.name) || media_.Read(file.name) != file.contents)
      media_.Write(file.name, file.contents);
  }
}
