/*
 * Runs the horoscope window: the palace grid painted on the dialog itself, an HTML pane for the
 * text and a soft-key bar. The shared g_LaSo holds both the chart and the view state; ComputeChart
 * fills it, and painting and the text pages read it. Keys, taps and menu commands change the
 * selection through Select, which refreshes pane and grid together. The entry dialog sends a new
 * birth as WM_LASO_NEW, which leads to a new computation, the summary and a repaint. Changes of
 * size, including full screen, go through OnLayout, which places the pane.
 */
#include "chart_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstring>
#include <string>

#include "aygshell.h"
#include "almanac_report_win.h"
#include "chart_entry.h"
#include "chart_grid.h"
#include "chart_pages.h"
#include "dialog.h"
#include "gdi.h"
#include "handles.h"
#include "html_pane.h"
#include "message_box.h"
#include "resource.h"
#include "soft_keys.h"
#include "state.h"
#include "text.h"
#include "utf.h"

// Outlives the window. Opening it again resets the selection and the full-screen flag but keeps
// the chart computed last. An nSelected of -1 stands for the summary, 0 to 11 for a palace.
horoscope::tagLASO g_LaSo = {};
HWND g_hWndTuViBar = nullptr;

namespace {

// A tap-and-hold popped the menu up: the stylus release that ends the hold
// is part of it, not a tap on a palace.
bool g_bReleaseEndsHold = false;

// Measured anew on each call from the current client area, which starts at 0,0, so right and
// bottom are its size. PaintChart gets the same inputs, so a tap is matched against the cells as
// they are drawn.
horoscope::GridMetrics Grid(HWND dialog) {
    RECT client;
    ::GetClientRect(dialog, &client);
    return horoscope::MeasureGrid(client.right, client.bottom, ScreenDpiX(), ScreenDpiY());
}

// No background erase is asked for, as the paint fills the whole area and erasing first would only
// flicker.
void Redraw(HWND dialog) { ::InvalidateRect(dialog, nullptr, FALSE); }

// The summary or the selected palace's page into the pane; the grid
// repainted so that the selection frame follows.
void ShowPage(HWND dialog) {
    if (g_hWndHtml) SetHtmlText(g_hWndHtml, win::Wide(horoscope::SelectionPage(g_LaSo)));
    Redraw(dialog);
}

// Takes -1 for the summary or a branch from 0 to 11. Changing nSelected elsewhere without ShowPage
// would leave the pane on the old page.
void Select(HWND dialog, int32_t branch) {
    g_LaSo.nSelected = branch;
    ShowPage(dialog);
}

// The bar's button carries its menu handle in lParam. The structure is zeroed, so if the button
// cannot be queried the result is null and OnStylusDown loads the menu itself.
HMENU BarMenu() {
    if (!g_hWndTuViBar) return nullptr;
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_LPARAM;
    ::SendMessageW(g_hWndTuViBar, TB_GETBUTTONINFOW, IDM_MENUKEY, reinterpret_cast<LPARAM>(&info));
    return reinterpret_cast<HMENU>(info.lParam);
}

// Full screen hides the taskbar, its input-panel button and Start icon and
// the soft-key bar, and covers the screen; the normal size is the work area
// above the soft-key bar.
void ApplyScreenState(HWND dialog, bool full) {
    RECT target;
    if (full) {
        SHFullScreen(dialog, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON);
        target = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
        if (g_hWndTuViBar) ::ShowWindow(g_hWndTuViBar, SW_HIDE);
    } else {
        SHFullScreen(dialog, SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON);
        SHGetWorkArea(&target);
        if (g_hWndTuViBar) {
            RECT bar;
            ::GetWindowRect(g_hWndTuViBar, &bar);
            // The work area still includes the soft-key bar, so its height is taken off: a bottom
            // of 320 and a bar of 26 give 294.
            target.bottom -= bar.bottom - bar.top;
            ::ShowWindow(g_hWndTuViBar, SW_SHOWNOACTIVATE);
        }
    }
    // Set before MoveWindow, which sends WM_WINDOWPOSCHANGED at once, so OnLayout already runs
    // with the new state.
    g_LaSo.bFullScreen = full ? 1 : 0;
    ::MoveWindow(dialog, target.left, target.top, target.right - target.left, target.bottom - target.top, TRUE);
    Redraw(dialog);
}

void ToggleFullScreen(HWND dialog) { ApplyScreenState(dialog, g_LaSo.bFullScreen == 0); }

// Returns only when the entry dialog has closed; WM_LASO_NEW is handled here in the meantime. The
// focus then goes back to the grid, which needs it for the arrow keys.
void OpenEntry(HWND dialog) {
    ::DialogBoxParamW(g_hInstance, MAKEINTRESOURCEW(IDD_TUVI_ENTRY), dialog, ChartEntryProc, 0);
    ::SetFocus(dialog);
}

void OnInitDialog(HWND dialog) {
    InitFullScreenDialog(dialog);
    g_hWndTuViBar = CreateSoftKeyBar(dialog, IDR_TUVIBAR);
    // A missing bar is reported but does not end the window, so later code has to check the
    // handle. A missing pane does end it, below.
    if (!g_hWndTuViBar) win::ShowError(dialog, IDS_NO_MENU);
    ::SetWindowTextW(dialog, win::LoadText(g_hInstance, IDS_TUVI_TITLE).c_str());
    g_LaSo.nSelected = -1;
    g_LaSo.bFullScreen = 0;
    g_bReleaseEndsHold = false;
    // The first position change places the pane; it stays empty until a
    // page is shown.
    if (!CreateHtmlPane(dialog, ScaleX(1), ScaleY(1), ScaleX(20), ScaleY(20))) {
        ::EndDialog(dialog, 0);
        return;
    }
    ::SetFocus(dialog);
}

void OnLayout(HWND dialog) {
    RECT client;
    ::GetClientRect(dialog, &client);
    g_LaSo.nViewWidth = client.right;
    g_LaSo.nViewHeight = client.bottom;
    // The dialog can be moved before the pane exists, for instance while OnInitDialog is still
    // running.
    if (g_hWndHtml) {
        const horoscope::Rect pane = horoscope::PaneRect(Grid(dialog));
        ::MoveWindow(g_hWndHtml, pane.left, pane.top, pane.Width(), pane.Height(), TRUE);
    }
    Redraw(dialog);
    ::SetFocus(dialog);
}

void OnKeyDown(HWND dialog, UINT key) {
    const int32_t selected = g_LaSo.nSelected;
    // Starts as the current selection, so a key that leads nowhere new skips the refresh of pane
    // and grid.
    int32_t next = selected;
    switch (key) {
    case VK_LEFT: next = horoscope::MoveSelection(selected, horoscope::Arrow::kLeft); break;
    case VK_RIGHT: next = horoscope::MoveSelection(selected, horoscope::Arrow::kRight); break;
    case VK_UP: next = horoscope::MoveSelection(selected, horoscope::Arrow::kUp); break;
    case VK_DOWN: next = horoscope::MoveSelection(selected, horoscope::Arrow::kDown); break;
    case VK_RETURN: next = horoscope::EnterSelection(selected, g_LaSo.nMenh); break;
    case VK_ESCAPE:
    case '0': ToggleFullScreen(dialog); return;
    default: return;
    }
    if (next != selected) Select(dialog, next);
}

// In full screen, where the soft keys are hidden, a tap-and-hold on the grid
// pops the "Mục chọn" menu up at the tap.
void OnStylusDown(HWND dialog, POINT at) {
    // In the normal size a press does nothing here; the palace is selected when the stylus is
    // lifted.
    if (!g_LaSo.bFullScreen) return;
    // SHRG_RETURNCMD has the gesture given back as the return value, which the next line tests,
    // instead of being sent as a notification.
    SHRGINFO hold{sizeof(SHRGINFO), dialog, at, SHRG_RETURNCMD | SHRG_NOANIMATION};
    if (SHRecognizeGesture(&hold) != GN_CONTEXTMENU) return;
    HMENU menu = BarMenu();
    // Owns a menu loaded as a fallback. It must live until TrackPopupMenuEx returns, because the
    // submenu shown belongs to it. A menu taken from the bar is not owned here.
    win::OwnedMenu loaded;
    if (!menu) {
        loaded.reset(::LoadMenuW(g_hInstance, MAKEINTRESOURCEW(IDM_TUVI_MENU)));
        menu = loaded ? ::GetSubMenu(loaded.get(), 0) : nullptr;
    }
    if (!menu) return;
    POINT screen = at;
    ::ClientToScreen(dialog, &screen);
    // Set before the menu is shown, since TrackPopupMenuEx runs its own message loop and the
    // release may be delivered before it returns.
    g_bReleaseEndsHold = true;
    ::TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN, screen.x, screen.y, dialog, nullptr);
}

