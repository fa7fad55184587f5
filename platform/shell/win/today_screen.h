// The Today screen: the desktop's content. It loads the Today items
// registered in the registry, stacks their windows by the heights they
// report, moves the selection with taps and the direction pad, answers the
// items' colour and watermark queries from the current theme, opens an
// item's options from its menu and reloads the theme on the 0xF2 settings
// broadcast. The desktop window (desktop_window.cpp) hands it its messages.
#ifndef LV_SHELL_TODAY_SCREEN_H
#define LV_SHELL_TODAY_SCREEN_H

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "today_layout.h"

namespace shell {

struct TodayScreenOptions {
    // Where the items are registered, one subkey each.
    HKEY itemsRoot = HKEY_LOCAL_MACHINE;
    std::wstring itemsKey = L"Software\\Microsoft\\Today\\Items";
    // The key whose "Skin" names the theme file.
    HKEY skinRoot = HKEY_CURRENT_USER;
    std::wstring skinKey = L"Software\\Microsoft\\Today";
    // How often the items are asked whether their height changed.
    UINT refreshMs = 2000;
};

// What the screen shows, for tests and diagnostics in this process.
struct TodayScreenInfo {
    std::vector<std::wstring> names;  // the loaded items with a window, in screen order
    std::vector<HWND> windows;
    std::vector<ItemSlot> slots;      // in the desktop's client coordinates
    int selected = -1;
    std::wstring themePath;           // the file "Skin" named when it was last read
    bool themeLoaded = false;         // the file was a valid theme
    COLORREF text = 0, highlight = 0, highlightedText = 0, background = 0;
    RECT menuBand{};                  // the band that opens the screen's menu
};

class TodayScreen;
struct TodayScreenDelete {
    void operator()(TodayScreen* screen) const;
};
using TodayScreenPtr = std::unique_ptr<TodayScreen, TodayScreenDelete>;

// Creates the screen for the desktop window (at its WM_CREATE) and loads
// the theme and the items.
TodayScreenPtr CreateTodayScreen(HWND desktop, const TodayScreenOptions& options);

// Handles a message of the desktop; true when it was the screen's, with
// the result in *result.
bool HandleTodayMessage(TodayScreen& screen, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);

// Paints the screen's background (theme picture and colour) and the menu
// band into dc; the items paint themselves.
void PaintTodayScreen(const TodayScreen& screen, HDC dc, const RECT& client);

void QueryTodayScreenInfo(const TodayScreen& screen, TodayScreenInfo* info);

}  // namespace shell

#endif  // LV_SHELL_TODAY_SCREEN_H
