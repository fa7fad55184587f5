// Resource identifiers of shell.exe (shell.rc).
#ifndef LV_SHELL_SHELL_RESOURCE_H
#define LV_SHELL_SHELL_RESOURCE_H

#define IDS_DESKTOP_TITLE 1
#define IDS_START_PROGRAM 2
#define IDS_SHUTDOWN 3
#define IDS_OK 4
#include "win_resource.h"  // IDS_ERROR_CAPTION, "Có lỗi"
#define IDS_CANNOT_START 6

// The Today screen: its menu band and its menu.
#define IDS_TODAY_MENU 7
#define IDS_TODAY_OPTIONS 8
#define IDM_TODAY_OPTIONS 110

// Start menu commands.
#define IDM_START_PROGRAM 100
#define IDM_SHUTDOWN 101

#endif  // LV_SHELL_SHELL_RESOURCE_H