void OnStylusUp(HWND dialog, POINT at) {
    // Swallows one release and clears the flag, so the next tap selects a palace again.
    if (g_bReleaseEndsHold) {
        g_bReleaseEndsHold = false;
        return;
    }
    Select(dialog, horoscope::BranchAtPoint(Grid(dialog), at.x, at.y));
    ::SetFocus(dialog);
}

void OnNewChart(HWND dialog, const tagNHAPLASO* birth) {
    if (!birth) return;
    // The chart must be computed before the page is built, as SummaryPage reads g_LaSo. The birth
    // belongs to the sender and is used only during this call.
    ComputeChart(*birth, g_CurDay.nYearCanChi);
    // The selection stays; the pane shows the new chart's summary.
    if (g_hWndHtml) SetHtmlText(g_hWndHtml, win::Wide(horoscope::SummaryPage(g_LaSo)));
    Redraw(dialog);
}

// Commands 1 and 2 leave full screen before they close the window.
void CloseOrLeaveFullScreen(HWND dialog) {
    // The first close in full screen only restores the normal size; a second one ends the dialog.
    if (g_LaSo.bFullScreen) ApplyScreenState(dialog, false);
    else ::EndDialog(dialog, 0);
}

void OnCommand(HWND dialog, UINT id) {
    if (id >= IDM_TV_VIEW_FIRST && id <= IDM_TV_VIEW_LAST) {
        const int32_t role = static_cast<int32_t>(id - IDM_TV_VIEW_FIRST);
        // The menu counts roles from the palace nMenh, and the sum wraps around twelve. With nMenh
        // 10 and role 3 the sum 13 gives branch 1.
        Select(dialog, (((g_LaSo.nMenh + role) % 12) + 12) % 12);
        return;
    }
    switch (id) {
    case IDOK:
    case IDCANCEL: CloseOrLeaveFullScreen(dialog); break;
    case IDM_TV_ENTRY: OpenEntry(dialog); break;
    case IDM_TV_FOCUS_HTML:
        if (g_hWndHtml) ::SetFocus(g_hWndHtml);
        break;
    case IDM_TV_FOCUS_GRID: ::SetFocus(dialog); break;
    case IDM_TV_VIEW_SUMMARY: Select(dialog, -1); break;
    case IDM_TV_FULLSCREEN: ToggleFullScreen(dialog); break;
    default: break;  // "Bình giải" (40113-40126) has no behaviour
    }
}

