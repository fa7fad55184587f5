#include "driver.h"

#include <windows.h>

#include <cstdio>

#include "device_protocol.h"
#include "utf.h"

namespace devctl {

namespace {

constexpr DWORD kPollMs = 20;

std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

std::string Utf8(const std::wstring& s) { return lv::ToUtf8(std::u16string(s.begin(), s.end())); }

std::string Quoted(const std::u16string& s) { return "\"" + lv::ToUtf8(s) + "\""; }

class Deadline {
public:
    explicit Deadline(int ms) : end_(::GetTickCount64() + static_cast<ULONGLONG>(ms > 0 ? ms : 0)) {}
    bool Passed() const { return ::GetTickCount64() >= end_; }
    UINT Left() const {
        const ULONGLONG now = ::GetTickCount64();
        return now >= end_ ? 1u : static_cast<UINT>(end_ - now);
    }

private:
    ULONGLONG end_;
};

HWND FindByClassOrTitle(const std::u16string& name) {
    const std::wstring w = Wide(name);
    HWND h = ::FindWindowW(w.c_str(), nullptr);
    return h ? h : ::FindWindowW(nullptr, w.c_str());
}

// A round trip through the window's thread: when it returns, that thread
// has handled everything sent to it before. A window that closed meanwhile
// (the tap was on "ok", the key ended the program) has nothing left to do.
bool RoundTrip(HWND hwnd, const Deadline& deadline) {
    DWORD_PTR result = 0;
    if (::SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, deadline.Left(), &result)) {
        return true;
    }
    return !::IsWindow(hwnd);
}

// The window has handled what was queued for it and has painted: input
// queued before the first round trip is handled before the second, the
// paint asked for is done before the third, and the last one lets the
// thread go idle once, when Wine puts the painted surface on the screen.
bool Settle(HWND hwnd, const Deadline& deadline) {
    if (!RoundTrip(hwnd, deadline) || !RoundTrip(hwnd, deadline)) return false;
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return RoundTrip(hwnd, deadline) && RoundTrip(hwnd, deadline);
}

// The window in front settles; when that opened another window in front,
// that one settles too. Then the taskbar repaints what is in front now.
bool SettleForeground(const Deadline& deadline, std::string* why) {
    for (int i = 0; i < 8; ++i) {
        HWND fg = ::GetForegroundWindow();
        if (!fg) break;
        if (!Settle(fg, deadline)) {
            *why = "the window in front does not respond";
            return false;
        }
        if (::GetForegroundWindow() == fg) break;
    }
    HWND taskbar = ::FindWindowW(device::kTaskbarClass, nullptr);
    if (taskbar && !Settle(taskbar, deadline)) {
        *why = "the taskbar does not respond";
        return false;
    }
    return true;
}

bool WaitWindow(const Action& a, std::string* why) {
    const Deadline deadline(a.timeoutMs);
    HWND h = nullptr;
    for (;;) {
        h = FindByClassOrTitle(a.name);
        if (h && ::IsWindowVisible(h)) break;
        if (deadline.Passed()) {
            *why = "no visible window " + Quoted(a.name) + " within " + std::to_string(a.timeoutMs) + " ms";
            return false;
        }
        ::Sleep(kPollMs);
    }
    if (!Settle(h, deadline)) {
        *why = "window " + Quoted(a.name) + " does not respond";
        return false;
    }
    return true;
}

bool WaitClosed(const Action& a, std::string* why) {
    const Deadline deadline(a.timeoutMs);
    while (FindByClassOrTitle(a.name)) {
        if (deadline.Passed()) {
            *why = "window " + Quoted(a.name) + " still there after " + std::to_string(a.timeoutMs) + " ms";
            return false;
        }
        ::Sleep(kPollMs);
    }
    return true;
}

// A window of that class or title among the top-level windows and their
// children, depth first.
struct ChildSearch {
    std::wstring name;
    HWND found = nullptr;
};

BOOL CALLBACK MatchChild(HWND hwnd, LPARAM lp) {
    auto* search = reinterpret_cast<ChildSearch*>(lp);
    wchar_t text[256] = {};
    ::GetClassNameW(hwnd, text, 256);
    if (search->name == text) {
        search->found = hwnd;
        return FALSE;
    }
    ::GetWindowTextW(hwnd, text, 256);
    if (search->name == text) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK SearchChildren(HWND top, LPARAM lp) {
    ::EnumChildWindows(top, MatchChild, lp);
    return reinterpret_cast<ChildSearch*>(lp)->found ? FALSE : TRUE;
}

HWND FindTarget(const std::u16string& name) {
    if (HWND top = FindByClassOrTitle(name)) return top;
    ChildSearch search{Wide(name)};
    ::EnumWindows(SearchChildren, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool SendCommand(const Action& a, std::string* why) {
    if (!a.name.empty()) {
        HWND target = FindTarget(a.name);
        if (!target) {
            *why = "no window " + Quoted(a.name) + " for command " + std::to_string(a.command);
            return false;
        }
        if (!::PostMessageW(target, WM_COMMAND, MAKEWPARAM(a.command, 0), 0)) {
            *why = "cannot post the command";
            return false;
        }
        const Deadline deadline(a.timeoutMs);
        if (!RoundTrip(target, deadline)) {
            *why = "window " + Quoted(a.name) + " did not answer after command " + std::to_string(a.command);
            return false;
        }
        return SettleForeground(deadline, why);
    }
    HWND fg = ::GetForegroundWindow();
    if (!fg) {
        *why = "no window in front for command " + std::to_string(a.command);
        return false;
    }
    // Posted, not sent: a command that opens a modal dialog returns only when
    // the dialog closes.
    if (!::PostMessageW(fg, WM_COMMAND, MAKEWPARAM(a.command, 0), 0)) {
        *why = "cannot post the command";
        return false;
    }
    return SettleForeground(Deadline(a.timeoutMs), why);
}

// A mouse event at a screen pixel, in the normalised coordinates of
// MOUSEEVENTF_ABSOLUTE (0-65535 across the screen), rounded up so that
// scaling back lands on the same pixel.
INPUT MouseInput(DWORD flags, int x, int y, int width, int height) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = static_cast<LONG>((static_cast<long long>(x) * 65536 + width - 1) / width);
    in.mi.dy = static_cast<LONG>((static_cast<long long>(y) * 65536 + height - 1) / height);
    in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return in;
}

bool Tap(const Action& a, std::string* why) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    if (a.x >= width || a.y >= height) {
        *why = "point " + std::to_string(a.x) + "," + std::to_string(a.y) + " is off the " + std::to_string(width) +
               "x" + std::to_string(height) + " screen";
        return false;
    }
    const POINT at{a.x, a.y};
    HWND under = ::WindowFromPoint(at);
    // A real press and release where the stylus lands: the window under it
    // gets hit-testing, activation, capture and menus as from the screen.
    // Every event carries the point itself: the pointer of the X display may
    // be outside the device's screen, and Wine moves the cursor back to it.
    INPUT events[3] = {MouseInput(0, a.x, a.y, width, height),
                       MouseInput(MOUSEEVENTF_LEFTDOWN, a.x, a.y, width, height),
                       MouseInput(MOUSEEVENTF_LEFTUP, a.x, a.y, width, height)};
    if (::SendInput(3, events, sizeof(INPUT)) != 3) {
        *why = "the tap was not delivered";
        return false;
    }
    const Deadline deadline(a.timeoutMs);
    if (under && !Settle(under, deadline)) {
        *why = "the tapped window does not respond";
        return false;
    }
    return SettleForeground(deadline, why);
}

INPUT KeyInput(int vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = static_cast<WORD>(vk);
    in.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC));
    in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    return in;
}

