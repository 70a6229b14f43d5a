// How the host loads the module, and the records, hooks and functions that the module registers.
// The host keeps the registered pointers, so what they point to lives as long as the module.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host_api/windows_types.h"

inline constexpr int32_t kHostApiVersion = 0x20e;

struct HostInfoRecord {
  int32_t callerVersion = 0;
  HWND mainWindow = nullptr;  // The module does not read it.
  // See the names below. Non-zero when the host knows the name.
  int32_t (*Register)(const char* name, void* value) = nullptr;
  // A function of host_functions.h, or null.
  void* (*GetFunc)(const char* name) = nullptr;
};

// The module's one export. 1 when it has loaded; a null record unloads it for good.
using PluginEntryFunction = int32_t(HINSTANCE module, const HostInfoRecord* host);
inline constexpr char kPluginEntryName[] = "TervoxPluginEntry";

// Bits of the flags of a key; the same as those of Windows' ACCEL.
inline constexpr int32_t kKeyVirtual = 1;  // A virtual-key code; without it, a character.
inline constexpr int32_t kKeyShift = 4;
inline constexpr int32_t kKeyControl = 8;
inline constexpr int32_t kKeyAlt = 0x10;
// Added to the virtual-key code of an extended key, such as an arrow outside the number pad.
inline constexpr int32_t kExtendedKey = 0x8000;

// "gaccel": an action of the whole host, with its default key.
struct GlobalActionRecord {
  uint8_t flags = 0;
  uint16_t key = 0;
  uint16_t command = 0;
  const char* description = nullptr;
};

struct ActionRow {
  int32_t command = 0;
  const char* name = nullptr;
};

struct KeyRow {
  int32_t key = 0;
  int32_t command = 0;
  int32_t flags = 0;
};

// The three values that travel with an action, as a key or a menu sets them. Controllers use them
// for a position.
inline constexpr int32_t kActionValue = 64;
inline constexpr int32_t kActionFineValue = -1;
inline constexpr int32_t kActionRelativeMode = 0;

// "accel_section": actions and keys of their own, apart from the host's.
struct ActionSection {
  int32_t uniqueId = 0;
  const char* name = nullptr;
  ActionRow* actions = nullptr;
  int32_t actionCount = 0;
  const KeyRow* defaultKeys = nullptr;
  int32_t keyCount = 0;
  // 1 when the action was run, else 0. `window` may be null.
  int32_t (*onAction)(int32_t command, int32_t value, int32_t fineValue, int32_t relativeMode,
                      HWND window) = nullptr;
  void* hostData[8] = {};
};

enum class KeyVerdict : int32_t {
  NotOurs = 0,
  Handled = 1,
  ToControl = -1,  // Deliver it to its window, past the host's keys.
  ToHost = -666,   // Try the host's keys; deliver it when none is bound.
};

// "accelerator": sees every keyboard message before it is dispatched.
struct KeyHookRecord {
  KeyVerdict (*translate)(MSG* message) = nullptr;
  int32_t enabled = 1;
  void* userData = nullptr;
};

// "hookcommand": 1 when the module carried out this command of the host's main window.
using CommandHook = int32_t(int32_t command);
// "toggleaction": 1 for on, 0 for off, -1 when the command is not the module's.
using ToggleStateHook = int32_t(int32_t command);
// "toolbar_icon_map": the name of a theme icon, or null for the host's default.
using ToolbarIconHook = const char*(const char* toolbar, int32_t command, int32_t state);

enum class MenuHookPhase : int32_t { FillDefaults = 0, AboutToShow = 1 };
// "hookcustommenu".
using MenuHook = void(const char* menuName, HMENU menu, MenuHookPhase phase);
inline constexpr char kHostViewMenuName[] = "Main view";

enum class ScreensetAction : int32_t {
  GetWindow = 0,
  IsDocked = 1,
  ToggleDocking = 4,
  LoadState = 256,
  SaveState = 257,  // Answers the number of bytes written.
};

using ScreensetCallback = intptr_t(ScreensetAction action, const char* identifier, void* userData,
                                   void* block, int32_t blockSize);

// The block of LoadState and SaveState. It may be unaligned: copy it with memcpy.
struct ScreensetState {
  static constexpr int32_t kVisible = 1;
  static constexpr int32_t kDocked = 2;
  // The byte at this shift holds the docker's index plus 1, or 0.
  static constexpr int kDockerShift = 8;

  int32_t flags = 0;
  int32_t left = 0;  // The floating window's rectangle.
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// The functions that the module offers, registered under "API_" and their name. Every output may
// be null. The flags are those of InsertionReport in insert_mode.h.

using MetadataCallback = void(void* context, const char* key, const char* value);
// A null or empty path ends a series of calls and saves the caches that it touched.
using EnumMetadataFunction = int32_t(const char* path, void* context, MetadataCallback* callback);

using LastPlayedFileInfoFunction = int32_t(char* path, int32_t pathSize, int32_t* flags,
                                           double* selectionStart, double* selectionEnd,
                                           double* pitch, double* volume, double* rate,
                                           double* tempo, char* text, int32_t textSize);

// With `advance`, the sampler's note or channel moves on for the next file.
using InsertedFileInfoFunction = int32_t(const char* path, int32_t* flags, double* selectionStart,
                                         double* selectionEnd, double* pitch, double* volume,
                                         double* rate, double* tempo, int32_t* pitchNote,
                                         int32_t* midiNote, int32_t* midiChannel, bool advance,
                                         const void** routing, int32_t* routingSize);

static_assert(sizeof(ScreensetState) == 20 && sizeof(KeyRow) == 12);
static_assert(offsetof(GlobalActionRecord, key) == 2 &&
              offsetof(GlobalActionRecord, command) == 4 &&
              offsetof(GlobalActionRecord, description) == 8);
#if UINTPTR_MAX == UINT32_MAX
static_assert(sizeof(HostInfoRecord) == 16 && sizeof(GlobalActionRecord) == 12 &&
              sizeof(ActionRow) == 8 && sizeof(KeyHookRecord) == 12 &&
              offsetof(ActionSection, onAction) == 24);
#else
static_assert(sizeof(HostInfoRecord) == 32 && offsetof(HostInfoRecord, GetFunc) == 24 &&
              sizeof(GlobalActionRecord) == 16 && sizeof(ActionRow) == 16 &&
              sizeof(KeyHookRecord) == 24 && offsetof(ActionSection, keyCount) == 40 &&
              offsetof(ActionSection, onAction) == 48);
#endif
