// PlainToday.dll: a plain Today item beside the program's own, two lines:
// the device's date with its weekday, and the owner's name (the device
// setting "OwnerName"). It uses only what every Today item has: ordinal 240
// creates its window, the screen's colour and watermark queries paint it,
// the selection messages highlight it, the action key starts the clock
// settings, and ordinal 241 with dialog 500 edits the owner's name.
#include <windows.h>

#include <memory>
#include <string>

#include "design_scale.h"
#include "device_clock.h"
#include "device_protocol.h"
#include "gdi.h"
#include "handles.h"
#include "plain_item_resource.h"
#include "plain_item_text.h"
#include "text.h"
#include "today_item.h"

namespace {

constexpr wchar_t kClass[] = L"PlainToday";
constexpr UINT_PTR kTimer = 1;
constexpr int kHeight = 40;  // design units: two lines

HINSTANCE g_instance = nullptr;

// State of one item window. WM_CREATE allocates it and hands it to the window's GWLP_USERDATA, and
// WM_DESTROY deletes it, so the fonts live exactly as long as the window uses them.
struct Item {
    HWND today = nullptr;
    bool selected = false;
    int dpi = 96;
    std::wstring date, owner;
    win::OwnedFont bold, plain;
};

// Null for messages that arrive before WM_CREATE has stored the pointer or after WM_DESTROY has
// cleared it, so handlers test it before use.
Item* ItemOf(HWND hwnd) { return reinterpret_cast<Item*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

std::wstring Wide(const std::u16string& s) { return std::wstring(win::Wide(s), s.size()); }

// The texts from the device's clock and settings; true when they changed.
bool Refresh(Item& item) {
    const today::DateTime now =
        today::DeviceTime(today::LocalNow(), today::ReadClockOffset(device::kDeviceKey));
    // The weekday comes from the date after the offset is applied, since the offset can move the
    // device to another day than the computer's.
    const SYSTEMTIME st = today::ToSystemTime(now);
    const std::wstring date = Wide(today::PlainDateLine(now.year, now.month, now.day, st.wDayOfWeek));
    const std::wstring name = today::ReadDeviceString(device::kDeviceKey, today::kOwnerNameValue);
    const std::wstring owner =
        Wide(today::PlainOwnerLine(std::u16string(win::Utf16(name.c_str()), name.size())));
    // Compared before the assignments below overwrite the old texts; afterwards the two would
    // always be equal.
    const bool changed = date != item.date || owner != item.owner;
    item.date = date;
    item.owner = owner;
    return changed;
}

// Asks the Today window for one of its colours; the fallback serves only an item that was created
// without a Today window.
COLORREF AskColour(const Item& item, WPARAM which, COLORREF fallback) {
    if (!item.today) return fallback;
    return static_cast<COLORREF>(::SendMessageW(item.today, TODAYM_GETCOLOR, which, 0));
}

// Paints the whole client area, background first, then the two lines and the icon. WM_ERASEBKGND
// erases nothing, so each path here must fill the background itself.
void Draw(HWND hwnd, Item& item, HDC dc, const RECT& client) {
    if (item.selected) {
        ::SetDCBrushColor(dc, AskColour(item, TODAYCOLOR_HIGHLIGHT, RGB(0, 51, 153)));
        ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    } else {
        // The Today window paints its own background into this item's DC, with hwnd telling it
        // which window is meant. A reply of zero means nothing was drawn, and plain white takes
        // its place.
        TODAYDRAWWATERMARKINFO info{dc, client, hwnd};
        if (!item.today || !::SendMessageW(item.today, TODAYM_DRAWWATERMARK, 0, reinterpret_cast<LPARAM>(&info))) {
            ::SetDCBrushColor(dc, RGB(255, 255, 255));
            ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
        }
    }
    const COLORREF text = item.selected ? AskColour(item, TODAYCOLOR_HIGHLIGHTEDTEXT, RGB(255, 255, 255))
                                        : AskColour(item, TODAYCOLOR_TEXT, RGB(0, 0, 0));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, text);
    // The layout is in design units scaled to the screen: the first line takes 0 to 20 and the
    // second the rest of the 40 in kHeight. Text starts at 26, clear of the leaf, which ends at
    // 21.
    const int left = lv::ScaleDesign(26, item.dpi), mid = lv::ScaleDesign(20, item.dpi);
    RECT line1{left, 0, client.right - lv::ScaleDesign(4, item.dpi), mid};
    RECT line2{left, mid, line1.right, client.bottom};
    {
        // The inner block ends the bold font's selection before the plain font is selected, so the
        // guards restore the DC in reverse order.
        win::SelectGuard font(dc, item.bold.get());
        ::DrawTextW(dc, item.date.c_str(), -1, &line1, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    win::SelectGuard font(dc, item.plain.get());
    ::DrawTextW(dc, item.owner.c_str(), -1, &line2, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // A small calendar leaf where items keep their icon.
    const int s = lv::ScaleDesign(2, item.dpi);
    RECT leaf{lv::ScaleDesign(5, item.dpi), lv::ScaleDesign(6, item.dpi), lv::ScaleDesign(21, item.dpi),
              lv::ScaleDesign(24, item.dpi)};
    ::SetDCBrushColor(dc, RGB(255, 255, 255));
    ::FillRect(dc, &leaf, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    // The red band is 3 * 2 = 6 units high, a third of the leaf's 18 (6 to 24). The frame is drawn
    // last so that neither fill covers it.
    RECT top{leaf.left, leaf.top, leaf.right, leaf.top + 3 * s};
    ::SetDCBrushColor(dc, RGB(200, 30, 30));
    ::FillRect(dc, &top, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    ::FrameRect(dc, &leaf, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
}

// The clock settings, Clock.exe of the device's Windows folder, named by its
// full path so that the host's current folder plays no part.
void StartClockSettings() {
    wchar_t folder[MAX_PATH] = L"";
    const UINT n = ::GetWindowsDirectoryW(folder, MAX_PATH);
    // Zero is a failure, and a value of MAX_PATH or more is the size a larger buffer would need;
    // in both cases the folder is unusable and nothing is started.
    if (n == 0 || n >= MAX_PATH) return;
    // With no separate application name, CreateProcessW takes the program from this line, and the
    // quotes keep a folder with spaces in one piece: C:\Windows gives "C:\Windows\Clock.exe". The
    // call may write into the line, so it gets a mutable buffer, not a literal.
    std::wstring line = L"\"" + std::wstring(folder) + L"\\Clock.exe\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (::CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
}

// Window procedure of the item. A one-second timer keeps the texts current, and the Today window's
// messages set the height, the highlight and the action.
LRESULT CALLBACK ItemProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Item* item = ItemOf(hwnd);
    switch (msg) {
    case WM_CREATE: {
        // The unique_ptr owns the state until release() passes it to the window, after the fonts
        // and texts are ready for the first paint.
        auto owned = std::make_unique<Item>();
        // The Today window's handle, which InitializeCustomItem passes as the last argument of
        // CreateWindowExW.
        owned->today = reinterpret_cast<HWND>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        win::WindowDC screen(nullptr);
        if (screen.Dc()) owned->dpi = ::GetDeviceCaps(screen.Dc(), LOGPIXELSY);
        owned->bold = win::CreateUiFont(-lv::ScaleDesign(12, owned->dpi), FW_BOLD);
        owned->plain = win::CreateUiFont(-lv::ScaleDesign(11, owned->dpi), FW_NORMAL);
        Refresh(*owned);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owned.release()));
        ::SetTimer(hwnd, kTimer, 1000, nullptr);
        return 0;
    }
    case WM_DESTROY:
        ::KillTimer(hwnd, kTimer);
        delete item;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        return 0;
    case WM_TIMER:
        // The settings are read every second, but the window is repainted only when a text
        // differs, in practice at midnight or after a setting was changed.
        if (item && Refresh(*item)) ::InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased: Draw covers the whole client area, and a separate erase
        // would flicker.
        return 1;
    case WM_PAINT:
        if (!item) break;
        win::PaintBuffered(hwnd, [&](HDC dc, const RECT& client) { Draw(hwnd, *item, dc, client); });
        return 0;
    case WM_PRINTCLIENT:
        if (!item) break;
        {
            RECT client;
            ::GetClientRect(hwnd, &client);
            // The caller supplies the DC in wp, so this draws straight into it without the
            // buffered painting of WM_PAINT.
            Draw(hwnd, *item, reinterpret_cast<HDC>(wp), client);
        }
        return 0;
    case WM_TODAYCUSTOM_CLEARCACHE:
        return 0;
    // Reports the height the item wants. It answers 1 only when the record's height differs and
    // has been updated, so with a 40-pixel height the first query on an empty record gives 1 and
    // the next gives 0.
    case WM_TODAYCUSTOM_QUERYREFRESHCACHE: {
        auto* record = reinterpret_cast<TODAYLISTITEM*>(wp);
        if (!record || !item) return 0;
        const DWORD h = static_cast<DWORD>(lv::ScaleDesign(kHeight, item->dpi));
        if (record->cyp == h) return 0;
        record->cyp = h;
        return 1;
    }
    case WM_TODAYCUSTOM_RECEIVEDSELECTION:
        if (item) item->selected = true;
        ::InvalidateRect(hwnd, nullptr, FALSE);
        return 1;
    case WM_TODAYCUSTOM_LOSTSELECTION:
        if (item) item->selected = false;
        ::InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_TODAYCUSTOM_ACTION:
        StartClockSettings();
        return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

// The options dialog: the owner's name, saved on OK into the device
// setting; every item window of this library shows it at once.
extern "C" INT_PTR CALLBACK CustomItemOptionsDlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        // The edit box starts with the stored name, and typing is limited to 40 characters, well
        // within the 64-unit buffer that OK reads into.
        const std::wstring name = today::ReadDeviceString(device::kDeviceKey, today::kOwnerNameValue);
        ::SendDlgItemMessageW(dialog, IDC_PLAIN_OWNER, EM_LIMITTEXT, 40, 0);
        ::SetDlgItemTextW(dialog, IDC_PLAIN_OWNER, name.c_str());
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            wchar_t name[64] = L"";
            ::GetDlgItemTextW(dialog, IDC_PLAIN_OWNER, name, 64);
            // The value's size is in bytes and counts the terminator, as REG_SZ requires: a name
            // of three letters is stored as (3 + 1) * 2 = 8 bytes. Open item windows pick the name
            // up at their next timer tick.
            win::OwnedKey key = win::CreateKey(HKEY_CURRENT_USER, device::kDeviceKey, KEY_SET_VALUE);
            if (key)
                ::RegSetValueExW(key.get(), today::kOwnerNameValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(name),
                                 static_cast<DWORD>((wcslen(name) + 1) * sizeof(wchar_t)));
            ::EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
            ::EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// Creates the item's window as a child of the Today window, or returns null for a missing or
// disabled record.
extern "C" HWND InitializeCustomItem(TODAYLISTITEM* record, HWND today) {
    if (!record || !record->fEnabled) return nullptr;
    WNDCLASSW wc{};
    // The class is registered once per load of the library; later calls find it and go straight to
    // creating the window.
    if (!::GetClassInfoW(g_instance, kClass, &wc)) {
        wc.lpfnWndProc = ItemProc;
        wc.hInstance = g_instance;
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kClass;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        if (!::RegisterClassW(&wc)) return nullptr;
    }
    // The height starts at 0 because the real one is reported through
    // WM_TODAYCUSTOM_QUERYREFRESHCACHE. The Today window is passed twice, as the parent and as the
    // creation parameter that WM_CREATE keeps.
    return ::CreateWindowExW(0, kClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), 0, today,
                             nullptr, g_instance, today);
}

// Keeps the instance handle under which the class is registered and windows are created. Windows
// does not drop a DLL's classes when it unloads, so the class is unregistered here; otherwise a
// later load could find it with a stale window procedure.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_instance = instance;
        ::DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        ::UnregisterClassW(kClass, instance);
    }
    return TRUE;
}
