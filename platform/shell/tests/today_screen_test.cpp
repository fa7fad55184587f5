// The Today screen with a real item library (PlainToday.dll): it loads the
// registered items, stacks them by the heights they report, moves the
// selection, answers the colour and watermark queries from the theme file
// "Skin" names and reloads it on the 0xF2 settings broadcast. The
// registrations and "Skin" are in a key of the test's, never the device's.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cwctype>
#include <string>
#include <vector>

#include "design_scale.h"
#include "desktop_window.h"
#include "dib_canvas.h"
#include "file_io.h"
#include "handles.h"
#include "shell_resource.h"
#include "start_menu.h"
#include "theme_file.h"
#include "today_item.h"
#include "utf.h"

namespace {

constexpr wchar_t kTestKey[] = L"Software\\VantorSoft\\Test\\TodayScreen";
constexpr wchar_t kItemsKey[] = L"Software\\VantorSoft\\Test\\TodayScreen\\Items";

std::wstring BesideTest(const wchar_t* name) {
    wchar_t path[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path);
    return p.substr(0, p.find_last_of(L'\\') + 1) + name;
}

void SetString(HKEY key, const wchar_t* name, const std::wstring& v) {
    ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(v.c_str()),
                     static_cast<DWORD>((v.size() + 1) * sizeof(wchar_t)));
}
void SetDword(HKEY key, const wchar_t* name, DWORD v) {
    ::RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
}

void Register(const wchar_t* name, DWORD order, DWORD enabled, const std::wstring& dll, DWORD options = 0) {
    win::OwnedKey key = win::CreateKey(HKEY_CURRENT_USER, (std::wstring(kItemsKey) + L"\\" + name).c_str(), KEY_ALL_ACCESS);
    ASSERT_TRUE(key);
    SetString(key.get(), L"DLL", dll);
    SetDword(key.get(), L"Order", order);
    SetDword(key.get(), L"Enabled", enabled);
    SetDword(key.get(), L"Options", options);
}

// A theme of one colour all over its picture.
std::wstring WriteTheme(const wchar_t* file, uint32_t text, uint32_t highlight, uint32_t highlighted, COLORREF picture) {
    today::Theme t;
    t.text = text;
    t.highlight = highlight;
    t.highlightedText = highlighted;
    t.background = 0x00808080;
    t.name = "test";
    t.width = 4;
    t.height = 4;
    for (int i = 0; i < 16; ++i) {
        t.pixels.push_back(GetBValue(picture));
        t.pixels.push_back(GetGValue(picture));
        t.pixels.push_back(GetRValue(picture));
    }
    wchar_t dir[MAX_PATH] = L"";
    ::GetTempPathW(MAX_PATH, dir);
    const std::wstring path = std::wstring(dir) + file;
    const std::vector<uint8_t> bytes = today::EncodeTheme(t);
    const std::string path8 = lv::ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(path.c_str()), path.size()));
    EXPECT_EQ(lv::SaveFileAtomically(path8, bytes.data(), bytes.size()), lv::SaveStatus::kOk);
    return path;
}

void SetSkin(const std::wstring& path) {
    win::OwnedKey key = win::CreateKey(HKEY_CURRENT_USER, kTestKey, KEY_ALL_ACCESS);
    SetString(key.get(), L"Skin", path);
}

void Pump() {
    MSG m;
    while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&m);
        ::DispatchMessageW(&m);
    }
}

int Dpi() {
    HDC dc = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(dc, LOGPIXELSY);
    ::ReleaseDC(nullptr, dc);
    return dpi;
}

class TodayScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
        ASSERT_TRUE(shell::RegisterDesktopClass(::GetModuleHandleW(nullptr)));
        dll_ = BesideTest(L"PlainToday.dll");
        ASSERT_NE(::GetFileAttributesW(dll_.c_str()), INVALID_FILE_ATTRIBUTES) << "PlainToday.dll beside the test";
    }
    void TearDown() override {
        if (desktop_) ::DestroyWindow(desktop_);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
    }
    void Open(UINT refreshMs = 2000) {
        shell::TodayScreenOptions options;
        options.refreshMs = refreshMs;
        options.itemsRoot = HKEY_CURRENT_USER;
        options.itemsKey = kItemsKey;
        options.skinRoot = HKEY_CURRENT_USER;
        options.skinKey = kTestKey;
        desktop_ = shell::CreateDesktop(::GetModuleHandleW(nullptr), 40, options);
        ASSERT_TRUE(desktop_);
        Pump();
    }
    shell::TodayScreenInfo Info() {
        shell::TodayScreenInfo info;
        EXPECT_TRUE(shell::QueryDesktopToday(desktop_, &info));
        return info;
    }
    std::wstring dll_;
    HWND desktop_ = nullptr;
};