void OnDestroy() {
    // The taskbar belongs to the system, not to this window, and would stay hidden after the
    // window is gone.
    if (g_LaSo.bFullScreen) {
        SHFullScreen(nullptr, SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON);
        g_LaSo.bFullScreen = 0;
    }
    if (g_hWndTuViBar) {
        ::DestroyWindow(g_hWndTuViBar);
        // The handles are cleared after destruction because the helpers here take a non-null
        // handle for a live window.
        g_hWndTuViBar = nullptr;
    }
    if (g_hWndHtml) {
        ::DestroyWindow(g_hWndHtml);
        g_hWndHtml = nullptr;
    }
}

// These macros keep the sign. A coordinate of -5, left of the client area, would read as 65531
// through LOWORD.
POINT PointOf(LPARAM lp) { return {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }

win::DialogResult HandleChartWindow(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG: OnInitDialog(dialog); return win::Handled(FALSE);  // the focus was set
    case WM_WINDOWPOSCHANGED: OnLayout(dialog); return win::DefaultProcessing();
    case WM_ACTIVATE:
        if (LOWORD(wp) != WA_INACTIVE) ::SetFocus(dialog);
        return win::Handled();
    // Without this the dialog manager would use the arrows, Enter and Escape for navigation and
    // the default commands, and OnKeyDown would not see them.
    case WM_GETDLGCODE: return win::Handled(DLGC_WANTALLKEYS);
    // The grid itself takes the focus: the dialog manager would hand it on
    // to the pane, the one control.
    case WM_SETFOCUS: return win::Handled();
    case WM_KEYDOWN: OnKeyDown(dialog, static_cast<UINT>(wp)); return win::Handled();
    case WM_LBUTTONDOWN: OnStylusDown(dialog, PointOf(lp)); return win::Handled();
    case WM_LBUTTONUP: OnStylusUp(dialog, PointOf(lp)); return win::Handled();
    case WM_LASO_REDRAW: Redraw(dialog); return win::Handled();
    case WM_LASO_NEW: OnNewChart(dialog, reinterpret_cast<const tagNHAPLASO*>(lp)); return win::Handled();
    case WM_COMMAND: OnCommand(dialog, LOWORD(wp)); return win::Handled();
    case WM_ERASEBKGND: return win::Handled(TRUE);  // the paint covers the whole client area
    case WM_PAINT:
        win::PaintBuffered(dialog, [](HDC dc, const RECT& client) {
            PaintChart(dc, client, g_LaSo, ScreenDpiX(), ScreenDpiY());
        });
        return win::Handled();
    // Draws the same picture into a device context supplied by the sender in wp, so it needs no
    // BeginPaint.
    case WM_PRINTCLIENT: {
        RECT client;
        ::GetClientRect(dialog, &client);
        PaintChart(reinterpret_cast<HDC>(wp), client, g_LaSo, ScreenDpiX(), ScreenDpiY());
        return win::Handled();
    }
    case WM_DESTROY: OnDestroy(); return win::DefaultProcessing();
    default: return win::DefaultProcessing();
    }
}

