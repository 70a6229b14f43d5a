// Every function of the host, in one list. The list makes the global pointers below, which the
// entry fills by name, and the host's own table, so both sides agree on each signature.
//
// The module refuses to load without a Required or Raster function. An Optional pointer may be
// null: test it at each use. Texts are UTF-8. A null `project` is the current one.
//
// Where the workstation gives a result or an argument as a number, it is an int here, never a
// bool: a bool defines only the low byte of its register. Where it gives a result as a bool that
// a host may as well answer in a whole int, the int is declared and read through HostBool.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host_api/channel_routing.h"
#include "host_api/line_file.h"
#include "host_api/plugin.h"
#include "host_api/pointer_list_record.h"
#include "host_api/raster.h"
#include "host_api/windows_types.h"

class HostPitchShifter;
class HostProject;
class MediaTrack;
class PCM_source;
struct PeakBlockRequest;
struct PreviewRecord;
struct ThemeIcon;

enum class HostFunctionNeed { Required, Raster, Optional };

// What plugin_getapi hands out under "wave__createMetadataSource" and its like.
using MetadataSourceFactory = PCM_source*(const char* path);
using SystemColorFunction = ColorRef(int index);
using CompareFunction = int(const void* first, const void* second);
// Makes a dragged file once the drop needs it. Non-zero on success.
using DragRenderFunction = int();

// The room given to a host function that writes a path, such as GetProjectPath.
inline constexpr int kHostPathBytes = 4096;
// The least room that mkvolstr needs.
inline constexpr int kVolumeTextSize = 64;
// The length, in ints, of the state of ListView_HookThemeColorsMessage.
inline constexpr int kColorHookStateSize = 32;
// A bit of the flags of GetTrackInfo.
inline constexpr int kTrackSelected = 2;
// What `update_disk_counters` takes in place of a byte count when a file operation failed.
inline constexpr int kDiskCounterWriteFailed = -101010110;
inline constexpr int kDiskCounterDiskFull = -101010111;

