// The ids of the module's dialogs, menus, cursors, controls and timers. Hosts and translations
// refer to them by number, so they never change.
//
// The resource script reads these names too: the build turns `Control::FileList` into the macro
// `Control_FileList`. Keep one "Name = number," on each line.
#pragma once

#include <type_traits>

// The number of a dialog, control, command or any other id.
template <typename Enum>
requires std::is_enum_v<Enum>
constexpr int Id(Enum id) {
  return static_cast<int>(id);
}

enum class Dialog {
  Main = 101,
  Progress = 134,
  DateFormat = 135,
  AddColumn = 136,
  FadeSettings = 137,
  AssignNote = 138,
  ImageMetadata = 139,
};

enum class Menu {
  Context = 103,
  Bar = 104,
  Toolbar = 105,
};

// The popups of `Menu::Context`, by position.
enum class ContextPopup {
  TreeShortcut = 0,
  General = 1,
  TreeDatabase = 2,
  TreeNone = 3,
  TreeFolder = 4,
  PitchRate = 5,
  Search = 6,
  Position = 7,
};

enum class Cursor {
  MediaDrop = 182,
  DragDrop = 1011,
};

// The controls of `Dialog::Main`.
enum class Control {
  VolumeField = 997,
  InfoBox = 998,
  VolumeLabel = 999,
  FolderTree = 1000,
  FileList = 1001,
  PathBox = 1002,
  ParentButton = 1004,
  ViewModeBox = 1006,
  PlayButton = 1008,
  StopButton = 1009,
  PauseButton = 1010,
  InfoLine = 1014,
  SearchBox = 1015,
  PositionText = 1016,
  TempoText = 1017,
  DetectedPitch = 1019,
  PitchLabel = 1020,
  PitchField = 1021,
  VolumeFader = 1045,
  Peaks = 1046,
  DecibelLabel = 1047,
  Toolbar = 1048,
  RepeatButton = 1068,
  OutputsButton = 1087,
  PitchKnob = 1449,
  BackButton = 1450,
  ForwardButton = 1451,
  RateLabel = 1452,
  RateKnob = 1453,
  RateField = 1454,
  SelectionStart = 1455,
  SelectionEnd = 1456,
  ChannelsButton = 1457,
  RefreshButton = 40018,
  RewindButton = 40031,
};

enum class ProgressControl {
  Status = 1003,
  Path = 1080,
};

enum class DateFormatControl {
  Format = 1000,
  Help = 1001,
  Preview = 1002,
};

enum class AddColumnControl {
  Key = 1000,
  Description = 1002,
  Help = 1003,
  Type = 1088,
};

enum class FadeControl {
  Length = 1000,
  FadeOut = 40071,
  FadeIn = 40076,
  UnitLabel = 42049,
  LengthLabel = 42357,
  FadeOnPause = 42358,
};

enum class AssignNoteControl {
  Low = 1022,
  High = 1023,
  Start = 1024,
  Hint = 1025,
};

enum class ImageControl {
  Description = 1000,
  FileName = 1002,
  Browse = 1007,
  Delete = 1008,
  Type = 1088,
};

// The timers of the main window.
enum class Timer {
  PreviewEnd = 1,
  PreviewPosition = 2,
  OpenTreeItem = 3,
  RefillTree = 4,
  FirstNavigation = 5,
  PitchRateText = 10,
  VolumeText = 20,
  SearchRefill = 50,
  FocusFollowUp = 100,
  SaveChannelMapMode = 125,
  WatchListFile = 150,
  DragWatchdog = 200,
  PeaksRefresh = 300,
  CellEditWatchdog = 3030,
  SelectionTick = 3031,
  CrossfadeEnd = 3032,
};