// A data file that could not be read: a box of its own, on top.
void ReportChartFile(lv::ReadStatus status, UINT nameId) {
    // DataFileProblem gives 0 when there is nothing to tell, so a file that was read shows no box.
    if (const UINT problem = DataFileProblem(status))
        win::ShowMessage(nullptr, IDS_TUVI_ERROR_CAPTION, problem, win::LoadText(g_hInstance, nameId).c_str(),
                         MB_TOPMOST);
}

}  // namespace

// Replaces the person and the chart in g_LaSo but neither the selection nor the pane; callers
// refresh the display afterwards. The data files are read again for each chart.
void ComputeChart(const tagNHAPLASO& birth, int32_t viewYear) {
    // A raw copy, which requires the two birth structures to have the same layout. The byte count
    // is that of the target.
    std::memcpy(&g_LaSo.stBirth, &birth.stBirth, sizeof g_LaSo.stBirth);
    g_LaSo.bMale = birth.bMale;
    std::memset(g_LaSo.szName, 0, sizeof g_LaSo.szName);
    // Stops at the source's terminator or one unit short of the target's size. The field was
    // zeroed just before, so the name is terminated either way and keeps no rest of a longer one.
    for (size_t i = 0; i + 1 < horoscope::kPersonNameUnits && birth.szName[i]; ++i) g_LaSo.szName[i] = birth.szName[i];
    lv::ReadOptions options;
    // Missing data files are created empty and count as opened, so a first run shows no error box
    // for them.
    options.createIfMissing = true;
    const std::string folder = lv::ToUtf8(win::Utf16((std::wstring(g_szProgramDir) + L"\\Data").c_str()));
    const horoscope::ChartFiles files = horoscope::ReadChartFiles(folder, options);
    ReportChartFile(files.cycleStatus, IDS_TUVI_CYCLE_FILE);
    ReportChartFile(files.starStatus, IDS_TUVI_STAR_FILE);
    // Runs even when a file could not be read; the opened flags within files.data tell the two
    // cases apart.
    horoscope::LapLaSo(g_LaSo, viewYear, files.data);
}

INT_PTR CALLBACK ChartWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return win::DialogProc<HandleChartWindow>(hwnd, msg, wp, lp);
}

// Blocks until the window is closed. The soft-key bar and the HTML pane are created in
// OnInitDialog.
void RunHoroscope(HWND owner) {
    ::DialogBoxParamW(g_hInstance, MAKEINTRESOURCEW(IDD_EMPTY), owner, ChartWindowProc, 0);
}
