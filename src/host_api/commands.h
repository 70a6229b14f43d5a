// Every id that reaches the main window as WM_COMMAND, from an action, a menu, the toolbar or a
// button. Stored key bindings and customised menus hold these numbers, so they never change.
//
// The resource script reads these names too: the build turns `Command::Refresh` into the macro
// `Command_Refresh`. Keep one "Name = number," on each line.
#pragma once

#include <optional>

#include "host_api/window_ids.h"

enum class Command {
  // The window.
  ToggleWindow = 50124,  // The one action of the host's own section.
  Close = 2,
  CloseAction = 40069,
  Dock = 40008,
  DockAlias = 40269,
  ShowActionList = 40017,
  CustomizeMenus = 42120,
  CloseOnEscape = 42353,
  VerticalLayout = 42124,
  ShowToolbar = 42190,
  ShowInfoBox = 42192,
  ShowPitchDetection = 40065,
  ShowPathBox = 42083,
  ShowShortcutList = 42127,
  ShowPeaksScrollBars = 42169,

  // Browsing.
  OpenSelection = 1013,
  GoToParent = 1004,
  GoBack = 1450,
  GoForward = 1451,
  Refresh = 40018,
  SelectPrevious = 40029,
  SelectNext = 40030,
  SelectAllMedia = 40041,
  AddShortcut = 42023,
  GoToShortcutFirst = 42098,
  GoToShortcutLast = 42117,
  PreviousShortcut = 42118,
  NextShortcut = 42119,
  CollapseFolders = 42123,
  AutoExpandShortcuts = 42187,

  // The file list.
  ShowAllFiles = 40006,
  ShowFolders = 42126,
  ShowFullPath = 42026,
  ShowLeadingPath = 42134,
  ShowExtension = 42091,
  GroupFavorites = 42090,
  GroupFolders = 42168,
  Randomize = 42122,
  SetDateFormat = 42170,
  ResetColumns = 42172,
  AddUserColumn = 42188,
  SortByColumnFirst = 42252,
  SortByColumnLast = 42316,
  LoadPresetFirst = 42338,
  LoadPresetLast = 42347,

  // Searching.
  FocusSearch = 42191,
  SearchRestoreDefaults = 42048,
  SearchSubfolders = 42019,
  SearchMatchFolders = 42020,
  SearchReadMetadata = 42025,
  SearchFileName = 42027,
  SearchLeadingPath = 42052,
  SearchUserColumns = 42189,
  SearchOnlyOnEnter = 42051,
  SearchClearOnBrowse = 42125,
  SearchFieldFirst = 42028,
  SearchFieldLast = 42037,
  SearchFieldStateLast = 42047,  // The ids past `SearchFieldLast` have a state but no command.

  // Files and folders.
  ShowInFileBrowser = 42021,
  RenameFile = 42078,
  RecycleFiles = 42079,
  DeleteFiles = 42317,
  RecycleFilesUnasked = 42130,
  DeleteFilesUnasked = 42097,
  PasteFiles = 42081,
  CopyFiles = 42082,
  CreateFolder = 42129,
  RenameFolder = 42128,
  DeleteFolder = 42131,

  // Databases.
  CreateDatabase = 42005,
  CreateDatabaseFromFolder = 42022,
  ScanDatabase = 42006,
  RescanDatabase = 42050,
  RemoveMissing = 42009,
  ScanAllDatabases = 42085,
  RescanAllDatabases = 42086,
  RemoveMissingFromAll = 42087,

  // Metadata.
  EditCustomTags = 42053,
  EditFieldFirst = 42056,
  EditFieldLast = 42075,
  EditUserColumnFirst = 42194,
  EditUserColumnLast = 42226,
  RereadMetadata = 42076,
  WriteMetadata = 42077,
  SetFavorite = 42084,
  SetTempMark = 42165,
  ClearTempMarks = 42166,
  AutoTempMark = 42167,
  ShowImage = 42354,
  EditImage = 42355,