TEST_F(TodayScreenTest, LoadsTheEnabledItemsAndStacksThemInOrder) {
    Register(L"Second", 20, 1, dll_);
    Register(L"First", 10, 1, dll_);
    Register(L"Off", 5, 0, dll_);
    Register(L"Missing", 1, 1, BesideTest(L"NoSuchItem.dll"));
    Open();
    const shell::TodayScreenInfo info = Info();
    ASSERT_EQ(info.names, (std::vector<std::wstring>{L"First", L"Second"}));
    const int h = lv::ScaleDesign(40, Dpi());
    ASSERT_EQ(info.slots.size(), 2u);
    EXPECT_EQ(info.slots[0].top, 0);
    EXPECT_EQ(info.slots[0].height, h);
    EXPECT_EQ(info.slots[1].top, h);
    EXPECT_EQ(info.slots[1].height, h);
    // The item windows are children of the screen, where the slots say.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(::GetParent(info.windows[i]), desktop_);
        RECT r{};
        ::GetWindowRect(info.windows[i], &r);
        ::MapWindowPoints(nullptr, desktop_, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.top, info.slots[i].top);
        EXPECT_EQ(r.bottom - r.top, h);
    }
}

TEST_F(TodayScreenTest, AnswersFromTheThemeAndReloadsItOnTheBroadcast) {
    Register(L"Plain", 1, 1, dll_);
    const std::wstring first = WriteTheme(L"lv-today-a.tsk", 0x00112233, 0x00445566, 0x00778899, RGB(10, 200, 30));
    const std::wstring second = WriteTheme(L"lv-today-b.tsk", 0x00010203, 0x00A0B0C0, 0x00FEFDFC, RGB(220, 20, 90));
    SetSkin(first);
    Open();
    EXPECT_TRUE(Info().themeLoaded);
    EXPECT_EQ(::SendMessageW(desktop_, TODAYM_GETCOLOR, TODAYCOLOR_TEXT, 0), 0x00112233);
    EXPECT_EQ(::SendMessageW(desktop_, TODAYM_GETCOLOR, TODAYCOLOR_HIGHLIGHT, 0), 0x00445566);
    EXPECT_EQ(::SendMessageW(desktop_, TODAYM_GETCOLOR, TODAYCOLOR_HIGHLIGHTEDTEXT, 0), 0x00778899);

    // The item's background is the theme's picture, through the watermark.
    HWND item = Info().windows.at(0);
    {
        DibCanvas canvas(item);
        EXPECT_EQ(canvas.At(canvas.Width() - 2, canvas.Height() - 2), RGB(10, 200, 30));
    }

    // A new "Skin" counts only after the broadcast; another wParam is not it.
    SetSkin(second);
    ::SendMessageW(desktop_, WM_WININICHANGE, 0, 0);
    EXPECT_EQ(::SendMessageW(desktop_, TODAYM_GETCOLOR, TODAYCOLOR_TEXT, 0), 0x00112233);
    ::SendMessageW(desktop_, WM_WININICHANGE, kTodayThemeChanged, 0);
    EXPECT_EQ(Info().themePath, second);
    EXPECT_EQ(::SendMessageW(desktop_, TODAYM_GETCOLOR, TODAYCOLOR_TEXT, 0), 0x00010203);
    EXPECT_EQ(::SendMessageW(desktop_, TODAYM_GETCOLOR, TODAYCOLOR_HIGHLIGHT, 0), 0x00A0B0C0);
    {
        DibCanvas canvas(item);
        EXPECT_EQ(canvas.At(canvas.Width() - 2, canvas.Height() - 2), RGB(220, 20, 90));
    }
    ::DeleteFileW(first.c_str());
    ::DeleteFileW(second.c_str());
}

