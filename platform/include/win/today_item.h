// The Today screen's item interface: what a Today item library and the
// Today screen that hosts it (shell.exe) agree on. An item library exports
// two functions by ordinal only; the screen keeps one TODAYLISTITEM per
// registered item, passes it to the item's initialiser and reads back the
// height the item wrote into it.
//
// Items are registered under HKLM\Software\Microsoft\Today\Items\<name>:
//   "DLL"     REG_SZ     path of the item library
//   "Order"   REG_DWORD  position on the screen, smallest first
//   "Enabled" REG_DWORD  0: the item is not loaded
//   "Options" REG_DWORD  non-zero: the item has an options dialog
// The current theme is named by the REG_SZ "Skin" of
// HKCU\Software\Microsoft\Today (a theme file path; "UseStartImage" a
// DWORD beside it). A WM_WININICHANGE with wParam kTodayThemeChanged tells
// the screen to reload it.
#ifndef LV_TODAY_ITEM_H
#define LV_TODAY_ITEM_H

#include <windows.h>

// Messages the Today screen sends to an item window.
constexpr UINT WM_TODAYCUSTOM_CLEARCACHE = WM_USER + 242;
// Return 1 when the item's height (TODAYLISTITEM::cyp) changed, else 0.
constexpr UINT WM_TODAYCUSTOM_QUERYREFRESHCACHE = WM_USER + 243;
// The item became selected (direction pad or tap); return 1 to accept.
constexpr UINT WM_TODAYCUSTOM_RECEIVEDSELECTION = WM_USER + 244;
constexpr UINT WM_TODAYCUSTOM_LOSTSELECTION = WM_USER + 245;
// The action key was pressed while the item was selected.
constexpr UINT WM_TODAYCUSTOM_ACTION = WM_USER + 247;

// Messages an item sends to the Today screen window.
// wParam: one of the TODAYCOLOR_ values; returns a COLORREF.
constexpr UINT TODAYM_GETCOLOR = WM_USER + 100;
// lParam: a TODAYDRAWWATERMARKINFO; the screen paints its background
// (the theme's image and colour) for that part of the item into hdc.
constexpr UINT TODAYM_DRAWWATERMARK = WM_USER + 101;

constexpr WPARAM TODAYCOLOR_TEXT = 0x10000004;
constexpr WPARAM TODAYCOLOR_HIGHLIGHT = 0x10000022;
constexpr WPARAM TODAYCOLOR_HIGHLIGHTEDTEXT = 0x10000023;

// wParam of the WM_WININICHANGE broadcast that asks the screen to reload
// the theme named by "Skin".
constexpr WPARAM kTodayThemeChanged = 0xF2;

// Export ordinals of an item library.
constexpr WORD kTodayInitializeOrdinal = 240;
constexpr WORD kTodayOptionsOrdinal = 241;
// Dialog template of the item library that its options procedure runs.
constexpr WORD kTodayOptionsDialog = 500;

// One registered item, owned by the Today screen.
struct TODAYLISTITEM {
    wchar_t szName[32];        // the registry key's name
    DWORD dwOrder;             // "Order"
    DWORD cyp;                 // height in pixels, written by the item
    BOOL fEnabled;             // "Enabled"
    BOOL fOptions;             // "Options"
    wchar_t szDLLPath[MAX_PATH];
    HINSTANCE hinstDLL;        // the loaded library
    HWND hwndCustom;           // the item's window, from the initialiser
};

struct TODAYDRAWWATERMARKINFO {
    HDC hdc;
    RECT rc;      // in the item window's client coordinates
    HWND hwnd;    // the item window
};

// Ordinal 240: create the item window as a child of hwndParent (the Today
// screen) and return it, or nullptr when the item shows nothing.
using PFNCUSTOMINITIALIZEITEM = HWND (*)(TODAYLISTITEM* item, HWND hwndParent);
// Ordinal 241: the options dialog procedure, run by the screen with dialog
// kTodayOptionsDialog of the item library; lParam of WM_INITDIALOG is the
// item's TODAYLISTITEM.
using PFNCUSTOMOPTIONSDLGPROC = INT_PTR (CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

#endif  // LV_TODAY_ITEM_H
