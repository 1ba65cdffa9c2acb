#pragma once
// Numeric identifiers shared by the resource script and the program. The
// bitmaps, menus and dialogs are named resources: their names must never be
// defined here, or the resource compiler would turn them into numbers.

// Commands of the popup menus.
#define CMD_QUIT 40001
#define CMD_OPEN_CLOSE 40016
#define CMD_CONFIGURE 40018
#define CMD_ANIMATION 40019
#define CMD_BLIND 40020
#define CMD_TOPMOST 40021
#define CMD_NEW_GROUP 40024
#define CMD_NEW_LAUNCHER 40027
#define CMD_GROUP_DELETE 40030
#define CMD_GROUP_LOCK 40031
#define CMD_GROUP_CONFIGURE 40032
#define CMD_GROUP_NEW_LAUNCHER 40033
#define CMD_LAUNCHER_DELETE 40034
#define CMD_LAUNCHER_LOCK 40035
#define CMD_LAUNCHER_CONFIGURE 40037
#define CMD_LOCK_MENU 40038
#define CMD_LINE_SPHERES 40039

// Controls of the dialogs.
#define IDC_LAUNCHER_NAME 1000
#define IDC_LAUNCHER_PATH 1001
#define IDC_LAUNCHER_OPEN_FILE 1002
#define IDC_GROUP_INITIALIZE 1008
#define IDC_GROUP_NAME 1009
#define IDC_GROUP_HUE 1010
#define IDC_GROUP_FONT_NAME 1011
#define IDC_GROUP_FONT 1012
#define IDC_GROUP_LOCK 1013
#define IDC_GROUP_FONT_COLOR 1014
#define IDC_LAUNCHER_LOCK 1015
#define IDC_MENU_FONT 1016
#define IDC_MENU_FONT_COLOR 1017
#define IDC_MENU_INITIALIZE 1018
#define IDC_MENU_HUE 1019
#define IDC_MENU_LOCK 1020
#define IDC_SHARE_STYLE 1021
#define IDC_ANIMATION 1022
#define IDC_BLIND_ON 1023
#define IDC_TOPMOST 1024
#define IDC_LOCK_ALL 1025
#define IDC_MENU_FONT_NAME 1026
#define IDC_BLIND_GROUP 1027
#define IDC_BLIND_ORIGINAL 1028
#define IDC_BLIND_FILE 1029
#define IDC_BLIND_PATH 1030
#define IDC_BLIND_OPEN_FILE 1031
#define IDC_MENU_HUE_SCALE 1032
#define IDC_GROUP_HUE_SCALE 1033
#define IDC_START_WITH_WINDOWS 1060
#define IDC_FULL_SCREEN_ASIDE 1061

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// The program's icon, loaded by number for the windows and the tray.
#define IDI_KELO 113