bool Key(const Action& a, std::string* why) {
    HWND fg = ::GetForegroundWindow();
    INPUT keys[2] = {KeyInput(a.virtualKey, false), KeyInput(a.virtualKey, true)};
    if (::SendInput(2, keys, sizeof(INPUT)) != 2) {
        *why = "key " + Quoted(a.name) + " was not delivered";
        return false;
    }
    const Deadline deadline(a.timeoutMs);
    if (fg && !Settle(fg, deadline)) {
        *why = "the window in front does not respond";
        return false;
    }
    return SettleForeground(deadline, why);
}

BOOL CALLBACK PrintWindowLine(HWND hwnd, LPARAM fg) {
    wchar_t cls[128] = L"", title[256] = L"";
    ::GetClassNameW(hwnd, cls, 128);
    ::GetWindowTextW(hwnd, title, 256);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    std::printf("%s%#llx pid %lu %s %s \"%s\" %ld,%ld %ldx%ld\n", reinterpret_cast<HWND>(fg) == hwnd ? "* " : "  ",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)), pid,
                ::IsWindowVisible(hwnd) ? "visible" : "hidden ", Utf8(cls).c_str(), Utf8(title).c_str(), r.left,
                r.top, r.right - r.left, r.bottom - r.top);
    return TRUE;
}

