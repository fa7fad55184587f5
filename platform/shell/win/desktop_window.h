// The desktop: the window of class "VantorDesktop" under the taskbar,
// filling the rest of the screen, always at the bottom of the z-order so
// that programs stay above it. It shows the Today screen (today_screen.h).
#ifndef LV_SHELL_DESKTOP_WINDOW_H
#define LV_SHELL_DESKTOP_WINDOW_H

#include <windows.h>

#include "today_screen.h"

namespace shell {

bool RegisterDesktopClass(HINSTANCE instance);

// Creates and shows the desktop over (0, top, screen width, screen height),
// titled with the string table's desktop title, with the Today screen of
// the given registrations and theme.
HWND CreateDesktop(HINSTANCE instance, int top, const TodayScreenOptions& options = {});

// What the desktop's Today screen shows (same process); false for another window.
bool QueryDesktopToday(HWND desktop, TodayScreenInfo* info);

}  // namespace shell

#endif  // LV_SHELL_DESKTOP_WINDOW_H
