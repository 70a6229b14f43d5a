// The module's window in the reference host, listing a small folder of real media files (two WAV
// files and a MIDI file), for tests that drive it as a user would. Every prompt, message box,
// chooser, dialog and menu that opens meanwhile is cancelled: the module's by the test host's
// scripted user, which nothing is scripted for, and the host's own by a ModalAnswerer.
#pragma once

#include <windows.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "host_api/commands.h"
#include "host_api/plugin.h"
#include "host_api/preview_record.h"
#include "host_api/window_ids.h"
#include "tests/support/modal_answerer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_host.h"

// Names and bytes of every file below a folder.
using FolderContents = std::map<std::string, std::string>;

class MediaFolderSession {
 public:
  // Loads the module and opens its window on the media folder, floating.
  explicit MediaFolderSession(test::HostOptions options = {});

  test::TestHost& Host() { return host_; }
  HWND Window() const { return host_.ModuleWindow(); }
  HWND Item(Control control) const;
  // The module's own action table, as it registered it.
  std::span<const ActionRow> Actions() const;

  // Opens the window when an action closed it, empties the search box, and goes back to the media
  // folder when the window lists another place. False when that does not happen in time.
  bool ShowMedia();
  bool ListsMedia() const;
  void ClearSearch() const;
  int ListedCount() const;
  // Selects one item of the list, or none for -1.
  void Select(int item) const;
  void SelectRange(int first, int last) const;
  // Selects the first item and plays the first WAV file; true once the host plays it.
  bool StartPreview();
  // Plays a file as the window's own message asks; true once the host plays it.
  bool Preview(const std::string& path);
  // True between the host's start and stop of a preview.
  bool PreviewPlays() const;
  // The record that the host was last asked to play, or null.
  const PreviewRecord* LastPlayed() const;
  // The position of the record at each start that the host was asked for, in order.
  const std::vector<double>& PlayedFrom() const;
  // Types both ends of the preview's selection and presses Enter in the start field.
  void TypeSelection(const char* start, const char* end);

  // As the host runs an action of the module's section; true when the module took it. Waits
  // until the dialogs and menus that it opened are gone.
  bool Run(Command command);
  // True while the window's procedure answers.
  bool Answers() const;
  // Until no dialog or menu of the test's thread is open.
  bool SettleDialogs();

  const std::string& MediaFolder() const { return media_.Path(); }
  // Files written here are removed again by the next session.
  const TempFolder& Media() const { return media_; }
  FolderContents MediaFiles() const;
  // Puts the media folder back as it was at the start.
  void RestoreMedia() const;

 private:
  TempFolder media_;
  ModalAnswerer answerer_;
  test::TestHost host_;
};
