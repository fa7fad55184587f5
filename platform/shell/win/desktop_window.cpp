#include "desktop_window.h"

#include "desktop_paint.h"
#include "device_protocol.h"
#include "gdi.h"
#include "shell_resource.h"
#include "win_text.h"

namespace shell {

namespace {

TodayScreen* ScreenOf(HWND hwnd) { return reinterpret_cast<TodayScreen*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

void Draw(HWND hwnd, HDC dc, const RECT& client) {
    if (TodayScreen* screen = ScreenOf(hwnd)) PaintTodayScreen(*screen, dc, client);
    else PaintDesktop(dc, client);
}

void OnPaint(HWND hwnd) {
    win::PaintScope ps(hwnd);
    if (!ps.Dc()) return;
    RECT client{};
    ::GetClientRect(hwnd, &client);
    win::MemoryCanvas canvas(ps.Dc(), client.right, client.bottom);
    if (!canvas.Valid()) {
        Draw(hwnd, ps.Dc(), client);
        return;
    }
    Draw(hwnd, canvas.Dc(), client);
    ::BitBlt(ps.Dc(), 0, 0, client.right, client.bottom, canvas.Dc(), 0, 0, SRCCOPY);
}

void OnPrintClient(HWND hwnd, HDC dc) {
    RECT client{};
    ::GetClientRect(hwnd, &client);
    Draw(hwnd, dc, client);
}

void KeepAtBottom(WINDOWPOS* pos) {
    pos->hwndInsertAfter = HWND_BOTTOM;
    pos->flags &= ~static_cast<UINT>(SWP_NOZORDER);
}

LRESULT CALLBACK DesktopProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
        const auto* options = static_cast<const TodayScreenOptions*>(cs->lpCreateParams);
        TodayScreenPtr screen = CreateTodayScreen(hwnd, options ? *options : TodayScreenOptions{});
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(screen.release()));
        return 0;
    }
    case WM_DESTROY: {
        TodayScreenPtr screen(ScreenOf(hwnd));
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        return 0;
    }
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_PRINTCLIENT:
        OnPrintClient(hwnd, reinterpret_cast<HDC>(wp));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_ACTIVATE:
        // The Today screen takes the keys whenever the desktop is in front
        // (an item window must not keep them: the direction pad moves the
        // selection between items).
        if (LOWORD(wp) != WA_INACTIVE) ::SetFocus(hwnd);
        return 0;
    case WM_WINDOWPOSCHANGING:
        KeepAtBottom(reinterpret_cast<WINDOWPOS*>(lp));
        return 0;
    }
    if (TodayScreen* screen = ScreenOf(hwnd)) {
        LRESULT result = 0;
        if (HandleTodayMessage(*screen, msg, wp, lp, &result)) return result;
    }
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

bool RegisterDesktopClass(HINSTANCE instance) {
    WNDCLASSW wc{};
    if (::GetClassInfoW(instance, device::kDesktopClass, &wc)) return true;
    wc.lpfnWndProc = DesktopProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = device::kDesktopClass;
    return ::RegisterClassW(&wc) != 0;
}

HWND CreateDesktop(HINSTANCE instance, int top, const TodayScreenOptions& options) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    const std::wstring title = win::LoadText(instance, IDS_DESKTOP_TITLE);
    HWND hwnd = ::CreateWindowExW(WS_EX_TOOLWINDOW, device::kDesktopClass, title.c_str(), WS_POPUP | WS_CLIPCHILDREN,
                                  0, top, width, height - top, nullptr, nullptr, instance,
                                  const_cast<TodayScreenOptions*>(&options));
    if (hwnd) ::ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

bool QueryDesktopToday(HWND desktop, TodayScreenInfo* info) {
    wchar_t cls[64] = L"";
    if (!::GetClassNameW(desktop, cls, 64) || std::wstring(cls) != device::kDesktopClass) return false;
    if (::GetWindowThreadProcessId(desktop, nullptr) != ::GetCurrentThreadId()) return false;
    TodayScreen* screen = ScreenOf(desktop);
    if (!screen) return false;
    QueryTodayScreenInfo(*screen, info);
    return true;
}

}  // namespace shell