TEST_F(TodayScreenTest, ADamagedThemeGivesThePlainColours) {
    Register(L"Plain", 1, 1, dll_);
    const std::wstring path = WriteTheme(L"lv-today-c.tsk", 0x00112233, 0x00445566, 0x00778899, RGB(1, 2, 3));
    // One picture byte changed: the checksum no longer holds.
    FILE* f = _wfopen(path.c_str(), L"r+b");
    ASSERT_TRUE(f);
    std::fseek(f, static_cast<long>(today::kThemeHeaderSize) + 1, SEEK_SET);
    std::fputc(0x7F, f);
    std::fclose(f);
    SetSkin(path);
    Open();
    EXPECT_FALSE(Info().themeLoaded);
    EXPECT_EQ(::SendMessageW(desktop_, TODAYM_GETCOLOR, TODAYCOLOR_TEXT, 0), RGB(0, 0, 0));
    DibCanvas canvas(Info().windows.at(0));
    EXPECT_EQ(canvas.At(canvas.Width() - 2, canvas.Height() - 2), RGB(255, 255, 255));
    ::DeleteFileW(path.c_str());
}

TEST_F(TodayScreenTest, DirectionPadAndTapsMoveTheSelection) {
    Register(L"A", 1, 1, dll_);
    Register(L"B", 2, 1, dll_);
    SetSkin(WriteTheme(L"lv-today-d.tsk", 0x00000000, RGB(0, 0, 200), RGB(255, 255, 0), RGB(250, 250, 250)));
    Open();
    const shell::TodayScreenInfo info = Info();
    ASSERT_EQ(info.windows.size(), 2u);
    auto background = [&](int i) {
        DibCanvas canvas(info.windows[i]);
        return canvas.At(canvas.Width() - 2, canvas.Height() - 2);
    };
    EXPECT_EQ(Info().selected, -1);
    EXPECT_EQ(background(0), RGB(250, 250, 250));

    ::SendMessageW(desktop_, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Info().selected, 0);
    EXPECT_EQ(background(0), RGB(0, 0, 200));  // highlighted by the item itself
    EXPECT_EQ(background(1), RGB(250, 250, 250));
    ::SendMessageW(desktop_, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Info().selected, 1);
    EXPECT_EQ(background(0), RGB(250, 250, 250));  // it lost the selection
    EXPECT_EQ(background(1), RGB(0, 0, 200));
    ::SendMessageW(desktop_, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Info().selected, 1);
    ::SendMessageW(desktop_, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(Info().selected, 0);

    // A tap on the second item, as its window tells its parent.
    const int y = info.slots[1].top + 3;
    ::SendMessageW(desktop_, WM_PARENTNOTIFY, WM_LBUTTONDOWN, MAKELPARAM(5, y));
    EXPECT_EQ(Info().selected, 1);
    // A tap below the items clears it.
    ::SendMessageW(desktop_, WM_LBUTTONDOWN, 0, MAKELPARAM(5, info.slots[1].top + info.slots[1].height + 5));
    EXPECT_EQ(Info().selected, -1);
    EXPECT_EQ(background(1), RGB(250, 250, 250));
}

TEST_F(TodayScreenTest, RestacksWhenAnItemsHeightChanges) {
    Register(L"Resizing", 1, 1, BesideTest(L"ResizingTodayItem.dll"));
    Register(L"Plain", 2, 1, dll_);
    Open(100);
    shell::TodayScreenInfo info = Info();
    ASSERT_EQ(info.slots.size(), 2u);
    EXPECT_EQ(info.slots[0].height, 30);
    EXPECT_EQ(info.slots[1].top, 30);

    // The item grows; the screen learns it at its next query and moves the
    // item below it.
    ::SendMessageW(info.windows[0], WM_APP + 1, 55, 0);
    const ULONGLONG end = ::GetTickCount64() + 3000;
    while (Info().slots[1].top != 55 && ::GetTickCount64() < end) {
        Pump();
        ::Sleep(20);
    }
    info = Info();
    EXPECT_EQ(info.slots[0].height, 55);
    EXPECT_EQ(info.slots[1].top, 55);
    RECT r{};
    ::GetWindowRect(info.windows[1], &r);
    ::MapWindowPoints(nullptr, desktop_, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.top, 55);
}

// The exit code of a program started by a device path without a drive, or
// -1 when it could not be started.
long RunDriveless(const wchar_t* program, const wchar_t* arguments) {
    std::wstring line = std::wstring(program) + L" " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(program, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
        return -1;
    ::WaitForSingleObject(pi.hProcess, 10000);
    DWORD code = 0;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return static_cast<long>(code);
}

// The tests start in the build folder (a drive of its own under Wine), as
// the device's shell starts in the folder it was started from.
TEST(DeviceDrive, PathsWithoutADriveNameTheWindowsFoldersDrive) {
    wchar_t before[MAX_PATH] = L"";
    ::GetCurrentDirectoryW(MAX_PATH, before);
    ASSERT_TRUE(::SetCurrentDirectoryW(BesideTest(L"").c_str()));
    wchar_t windows[MAX_PATH] = L"";
    ::GetWindowsDirectoryW(windows, MAX_PATH);
    ASSERT_NE(::towupper(BesideTest(L"")[0]), ::towupper(windows[0])) << "the test needs the build folder on another drive";
    EXPECT_EQ(RunDriveless(L"\\windows\\system32\\cmd.exe", L"/c exit 7"), -1);

    ASSERT_TRUE(shell::EnterDeviceDrive());
    EXPECT_EQ(RunDriveless(L"\\windows\\system32\\cmd.exe", L"/c exit 7"), 7);
    ::SetCurrentDirectoryW(before);
}

// What the options dialog looked like when it was open.
struct SeenDialog {
    HWND owner = nullptr;
    std::wstring title;
    bool hasOwnerField = false;
    int seen = 0;
};
SeenDialog g_seen;

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM) {
    wchar_t cls[16] = L"";
    ::GetClassNameW(hwnd, cls, 16);
    if (std::wstring(cls) != L"#32770" || !::IsWindowVisible(hwnd)) return TRUE;
    wchar_t title[64] = L"";
    ::GetWindowTextW(hwnd, title, 64);
    g_seen.owner = ::GetWindow(hwnd, GW_OWNER);
    g_seen.title = title;
    g_seen.hasOwnerField = ::GetDlgItem(hwnd, 501) != nullptr;
    ++g_seen.seen;
    ::PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    return FALSE;
}

void CALLBACK CloseOptions(HWND, UINT, UINT_PTR id, DWORD) {
    ::EnumThreadWindows(::GetCurrentThreadId(), FindDialog, 0);
    if (g_seen.seen) ::KillTimer(nullptr, id);
}

TEST_F(TodayScreenTest, OptionsOpenTheSelectedItemsDialog500) {
    Register(L"WithOptions", 1, 1, dll_, 1);
    Register(L"WithoutOptions", 2, 1, dll_, 0);
    Open();
    // The item without options: nothing opens.
    ::SendMessageW(desktop_, WM_KEYDOWN, VK_UP, 0);
    ASSERT_EQ(Info().selected, 1);
    g_seen = SeenDialog{};
    const UINT_PTR quiet = ::SetTimer(nullptr, 0, 50, CloseOptions);
    ::SendMessageW(desktop_, WM_COMMAND, IDM_TODAY_OPTIONS, 0);
    Pump();
    ::KillTimer(nullptr, quiet);
    EXPECT_EQ(g_seen.seen, 0);

    // The item with options: its library's dialog 500, owned by the screen.
    ::SendMessageW(desktop_, WM_KEYDOWN, VK_UP, 0);
    ASSERT_EQ(Info().selected, 0);
    g_seen = SeenDialog{};
    const UINT_PTR closer = ::SetTimer(nullptr, 0, 50, CloseOptions);
    ::SendMessageW(desktop_, WM_COMMAND, IDM_TODAY_OPTIONS, 0);  // returns when the dialog ends
    ::KillTimer(nullptr, closer);
    EXPECT_EQ(g_seen.seen, 1);
    EXPECT_EQ(g_seen.owner, desktop_);
    EXPECT_EQ(g_seen.title, L"T\x00F9y ch\x1ECDn");  // "Tùy chọn"
    EXPECT_TRUE(g_seen.hasOwnerField);
}

}  // namespace