// X(need, result, name, parameters)
// clang-format off
#define HOST_FUNCTIONS(X)                                                                          \
  /* ---- Localisation. Returned texts live for ever. ---- */                                      \
  X(Optional, const char*, __localizeFunc, (const char* text, const char* context, int flags))     \
  X(Optional, void, __localizeMenu, (const char* prefix, HMENU menu, int resourceId))              \
  X(Optional, int, __localizeInitializeDialog, (HWND dialog, const char* context))                 \
  /* Null, or a procedure to create the dialog with; `block` is then the dialog's parameter. */    \
  X(Optional, DLGPROC, __localizePrepareDialog,                                                    \
    (const char* prefix, HINSTANCE module, int resourceId, DLGPROC procedure, LPARAM parameter,    \
     void** block, int blockLength))                                                               \
  X(Optional, const char*, localizeRecapitalizeActionName,                                         \
    (const char* text, const char* context, int flags))                                            \
                                                                                                   \
  /* ---- Configuration and paths ---- */                                                          \
  /* The address of a live variable and its size in bytes; null for an unknown name. */            \
  X(Required, void*, get_config_var, (const char* name, int* size))                                \
  X(Required, const char*, get_ini_file, ())                                                       \
  /* Writes so that blanks and quotes at the value's ends read back. A null value deletes. */      \
  X(Required, bool, WritePrivateProfileStringEscaped,                                              \
    (const char* section, const char* key, const char* value, const char* file))                   \
  X(Optional, const char*, GetResourcePath, ())                                                    \
  X(Optional, void, GetProjectPath, (char* buffer, int size))                                      \
                                                                                                   \
  /* ---- Further interfaces ---- */                                                               \
  X(Optional, void*, plugin_getapi, (const char* name))                                            \
  /* A new shifter, or null for an unknown version. */                                             \
  X(Optional, HostPitchShifter*, TervoxGetPitchShiftAPI, (int version))                            \
                                                                                                   \
  /* ---- Windows, docking, screen sets ---- */                                                    \
  X(Required, HWND, GetMainHwnd, ())                                                               \
  /* Where the host sends the messages of messages.h; null when the window is gone. */             \
  X(Required, void, SetVuvorUzedorurWnd, (HWND window))                                            \
  /* Makes the window a child of its docker. `bringToFront` also selects its tab. */               \
  X(Required, void, DockWindowAddEx,                                                               \
    (HWND window, const char* title, const char* identifier, int bringToFront))                    \
  X(Required, void, DockWindowActivate, (HWND window))                                             \
  /* Harmless for a window that is not docked. */                                                  \
  X(Required, void, DockWindowRemove, (HWND window))                                               \
  /* The docker's index, or -1. `dockerFloats` may be null. */                                     \
  X(Required, int, DockIsChildOfDock, (HWND window, bool* dockerFloats))                           \
  X(Required, void, Dock_UpdateDockID, (const char* identifier, int docker))                       \
  X(Required, int, GetConfigWantsDock, (const char* identifier))                                   \
  /* Above 0; kUnitScale at 96 dots per inch. */                                                   \
  X(Required, int, GetWindowDPIScalingForDialog, (HWND window))                                    \
  /* A null text clears the name. */                                                               \
  X(Required, void, SetWindowAccessibilityString, (HWND control, const char* text, int flags))     \
  X(Optional, void, screenset_registerNew,                                                         \
    (const char* identifier, ScreensetCallback* callback, void* userData))                         \
  X(Optional, void, EnsureNotCompletelyOffscreen, (RECT* rect))                                    \
  /* Places a dialog on WM_INITDIALOG where it was on WM_DESTROY. */                               \
  X(Optional, void, autoRepositionWindowOnMessage,                                                 \
    (HWND dialog, unsigned message, const char* name, int flags))                                  \
  X(Optional, void, AttachWindowTopmostButton, (HWND window))                                      \
  /* `choice` is 1 to remove the flag, 0 to keep it, -1 to follow the configuration. */            \
  X(Optional, void, RemoveToolWindowFlagIfConfigured, (HWND window, int choice))                   \
                                                                                                   \
  /* ---- Theme, cursors, list views ---- */                                                       \
  /* GetSysColor, themed. */                                                                       \
  X(Required, ColorRef, GSC_mainwnd, (int index))                                                  \
  X(Required, const ThemeIcon*, GetIconThemePointer, (const char* name))                           \
  /* The theme's cursor of that name, else the module's resource. Never to be destroyed. */        \
  X(Required, HCURSOR, LoadThemeCursor, (HINSTANCE module, int resourceId, const char* name))      \
  /* `size` may be null. */                                                                        \
  X(Optional, const ColorTheme*, GetColorThemeStruct, (int* size))                                 \
  /* Blends by the colour's alpha. */                                                              \
  X(Optional, void, ColorTheme_FillRect,                                                           \
    (PAVO_IBitmap* bitmap, int x, int y, int width, int height, Argb colour, int mode))            \
  /* The whole of WM_PAINT for a dialog: background, and frames but for the listed controls. */    \
  X(Optional, void, TERVOX_DrawChildWindowBorders,                                                 \
    (HWND window, const int* unframedIds, int unframedCount, SystemColorFunction* colours))        \
  /* Themes a list or tree. `state` starts zeroed. True when the message was used up. */           \
  X(Optional, bool, ListView_HookThemeColorsMessage,                                               \
    (HWND dialog, unsigned message, LPARAM lParam, int* state, int controlId, int isTree,          \
     int gridLines))                                                                               \
  /* `direction` is 1 for ascending, -1 for descending. */                                         \
  X(Optional, void, ListView_SetHeaderSortArrow, (HWND list, int column, int direction))           \
  /* `point` is in the list's client coordinates. */                                               \
  X(Optional, bool, ListView_HeaderHitTest, (HWND list, const POINT* point))                       \
                                                                                                   \
  /* ---- Skinned scroll bars, used like those of Windows ---- */                                  \
  X(Required, int, InitializeCoolSB, (HWND window))                                                \
  X(Required, int, UninitializeCoolSB, (HWND window))                                              \
  X(Required, int, CoolSB_GetScrollInfo, (HWND window, int bar, SCROLLINFO* info))                 \
  X(Required, int, CoolSB_SetScrollInfo,                                                           \
    (HWND window, int bar, const SCROLLINFO* info, int redraw))                                    \
  X(Required, int, CoolSB_SetResizingThumbEx, (HWND window, int bar, int resizable))               \
  X(Required, int, CoolSB_SetScrollPos, (HWND window, int bar, int position, int redraw))          \
  X(Required, int, CoolSB_SetScrollRange,                                                          \
    (HWND window, int bar, int minimum, int maximum, int redraw))                                  \
  X(Required, int, CoolSB_SetMinThumbSize, (HWND window, int bar, int size))                       \
  X(Required, int, CoolSB_ShowScrollBar, (HWND window, int bar, int show))                         \
  X(Optional, int, CoolSB_SetThemeIndex, (HWND window, int index))                                 \
                                                                                                   \
  /* ---- Raster drawing. Everything is clipped; lines include both ends. ---- */                  \
  X(Raster, PAVO_IBitmap*, PAVO_CreateBitmap, (BitmapKind kind, int width, int height))            \
  X(Raster, void, PAVO_PutPixel,                                                                   \
    (PAVO_IBitmap* bitmap, int x, int y, Argb colour, float opacity, int mode))                    \
  X(Raster, void, PAVO_LineInt,                                                                    \
    (PAVO_IBitmap* bitmap, int x1, int y1, int x2, int y2, Argb colour, float opacity, int mode,   \
     bool smooth))                                                                                 \
  X(Raster, void, PAVO_Line,                                                                       \
    (PAVO_IBitmap* bitmap, float x1, float y1, float x2, float y2, Argb colour, float opacity,     \
     int mode, bool smooth))                                                                       \
  X(Raster, void, PAVO_DashedLine,                                                                 \
    (PAVO_IBitmap* bitmap, int x1, int y1, int x2, int y2, int dash, int gap, Argb colour,         \
     float opacity, int mode, bool smooth))                                                        \
  X(Raster, void, PAVO_Circle,                                                                     \
    (PAVO_IBitmap* bitmap, float x, float y, float radius, Argb colour, float opacity, int mode))  \
  X(Raster, void, PAVO_FillCircle,                                                                 \
    (PAVO_IBitmap* bitmap, float x, float y, float radius, Argb colour, float opacity, int mode))  \
  X(Raster, void, PAVO_FillRect,                                                                   \
    (PAVO_IBitmap* bitmap, int x, int y, int width, int height, Argb colour, float opacity,        \
     int mode))                                                                                    \
  X(Raster, void, PAVO_DrawRect,                                                                   \
    (PAVO_IBitmap* bitmap, int x, int y, int width, int height, Argb colour, float opacity,        \
     int mode))                                                                                    \
  X(Raster, void, PAVO_BorderedRect,                                                               \
    (PAVO_IBitmap* bitmap, int x, int y, int width, int height, Argb fill, Argb border,            \
     float opacity, int mode))                                                                     \
  X(Raster, void, PAVO_Clear, (PAVO_IBitmap* bitmap, Argb colour))                                 \
  X(Raster, void, PAVO_Blit,                                                                       \
    (PAVO_IBitmap* target, PAVO_IBitmap* source, int x, int y, int sourceX, int sourceY,           \
     int width, int height, float opacity, int mode))                                              \
  /* The whole source, turned about its middle, which lands on (x, y). */                          \
  X(Raster, void, PAVO_RotatedBlit,                                                                \
    (PAVO_IBitmap* target, PAVO_IBitmap* source, int x, int y, float radians, float opacity,       \
     int mode))                                                                                    \
  /* `coverage` holds width x height values from 0 to 255. */                                      \
  X(Raster, void, PAVO_DrawGlyph,                                                                  \
    (PAVO_IBitmap* bitmap, int x, int y, const uint8_t* coverage, int width, int height,           \
     Argb colour, float opacity, int mode))                                                        \
  X(Raster, PAVO_IFont*, PAVO_CreateFont, ())                                                      \
  X(Raster, void, PAVO_FillTriangle,                                                               \
    (PAVO_IBitmap* bitmap, int x1, int y1, int x2, int y2, int x3, int y3, Argb colour,            \
     float opacity, int mode))                                                                     \
  /* Angles in radians, clockwise from the top. */                                                 \
  X(Raster, void, PAVO_Arc,                                                                        \
    (PAVO_IBitmap* bitmap, float x, float y, float radius, float from, float to, Argb colour,      \
     float opacity, int mode))                                                                     \
  X(Raster, void, PAVO_FillTrapezoid,                                                              \
    (PAVO_IBitmap* bitmap, int topLeft, int topRight, int top, int bottomLeft, int bottomRight,    \
     int bottom, Argb colour, float opacity, int mode))                                            \
  X(Raster, void, PAVO_FillConvexPolygon,                                                          \
    (PAVO_IBitmap* bitmap, const int* x, const int* y, int count, Argb colour, float opacity,      \
     int mode))                                                                                    \
  /* Gives the target the source's size and pixels. */                                             \
  X(Raster, void, PAVO_Copy, (PAVO_IBitmap* target, PAVO_IBitmap* source))                         \
  /* A negative width mirrors: the columns then run leftwards from x. */                           \
  X(Raster, void, PAVO_ScaledBlit,                                                                 \
    (PAVO_IBitmap* target, PAVO_IBitmap* source, int x, int y, int width, int height,              \
     float sourceX, float sourceY, float sourceWidth, float sourceHeight, float opacity,           \
     int mode))                                                                                    \
  /* These two use the host's own small font. */                                                   \
  X(Raster, void, PAVO_MeasureText, (const char* text, int* width, int* height))                   \
  X(Raster, void, PAVO_DrawText,                                                                   \
    (PAVO_IBitmap* bitmap, int x, int y, const char* text, Argb colour, float opacity, int mode))  \
                                                                                                   \
  /* ---- Actions, keys, menus, toolbars ---- */                                                   \
  X(Required, const char*, ReverseNamedCommandLookup, (int command))                               \
  /* Non-zero when the key was bound in the section, and its action has run. */                    \
  X(Optional, int, kbd_translateAccelerator, (HWND window, MSG* message, ActionSection* section))  \
  /* True when a hook has dealt with the command. A hook may also change it. */                    \
  X(Optional, bool, kbd_RunCommandThroughHooks,                                                    \
    (ActionSection* section, int* command, int* value, int* fineValue, int* relativeMode,          \
     HWND window))                                                                                 \
  /* 1 for on, 0 for off, -1 when no hook knows the command. */                                    \
  X(Optional, int, GetToggleCommandStateThroughHooks, (ActionSection* section, int command))       \
  /* True, with the state, for an action that the user composed. `section` may be null. */         \
  X(Optional, bool, GetCustomActionToggleState, (int command, int* state, ActionSection* section)) \
  /* A null section closes the list that was opened for `window`. */                               \
  X(Optional, void, ShowActionList, (ActionSection* section, HWND window))                         \
  X(Optional, void, AddCustomizableMenu, (const char* name, const char* title, const char* group)) \
  X(Optional, void, AddCustomizableToolbar2,                                                       \
    (const char* name, const char* title, const char* group))                                      \
  /* Appends a deep copy of the source's items. */                                                 \
  X(Optional, void, DuplicateCustomizableMenu, (HMENU source, HMENU target))                       \
  X(Optional, void, DoCustomizeMenuDialog, (const char* name))                                     \
  /* Applies the user's version of the named menu to a popup that is about to open. */             \
  X(Optional, void, CustomizeMenuEx, (const char* name, HMENU menu, HWND window, int flags))       \
  /* A hidden child window, or null. */                                                            \
  X(Optional, HWND, GenericToolbarCreateByIDStr, (HWND parent, const char* identifier))            \
  /* A command of 0 stands for all buttons. */                                                     \
  X(Optional, void, RefreshToolbars, (int command, const char* group))                             \
  /* InsertMenuItem for UTF-8. */                                                                  \
  X(Optional, void, InsertMenuItemFilter,                                                          \
    (HMENU menu, int position, int byPosition, const MENUITEMINFOA* item))                         \
                                                                                                   \
  /* ---- Preview playback and transport; see preview_record.h. Results are 1 or 0. ---- */        \
  X(Required, int, PlayPreviewImpl, (PreviewRecord* record, int flags, double sync, double fade))  \
  /* Once a stop returns, the audio thread has let go. Harmless for an idle record. */             \
  X(Required, int, StopPreview, (PreviewRecord* record))                                           \
  X(Required, int, PlayTrackPreviewImpl,                                                           \
    (HostProject* project, PreviewRecord* record, int flags, double sync, double fade))            \
  X(Required, int, StopTrackPreview, (PreviewRecord* record))                                      \
  X(Required, int, StartPreviewFade,                                                               \
    (HostProject* project, PreviewRecord* record, double seconds, int direction))                  \
  /* No block is read between these two. */                                                        \
  X(Required, void, MainThread_LockTracks, ())                                                     \
  X(Required, void, MainThread_UnlockTracks, ())                                                   \
  X(Required, double, GetPlayPosition2, ())                                                        \
  /* Writes a text that ends in "dB" into at least kVolumeTextSize bytes. */                       \
  X(Required, void, mkvolstr, (char* buffer, double gain))                                         \
  /* Fader positions, 0 to kFaderMaxPosition, to decibels and back. */                             \
  X(Required, double, SLIDER2DB, (double position))                                                \
  X(Required, double, DB2SLIDER, (double decibels))                                                \
  /* Bit 0 is set while the transport plays. */                                                    \
  X(Optional, int, GetPlayState, ())                                                               \
  X(Optional, double, GetCursorPosition, ())                                                       \
  /* +1 keeps the audio device open, -1 lets go of it. */                                          \
  X(Optional, void, Audio_NoTouch, (int change))                                                   \
  /* True when the channels exist. With `nameMissing`, those that do not are named too. */         \
  X(Optional, bool, GetChannelName,                                                                \
    (int output, int index, char* buffer, int size, int channelCount, bool nameMissing,            \
     int flags))                                                                                   \
  /* Modal. Edits the matrix and the mode in place, sending kMsgChannelMapChanged to `owner`. */   \
  /* The rows, sources or the file's channels, come before the columns, outputs. */                \
  X(Optional, void, VuvorUzedorurPinConnectDialog,                                                 \
    (HWND owner, ChannelRoutingRecord* routing, int sourceCount, int outputCount,                  \
     const char* const* sourceNames, int sourceNameCount, const char* const* outputNames,          \
     int outputNameCount, int* memoryMode))                                                        \
  X(Optional, void, GetSet_LoopTimeRange,                                                          \
    (bool set, bool loop, double* start, double* end, bool allowAutoSeek))                         \
                                                                                                   \
  /* ---- Media sources, peaks, rendering. The caller owns a new source; null is failure. ---- */  \
  X(Required, PCM_source*, PCM_Source_CreateForPreview, (const char* path, int flags))             \
  /* The section owns `source`; after a failure the caller still does. */                          \
  X(Required, PCM_source*, PCM_Source_CreateSection,                                               \
    (PCM_source* source, double start, double length, bool reverse))                               \
  /* Measures and shows the results. Above 0 to go on with the next batch. */                      \
  X(Required, int, CalcMediaSrcLoudness, (const PointerListRecord<PCM_source>* sources))           \
  /* Guesses the tempo: 0 for none, 1 or 2 when sure, more when not. Outputs may be null. */       \
  X(Required, int, GetTempoMatchPlayRateEx,                                                        \
    (PCM_source* source, double sourceScale, double position, double multiplier, double* rate,     \
     double* targetLength, double* tempo))                                                         \
  /* Makes the project let go of a file (0), so that it can be replaced, and reopen it (1). */     \
  X(Required, void, SetMediaInstancesOnOffline, (const char* path, int online))                    \
  X(Optional, PCM_source*, tvj__createMetadataSource, (const char* path))                          \
  /* `extension` has no dot. */                                                                    \
  X(Optional, bool, IsMediaExtension, (const char* extension, int includeProjects))                \
  /* Draws peaks that were read; `amplitude` is the value that reaches a lane's edge. Non-zero */  \
  /* when it drew. */                                                                              \
  X(Optional, int, GetPeaksBitmap,                                                                 \
    (const PeakBlockRequest* peaks, double amplitude, int width, int height,                       \
     PAVO_IBitmap* bitmap))                                                                        \
  X(Optional, void, GetPeakFileNameEx, (const char* path, char* buffer, int size, int forWrite))   \
  /* `start` and `end` are fractions of the length. Non-zero on success. */                        \
  X(Optional, int, RenderFileSection,                                                              \
    (const char* source, const char* target, double start, double end, double rate))               \
  /* An unused path for a file derived from `source`, or an empty text. */                         \
  X(Optional, void, GetMediaCopyName,                                                              \
    (const char* source, const char* suffix, char* buffer, int size))                              \
  /* Draws an automation item and gives its length. Without a bitmap it only measures. */          \
  X(Optional, bool, DrawPooledEnv,                                                                 \
    (const char* path, int x, int y, int width, int height, PAVO_IBitmap* bitmap, double* beats))  \
  /* Inserts an automation item. The low byte of the answer is non-zero on success. */             \
  X(Optional, int, LoadPooledEnv, (const char* path, int mode))                                    \
                                                                                                   \
  /* ---- Time map ---- */                                                                         \
  X(Required, double, TimeMap2_GetDividedBpmAtTime, (HostProject* project, double time))           \
  /* Beats since the measure's start, or the project's when `measure` is null, as any may be. */   \
  X(Required, double, TimeMap2_timeToBeats,                                                        \
    (HostProject* project, double time, int* measure, int* beatsPerMeasure, double* totalBeats,    \
     int* beatUnit))                                                                               \
  X(Required, double, TimeMap2_beatsToTime,                                                        \
    (HostProject* project, double beats, const int* measure))                                      \
  /* Labels show `timeOffset` plus the time. */                                                    \
  X(Optional, void, DrawItemRuler,                                                                 \
    (PAVO_IBitmap* bitmap, PAVO_IFont* font, Argb colour, int flags, int left, int right, int top, \
     int bottom, double startTime, double endTime, double pixelsPerSecond, bool showsStart,        \
     bool showsEnd, double timeOffset))                                                            \
  X(Optional, void, DrawItemRulerBeats,                                                            \
    (PAVO_IBitmap* bitmap, PAVO_IFont* font, Argb colour, int flags, int left, int right, int top, \
     int bottom, double timeOffset, double startTime, double endTime, double tempo,                \
     int beatsPerMeasure, int beatUnit, int firstMeasure, int64_t firstPixel,                      \
     double pixelsPerSecond, int minimumSpacing))                                                  \
                                                                                                   \
  /* ---- Project, tracks, undo ---- */                                                            \
  /* See insert_mode.h. `start` and `end` are fractions of the length. Non-zero on success. */     \
  X(Required, int, InsertMediaSection,                                                             \
    (const char* path, int mode, double start, double end, double pitch))                          \
  /* Also takes track templates, effect chains and presets. */                                     \
  X(Required, void, Main_openProject, (const char* path))                                          \
  /* "IP_ESTANTFXMS" answers the track's delay in milliseconds. */                                 \
  X(Required, intptr_t, GetSetMediaTrackInfo,                                                      \
    (MediaTrack* track, const char* name, void* newValue))                                         \
  X(Required, bool, ValidatePtr, (const void* pointer, const char* typeName))                      \
  /* The track's name, or null. */                                                                 \
  X(Optional, const char*, GetTrackInfo, (MediaTrack* track, int* flags))                          \
  /* Tracks count from 1. */                                                                       \
  X(Optional, MediaTrack*, CSurf_TrackFromID, (int number, int mixerView))                         \
  X(Optional, int, GetNumTracks, ())                                                               \
  X(Optional, void, SelectAllMediaItems, (HostProject* project, int selected))                     \
  X(Optional, void, Undo_BeginBlock2, (HostProject* project))                                      \
  X(Optional, void, Undo_EndBlock2, (HostProject* project, const char* description, int flags))    \
                                                                                                   \
  /* ---- Files, dialogs, drag and drop, sorting ---- */                                           \
  /* A negative count is the code of a failed read or write. */                                    \
  X(Required, void, update_disk_counters, (int bytesRead, int bytesWritten))                       \
  /* A bool, read through HostBool: true when the file exists; false for a folder. */              \
  X(Required, int, file_exists, (const char* path))                                                \
  X(Optional, LineReader*, ProjectCreateFileRead, (const char* path))                              \
  /* Creates or empties the file. */                                                               \
  X(Optional, LineWriter*, ProjectCreateFileWrite, (const char* path))                             \
  /* Folders too. True when all are gone; the host reports the others to the user. */              \
  X(Optional, bool, DeleteFiles, (const char* const* paths, int count, int recycle))               \
  /* Lets the user edit the text in `buffer`. True when confirmed. */                              \
  X(Optional, bool, DoRenameDialogEx,                                                              \
    (HWND owner, const char* title, const char* prompt, char* buffer, int size))                   \
  /* `initial` may be `buffer`, which gets the folder chosen. 1 when one was, else 0. */           \
  X(Optional, int, YVK_ChooseDirectory,                                                            \
    (HWND owner, const char* title, const char* initial, char* buffer, int size,                   \
     int keepCurrentFolder))                                                                       \
  X(Optional, void, OpenImageModal, (HWND owner, const char* path, const char* description))       \
  /* Drags a DROPFILES block, which stays the caller's. `render` may be null. */                   \
  X(Optional, void, Ole_doDragDrop, (HGLOBAL files, DragRenderFunction* render))                   \
  /* Stable. `scratch` is null or as large as the array. */                                        \
  X(Optional, void, __mergesort,                                                                   \
    (void* items, size_t count, size_t itemSize, CompareFunction* compare, void* scratch))
// clang-format on

// The bool in the low byte of a host's answer, whether the host returned a bool, which leaves junk
// above that byte, or a whole int.
constexpr bool HostBool(int answer) {
  constexpr int kLowByte = 0xFF;
  return (answer & kLowByte) != 0;
}

#define DECLARE_HOST_POINTER(need, result, name, parameters) \
  inline std::add_pointer_t<result parameters> name = nullptr;
HOST_FUNCTIONS(DECLARE_HOST_POINTER)
#undef DECLARE_HOST_POINTER
