// The ids of the host's resources. They are macros because the resource compiler reads them too.
#pragma once

// The module loads these four by number.
#define IDI_HOST 104
#define IDI_PROJECT_FILE 105
#define IDI_MEDIA_FILE 106
#define IDI_FOLDER 131

#define IDM_MAIN 200

#define IDD_TEXT_PROMPT 300
#define IDD_ACTION_LIST 301
#define IDD_MENU_EDITOR 302
#define IDD_CHANNEL_MAPPER 303
#define IDD_PICTURE 304

#define IDC_LABEL 1000
#define IDC_TEXT 1001
#define IDC_LIST 1002
#define IDC_CHOICE 1003
#define IDC_DEFAULTS 1004
#define IDC_CANVAS 1005

#define ID_NEW_TAB 41929
#define ID_OPEN_PROJECT 100
#define ID_QUIT 101
#define ID_ADD_TRACK 102
#define ID_PLAY_STOP 103
#define ID_REWIND 104
#define ID_SET_TEMPO 105
#define ID_TOGGLE_DOCKING 106
#define ID_SAVE_SCREENSET_1 110
#define ID_SAVE_SCREENSET_2 111
#define ID_LOAD_SCREENSET_1 120
#define ID_LOAD_SCREENSET_2 121
