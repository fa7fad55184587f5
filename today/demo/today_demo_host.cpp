// A stand-in Today screen for looking at the item: loads VantorToday.dll as
// the Today screen does, answers its colour and watermark queries with a
// theme of its own (a vertical gradient), switches the display mode with
// the item's own menu commands, and writes each mode as a BMP.
//
// Usage: today_demo_host OUTDIR [width]
// Writes OUTDIR/today-day.bmp, today-week.bmp, today-month.bmp,
// today-picture.bmp and today-selected.bmp, then prints the average time of
// a repaint of the month grid. The item's settings, a few
// reminders for today and the personal file are set up first, on a
// temporary device drive (SystemDrive).
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "today_item.h"

namespace {

// COLORREF holds blue in the high byte and red in the low one, so kHighlight is red 0x08, green
// 0x4B, blue 0x8A: a dark blue.
constexpr COLORREF kText = 0x202020;
constexpr COLORREF kHighlight = 0x8A4B08;
constexpr COLORREF kHighlightText = 0xFFFFFF;

// Plays the Today screen's part for the item, which asks its parent for colours and background
// while painting. Messages other than these two go to the default handler.
LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == TODAYM_GETCOLOR) {
        return wp == TODAYCOLOR_TEXT ? kText : wp == TODAYCOLOR_HIGHLIGHT ? kHighlight : kHighlightText;
    }
    if (msg == TODAYM_DRAWWATERMARK) {
        const auto* info = reinterpret_cast<const TODAYDRAWWATERMARKINFO*>(lp);
        const RECT& r = info->rc;
        for (int y = r.top; y < r.bottom; ++y) {
            // t grows from 0 at the top to at most 39 at the bottom. In a rectangle 80 rows high,
            // row 40 has t = 20 and the colour RGB(245, 228, 210).
            const int t = r.bottom > r.top ? (y - r.top) * 40 / (r.bottom - r.top) : 0;
            HBRUSH b = ::CreateSolidBrush(RGB(255 - t / 2, 248 - t, 230 - t));
            RECT line{r.left, y, r.right, y + 1};
            ::FillRect(info->hdc, &line, b);
            ::DeleteObject(b);
        }
        return 1;
    }
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

// Stores the low byte first, as the files expect. Both `at` and `at + 1` must lie inside the
// vector.
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Builds one reminder record by byte offset. The vector starts zeroed, so a title cut at 99 units
// still has its terminator.
std::vector<uint8_t> Reminder(int day, int month, bool solar, const wchar_t* title) {
    std::vector<uint8_t> r(1428, 0);
    Put16(r, 4, static_cast<uint16_t>(day));
    Put16(r, 6, static_cast<uint16_t>(month));
    Put16(r, 8, 4);
    r[10] = solar ? 1 : 0;
    Put16(r, 18, 15);
    for (size_t i = 0; title[i] && i < 99; ++i) Put16(r, 28 + 2 * i, static_cast<uint16_t>(title[i]));
    return r;
}