  // The preview's transport and view.
  PreviewPlay = 1008,
  PreviewStop = 1009,
  PreviewPause = 1010,
  PreviewPlayStop = 40024,
  PreviewPlayPause = 40025,
  PreviewPrevious = 40026,
  PreviewPlayFromSeek = 40027,
  PreviewPlayPauseFromSeek = 40028,
  PreviewRewindToStart = 40031,
  PreviewRewind = 40033,
  PreviewFastForward = 40034,
  PreviewRandom = 42184,
  PreviewReverse = 42185,
  PreviewForward = 42186,
  PreviewUnload = 40016,
  ShowProperties = 40042,
  RepeatToggle = 1068,
  RepeatOn = 40039,
  RepeatOff = 40040,
  AutoAdvance = 42004,
  ZoomToSelection = 42092,
  ZoomOutFull = 42093,
  ZoomIn = 42094,
  ZoomOut = 42095,
  WholePositionUnits = 40032,
  AudioPositionInBeats = 42356,

  // How a preview starts and ends.
  AutoplayToggle = 1011,
  AutoplayOn = 40035,
  AutoplayOff = 40036,
  OnSelectShowInfo = 40015,
  OnSelectKeepPlaying = 40070,
  StartOnBarToggle = 1012,
  StartOnBarOn = 40037,
  StartOnBarOff = 40038,
  WaitForMeasure = 42171,
  AutostopOnInsert = 40009,
  AutostopOnDrag = 42135,
  FadeIn = 40076,
  FadeOut = 40071,
  FadeOnPause = 42358,
  FadeSettings = 40072,
  PreviewProjects = 40011,
  NoProjectProxy = 40012,

  // Tempo, pitch and volume.
  TempoMatchOff = 40019,
  TempoMatchOn = 40020,
  TempoMatchHalf = 40021,
  TempoMatchDouble = 40022,
  TempoMatchToggle = 40023,
  PreservePitch = 40068,
  ResetPitchOnMediaChange = 42014,
  KnobContinuous = 42011,
  KnobQuarterTones = 42012,
  KnobSemitones = 42013,
  KnobCents = 40073,
  KnobRangeTwo = 42015,
  KnobRangeSix = 42016,
  KnobRangeTwelve = 42017,
  PitchUpCent = 40074,
  PitchDownCent = 40075,
  PitchDownSemitone = 42162,
  PitchUpSemitone = 42163,
  SetPitchFirst = 42227,  // -12 semitones
  ResetPitch = 42239,
  SetPitchLast = 42251,        // +12 semitones
  SetPitchAliasFirst = 42138,  // -12 to -1, then +1 to +12 semitones
  SetPitchAliasLast = 42161,
  ResetPitchAlias = 42193,
  VolumeUp = 42177,
  VolumeDown = 42178,
  VolumeUpFine = 42179,
  VolumeDownFine = 42180,
  NormalizePeak = 42182,
  NormalizeLoudness = 42348,

  // Insertion.
  Insert = 41000,
  InsertOnNewTrack = 41001,
  InsertAsTake = 41003,
  InsertAtTimeSelection = 41006,
  InsertWithoutLoop = 41010,
  ReplaceSource = 42002,
  ReplaceSourceToFit = 42003,
  InsertIntoNewSampler = 42088,
  InsertIntoActiveSampler = 42121,
  InsertAtPreferredPosition = 42136,
  InsertOnNewTrackAtPreferredPosition = 42137,
  NeedsTimeSelection = 40046,  // Has a state but no command.
  AssignDetectedPitch = 42318,
  AssignNote = 42319,
  AssignNothing = 42320,
  AssignChannelFirst = 42321,
  AssignChannelLast = 42336,
  ApplyVolumeToItem = 42055,
  ApplyPitchRateToItem = 42164,
  ApplyNormalizedToItem = 42183,
  LoopInsertedSelection = 42018,
  DefaultActionInsert = 40064,
  DefaultActionPreview = 40066,
  DefaultActionNothing = 40067,
  AddOnSelectedTrack = 40063,
  AddOnNewTrack = 40054,
  AddToNewSampler = 42089,
  ProjectsInCurrentTab = 40057,
  ProjectsInNewTab = 40013,
  ProjectsAsMedia = 40014,
  OpenNonMedia = 42080,

