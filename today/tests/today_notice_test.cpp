// The program's reminder list and the Today item in one process: the
// list's "Lưu dữ liệu" sends its notice to the window the item published,
// and the item's reminder lines change at once (its height grows by a line
// pitch per line), without waiting for a new day.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "reminder_list.h"
#include "resource.h"
#include "state.h"
#include "today_item.h"

namespace {

// Stands in for the Today screen as the item's parent and answers the two requests with fixed
// values, so the test does not depend on a real Today screen or its theme.
LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == TODAYM_GETCOLOR) return 0;
    if (msg == TODAYM_DRAWWATERMARK) return 1;
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

// Writes the low byte first. The caller must leave room for two bytes at the offset, as nothing
// here checks the size.
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Builds one reminder record of 1428 bytes with the day at offset 4, the month at 6 and the title
// from 28 as 16-bit units. At most 99 units are copied and the rest stays 0, so the title always
// ends in a zero unit.
std::vector<uint8_t> SolarReminder(int day, int month, const wchar_t* title) {
    std::vector<uint8_t> r(1428, 0);
    Put16(r, 4, static_cast<uint16_t>(day));
    Put16(r, 6, static_cast<uint16_t>(month));
    Put16(r, 8, 4);
    r[10] = 1;
    Put16(r, 18, 15);
    for (size_t i = 0; title[i] && i < 99; ++i) Put16(r, 28 + 2 * i, static_cast<uint16_t>(title[i]));
    return r;
}

// The order matters: the item starts with an empty file, the file then grows behind its back, and
// only the list's save may make it look again. The height is asked for after each step, so an
// early reload would show as well as a missing one.
TEST(TodayItemAndReminderList, TheListsSaveChangesTheItemsLinesAtOnce) {
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    // A folder under the temp path plays the system drive, so the reminder file used here is not
    // the user's own.
    const std::wstring drive = std::wstring(temp) + L"lv_today_notice_drive";
    const std::wstring file = drive + L"\\My Documents\\LichVantor\\lichnhan.dat";
    ::CreateDirectoryW(drive.c_str(), nullptr);
    ::CreateDirectoryW((drive + L"\\My Documents").c_str(), nullptr);
    ::CreateDirectoryW((drive + L"\\My Documents\\LichVantor").c_str(), nullptr);
    ::SetEnvironmentVariableW(L"SystemDrive", drive.c_str());
    { std::ofstream(file.c_str(), std::ios::binary | std::ios::trunc); }
    HKEY key;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Today\\Items\\VantorToday", 0, nullptr, 0,
                                KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Has to be in the registry before LoadLibraryW, because the library reads its settings once
    // while it is being attached.
    const DWORD flags = 0x20;  // day mode, reminders
    ::RegSetValueExW(key, L"ShowFlags", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&flags), sizeof flags);
    ::RegCloseKey(key);
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\VantorSoft\\LichVantor", 0, nullptr, 0, KEY_SET_VALUE,
                                nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(key);

    // The Today item, with no reminder lines.
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TodayNoticeTestHost";
    ::RegisterClassW(&wc);
    HWND host = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 240, 320, nullptr, nullptr, wc.hInstance,
                                  nullptr);
    HMODULE dll = ::LoadLibraryW(L"VantorToday.dll");
    ASSERT_NE(dll, nullptr);
    // The export is looked up by ordinal, not by name. The cast goes through void* because the two
    // function pointer types are unrelated.
    auto init = reinterpret_cast<PFNCUSTOMINITIALIZEITEM>(
        reinterpret_cast<void*>(::GetProcAddress(dll, MAKEINTRESOURCEA(kTodayInitializeOrdinal))));
    TODAYLISTITEM item{};
    // InitializeCustomItem returns null for an item that is not enabled.
    item.fEnabled = TRUE;
    // Creating the window runs the item's WM_CREATE handling before this call returns, so the
    // empty file has been read by then.
    HWND hwnd = init(&item, host);
    ASSERT_NE(hwnd, nullptr);
    ::SendMessageW(hwnd, WM_TODAYCUSTOM_QUERYREFRESHCACHE, reinterpret_cast<WPARAM>(&item), 0);
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    // The same rounding as the library's ScaleDpi. At 120 dpi a 15-unit line gives (1800 + 48) /
    // 96 = 19.
    const auto scale = [dpi](int n) { return (n * dpi + 48) / 96; };
    EXPECT_EQ(static_cast<int>(item.cyp), scale(20));

    // Two reminders of today reach the file; the item does not read it by itself.
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    {
        // The records are written back to back with no header. The stream closes at the end of
        // this block, before the list opens the file.
        std::ofstream f(file.c_str(), std::ios::binary | std::ios::trunc);
        for (const auto& r : {SolarReminder(now.wDay, now.wMonth, L"Họp"), SolarReminder(now.wDay, now.wMonth, L"Khám")}) {
            f.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
        }
    }
    // The item keeps its lines in memory, so the grown file alone must leave the answer at 0.
    EXPECT_EQ(::SendMessageW(hwnd, WM_TODAYCUSTOM_QUERYREFRESHCACHE, reinterpret_cast<WPARAM>(&item), 0), 0);

    // The program's list reads them and saves: its notice reaches the item.
    g_hInstance = ::GetModuleHandleW(nullptr);
    // The list code uses these globals, so they must be set before its dialog is created. The
    // library has its own g_hInstance, set when it was loaded.
    g_nLayout = GetScreenLayout();
    // Registering the same text gives the same message number as in the library, which is how the
    // item recognises the list's notice.
    g_uMsgLichNhanChange = ::RegisterWindowMessageW(L"VT_LICHNHAN_CHANGE");
    HWND list = ::CreateDialogParamW(g_hInstance, MAKEINTRESOURCEW(IDD_EMPTY), nullptr, ReminderListProc, 0);
    ASSERT_NE(list, nullptr);
    ::SendMessageW(list, WM_COMMAND, IDM_RE_SAVE, 0);
    // The test runs no message loop between the save and this query, so a notice merely left
    // waiting in the queue would not have taken effect here.
    EXPECT_EQ(::SendMessageW(hwnd, WM_TODAYCUSTOM_QUERYREFRESHCACHE, reinterpret_cast<WPARAM>(&item), 0), 1);
    // A base of 20 plus two lines of 15 makes 50 units, which is 50 pixels at 96 dpi.
    EXPECT_EQ(static_cast<int>(item.cyp), scale(20 + 2 * 15));

    ::DestroyWindow(list);
    ::DestroyWindow(hwnd);
    ::FreeLibrary(dll);
    ::DestroyWindow(host);
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Today\\Items\\VantorToday");
    ::DeleteFileW(file.c_str());
    ::SetEnvironmentVariableW(L"SystemDrive", nullptr);
}

}  // namespace