bool SaveBmp(HDC dc, HBITMAP bitmap, int w, int h, const std::wstring& path) {
    // The negative height asks for rows from top to bottom, and the same header goes into the
    // file, so pixels and header agree.
    BITMAPINFOHEADER bi{sizeof bi, w, -h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // Rows of a BMP are padded to a multiple of 4 bytes: a width of 240 gives 720 bytes, 241 gives
    // 723 rounded up to 724.
    const int stride = (w * 3 + 3) & ~3;
    std::vector<uint8_t> bits(static_cast<size_t>(stride) * static_cast<size_t>(h));
    if (!::GetDIBits(dc, bitmap, 0, static_cast<UINT>(h), bits.data(), reinterpret_cast<BITMAPINFO*>(&bi),
                     DIB_RGB_COLORS)) {
        return false;
    }
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof bi;
    fh.bfSize = static_cast<DWORD>(fh.bfOffBits + bits.size());
    std::ofstream f(path.c_str(), std::ios::binary);
    f.write(reinterpret_cast<const char*>(&fh), sizeof fh);
    f.write(reinterpret_cast<const char*>(&bi), sizeof bi);
    f.write(reinterpret_cast<const char*>(bits.data()), static_cast<std::streamsize>(bits.size()));
    // Also false when the file could not be opened, because the writes then leave the stream in a
    // failed state.
    return f.good();
}

// Takes one picture of the item in its current state. The refresh query comes first because the
// item reports its height in li.cyp; the window then gets that height before it is asked to paint
// itself into the bitmap.
bool Shoot(HWND item, TODAYLISTITEM& li, int width, const std::wstring& path) {
    ::SendMessageW(item, WM_TODAYCUSTOM_QUERYREFRESHCACHE, reinterpret_cast<WPARAM>(&li), 0);
    const int h = static_cast<int>(li.cyp);
    ::MoveWindow(item, 0, 0, width, h, FALSE);
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // Made from the screen DC, not the memory DC: a new memory DC holds a monochrome bitmap, and a
    // bitmap compatible with it would be monochrome too.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, h);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::SendMessageW(item, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::SelectObject(dc, old);
    // The bitmap has been selected out of the DC by now, which GetDIBits requires.
    const bool ok = SaveBmp(dc, bitmap, width, h, path);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    std::printf("%ls: %dx%d\n", path.c_str(), width, h);
    return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: today_demo_host OUTDIR [width]\n");
        return 2;
    }
    const std::wstring out = argv[1];
    const int width = argc > 2 ? _wtoi(argv[2]) : 240;

    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    // GetTempPathW returns a path ending in a backslash, so the folder name is appended directly.
    // SystemDrive is pointed at this folder before the DLL is loaded, so that the item looks for
    // its files here.
    const std::wstring drive = std::wstring(temp) + L"lv_today_demo";
    ::CreateDirectoryW(drive.c_str(), nullptr);
    ::CreateDirectoryW((drive + L"\\My Documents").c_str(), nullptr);
    ::CreateDirectoryW((drive + L"\\My Documents\\LichVantor").c_str(), nullptr);
    ::SetEnvironmentVariableW(L"SystemDrive", drive.c_str());
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    {
        // The enclosing block closes both streams before the item is loaded, so it finds complete
        // files. Truncation drops what an earlier run left behind.
        std::ofstream f((drive + L"\\My Documents\\LichVantor\\lichnhan.dat").c_str(), std::ios::binary | std::ios::trunc);
        // On the 10th the second reminder is due on the 12th; from the 28th on it shares today's
        // date.
        const int next = now.wDay < 28 ? now.wDay + 2 : now.wDay;
        for (const auto& r : {Reminder(now.wDay, now.wMonth, true, L"Họp giao ban"),
                              Reminder(next, now.wMonth, true, L"Sinh nhật mẹ")}) {
            f.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
        }
        std::vector<uint8_t> user(958, 0);
        const wchar_t name[] = L"Nguyễn Văn An";
        for (size_t i = 0; name[i]; ++i) Put16(user, 2 * i, static_cast<uint16_t>(name[i]));
        // Year, month and day of the birth date, 15 June 1985. The weekday at offset 944 lies
        // between month and day and stays 0.
        Put16(user, 940, 1985);
        Put16(user, 942, 6);
        Put16(user, 946, 15);
        user[956] = 1;
        std::ofstream u((drive + L"\\My Documents\\user.dat").c_str(), std::ios::binary | std::ios::trunc);
        u.write(reinterpret_cast<const char*>(user.data()), static_cast<std::streamsize>(user.size()));
    }
    // The item's registration of a device is left alone: the demo runs only
    // where the item is not registered (the test prefix), and removes its own.
    HKEY key;
    DWORD disposition = 0;
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Today\\Items\\VantorToday", 0, nullptr, 0,
                          KEY_SET_VALUE, nullptr, &key, &disposition) == ERROR_SUCCESS) {
        // The disposition tells a key just created from one that was already there. Leaving at
        // this point keeps an existing registration's values untouched, and also keeps the delete
        // at the end from removing it.
        if (disposition != REG_CREATED_NEW_KEY) {
            ::RegCloseKey(key);
            std::fprintf(stderr, "today_demo_host: the item is registered here; run it in the test prefix\n");
            return 1;
        }
        const DWORD flags = 0x170;  // day mode, lunar line, reminders, time, profile line
        ::RegSetValueExW(key, L"ShowFlags", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&flags), sizeof flags);
        // The text in the Today screen's own colour (the stored default is white).
        const DWORD themeText = 0x01000000;
        ::RegSetValueExW(key, L"NormalColor", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&themeText), sizeof themeText);
        ::RegCloseKey(key);
    }

    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TodayDemoHost";
    ::RegisterClassW(&wc);
    // The host is visible because the timing loop needs real paints, and a child of a hidden
    // window gets none.
    HWND host = ::CreateWindowExW(0, wc.lpszClassName, L"Today", WS_POPUP | WS_VISIBLE, 0, 0, width, 320, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    HMODULE dll = ::LoadLibraryW(L"VantorToday.dll");
    if (!host || !dll) {
        std::fprintf(stderr, "today_demo_host: cannot load VantorToday.dll\n");
        return 1;
    }
    // The entry point is found by ordinal, which MAKEINTRESOURCEA passes in place of a name.
    auto init = reinterpret_cast<PFNCUSTOMINITIALIZEITEM>(
        reinterpret_cast<void*>(::GetProcAddress(dll, MAKEINTRESOURCEA(kTodayInitializeOrdinal))));
    TODAYLISTITEM li{};
    li.fEnabled = TRUE;
    // A missing entry point and a failed initialisation both end as a null window and exit code 1.
    HWND item = init ? init(&li, host) : nullptr;
    if (!item) return 1;
    bool ok = true;
    const struct {
        WPARAM command;
        const wchar_t* name;
    } modes[] = {{40009, L"day"}, {40010, L"week"}, {40011, L"month"}, {40019, L"picture"}};
    for (const auto& m : modes) {
        ::SendMessageW(item, WM_COMMAND, m.command, 0);
        // Shoot stands to the left of && so that it runs even after an earlier failure; one bad
        // picture does not suppress the rest.
        ok = Shoot(item, li, width, out + L"\\today-" + m.name + L".bmp") && ok;
    }
    ::SendMessageW(item, WM_COMMAND, 40010, 0);
    ::SendMessageW(item, WM_TODAYCUSTOM_RECEIVEDSELECTION, 0, 0);
    // Shot in week mode, between the selection messages; the selection is taken back before the
    // timing starts.
    ok = Shoot(item, li, width, out + L"\\today-selected.bmp") && ok;
    ::SendMessageW(item, WM_TODAYCUSTOM_LOSTSELECTION, 0, 0);

    // Repaint time of the heaviest mode (the month grid, 42 lunar dates):
    // the item's own WM_PAINT, off-screen composition and copy included.
    ::SendMessageW(item, WM_COMMAND, 40011, 0);
    ::SendMessageW(item, WM_TODAYCUSTOM_QUERYREFRESHCACHE, reinterpret_cast<WPARAM>(&li), 0);
    ::MoveWindow(item, 0, 0, width, static_cast<int>(li.cyp), FALSE);
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    constexpr int kPaints = 200;
    ::QueryPerformanceCounter(&start);
    // InvalidateRect marks the item dirty and UpdateWindow paints it at once instead of waiting
    // for the message queue, so each pass is one full paint. GDI batches its calls, hence the
    // flush before the end time is read.
    for (int i = 0; i < kPaints; ++i) {
        ::InvalidateRect(item, nullptr, FALSE);
        ::UpdateWindow(item);
    }
    ::GdiFlush();
    ::QueryPerformanceCounter(&end);
    // Ticks to milliseconds per paint: 4,000,000 ticks at 10,000,000 per second are 400 ms, or 2
    // ms for each of 200 paints.
    const double ms = static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 /
                      static_cast<double>(frequency.QuadPart) / kPaints;
    std::printf("month-grid repaint: %.3f ms on average over %d repaints\n", ms, kPaints);
    ::DestroyWindow(item);
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Today\\Items\\VantorToday");
    // 0 means that all five pictures were written; a missing argument gives 2, other failures 1.
    return ok ? 0 : 1;
}