  // Analysis.
  CalculatePeak = 42181,
  CalculatePeakForAll = 42351,
  CalculateLoudness = 42337,
  RecalculateLoudness = 42350,
  LoudnessStatistics = 42349,
  ChannelMapper = 42352,

  // Picks of the item menu, carried out where it is shown.
  ItemSelect = 42000,
  ItemAddShortcut = 42001,
  ItemMakeDatabase = 42010,
  ItemPreview = 41002,
  ItemOpenProjectInNewTab = 41004,
  ItemOpenProject = 41005,
  ItemRemoveFromDatabase = 42054,
  ItemBrowseToFolder = 42096,

  // Picks of the tree's menus, carried out where they are shown.
  TreeRemove = 40002,
  TreeAddPath = 42007,
  TreeRename = 42008,
  TreeRemovePathFirst = 1000,

  // Menu items that only label the items below them.
  Label = 42049,
  OnSelectLabel = 65535,
};

// A run of ids that stand for one command with a number: a column, a shortcut, a channel.
struct CommandRange {
  Command first;
  Command last;

  constexpr int Count() const { return Id(last) - Id(first) + 1; }
  constexpr bool Contains(Command command) const { return first <= command && command <= last; }
  constexpr Command At(int index) const { return static_cast<Command>(Id(first) + index); }
  constexpr std::optional<int> IndexOf(Command command) const {
    return Contains(command) ? std::optional(Id(command) - Id(first)) : std::nullopt;
  }
};

inline constexpr CommandRange kGoToShortcutCommands{Command::GoToShortcutFirst,
                                                    Command::GoToShortcutLast};
inline constexpr CommandRange kSortCommands{Command::SortByColumnFirst, Command::SortByColumnLast};
inline constexpr CommandRange kLoadPresetCommands{Command::LoadPresetFirst,
                                                  Command::LoadPresetLast};
inline constexpr CommandRange kSearchFieldCommands{Command::SearchFieldFirst,
                                                   Command::SearchFieldLast};
inline constexpr CommandRange kEditFieldCommands{Command::EditFieldFirst, Command::EditFieldLast};
inline constexpr CommandRange kEditUserColumnCommands{Command::EditUserColumnFirst,
                                                      Command::EditUserColumnLast};
inline constexpr CommandRange kSetPitchCommands{Command::SetPitchFirst, Command::SetPitchLast};
inline constexpr CommandRange kSetPitchAliasCommands{Command::SetPitchAliasFirst,
                                                     Command::SetPitchAliasLast};
inline constexpr CommandRange kAssignChannelCommands{Command::AssignChannelFirst,
                                                     Command::AssignChannelLast};

// Runs that join commands of different kinds, because their ids happen to follow each other.
// The sampler choices: detected pitch, a note, nothing, then one channel each.
inline constexpr CommandRange kSamplerAssignCommands{Command::AssignDetectedPitch,
                                                     Command::AssignChannelLast};
static_assert(Id(Command::AssignDetectedPitch) + 1 == Id(Command::AssignNote) &&
              Id(Command::AssignNote) + 1 == Id(Command::AssignNothing) &&
              Id(Command::AssignNothing) + 1 == Id(Command::AssignChannelFirst));
// The unnamed set-pitch ids, then the semitone steps down and up.
inline constexpr CommandRange kPitchAliasAndStepCommands{Command::SetPitchAliasFirst,
                                                         Command::PitchUpSemitone};
static_assert(Id(Command::SetPitchAliasLast) + 1 == Id(Command::PitchDownSemitone) &&
              Id(Command::PitchDownSemitone) + 1 == Id(Command::PitchUpSemitone));
inline constexpr CommandRange kResetPitchAliasCommands{Command::ResetPitchAlias,
                                                       Command::ResetPitchAlias};
inline constexpr CommandRange kPitchCentCommands{Command::PitchUpCent, Command::PitchDownCent};
static_assert(Id(Command::PitchUpCent) + 1 == Id(Command::PitchDownCent));
