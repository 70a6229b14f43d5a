// The action section and the show/hide action as the host receives them, compared with the list
// of actions and keys that users' key maps and menus refer to by id.
#include "shell/action_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string_view>

namespace {

// One row of the reference list below. The list is written out in full, not derived from the
// section, so a changed id, text or position in the section fails until the same change is made
// here. Adding an action therefore means one new row in both places, at the same position.
struct ExpectedAction {
  // The numeric id that the key rows also use to name an action. The ids are neither sorted nor
  // consecutive along the list: the first three are 40017, 1008 and 1009. A row's position can't
  // be worked out from its id, nor the id from its position.
  int32_t command;
  // Views a string literal, which lives as long as the program, so the view can't dangle. Where a
  // long name is split over two literals, as for 42319, the compiler joins them. The space at the
  // end of the first piece is then part of the name, and dropping it would give "newtrack...".
  std::string_view name;
};

// In the order of the section's rows.
constexpr ExpectedAction kExpectedActions[] = {
    {40017, "Show action list"},
    {1008, "Preview: Play"},
    {1009, "Preview: Stop"},
    {1010, "Preview: Pause"},
    {1013, "Browser: Browse selected folder, or insert selected media file"},
    {1004, "Browser: Go to parent folder"},
    {1450, "Browser: Go to previous folder in history"},
    {1451, "Browser: Go to next folder in history"},
    {40018, "Browser: Refresh"},
    {40016, "Unload current preview media"},
    {40042, "Show properties for current preview media"},
    {40006, "Browser: Display all files/supported media only"},
    {42026, "Browser: Show full path in databases and searches"},
    {42134, "Browser: Show leading path in databases and searches"},
    {42048, "Search: Restore default settings"},
    {42019, "Search: Search subfolders in folder searches"},
    {42025,
     "Search: Read metadata from file if needed in folder searches (may be slow the first time)"},
    {42020, "Search: Include matching folders in folder searches"},
    {42052, "Search: Toggle search in leading paths"},
    {42051, "Search: Toggle update search only when enter key pressed"},
    {42027, "Search: Toggle search in filename"},
    {42028, "Search: Toggle search in metadata: 'Title'"},
    {42029, "Search: Toggle search in metadata: 'Artist'"},
    {42030, "Search: Toggle search in metadata: 'Album'"},
    {42031, "Search: Toggle search in metadata: 'Year'"},
    {42032, "Search: Toggle search in metadata: 'Genre'"},
    {42033, "Search: Toggle search in metadata: 'Comment'"},
    {42034, "Search: Toggle search in metadata: 'Description'"},
    {42035, "Search: Toggle search in metadata: 'BPM'"},
    {42036, "Search: Toggle search in metadata: 'Key'"},
    {42037, "Search: Toggle search in metadata: 'Custom Tags'"},
    {42189, "Search: Toggle search in user-added metadata columns"},
    {42252, "Sort file list by column: 'File Name'"},
    {42253, "Sort file list by column: 'File Size'"},
    {42254, "Sort file list by column: 'File Modified Date'"},
    {42255, "Sort file list by column: 'File Type'"},
    {42256, "Sort file list by column: 'Title'"},
    {42257, "Sort file list by column: 'Artist'"},
    {42258, "Sort file list by column: 'Album'"},
    {42259, "Sort file list by column: 'Date'"},
    {42260, "Sort file list by column: 'Genre'"},
    {42261, "Sort file list by column: 'Comment'"},
    {42262, "Sort file list by column: 'Description'"},
    {42263, "Sort file list by column: 'BPM'"},
    {42264, "Sort file list by column: 'Key'"},
    {42265, "Sort file list by column: 'Custom Tags'"},
    {42266, "Sort file list by column: 'Favorite'"},
    {42267, "Sort file list by column: 'Temporary Mark'"},
    {42268, "Sort file list by column: 'Sample Rate'"},
    {42269, "Sort file list by column: 'Channels'"},
    {42270, "Sort file list by column: 'Start Offset'"},
    {42271, "Sort file list by column: 'Length'"},
    {42272, "Sort file list by column: 'Bits/Bitrate'"},
    {42273, "Sort file list by column: 'Peak Volume'"},
    {42274, "Sort file list by column: 'Track Number'"},
    {42275, "Sort file list by column: 'User-Added Metadata Column 1'"},
    {42276, "Sort file list by column: 'User-Added Metadata Column 2'"},
    {42277, "Sort file list by column: 'User-Added Metadata Column 3'"},
    {42278, "Sort file list by column: 'User-Added Metadata Column 4'"},
    {42279, "Sort file list by column: 'User-Added Metadata Column 5'"},
    {42280, "Sort file list by column: 'User-Added Metadata Column 6'"},
    {42281, "Sort file list by column: 'User-Added Metadata Column 7'"},
    {42282, "Sort file list by column: 'User-Added Metadata Column 8'"},
    {42283, "Sort file list by column: 'User-Added Metadata Column 9'"},
    {42284, "Sort file list by column: 'User-Added Metadata Column 10'"},
    {42053, "Edit metadata tag: Custom Tags"},
    {42056, "Edit metadata tag: Title"},
    {42057, "Edit metadata tag: Artist"},
    {42058, "Edit metadata tag: Album"},
    {42059, "Edit metadata tag: Date"},
    {42060, "Edit metadata tag: Genre"},
    {42061, "Edit metadata tag: Comment"},
    {42062, "Edit metadata tag: Description"},
    {42063, "Edit metadata tag: BPM"},
    {42064, "Edit metadata tag: Key"},
    {42068, "Edit metadata tag: Offset"},
    {42072, "Edit metadata tag: Track Number"},
    {42194, "Edit metadata tag: User-created tag 1"},
    {42195, "Edit metadata tag: User-created tag 2"},
    {42196, "Edit metadata tag: User-created tag 3"},
    {42197, "Edit metadata tag: User-created tag 4"},
    {42198, "Edit metadata tag: User-created tag 5"},
    {42199, "Edit metadata tag: User-created tag 6"},
    {42200, "Edit metadata tag: User-created tag 7"},
    {42201, "Edit metadata tag: User-created tag 8"},
    {42202, "Edit metadata tag: User-created tag 9"},
    {42203, "Edit metadata tag: User-created tag 10"},
    {42190, "Show/hide Vuvor Uzedorur toolbar"},
    {42192, "Show/hide media information box"},
    {40065, "Show/hide pitch detection"},
    {40008, "Dock Vuvor Uzedorur in Docker"},
    {40009, "Auto-stop preview when inserting media"},
    {42135, "Auto-stop preview when dragging media"},
    {42055, "Apply preview volume to inserted media item"},
    {42164, "Apply preview pitch/rate to inserted media item"},
    {42182, "Normalize preview volume to -0dB if peak volume has been calculated"},
    {42348, "Normalize preview volume to -12LU if loudness has been calculated"},
    {42183, "Apply normalized volume to inserted media item"},
    {42318, "Assign detected pitch when inserting into sampler"},
    {42319,
     "Assign MIDI note when inserting into sampler, starting at note and incrementing if new "
     "track..."},
    {42321, "Assign MIDI channel 1 when inserting into sampler, incrementing if new track"},
    {42322, "Assign MIDI channel 2 when inserting into sampler, incrementing if new track"},
    {42323, "Assign MIDI channel 3 when inserting into sampler, incrementing if new track"},
    {42324, "Assign MIDI channel 4 when inserting into sampler, incrementing if new track"},
    {42325, "Assign MIDI channel 5 when inserting into sampler, incrementing if new track"},
    {42326, "Assign MIDI channel 6 when inserting into sampler, incrementing if new track"},
    {42327, "Assign MIDI channel 7 when inserting into sampler, incrementing if new track"},
    {42328, "Assign MIDI channel 8 when inserting into sampler, incrementing if new track"},
    {42329, "Assign MIDI channel 9 when inserting into sampler, incrementing if new track"},
    {42330, "Assign MIDI channel 10 when inserting into sampler, incrementing if new track"},
    {42331, "Assign MIDI channel 11 when inserting into sampler, incrementing if new track"},
    {42332, "Assign MIDI channel 12 when inserting into sampler, incrementing if new track"},
    {42333, "Assign MIDI channel 13 when inserting into sampler, incrementing if new track"},
    {42334, "Assign MIDI channel 14 when inserting into sampler, incrementing if new track"},
    {42335, "Assign MIDI channel 15 when inserting into sampler, incrementing if new track"},
    {42336, "Assign MIDI channel 16 when inserting into sampler, incrementing if new track"},
    {42320, "Do not assign pitch, note, or channel when inserting into sampler"},
    {42354, "Display image metadata..."},
    {42355, "Edit image metadata..."},
    {42338, "Load column preset 1"},
    {42339, "Load column preset 2"},
    {42340, "Load column preset 3"},
    {42341, "Load column preset 4"},
    {42342, "Load column preset 5"},
    {42343, "Load column preset 6"},
    {42344, "Load column preset 7"},
    {42345, "Load column preset 8"},
    {42346, "Load column preset 9"},
    {42347, "Load column preset 10"},
    {42187, "Automatically expand shortcuts while browsing file list"},
    {40019, "Tempo match: Off"},
    {40020, "Tempo match: On"},
    {40021, "Tempo match: /2"},
    {40022, "Tempo match: x2"},
    {40023, "Tempo match: Toggle on/off"},
    {1012, "Start on bar: Toggle on/off"},
    {42171, "Options: When start on bar enabled, wait for next measure to start preview"},
    {1011, "Autoplay: Toggle on/off"},
    {40024, "Preview: Play/stop"},
    {40025, "Preview: Play/pause"},
    {40026, "Play previously previewed media (A/B)"},
    {40027, "Preview: Play from last seek position"},
    {40028, "Preview: Play/pause from last seek position"},
    {42185, "Preview: Play reversed"},
    {42186, "Preview: Play (cancel reverse playback)"},
    {40029, "Browser: Select previous file in directory"},
    {40030, "Browser: Select next file in directory"},
    {40031, "Preview: Rewind to start"},
    {40033, "Preview: Rewind a little bit"},
    {40034, "Preview: Fast forward a little bit"},
    {40032, "Preview: Display position in whole seconds or beats"},
    {40035, "Autoplay: On"},
    {40036, "Autoplay: Off"},
    {40037, "Start on bar: On"},
    {40038, "Start on bar: Off"},
    {1068, "Preview: Toggle repeat on/off"},
    {40039, "Preview: Repeat on"},
    {40040, "Preview: Repeat off"},
    {42004, "Preview: Advance to next file at end of preview (repeat must be off)"},
    {42191, "Browser: Search (focuses search field)"},
    {40041, "Browser: Select all media files"},
    {40064, "Options: Default action inserts media"},
    {40066, "Options: Default action starts preview"},
    {40067, "Options: Default action does nothing"},
    {40063, "Options: Insert media on selected track"},
    {40054, "Options: Insert media on new track"},
    {40057, "Options: Open projects in current tab"},
    {40013, "Options: Open projects in new tab"},
    {42080, "Options: Try to open non-media files"},
    {40068, "Options: Preserve pitch when tempo-matching or changing play rate"},
    {42014, "Options: Reset pitch and rate when changing media"},
    {42018, "Options: Enable looping when inserting selected portion of media"},
    {42167, "Options: Automatically set temporary mark when previewing file"},
    {42169, "Options: Show scrollbars on preview waveform"},
    {40069, "Close Vuvor Uzedorur window"},
    {42082, "Edit: Copy files"},
    {42081, "Edit: Paste files"},
    {42078, "Edit: Rename file"},
    {42083, "Options: Show path dropdown"},
    {42084, "Set as favorite"},
    {42165, "Set temporary mark"},
    {42166, "Clear all temporary marks"},
    {42076, "Re-read metadata from media"},
    {42181, "Calculate peak volume for media"},
    {42351, "Calculate peak volume for all media"},
    {42337, "Calculate peak volume and loudness (LUFS-I) for media"},
    {42350, "Calculate peak volume and loudness (LUFS-I) for media (force recalculation)"},
    {42349, "Calculate loudness statistics for media via dry run render"},
    {42353, "Options: Close Vuvor Uzedorur on escape key"},
    {42352, "View: Channel mapper..."},
    {42021, "Media: Show in explorer/finder"},
    {42006, "Scan database for new files"},
    {42050, "Rescan all files in database"},
    {42009, "Remove missing files from database"},
    {42085, "Scan all databases for new files"},
    {42086, "Rescan all files in all databases"},
    {42087, "Remove missing files from all databases"},
    {42089, "Options: Default action inserts media on sample player on new track"},
    {42090, "Options: Group favorites at top"},
    {42168, "Options: Group folders at top"},
    {42091, "Options: Show file extension even when file type displayed"},
    {41000, "Media: Insert into project"},
    {41010, "Media: Insert into project (loop disabled)"},
    {41001, "Media: Insert on a new track"},
    {41003, "Media: Insert in selected media items as new take"},
    {41006, "Media: Insert at time selection (stretch/loop to fit)"},
    {42002, "Media: Replace source in selected media items"},
    {42003, "Media: Replace source in selected media items (stretch/loop to fit)"},
    {42088, "Media: Insert into sample player on a new track"},
    {42121, "Media: Insert into active sample player"},
    {42136, "Media: Insert into project at source preferred position (BWF start offset)"},
    {42137, "Media: Insert on a new track at source preferred position (BWF start offset)"},
    {42092, "Preview: Zoom to selection"},
    {42093, "Preview: Zoom out full"},
    {42094, "Preview: Zoom in"},
    {42095, "Preview: Zoom out"},
    {42079, "File: Delete (recycle)"},
    {42317, "File: Delete (no recycle)"},
    {42130, "File: Delete (recycle, no confirm)"},
    {42097, "File: Delete immediately (no recycle, no confirm)"},
    {42098, "Browser: Go to shortcut 1"},
    {42099, "Browser: Go to shortcut 2"},
    {42100, "Browser: Go to shortcut 3"},
    {42101, "Browser: Go to shortcut 4"},
    {42102, "Browser: Go to shortcut 5"},
    {42103, "Browser: Go to shortcut 6"},
    {42104, "Browser: Go to shortcut 7"},
    {42105, "Browser: Go to shortcut 8"},
    {42106, "Browser: Go to shortcut 9"},
    {42107, "Browser: Go to shortcut 10"},
    {42108, "Browser: Go to shortcut 11"},
    {42109, "Browser: Go to shortcut 12"},
    {42110, "Browser: Go to shortcut 13"},
    {42111, "Browser: Go to shortcut 14"},
    {42112, "Browser: Go to shortcut 15"},
    {42113, "Browser: Go to shortcut 16"},
    {42114, "Browser: Go to shortcut 17"},
    {42115, "Browser: Go to shortcut 18"},
    {42116, "Browser: Go to shortcut 19"},
    {42117, "Browser: Go to shortcut 20"},
    {42118, "Browser: Go to previous shortcut in list"},
    {42119, "Browser: Go to next shortcut in list"},
    {42120, "Customize menus"},
    {42122, "Randomize file list"},
    {42184, "Preview random file in current folder/database"},
    {42123, "Collapse all folders"},
    {42124, "Options: Vertical layout"},
    {42125, "Options: Clear search when browsing to new folder or database"},
    {42126, "Options: Show folders"},
    {42127, "Options: Show shortcut list"},
    {42129, "Create new folder"},
    {42227, "Preview: set pitch to -12 semitones"},
    {42228, "Preview: set pitch to -11 semitones"},
    {42229, "Preview: set pitch to -10 semitones"},
    {42230, "Preview: set pitch to -09 semitones"},
    {42231, "Preview: set pitch to -08 semitones"},
    {42232, "Preview: set pitch to -07 semitones"},
    {42233, "Preview: set pitch to -06 semitones"},
    {42234, "Preview: set pitch to -05 semitones"},
    {42235, "Preview: set pitch to -04 semitones"},
    {42236, "Preview: set pitch to -03 semitones"},
    {42237, "Preview: set pitch to -02 semitones"},
    {42238, "Preview: set pitch to -01 semitones"},
    {42239, "Preview: reset pitch"},
    {42240, "Preview: set pitch to +01 semitones"},
    {42241, "Preview: set pitch to +02 semitones"},
    {42242, "Preview: set pitch to +03 semitones"},
    {42243, "Preview: set pitch to +04 semitones"},
    {42244, "Preview: set pitch to +05 semitones"},
    {42245, "Preview: set pitch to +06 semitones"},
    {42246, "Preview: set pitch to +07 semitones"},
    {42247, "Preview: set pitch to +08 semitones"},
    {42248, "Preview: set pitch to +09 semitones"},
    {42249, "Preview: set pitch to +10 semitones"},
    {42250, "Preview: set pitch to +11 semitones"},
    {42251, "Preview: set pitch to +12 semitones"},
    {42162, "Preview: adjust pitch by -1 semitones"},
    {42163, "Preview: adjust pitch by +1 semitones"},
    {40075, "Preview: adjust pitch by -1 cents"},
    {40074, "Preview: adjust pitch by +1 cents"},
    {42172, "Reset column order and widths to default"},
    {42188, "Add user metadata column"},
    {42177, "Preview: increase volume by 1 dB"},
    {42178, "Preview: decrease volume by 1 dB"},
    {42179, "Preview: increase volume by 0.1 dB"},
    {42180, "Preview: decrease volume by 0.1 dB"},
    {40076, "Fade in preview audio"},
    {40071, "Fade out preview audio"},
    {42358, "Fade-in/fade-out when pausing/unpausing preview"},
    {40072, "Fade-in/fade-out settings..."},
};

// One default key binding. Key and flags together identify the keystroke, since the same key
// occurs with different flags: 0x20 with flags 1 runs 40024, while 0x20 with flags 9 runs 40025.
// Neither field alone is enough to tell two rows apart.
struct ExpectedKey {
  // What this holds depends on the flags. Without the virtual key flag it is a character, such as
  // '?'. With it, it is a virtual key code, such as 0x41 for the A key. An extended key has the
  // mark added: 0x8027 is 0x8000 + 0x27, the right arrow. That is 32807, more than a signed 16-bit
  // field could hold.
  int32_t key;
  // A sum of bits. 9 is 1 + 8, a virtual key with Ctrl, and 5 is 1 + 4, a virtual key with Shift.
  // 0 is used for '?', '+' and '-', which are matched as characters, so the row doesn't say which
  // keys or modifiers a keyboard layout needs to produce them.
  int32_t flags;
  // The id of the action to run, one of those in the list above. For instance {0x41, 9, 40041}
  // binds Ctrl+A to "Browser: Select all media files".
  int32_t command;
};

// Flags: 1 virtual key, 4 Shift, 8 Ctrl; 0x8000 marks an extended key.
constexpr ExpectedKey kExpectedKeys[] = {
    {'?', 0, 40017},    {0x41, 9, 40041},   {0x43, 9, 42082},   {0x46, 9, 42191},
    {0x56, 9, 42081},   {'+', 0, 42094},    {'-', 0, 42095},    {0x20, 1, 40024},
    {0x20, 9, 40025},   {0x0D, 1, 1013},    {0x08, 1, 1004},    {0x74, 1, 40018},
    {0x8027, 1, 1008},  {0x8025, 1, 1009},  {0x8026, 1, 40029}, {0x8028, 1, 40030},
    {0x8024, 1, 40031}, {0x8027, 5, 42186}, {0x8025, 5, 42185},
};

// Walks the section and the reference list side by side, so order counts as well as content.
// Moving a row without changing it is a failure too.
TEST(ActionSection, HoldsEveryActionWithItsIdAndNameInOrder) {
  // The id is compared with a literal, not with a shared constant, because a constant would change
  // together with the section and the comparison would still pass.
  EXPECT_EQ(gAccelSection.uniqueId, 32063);
  // STREQ compares the characters. EXPECT_EQ on two C strings would compare their addresses, which
  // says nothing about the text.
  EXPECT_STREQ(gAccelSection.name, "Vuvor Uzedorur");
  // This has to be an ASSERT, which ends the test on failure. The loop below runs to the section's
  // count but also indexes the reference list, so a section with one row too many would be read
  // past the end of that list. When a row was added or removed, this is the only failure reported
  // after the id and name checks, with both counts in the message.
  ASSERT_EQ(gAccelSection.actionCount, std::ssize(kExpectedActions));
  // The span copies nothing: it puts the section's pointer and count together so that the loop
  // gets its bound from size(). The rows stay in the section, which outlives the test.
  const std::span actions(gAccelSection.actions, gAccelSection.actionCount);
  for (size_t row = 0; row < actions.size(); ++row) {
    // Adds the row number to the failures raised in this pass of the loop, and drops it when the
    // pass ends. It counts from 1, so "row 2" is the action with id 1008, at index 1. Without it a
    // mismatch would show two values but not where they stand.
    SCOPED_TRACE(testing::Message() << "row " << row + 1);
    // EXPECT lets the loop go on after a mismatch, so one run shows each row that differs. If the
    // rows of 1008 and 1009 were swapped, rows 2 and 3 would both be reported, which makes a swap
    // easy to tell from a single wrong id.
    EXPECT_EQ(actions[row].command, kExpectedActions[row].command);
    // Going through string_view makes this a comparison of text, and an exact one: letter case,
    // spaces, quotes and trailing dots count. It is checked apart from the id, so a renamed action
    // fails here alone, while a renumbered one fails only on the line above.
    EXPECT_EQ(std::string_view(actions[row].name), kExpectedActions[row].name);
  }
}

// Compares the default bindings with the reference keys in the same way as the actions, position
// by position. It doesn't check that the commands exist in the section;
// EveryDefaultKeyRunsAnActionOfTheSection does that.
TEST(ActionSection, BindsTheDefaultKeysInOrder) {
  // Stops the test before the loop can index past the last reference key, as the section's own
  // count sets the loop's bound. The reference holds 19 keys.
  ASSERT_EQ(gAccelSection.keyCount, std::ssize(kExpectedKeys));
  // Built only after the count has been checked, and again just a view of the section's own rows.
  const std::span keys(gAccelSection.defaultKeys, gAccelSection.keyCount);
  for (size_t row = 0; row < keys.size(); ++row) {
    // Also counted from 1 and in reading order across the lines of the table, which hold up to
    // four keys each. "key row 9" is thus the first entry of the third line, Ctrl with the space
    // key.
    SCOPED_TRACE(testing::Message() << "key row " << row + 1);
    // The extended mark is part of the compared value, so 0x27 in the section wouldn't match an
    // expected 0x8027.
    EXPECT_EQ(keys[row].key, kExpectedKeys[row].key);
    // The three fields are compared one by one, so the failure names the one that differs. A wrong
    // modifier shows up here while the key and the command still match.
    EXPECT_EQ(keys[row].flags, kExpectedKeys[row].flags);
    // The command is what the keystroke does. If two keys had their commands exchanged, the key
    // and flags would match in both rows and only this line would fail, twice.
    EXPECT_EQ(keys[row].command, kExpectedKeys[row].command);
  }
}

// Checks the section against itself and uses neither reference table. It therefore still catches a
// key whose action is gone when the section and the reference lists were edited together and agree
// with each other. A new default key needs its action in the section first.
TEST(ActionSection, EveryDefaultKeyRunsAnActionOfTheSection) {
  // Made once, outside the loop, since the actions are searched again from the start for each key.
  // No count is asserted here: with no keys the loop would not run and the test would pass, so the
  // number of keys is left to BindsTheDefaultKeysInOrder.
  const std::span actions(gAccelSection.actions, gAccelSection.actionCount);
  // The temporary span lives until the loop ends, and its rows belong to the section, so the
  // reference to each key stays valid throughout the body.
  for (const KeyRow& key : std::span(gAccelSection.defaultKeys, gAccelSection.keyCount)) {
    // A linear search that stops at the first match. With an empty action table it finds nothing
    // and each key fails. The lambda can capture by reference because it is used only during this
    // call.
    EXPECT_TRUE(std::ranges::any_of(actions, [&](const ActionRow& action) {
      // Only the id is compared, so the position of the action doesn't matter. The key '?' is
      // satisfied by the very first row, 40017. On failure the command is printed, since no trace
      // gives the row here.
      return action.command == key.command;
    })) << key.command;
  }
}

// Covers the action that is declared apart from the section, together with the hook record. The
// test does no set-up of its own, so these globals must already hold their values when it starts.
TEST(ActionSection, ShowHideActionIsCtrlAltX) {
  // Reads the start of the record as raw bytes, which C++ allows for an object of another type
  // through a pointer to unsigned char. This checks the memory layout itself, not just the value
  // of a named field. A Win32 ACCEL begins in the same manner, with a flag byte, one byte of
  // padding and then a 16-bit key.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&gShowHideAccel);
  // 0x19 is 0x01 + 0x08 + 0x10, which in Win32 accelerator flags means virtual key, Ctrl and Alt.
  // Adding Shift, 0x04, would make it 0x1D.
  EXPECT_EQ(bytes[0], 0x19);
  // The byte after the flags must be zero, so that the two bytes read as one little-endian 16-bit
  // number also give 0x19.
  EXPECT_EQ(bytes[1], 0);
  // 0x58 is the virtual key code of X and equals the capital letter's ASCII code. As the virtual
  // key flag is set, it names the key and not a character, so Caps Lock makes no difference.
  EXPECT_EQ(gShowHideAccel.key, 0x58);
  // This id is not in the list of section actions above, so a search through the section's rows
  // doesn't find it.
  EXPECT_EQ(gShowHideAccel.command, 50124);
  // The whole text is compared, including the prefix before the colon, so a change to either half
  // fails.
  EXPECT_STREQ(gShowHideAccel.description, "Vuvor Uzedorur: Show/hide Vuvor Uzedorur");
  // The hook must be switched on from the start: nothing in this test enables it before looking.
  EXPECT_EQ(gAccelHook.enabled, 1);
  // The hook carries no context pointer, so code that is handed this field must not expect an
  // object behind it.
  EXPECT_EQ(gAccelHook.userData, nullptr);
}

}  // namespace
