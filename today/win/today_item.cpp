// The item window: its timer, taps and context menu, the programs it
// starts and the daily theme.
#include <windows.h>

#include "format.h"
#include "handles.h"
#include "today_lunar.h"
#include "today_resource.h"
#include "today_state.h"

namespace {

constexpr DWORD kContextMenuGesture = 1000;  // GN_CONTEXTMENU of the shell's recogniser
constexpr DWORD kReturnCommand = 0x0001;     // SHRG_RETURNCMD

// The argument block for the shell's function, which defines the order and size of the fields.
// cbSize must be filled in before the call.
struct GestureInfo {
    DWORD cbSize;
    HWND hwndClient;
    POINT ptDown;
    DWORD dwFlags;
};

// Asks the shell's gesture recogniser whether the stylus is held; false
// where the device has none.
bool IsTapAndHold(HWND hwnd, POINT pt) {
    // A library that is already loaded is used as it is. If it has to be loaded here it stays
    // loaded, so the next tap finds it by this first call.
    HMODULE shell = ::GetModuleHandleW(L"aygshell.dll");
    if (!shell) shell = ::LoadLibraryW(L"aygshell.dll");
    if (!shell) return false;
    using Recognize = DWORD(WINAPI*)(GestureInfo*);
    auto recognize =
        reinterpret_cast<Recognize>(reinterpret_cast<void*>(::GetProcAddress(shell, "SHRecognizeGesture")));
    if (!recognize) return false;
    // The point is in client coordinates of hwnd, just as the button message delivered it. With
    // the return flag the answer comes back as the function's result.
    GestureInfo info{sizeof(GestureInfo), hwnd, pt, kReturnCommand};
    return recognize(&info) == kContextMenuGesture;
}

// Marks are set anew at each opening, because one loaded menu is reused for the library's whole
// life and the settings may have changed meanwhile. The choice arrives as WM_COMMAND at hwnd, so
// OnCommand does the work and nothing is returned here.
void ShowContextMenu(HWND hwnd, POINT pt) {
    if (!g_hItemMenu) return;
    ::ClientToScreen(hwnd, &pt);
    // The loaded menu is only a container, and its first submenu is what can pop up. That handle
    // belongs to g_hItemMenu and must not be destroyed here.
    HMENU popup = ::GetSubMenu(g_hItemMenu, 0);
    const int mode = g_Settings.nMode;
    const UINT checked = mode == 1 ? IDC_TODAY_MODE_WEEK
                         : mode == 2 ? IDC_TODAY_MODE_MONTH
                         : mode == 3 ? IDC_TODAY_MODE_PICTURE
                                     : IDC_TODAY_MODE_DAY;
    // A radio mark on the current mode's item, the others cleared; the
    // picture mode has no item, so then none is marked. Item by item: the
    // command range 40009-40019 also holds the items of the other submenus.
    for (const UINT id : {IDC_TODAY_MODE_DAY, IDC_TODAY_MODE_WEEK, IDC_TODAY_MODE_MONTH}) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE;
        info.fType = MFT_RADIOCHECK;
        info.fState = id == checked ? MFS_CHECKED : MFS_UNCHECKED;
        ::SetMenuItemInfoW(popup, id, FALSE, &info);
    }
    // Searching by command also reaches items in nested submenus, so these four may sit at any
    // depth below the popup.
    const auto check = [popup](UINT id, bool on) { ::CheckMenuItem(popup, id, MF_BYCOMMAND | (on ? MF_CHECKED : 0)); };
    check(IDC_TODAY_SHOW_LUNAR, g_Settings.bShowLunar);
    check(IDC_TODAY_SHOW_REMINDERS, g_Settings.bShowReminders);
    check(IDC_TODAY_SHOW_TIME, g_Settings.bShowTime);
    check(IDC_TODAY_SHOW_SECONDS, g_Settings.bShowSeconds);
    ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_LEFTBUTTON, pt.x, pt.y, 0, hwnd, nullptr);
}

void SetMode(int mode) {
    g_Settings.nMode = mode;
    WriteTodaySettings();
}

// Takes the setting by reference, so the field in g_Settings has already changed when the settings
// are written.
void Toggle(bool& flag) {
    flag = !flag;
    WriteTodaySettings();
}