bool List() {
    ::EnumWindows(PrintWindowLine, reinterpret_cast<LPARAM>(::GetForegroundWindow()));
    std::fflush(stdout);
    return true;
}

// Collects the answers of the views asked for their texts.
std::u16string g_viewTexts;

LRESULT CALLBACK ReceiverProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
        if (data && data->dwData == device::kViewTextsData && data->lpData && data->cbData >= sizeof(char16_t)) {
            const auto* text = static_cast<const char16_t*>(data->lpData);
            const size_t units = data->cbData / sizeof(char16_t);
            g_viewTexts.append(text, text[units - 1] == 0 ? units - 1 : units);
            return TRUE;
        }
        return FALSE;
    }
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

struct ViewRequest {
    UINT message;
    HWND receiver;
    UINT timeoutMs;
};

BOOL CALLBACK AskChild(HWND child, LPARAM lp) {
    const auto* req = reinterpret_cast<const ViewRequest*>(lp);
    DWORD_PTR result = 0;
    // Not SMTO_BLOCK: the view answers with a message sent back to us while we wait.
    ::SendMessageTimeoutW(child, req->message, reinterpret_cast<WPARAM>(req->receiver), 0, SMTO_NORMAL,
                          req->timeoutMs, &result);
    return TRUE;
}

// Asks every child of the window for the texts it shows; the custom-drawn
// views answer with WM_COPYDATA to a message-only window of ours.
// The Today screen's theme: "Skin" of HKCU\Software\Microsoft\Today names
// the file, and the settings broadcast with wParam 0xF2 makes the screen
// read it again, as the Today item does when it changes the theme.
bool SetTheme(const Action& a, std::string* why) {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Today", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                          &key, nullptr) != ERROR_SUCCESS) {
        *why = "cannot open HKCU\\Software\\Microsoft\\Today";
        return false;
    }
    const LSTATUS set = ::RegSetValueExW(key, L"Skin", 0, REG_SZ, reinterpret_cast<const BYTE*>(a.name.c_str()),
                                         static_cast<DWORD>((a.name.size() + 1) * sizeof(char16_t)));
    ::RegCloseKey(key);
    if (set != ERROR_SUCCESS) {
        *why = "cannot write \"Skin\"";
        return false;
    }
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(HWND_BROADCAST, WM_WININICHANGE, 0xF2, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
    return true;
}

bool ViewTexts(const Action& a, std::string* why) {
    HWND target = FindByClassOrTitle(a.name);
    if (!target) {
        *why = "no window " + Quoted(a.name);
        return false;
    }
    WNDCLASSW wc{};
    wc.lpfnWndProc = ReceiverProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"DevctlViewTexts";
    ::RegisterClassW(&wc);
    HWND receiver = ::CreateWindowExW(0, wc.lpszClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      wc.hInstance, nullptr);
    if (!receiver) {
        *why = "cannot create the receiving window";
        return false;
    }
    g_viewTexts.clear();
    const ViewRequest req{::RegisterWindowMessageW(device::kViewTextsMessage), receiver,
                          static_cast<UINT>(a.timeoutMs)};
    ::EnumChildWindows(target, AskChild, reinterpret_cast<LPARAM>(&req));
    ::DestroyWindow(receiver);
    if (g_viewTexts.empty()) {
        *why = "no view of " + Quoted(a.name) + " answered";
        return false;
    }
    std::fputs(lv::ToUtf8(g_viewTexts).c_str(), stdout);
    std::fflush(stdout);
    return true;
}

}  // namespace

bool Run(const Action& a, std::string* why) {
    switch (a.kind) {
    case ActionKind::WaitWindow: return WaitWindow(a, why);
    case ActionKind::WaitClosed: return WaitClosed(a, why);
    case ActionKind::Command: return SendCommand(a, why);
    case ActionKind::Tap: return Tap(a, why);
    case ActionKind::Key: return Key(a, why);
    case ActionKind::Idle: return SettleForeground(Deadline(a.timeoutMs), why);
    case ActionKind::List: return List();
    case ActionKind::ViewTexts: return ViewTexts(a, why);
    case ActionKind::Theme: return SetTheme(a, why) && SettleForeground(Deadline(a.timeoutMs), why);
    case ActionKind::Pause:
        ::Sleep(static_cast<DWORD>(a.timeoutMs));
        return SettleForeground(Deadline(kDefaultTimeoutMs), why);
    }
    *why = "unknown action";
    return false;
}

}  // namespace devctl
