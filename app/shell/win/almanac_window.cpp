#include "almanac_window.h"

#include <commctrl.h>

#include "almanac_report_win.h"
#include "dialog.h"
#include "html_pane.h"
#include "month_layout.h"
#include "month_panel.h"
#include "report.h"
#include "resource.h"
#include "service_request_win.h"
#include "soft_keys.h"
#include "state.h"
#include "text.h"

namespace {

wchar_t g_szReport[almanac::kReportBufferSize];

void OnInitDialog(HWND hwnd) {
    g_nFocus = -1;
    g_nGridCol = 0;
    g_nGridRow = 0;
    InitFullScreenDialog(hwnd);
    g_hWndAlmanacBar = CreateSoftKeyBar(hwnd, IDR_ALMANACBAR);
    g_hWndMonthPanel = ::CreateDialogParamW(g_hInstance, MAKEINTRESOURCEW(IDD_MONTHPANEL), hwnd, MonthPanelProc, 0);
    const shell::Rect pane = shell::AlmanacInitialPaneRect(ScreenDpiX(), ScreenDpiY());
    if (!CreateHtmlPane(hwnd, pane.left, pane.top, pane.Width(), pane.Height())) {
        ::EndDialog(hwnd, 0);
        return;
    }
    RefreshAlmanac(g_hWndMonthPanel);
    ::SetWindowTextW(hwnd, win::LoadText(g_hInstance, IDS_ALMANAC_TITLE).c_str());
    if (g_hWndMonthPanel) ::SetFocus(g_hWndMonthPanel);
}

void MoveTo(HWND child, const shell::Rect& r) { ::MoveWindow(child, r.left, r.top, r.Width(), r.Height(), TRUE); }

// The layout is the program's g_nLayout as the main window or the day view
// last set it: this window does not classify the screen itself.
void OnLayout(HWND hwnd) {
    RECT client;
    ::GetClientRect(hwnd, &client);
    const shell::AlmanacPanes panes =
        shell::AlmanacPaneRects(g_nLayout, client.right, client.bottom, ScreenDpiX(), ScreenDpiY());
    if (g_hWndMonthPanel) MoveTo(g_hWndMonthPanel, panes.panel);
    if (g_hWndHtml) MoveTo(g_hWndHtml, panes.html);
    if (g_hWndMonthPanel) {
        ::SendMessageW(g_hWndMonthPanel, WM_VIEW_REDRAW, 0, 0);
        ::SetFocus(g_hWndMonthPanel);
    }
}

void ShowToday() {
    SetCurDayToNow();
    DoiAmDuong(&g_CurDay, DA_RECOMPUTE_ALL);
    if (g_hWndMonthPanel) ::PostMessageW(g_hWndMonthPanel, WM_VIEW_REFRESH, 0, 0);
}

void OnCommand(HWND hwnd, UINT id) {
    switch (id) {
    case IDOK:
    case IDCANCEL: ::EndDialog(hwnd, 0); break;
    case IDM_AL_TODAY: ShowToday(); break;
    case IDM_AL_FOCUS_GRID:
        CheckPaneItem(IDM_AL_FOCUS_GRID);
        if (g_hWndMonthPanel) ::SetFocus(g_hWndMonthPanel);
        break;
    case IDM_AL_FOCUS_HTML:
        CheckPaneItem(IDM_AL_FOCUS_HTML);
        if (g_hWndHtml) ::SetFocus(g_hWndHtml);
        break;
    case IDM_AL_COMMENTARY:
    case IDM_AL_BUILDING:
    case IDM_AL_MARRIAGE:
    case IDM_AL_OPENING:
    case IDM_AL_BURIAL:
    case IDM_AL_TRAVEL:
    case IDM_AL_WORSHIP:
    case IDM_AL_TRADE: ServiceRequest(hwnd, id); break;
    default: break;
    }
}

void OnDestroy() {
    g_nGridCursor = 0;
    g_nFocus = -1;
    g_nGridRow = 0;
    g_nGridCol = 0;
    if (g_hWndAlmanacBar) {
        ::DestroyWindow(g_hWndAlmanacBar);
        g_hWndAlmanacBar = nullptr;
    }
    g_hWndMonthPanel = nullptr;
    g_hWndHtml = nullptr;
}

// Every message also gets the dialog manager's default processing after its
// handler, commands aside.
win::DialogResult HandleAlmanacWindow(HWND hwnd, UINT msg, WPARAM wp, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: OnInitDialog(hwnd); return win::Handled(FALSE);  // the focus was set
    case WM_WINDOWPOSCHANGED: OnLayout(hwnd); return win::DefaultProcessing();
    case WM_COMMAND: OnCommand(hwnd, LOWORD(wp)); return win::Handled();
    case WM_DESTROY: OnDestroy(); return win::DefaultProcessing();
    default: return win::DefaultProcessing();
    }
}

}  // namespace

void RefreshAlmanac(HWND panel) {
    g_szReport[0] = 0;
    BuildAlmanacReport(g_szReport, almanac::kReportBufferSize, g_CurDay, g_szProgramDir);
    if (g_hWndHtml) SetHtmlText(g_hWndHtml, g_szReport);
    g_nFocus = 2;
    g_nGridCursor = 2;
    if (panel) ::SetFocus(panel);
}

void CheckPaneItem(UINT command) {
    if (!g_hWndAlmanacBar) return;
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_COMMAND | TBIF_LPARAM;
    ::SendMessageW(g_hWndAlmanacBar, TB_GETBUTTONINFOW, IDM_MENUKEY, reinterpret_cast<LPARAM>(&info));
    HMENU menu = reinterpret_cast<HMENU>(info.lParam);
    if (!menu) return;
    ::CheckMenuItem(menu, IDM_AL_FOCUS_HTML, MF_BYCOMMAND | MF_UNCHECKED);
    ::CheckMenuItem(menu, IDM_AL_FOCUS_GRID, MF_BYCOMMAND | MF_UNCHECKED);
    ::CheckMenuItem(menu, command, MF_BYCOMMAND | MF_CHECKED);
}

INT_PTR CALLBACK AlmanacWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return win::DialogProc<HandleAlmanacWindow>(hwnd, msg, wp, lp);
}