// Commands come from the context menu. Choices that change a setting are saved at once through
// SetMode or Toggle, and an unknown id is ignored.
void OnCommand(HWND hwnd, UINT id) {
    switch (id) {
        case IDC_TODAY_TODAY:
            if (g_Settings.bAutoTheme) ApplyDayTheme();
            break;
        case IDC_TODAY_MODE_DAY:
            SetMode(today::kModeDay);
            break;
        case IDC_TODAY_MODE_WEEK:
            SetMode(today::kModeWeek);
            break;
        case IDC_TODAY_MODE_MONTH:
            SetMode(today::kModeMonth);
            break;
        case IDC_TODAY_MODE_PICTURE:
            SetMode(today::kModePicture);
            break;
        case IDC_TODAY_SHOW_LUNAR:
            Toggle(g_Settings.bShowLunar);
            break;
        case IDC_TODAY_SHOW_REMINDERS:
            Toggle(g_Settings.bShowReminders);
            break;
        case IDC_TODAY_SHOW_TIME:
            Toggle(g_Settings.bShowTime);
            break;
        case IDC_TODAY_SHOW_SECONDS:
            Toggle(g_Settings.bShowSeconds);
            break;
        case IDC_TODAY_OPTIONS:
            ::DialogBoxParamW(g_hInstance, MAKEINTRESOURCEW(IDD_TODAY_OPTIONS), hwnd, CustomItemOptionsDlgProc, 0);
            break;
        case IDC_TODAY_CLOCK:
            StartProcess(kClockProgram, L"", false);
            break;
        default:
            break;
    }
}

// Runs inside CreateWindowExW, before InitializeCustomItem publishes the window. The settings were
// read when the library was loaded, so they can already decide what to load here. The install
// folder must be known before a tap can start the program.
void OnCreate(HWND hwnd) {
    ReadInstallDir();
    ::SetTimer(hwnd, kClockTimer, 1000, nullptr);
    ::GetLocalTime(&g_stLast);
    if (g_Settings.bShowReminders) LoadReminderLines();
    if (g_Settings.bAutoTheme) ApplyDayTheme();
    ReadTodayUser();
}

void OnTimer(HWND hwnd) {
    SYSTEMTIME t;
    ::GetLocalTime(&t);
    // Worked out before g_stLast is updated below. At midnight the minute changes too, and the
    // first block then stores the new date, so a later comparison would find no difference and
    // miss the new day.
    const bool newDay = t.wYear != g_stLast.wYear || t.wMonth != g_stLast.wMonth || t.wDay != g_stLast.wDay;
    // The timer ticks each second, but without seconds on show the item repaints only when the
    // minute changes.
    if (g_Settings.bShowSeconds || t.wMinute != g_stLast.wMinute) {
        g_stLast = t;
        ::InvalidateRect(hwnd, nullptr, FALSE);
    }
    // A separate check from the one for the minute, so setting the clock from 10:05 to 10:05 on
    // another date is still noticed.
    if (newDay) {
        if (g_Settings.bShowReminders) LoadReminderLines();
        if (g_Settings.bAutoTheme) ApplyDayTheme();
        g_stLast = t;
        ::InvalidateRect(hwnd, nullptr, TRUE);
    }
}

// Only the top 26 units react. At 96 dpi on a 240-pixel screen, x from 200 up opens the clock and
// x up to 26 starts the program; on a wider screen the clock area starts at 280.
void OnTapUp(int x, int y) {
    const int corner = ScaleDpi(26);
    if (x >= ScaleDpi(IsWideScreen() ? 280 : 200) && y < corner) {
        StartProcess(kClockProgram, L"", false);
    } else if (x <= corner && y < corner) {
        StartProgram();
    }
}

}  // namespace

// Returns whether the process was started, not whether it succeeded: its exit code is not read
// even when wait is true. The quotes keep a path with spaces together as the first argument.
bool StartProcess(const std::wstring& path, const std::wstring& commandLine, bool wait) {
    // CreateProcess may write into the command line.
    std::wstring line = L"\"" + path + L"\"";
    if (!commandLine.empty()) line += L" " + commandLine;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        return false;
    }
    // Both handles are closed on return. A process that was not waited for keeps running without
    // them.
    win::OwnedHandle process(pi.hProcess), thread(pi.hThread);
    // There is no time limit, so the calling thread stops here until the program ends, and the
    // item cannot paint or answer taps meanwhile if that is its window thread.
    if (wait) ::WaitForSingleObject(pi.hProcess, INFINITE);
    return true;
}

void StartProgram() {
    const std::wstring program = std::wstring(g_szInstallDir) + L"\\LichVantor.exe";
    // If the program cannot be started from the install folder, the tap opens the clock.
    if (!StartProcess(program, L"", false)) StartProcess(kClockProgram, L"", false);
}

