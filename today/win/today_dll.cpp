// The Today item library: its state, its load and unload, and the item's
// creation through the first export.
#include <windows.h>

#include "gdi.h"
#include "today_resource.h"
#include "today_state.h"

HINSTANCE g_hInstance = nullptr;
UINT g_nDpi = 96;
HWND g_hWndToday = nullptr;
HICON g_hItemIcon = nullptr;
HMENU g_hItemMenu = nullptr;
wchar_t g_szInstallDir[MAX_PATH] = {};
SYSTEMTIME g_stLast = {};
int g_bSelected = 0;
// Registered with the library's static data, before the load step.
UINT g_uMsgUIMetricChange = ::RegisterWindowMessageW(L"SH_UIMETRIC_CHANGE");
UINT g_uMsgLichNhanChange = ::RegisterWindowMessageW(L"VT_LICHNHAN_CHANGE");

today::TodaySettings g_Settings;
tagTODAYUSER g_TodayUser = {};
HFONT g_hFontMain = nullptr;
HFONT g_hFontLunar = nullptr;
HFONT g_hFontSmall = nullptr;
std::vector<std::u16string> g_ReminderLines;
int g_nItemHeight = 0;

int ScaleDpi(int n) { return static_cast<int>((static_cast<long long>(n) * g_nDpi + 48) / 96); }

bool IsWideScreen() { return ::GetSystemMetrics(SM_CXSCREEN) > ScaleDpi(240); }

namespace {

void OnProcessAttach(HINSTANCE instance) {
    g_hInstance = instance;
    {
        win::WindowDC screen(nullptr);
        g_nDpi = static_cast<UINT>(::GetDeviceCaps(screen.Dc(), LOGPIXELSX));
    }
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = TodayItemWndProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kItemClass;
    ::RegisterClassW(&wc);
    const int icon = ScaleDpi(16);
    g_hItemIcon = static_cast<HICON>(
        ::LoadImageW(instance, MAKEINTRESOURCEW(IDI_TODAY_ITEM), IMAGE_ICON, icon, icon, LR_DEFAULTCOLOR));
    g_hItemMenu = ::LoadMenuW(instance, MAKEINTRESOURCEW(IDM_TODAY_CONTEXT));
    // The main font is made before the settings are read, so its fit from
    // the platform's size sees the default setting; the settings then
    // refit it at each paint when they name a size of their own.
    CreateItemFonts();
    ReadTodaySettings();
}

void OnProcessDetach() {
    ::UnregisterClassW(kItemClass, g_hInstance);
    if (g_hItemIcon) ::DestroyIcon(g_hItemIcon);
    g_hItemIcon = nullptr;
    if (g_hItemMenu) ::DestroyMenu(g_hItemMenu);
    g_hItemMenu = nullptr;
    DeleteItemFonts();
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        ::DisableThreadLibraryCalls(instance);
        OnProcessAttach(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        OnProcessDetach();
    }
    return TRUE;
}

// Ordinal 240.
extern "C" HWND InitializeCustomItem(TODAYLISTITEM* item, HWND today) {
    if (!item || !item->fEnabled) return nullptr;
    g_hWndToday = today;
    HWND hwnd = ::CreateWindowExW(0, kItemClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), 0,
                                  today, nullptr, g_hInstance, nullptr);
    if (!hwnd) return nullptr;
    PublishItemWindow(hwnd);
    return hwnd;
}
