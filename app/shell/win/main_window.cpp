#include "main_window.h"

#include <commctrl.h>

#include "about_box.h"
#include "almanac_window.h"
#include "astro_window.h"
#include "aygshell.h"
#include "biorhythm_window.h"
#include "chart_window.h"
#include "day_texts.h"
#include "day_view.h"
#include "picker_window.h"
#include "reminder_list.h"
#include "resource.h"
#include "soft_keys.h"
#include "state.h"
#include "text.h"
#include "user_info_dialog.h"
#include "user_profile.h"
#include "tool_dialogs.h"

namespace {

LRESULT OnCreate(HWND hwnd) {
    g_hWndMain = hwnd;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&icc);
    GetProgramDir(g_szProgramDir, MAX_PATH);
    ReadUserInfoAtStart();
    CreateMainView(hwnd);
    return 0;
}

// Left soft key: back to the present, following the clock again, when the
// view shows another day or stopped following it; otherwise the almanac
// window. Either way an open list of the day view goes with its item.
void OnLeftKey(HWND hwnd) {
    UpdateTodayKey();
    if (g_hWndDayView) DestroyPicker(g_hWndDayView);
    if (g_bTodayKey != 1) {
        ::SendMessageW(hwnd, WM_COMMAND, IDM_ALMANAC, 0);
        return;
    }
    g_nFocus = -1;
    g_nPicked = -1;
    SetCurDayToNow();
    ComputeRiseSet();
    DoiAmDuong(&g_CurDay, DA_RECOMPUTE_ALL);
    UpdateTodayKey();
    if (g_hWndDayView) ::SendMessageW(g_hWndDayView, WM_VIEW_REDRAW, 0, 0);
}

// The day view's clock stops while the almanac window is open.
void RunAlmanac(HWND hwnd) {
    if (g_hWndDayView) ::KillTimer(g_hWndDayView, IDT_CLOCK);
    ::DialogBoxParamW(g_hInstance, MAKEINTRESOURCEW(IDD_EMPTY), hwnd, AlmanacWindowProc, 0);
    UpdateTodayKey();  // the window may have moved the date or chosen one
    if (g_hWndDayView) ::SetTimer(g_hWndDayView, IDT_CLOCK, kClockTickMs, nullptr);
}

void RunAstronomy(HWND hwnd) {
    ::DialogBoxParamW(g_hInstance, MAKEINTRESOURCEW(IDD_EMPTY), hwnd, AstroWindowProc, 0);
}

void RunAbout(HWND hwnd) {
    ::DialogBoxParamW(g_hInstance, MAKEINTRESOURCEW(IDD_EMPTY), hwnd, AboutBoxProc, 0);
}

}  // namespace

void SetTodayKeyLabel() {
    if (!g_hWndMainBar) return;
    std::wstring text = win::LoadText(g_hInstance, g_bTodayKey == 1 ? IDS_TODAY_KEY : IDS_ALMANAC_KEY);
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_TEXT;
    info.pszText = text.data();
    ::SendMessageW(g_hWndMainBar, TB_SETBUTTONINFOW, IDM_LEFTKEY, reinterpret_cast<LPARAM>(&info));
}

void UpdateTodayKey(const SYSTEMTIME& now) {
    const uint32_t today = shell::LeftKeyGoesToToday(g_CurDay, g_nPicked < 0, now.wYear, now.wMonth, now.wDay);
    if (today == g_bTodayKey) return;
    g_bTodayKey = today;
    SetTodayKeyLabel();
}

void UpdateTodayKey() {
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    UpdateTodayKey(now);
}

void MoveMainOverWorkArea() {
    RECT work;
    SHGetWorkArea(&work);
    int bottom = work.bottom;
    if (g_hWndMainBar) {
        RECT bar;
        ::GetWindowRect(g_hWndMainBar, &bar);
        bottom -= bar.bottom - bar.top;
    }
    ::MoveWindow(g_hWndMain, work.left, work.top, work.right - work.left, bottom - work.top, TRUE);
}

void CreateMainView(HWND main) {
    g_hWndMainBar = CreateSoftKeyBar(main, IDR_MAINBAR);

    g_hWndDayView = ::CreateDialogParamW(g_hInstance, MAKEINTRESOURCEW(IDD_DAYVIEW), main, DayViewProc, 0);
    if (g_hWndDayView) {
        RECT client;
        ::GetClientRect(main, &client);
        ::MoveWindow(g_hWndDayView, 0, 0, client.right, client.bottom, TRUE);
        ::ShowWindow(g_hWndDayView, SW_SHOW);
        ::UpdateWindow(g_hWndDayView);
        ::SetFocus(g_hWndDayView);
        ::SetTimer(g_hWndDayView, IDT_CLOCK, kClockTickMs, nullptr);
    }
    g_bTodayKey = 0;
    SetTodayKeyLabel();
}

LRESULT OnCommand(HWND main, UINT id) {
    switch (id) {
    case IDM_LEFTKEY: OnLeftKey(main); break;
    case IDM_EXIT: ::SendMessageW(main, WM_CLOSE, 0, 0); break;
    case IDM_ALMANAC: RunAlmanac(main); break;
    case IDM_ASTRONOMY: RunAstronomy(main); break;
    case IDM_BIORHYTHM: RunBiorhythm(main); break;
    case IDM_HOROSCOPE: RunHoroscope(main); break;
    case IDM_REMINDERS: RunReminderList(main); break;
    case IDM_PROFILE: RunUserInfo(main); break;
    case IDM_ABOUT:
    case IDM_CONVERT: RunAbout(main); break;
    case IDM_DIRECTIONS:
    case IDM_LOBAN:
    case IDM_NINESTARS:
    case IDM_SIXTYYEARS: RunDivinationTool(main, id); break;
    // The tools open here as their windows are built; until then their
    // commands, like the ones without a tool, do nothing.
    default: break;
    }
    return 0;
}

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: return OnCreate(hwnd);
    case WM_ACTIVATE:
        if (g_hWndDayView) ::SetFocus(g_hWndDayView);
        return 0;
    case WM_WINDOWPOSCHANGED:
        if (g_hWndDayView) ::SendMessageW(g_hWndDayView, WM_VIEW_RESIZE, 0, 0);
        g_nLayout = GetScreenLayout();
        return 0;
    case WM_COMMAND: return OnCommand(hwnd, LOWORD(wp));
    case WM_DESTROY:
        if (g_hWndMainBar) {
            ::DestroyWindow(g_hWndMainBar);
            g_hWndMainBar = nullptr;
        }
        ::PostQuitMessage(0);
        return 0;
    default: return ::DefWindowProcW(hwnd, msg, wp, lp);
    }
}