// Picks one of twelve theme files by the branch of today's date, from 00.tsk to 11.tsk. A date
// outside the lunar table gives branch 0 and therefore 00.tsk.
void ApplyDayTheme() {
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    const tagLUNARDATE l = SolarToLunar(now.wDay, now.wMonth, now.wYear);
    wchar_t path[MAX_PATH] = {};
    ::wsprintfW(path, L"\\Windows\\%02d.tsk", l.nDayBranch);
    {
        const win::OwnedKey key = win::OpenKey(HKEY_CURRENT_USER, kTodayKey, KEY_SET_VALUE | KEY_QUERY_VALUE);
        // Without the key nothing is installed and no change is announced.
        if (!key) return;
        ::RegDeleteValueW(key.get(), L"UseStartImage");
        const std::wstring arguments = std::wstring(L"/safe /noui /nouninstall /delete 0 ") + path;
        // The path is recorded only if the installer could be started, and only after it has
        // ended. The size passed below counts the closing zero, as a string value in the registry
        // needs.
        if (StartProcess(kThemeInstaller, arguments, true)) {
            ::RegSetValueExW(key.get(), L"Skin", 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                             static_cast<DWORD>((::lstrlenW(path) + 1) * sizeof(wchar_t)));
        }
    }
    // Sent after the block above has closed the key. The time limit of 2000 ms and the abort flag
    // keep a hung window from blocking the item for good.
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(HWND_BROADCAST, WM_WININICHANGE, kTodayThemeChanged, 0, SMTO_ABORTIFHUNG, 2000, &result);
}

LRESULT CALLBACK TodayItemWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_CREATE:
            OnCreate(hwnd);
            return 0;
        case WM_DESTROY:
            ::KillTimer(hwnd, kClockTimer);
            return 0;
        case WM_PAINT:
            PaintTodayItem(hwnd, g_bSelected != 0);
            return 0;
        case WM_ERASEBKGND:
            // Claims the background as erased, so it is not filled first and painted over
            // afterwards, which would flicker at each tick.
            return 1;
        case WM_PRINTCLIENT: {
            // Draws into the device context the sender passes in wp, using the current time and
            // not the last tick's.
            RECT client;
            ::GetClientRect(hwnd, &client);
            SYSTEMTIME now;
            ::GetLocalTime(&now);
            PaintItemInto(reinterpret_cast<HDC>(wp), client, hwnd, g_bSelected != 0, now);
            return 0;
        }
        case WM_COMMAND:
            OnCommand(hwnd, LOWORD(wp));
            return 0;
        case WM_TIMER:
            if (wp == kClockTimer) OnTimer(hwnd);
            return 0;
        case WM_LBUTTONDOWN: {
            // The casts to short keep the sign, so a position left of or above the window stays
            // negative and does not become a large number.
            const POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            if (IsTapAndHold(hwnd, pt)) ShowContextMenu(hwnd, pt);
            return 0;
        }
        case WM_LBUTTONUP:
            OnTapUp(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
            return 0;
        case WM_TODAYCUSTOM_CLEARCACHE:
            return 0;
        case WM_TODAYCUSTOM_QUERYREFRESHCACHE:
            // wp carries the host's item record. The height goes into its cyp field, and the
            // result tells the host whether it has to lay the item out again.
            return QueryItemHeight(reinterpret_cast<TODAYLISTITEM*>(wp));
        case WM_TODAYCUSTOM_RECEIVEDSELECTION:
            g_bSelected = 1;
            ::InvalidateRect(hwnd, nullptr, FALSE);
            return 1;
        case WM_TODAYCUSTOM_LOSTSELECTION:
            g_bSelected = 0;
            ::InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_TODAYCUSTOM_ACTION:
            StartProgram();
            return 0;
        default:
            break;
    }
    // Registered messages get their numbers at run time, so they cannot be case labels. The test
    // for 0 matters because a failed registration yields 0, which is also WM_NULL.
    if (msg == g_uMsgUIMetricChange && msg != 0) {
        FitMainFont();
        return 0;
    }
    // Sent by the program after it saves its reminders. The lines are reloaded at once, and the
    // new height is picked up at the host's next WM_TODAYCUSTOM_QUERYREFRESHCACHE.
    if (msg == g_uMsgLichNhanChange && msg != 0) {
        LoadReminderLines();
        ::InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}
