// The built VantorToday.dll, loaded as the Today screen loads it and
// driven through its two exports and the item messages, with this test as
// the Today screen (answering the colour and watermark queries). The
// device's drive is a temporary folder (SystemDrive), the program's folder
// a temporary folder holding a stand-in program.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <utility>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "dib_canvas.h"
#include "today_item.h"

namespace {

constexpr COLORREF kHostText = 0x102030;
constexpr COLORREF kHostHighlight = 0x804000;
constexpr COLORREF kHostHighlightText = 0xF0F0F0;
constexpr COLORREF kHostBackground = 0xE8F4FF;
constexpr wchar_t kItemKey[] = L"Software\\Microsoft\\Today\\Items\\VantorToday";
constexpr wchar_t kSharedKey[] = L"Software\\VantorSoft\\LichVantor";

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == TODAYM_GETCOLOR) {
        switch (wp) {
            case TODAYCOLOR_TEXT:
                return kHostText;
            case TODAYCOLOR_HIGHLIGHT:
                return kHostHighlight;
            case TODAYCOLOR_HIGHLIGHTEDTEXT:
                return kHostHighlightText;
            default:
                return 0;
        }
    }
    if (msg == TODAYM_DRAWWATERMARK) {
        const auto* info = reinterpret_cast<const TODAYDRAWWATERMARKINFO*>(lp);
        HBRUSH brush = ::CreateSolidBrush(kHostBackground);
        ::FillRect(info->hdc, &info->rc, brush);
        ::DeleteObject(brush);
        return 1;
    }
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

std::wstring TempFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + name;
}

std::wstring ExeFolder() {
    wchar_t path[MAX_PATH];
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path);
    return p.substr(0, p.find_last_of(L'\\'));
}

void SetDword(HKEY root, const wchar_t* key, const wchar_t* name, DWORD value) {
    HKEY k;
    ASSERT_EQ(::RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr), ERROR_SUCCESS);
    ::RegSetValueExW(k, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    ::RegCloseKey(k);
}

bool GetDword(HKEY root, const wchar_t* key, const wchar_t* name, DWORD& value) {
    DWORD size = sizeof value;
    return ::RegGetValueW(root, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size) == ERROR_SUCCESS;
}

void PutLe16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// One reminder record of lichnhan.dat: day, month, solar, no alarm.
std::vector<uint8_t> SolarReminder(int day, int month, const wchar_t* title) {
    std::vector<uint8_t> r(1428, 0);
    PutLe16(r, 4, static_cast<uint16_t>(day));
    PutLe16(r, 6, static_cast<uint16_t>(month));
    PutLe16(r, 8, 4);
    r[10] = 1;
    PutLe16(r, 18, 15);
    for (size_t i = 0; title[i] && i < 99; ++i) PutLe16(r, 28 + 2 * i, static_cast<uint16_t>(title[i]));
    return r;
}

class TodayItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        drive_ = TempFolder(L"lv_today_item_drive");
        install_ = TempFolder(L"lv_today_item_install");
        ::CreateDirectoryW(drive_.c_str(), nullptr);
        ::CreateDirectoryW((drive_ + L"\\My Documents").c_str(), nullptr);
        ::CreateDirectoryW((drive_ + L"\\My Documents\\LichVantor").c_str(), nullptr);
        ::DeleteFileW(ReminderFile().c_str());
        ::DeleteFileW((drive_ + L"\\My Documents\\user.dat").c_str());
        ::CreateDirectoryW(install_.c_str(), nullptr);
        ::CopyFileW((ExeFolder() + L"\\" TODAY_START_PROBE_EXE).c_str(), (install_ + L"\\LichVantor.exe").c_str(),
                    FALSE);
        ::SetEnvironmentVariableW(L"SystemDrive", drive_.c_str());
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kItemKey);
        HKEY k;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kSharedKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueExW(k, L"InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(install_.c_str()),
                         static_cast<DWORD>((install_.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(k);

        WNDCLASSW wc{};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TodayItemTestHost";
        ::RegisterClassW(&wc);
        host_ = ::CreateWindowExW(0, wc.lpszClassName, L"Today", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr,
                                  nullptr, wc.hInstance, nullptr);
        ASSERT_NE(host_, nullptr);
        HDC screen = ::GetDC(nullptr);
        dpi_ = ::GetDeviceCaps(screen, LOGPIXELSX);
        ::ReleaseDC(nullptr, screen);
    }
    void TearDown() override {
        Unload();
        ::DestroyWindow(host_);
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kItemKey);
        ::SetEnvironmentVariableW(L"SystemDrive", nullptr);
        ::DeleteFileW(ReminderFile().c_str());
        ::DeleteFileW((drive_ + L"\\My Documents\\user.dat").c_str());
        ::DeleteFileW((install_ + L"\\LichVantor.exe").c_str());
    }

    std::wstring ReminderFile() const { return drive_ + L"\\My Documents\\LichVantor\\lichnhan.dat"; }
    int Scale(int n) const { return (n * dpi_ + 48) / 96; }

    // Registers the item with these flags (no key at all for ~0u) and loads
    // the library, which reads its settings on load.
    void Load(DWORD showFlags) {
        if (showFlags != ~0u) SetDword(HKEY_LOCAL_MACHINE, kItemKey, L"ShowFlags", showFlags);
        dll_ = ::LoadLibraryW((ExeFolder() + L"\\VantorToday.dll").c_str());
        ASSERT_NE(dll_, nullptr);
        init_ = reinterpret_cast<PFNCUSTOMINITIALIZEITEM>(
            reinterpret_cast<void*>(::GetProcAddress(dll_, MAKEINTRESOURCEA(kTodayInitializeOrdinal))));
        options_ = reinterpret_cast<PFNCUSTOMOPTIONSDLGPROC>(
            reinterpret_cast<void*>(::GetProcAddress(dll_, MAKEINTRESOURCEA(kTodayOptionsOrdinal))));
        ASSERT_NE(init_, nullptr);
        ASSERT_NE(options_, nullptr);
    }
    void Create() {
        item_ = TODAYLISTITEM{};
        item_.fEnabled = TRUE;
        hwnd_ = init_(&item_, host_);
        ASSERT_NE(hwnd_, nullptr);
    }
    // Asks the height as the Today screen does and sizes the window to it.
    LRESULT Query() {
        const LRESULT changed = ::SendMessageW(hwnd_, WM_TODAYCUSTOM_QUERYREFRESHCACHE, reinterpret_cast<WPARAM>(&item_), 0);
        ::MoveWindow(hwnd_, 0, 0, 240, static_cast<int>(item_.cyp), FALSE);
        return changed;
    }
    void Unload() {
        if (hwnd_) ::DestroyWindow(hwnd_);
        hwnd_ = nullptr;
        if (dll_) ::FreeLibrary(dll_);
        dll_ = nullptr;
    }
    void WriteReminders(const std::vector<std::vector<uint8_t>>& records) {
        std::ofstream f(ReminderFile().c_str(), std::ios::binary | std::ios::trunc);
        for (const auto& r : records) f.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
    }
    std::vector<std::vector<uint8_t>> TodayReminders(int n) {
        SYSTEMTIME now;
        ::GetLocalTime(&now);
        std::vector<std::vector<uint8_t>> records;
        for (int i = 0; i < n; ++i) records.push_back(SolarReminder(now.wDay, now.wMonth, L"Nhắc việc"));
        return records;
    }
    DWORD StoredFlags() {
        DWORD v = 0xDEAD;
        EXPECT_TRUE(GetDword(HKEY_LOCAL_MACHINE, kItemKey, L"ShowFlags", v));
        return v;
    }

    std::wstring drive_, install_;
    HWND host_ = nullptr;
    HWND hwnd_ = nullptr;
    HMODULE dll_ = nullptr;
    PFNCUSTOMINITIALIZEITEM init_ = nullptr;
    PFNCUSTOMOPTIONSDLGPROC options_ = nullptr;
    TODAYLISTITEM item_{};
    int dpi_ = 96;
};

// Exported by ordinal only, and importing nothing but what Windows itself
// gives: no shell library, no calendar engine, nothing of the program.
TEST_F(TodayItemTest, ExportsByOrdinalAndLinksOnlyTheSystem) {
    Load(0);
    EXPECT_EQ(::GetProcAddress(dll_, "InitializeCustomItem"), nullptr);
    EXPECT_EQ(::GetProcAddress(dll_, "CustomItemOptionsDlgProc"), nullptr);
    const auto* base = reinterpret_cast<const uint8_t*>(dll_);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    ASSERT_NE(dir.VirtualAddress, 0u);
    std::vector<std::string> imported;
    for (const auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d) {
        std::string name(reinterpret_cast<const char*>(base + d->Name));
        std::transform(name.begin(), name.end(), name.begin(), [](char c) { return static_cast<char>(::tolower(c)); });
        imported.push_back(name);
    }
    const std::vector<std::string> allowed = {"kernel32.dll", "user32.dll", "gdi32.dll",
                                              "advapi32.dll", "comctl32.dll", "msvcrt.dll"};
    EXPECT_FALSE(imported.empty());
    for (const std::string& name : imported) {
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), name), allowed.end()) << name;
    }
}

TEST_F(TodayItemTest, DisabledItemShowsNothingAndTheCreatedOneIsPublished) {
    Load(0);
    TODAYLISTITEM disabled{};
    disabled.fEnabled = FALSE;
    EXPECT_EQ(init_(&disabled, host_), nullptr);
    Create();
    wchar_t cls[32] = {};
    ::GetClassNameW(hwnd_, cls, 32);
    EXPECT_STREQ(cls, L"VantorToday");
    EXPECT_EQ(::GetParent(hwnd_), host_);
    DWORD published = 0;
    ASSERT_TRUE(GetDword(HKEY_CURRENT_USER, kSharedKey, L"VantorToday", published));
    EXPECT_EQ(published, static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(hwnd_)));
}

// The item's height (design pixels) by mode, lunar line, reminder lines and
// profile line.
TEST_F(TodayItemTest, HeightByModeAndLines) {
    struct Case {
        DWORD flags;
        int reminders;  // matching reminders in the file
        int height;
    } const cases[] = {
        {0x000, 0, 20},  {0x010, 0, 26},       {0x011, 0, 40},      {0x012, 0, 90},      {0x013, 0, 50},
        {0x133, 3, 50},  {0x020, 3, 20 + 45},  {0x030, 7, 26 + 75}, {0x031, 2, 40 + 30}, {0x100, 0, 40},
        {0x132, 1, 90 + 15 + 20}, {0x012, 4, 90},  // reminders hidden: no lines counted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags << std::dec << ", " << c.reminders
                                        << " reminders");
        WriteReminders(TodayReminders(c.reminders));
        Load(c.flags);
        Create();
        EXPECT_EQ(Query(), 1);
        EXPECT_EQ(static_cast<int>(item_.cyp), Scale(c.height));
        EXPECT_EQ(Query(), 0);  // unchanged
        Unload();
    }
}

// The program's notice after a save: the lines are read again at once.
TEST_F(TodayItemTest, ChangeNoticeReloadsTheReminderLines) {
    WriteReminders({});
    Load(0x020);
    Create();
    Query();
    EXPECT_EQ(static_cast<int>(item_.cyp), Scale(20));
    WriteReminders(TodayReminders(2));
    EXPECT_EQ(Query(), 0);  // not before the notice
    ::SendMessageW(hwnd_, ::RegisterWindowMessageW(L"VT_LICHNHAN_CHANGE"), 0, 0);
    EXPECT_EQ(Query(), 1);
    EXPECT_EQ(static_cast<int>(item_.cyp), Scale(20 + 30));
}

// Every display command of the context menu stores the settings at once.
TEST_F(TodayItemTest, ContextMenuCommandsWriteTheSettings) {
    Load(0x2F1);
    Create();
    struct Step {
        WPARAM command;
        DWORD flags;
    } const steps[] = {
        {40011, 0x2F2}, {40009, 0x2F0}, {40019, 0x2F3}, {40010, 0x2F1}, {40013, 0x2E1},
        {40014, 0x2C1}, {40015, 0x281}, {40016, 0x201}, {40013, 0x211}, {40007, 0x211},
    };
    for (const Step& s : steps) {
        ::SendMessageW(hwnd_, WM_COMMAND, s.command, 0);
        EXPECT_EQ(StoredFlags(), s.flags) << s.command;
    }
    // Every value is written, with the defaults it was read with.
    DWORD sunday = 0, other = 0;
    EXPECT_TRUE(GetDword(HKEY_LOCAL_MACHINE, kItemKey, L"SundayColor", sunday));
    EXPECT_TRUE(GetDword(HKEY_LOCAL_MACHINE, kItemKey, L"OrtherColor", other));
    EXPECT_EQ(sunday, 0x0000FFu);
    EXPECT_EQ(other, 0x808080u);
    // The new mode shows in the next height.
    ::SendMessageW(hwnd_, WM_COMMAND, 40011, 0);
    Query();
    EXPECT_EQ(static_cast<int>(item_.cyp), Scale(90));
}

// Without the item key the commands store nothing (the key is the
// platform's registration, never made by the item).
TEST_F(TodayItemTest, WithoutTheKeyNothingIsStored) {
    Load(~0u);
    Create();
    Query();
    EXPECT_EQ(static_cast<int>(item_.cyp), Scale(26));  // lunar line and reminders shown, no lines
    ::SendMessageW(hwnd_, WM_COMMAND, 40010, 0);
    HKEY k;
    EXPECT_NE(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kItemKey, 0, KEY_READ, &k), ERROR_SUCCESS);
}

class StartWatch {
public:
    explicit StartWatch(const wchar_t* program)
        : event_(::CreateEventW(nullptr, TRUE, FALSE, (std::wstring(L"LvTodayStarted_") + program).c_str())) {}
    ~StartWatch() { ::CloseHandle(event_); }
    bool Started(DWORD ms) const { return ::WaitForSingleObject(event_, ms) == WAIT_OBJECT_0; }
    void Reset() const { ::ResetEvent(event_); }

private:
    HANDLE event_;
};

// A tap in the top-left 26x26 design pixels (the icon) starts the program;
// the action key too; a tap elsewhere below the top row starts nothing.
TEST_F(TodayItemTest, IconTapAndActionStartTheProgram) {
    Load(0x010);
    Create();
    Query();
    StartWatch program(L"LichVantor.exe");
    const auto tap = [&](int x, int y) {
        ::SendMessageW(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(Scale(x), Scale(y)));
    };
    tap(60, 20);
    tap(26, 30);
    EXPECT_FALSE(program.Started(1000));
    tap(10, 10);
    EXPECT_TRUE(program.Started(10000));
    program.Reset();
    tap(26, 25);
    EXPECT_TRUE(program.Started(10000));
    program.Reset();
    ::SendMessageW(hwnd_, WM_TODAYCUSTOM_ACTION, 0, 0);
    EXPECT_TRUE(program.Started(10000));
}

// Drawn with the Today screen's colours: its background (watermark) and
// text colour; Sundays of the month grid in red (the default marker); a
// selected item on the highlight colour.
TEST_F(TodayItemTest, PaintsWithTheTodayScreensColours) {
    SetDword(HKEY_LOCAL_MACHINE, kItemKey, L"NormalColor", 0x01000000);
    SetDword(HKEY_LOCAL_MACHINE, kItemKey, L"SundayColor", 0x01000000);
    Load(0x012);
    Create();
    Query();
    {
        DibCanvas canvas(hwnd_);
        const RECT all{0, 0, canvas.Width(), canvas.Height()};
        EXPECT_GT(canvas.Count(all, kHostBackground), canvas.Width() * canvas.Height() / 2);
        EXPECT_GT(canvas.Count(all, kHostText), 20);
        // Column 6 (Sunday) of the grid.
        const RECT sundays{Scale(6 * 30 + 26), Scale(26), Scale(6 * 30 + 56), Scale(90)};
        EXPECT_GT(canvas.Count(sundays, 0x0000FF), 10);
        EXPECT_EQ(canvas.Count(all, kHostHighlight), 0);
    }
    ::SendMessageW(hwnd_, WM_TODAYCUSTOM_RECEIVEDSELECTION, 0, 0);
    {
        DibCanvas canvas(hwnd_);
        const RECT all{0, 0, canvas.Width(), canvas.Height()};
        EXPECT_GT(canvas.Count(all, kHostHighlight), canvas.Width() * canvas.Height() / 2);
        EXPECT_GT(canvas.Count(all, kHostHighlightText), 20);
        EXPECT_EQ(canvas.Count(all, kHostBackground), 0);
    }
}

bool Shown(HWND page) { return (::GetWindowLongW(page, GWL_STYLE) & WS_VISIBLE) != 0; }

// The page holding `control` (and not `absent`: 1030 is on two pages).
HWND FindPage(HWND dlg, int control, int absent = 0) {
    HWND tab = ::GetDlgItem(dlg, 1006);
    for (HWND child = ::GetWindow(tab, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgItem(child, control) && !(absent && ::GetDlgItem(child, absent))) return child;
    }
    return nullptr;
}

// The options: the pages show the settings and the record, Done writes
// both; the time box governs the seconds box.
TEST_F(TodayItemTest, OptionsDialogRoundTrip) {
    Load(0x0F1);
    Create();
    HWND dlg = ::CreateDialogParamW(dll_, MAKEINTRESOURCEW(kTodayOptionsDialog), host_, options_,
                                    reinterpret_cast<LPARAM>(&item_));
    ASSERT_NE(dlg, nullptr);
    ::ShowWindow(dlg, SW_SHOW);
    HWND tab = ::GetDlgItem(dlg, 1006);
    ASSERT_EQ(TabCtrl_GetItemCount(tab), 4);
    HWND display = FindPage(dlg, 1012);
    HWND info = FindPage(dlg, 1033);
    HWND format = FindPage(dlg, 1021);
    ASSERT_TRUE(display && info && format);
    EXPECT_FALSE(Shown(display));
    HWND general = FindPage(dlg, 1030, 1033);
    ASSERT_NE(general, nullptr);
    EXPECT_TRUE(Shown(general));  // "Tổng hợp" first
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(general, 1030)));
    EXPECT_EQ(::SendDlgItemMessageW(display, 1012, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(::IsDlgButtonChecked(display, 1001), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(display, 1006), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(display, 1007), BST_UNCHECKED);

    // The display tab.
    TabCtrl_SetCurSel(tab, 2);
    NMHDR nm{tab, 1006, static_cast<UINT>(TCN_SELCHANGE)};
    ::SendMessageW(dlg, WM_NOTIFY, 1006, reinterpret_cast<LPARAM>(&nm));
    EXPECT_TRUE(Shown(display));
    EXPECT_FALSE(Shown(info));
    EXPECT_FALSE(Shown(general));

    // Time off with the lunar line off: the lunar line comes back on and
    // seconds are disabled.
    ::CheckDlgButton(display, 1001, BST_UNCHECKED);
    ::SendMessageW(::GetDlgItem(display, 1002), BM_CLICK, 0, 0);
    EXPECT_EQ(::IsDlgButtonChecked(display, 1002), BST_UNCHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(display, 1001), BST_CHECKED);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(display, 1006)));
    ::SendMessageW(::GetDlgItem(display, 1002), BM_CLICK, 0, 0);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(display, 1006)));
    ::SendMessageW(::GetDlgItem(display, 1002), BM_CLICK, 0, 0);

    ::CheckDlgButton(display, 1007, BST_CHECKED);
    ::SendDlgItemMessageW(display, 1012, CB_SETCURSEL, 2, 0);
    ::SendDlgItemMessageW(format, 1023, CB_SETCURSEL, 3, 0);
    ::SetDlgItemTextW(info, 1030, L"Trần Thị Bình");
    ::CheckDlgButton(info, 1035, BST_CHECKED);
    SYSTEMTIME birth{1990, 9, 0, 2, 0, 0, 0, 0};
    ::SendDlgItemMessageW(info, 1033, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&birth));
    ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
    ::DestroyWindow(dlg);

    // 0x0F1 less the time (unchecked above), profile on, month mode. The
    // seconds box is disabled but stays checked, and is stored as it shows.
    EXPECT_EQ(StoredFlags(), 0x1B2u);
    BYTE sizes[2] = {};
    DWORD n = sizeof sizes;
    ASSERT_EQ(::RegGetValueW(HKEY_LOCAL_MACHINE, kItemKey, L"FontSize", RRF_RT_REG_BINARY, nullptr, sizes, &n),
              ERROR_SUCCESS);
    EXPECT_EQ(sizes[1], 3);

    std::ifstream f((drive_ + L"\\My Documents\\user.dat").c_str(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 958u);
    const std::wstring name = L"Trần Thị Bình";
    for (size_t i = 0; i < name.size(); ++i) {
        EXPECT_EQ(bytes[2 * i] | (bytes[2 * i + 1] << 8), name[i]) << i;
    }
    EXPECT_EQ(bytes[940] | (bytes[941] << 8), 1990);
    EXPECT_EQ(bytes[942], 9);
    EXPECT_EQ(bytes[946], 2);
    EXPECT_EQ(bytes[956], 1);

    // Read back after the library is loaded again.
    Unload();
    Load(~0u);
    Create();
    Query();
    EXPECT_EQ(static_cast<int>(item_.cyp), Scale(90 + 20));
}

// The colour dialog, driven from inside its modal loop: a tap selects the
// cell under it, "Chọn" takes its colour, "Mặc định" the default marker; a
// tap below the eighth row selects nothing "Chọn" takes; the selection is
// kept between openings.
struct ColourScript {
    std::vector<std::pair<int, int>> taps;  // client points
    int button;                             // IDOK, 1028 or IDCANCEL
    bool ran;
};
ColourScript* g_script = nullptr;

void CALLBACK DriveColourDialog(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dlg = ::FindWindowW(L"#32770", L"Color");
    if (!dlg || !g_script || g_script->ran) return;
    ::KillTimer(nullptr, id);
    g_script->ran = true;
    for (const auto& t : g_script->taps) ::SendMessageW(dlg, WM_LBUTTONUP, 0, MAKELPARAM(t.first, t.second));
    ::SendMessageW(dlg, WM_COMMAND, static_cast<WPARAM>(g_script->button), 0);
}

void RunColourDialog(HWND format, int button, ColourScript script) {
    g_script = &script;
    ::SetTimer(nullptr, 0, 50, DriveColourDialog);
    ::SendMessageW(format, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(format, button)));
    g_script = nullptr;
    ASSERT_TRUE(script.ran);
}

TEST_F(TodayItemTest, ColourDialogPicksFromThePalette) {
    Load(0x012);
    Create();
    HWND dlg = ::CreateDialogParamW(dll_, MAKEINTRESOURCEW(kTodayOptionsDialog), host_, options_, 0);
    ASSERT_NE(dlg, nullptr);
    HWND format = FindPage(dlg, 1021);
    ASSERT_NE(format, nullptr);
    const auto cell = [this](int row, int column) { return std::make_pair(Scale(column * 30 + 15), Scale(row * 16 + 8)); };
    // Row 2, column 2: cell 14, 0x008000.
    RunColourDialog(format, 1025, {{cell(2, 2)}, IDOK, false});
    // A tap right of the sixth column lands on the next row: row 0 + one
    // row, column 0: cell 6, 0x80FFFF.
    RunColourDialog(format, 1026, {{{Scale(6 * 30 + 5), Scale(8)}}, IDOK, false});
    // "Mặc định" for the normal colour.
    RunColourDialog(format, 1024, {{}, 1028, false});
    // Below the eighth row: "Chọn" ignores the cell.
    RunColourDialog(format, 1022, {{cell(8, 1)}, IDOK, false});
    // The selection is kept: "Chọn" alone takes cell 49 again, so nothing;
    // then a tap at cell 47 (white) and "Bỏ qua" changes nothing either.
    RunColourDialog(format, 1022, {{}, IDOK, false});
    RunColourDialog(format, 1022, {{cell(7, 5)}, IDCANCEL, false});
    ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
    ::DestroyWindow(dlg);
    DWORD sunday = 0, other = 0, normal = 0, task = 0;
    ASSERT_TRUE(GetDword(HKEY_LOCAL_MACHINE, kItemKey, L"SundayColor", sunday));
    ASSERT_TRUE(GetDword(HKEY_LOCAL_MACHINE, kItemKey, L"OrtherColor", other));
    ASSERT_TRUE(GetDword(HKEY_LOCAL_MACHINE, kItemKey, L"NormalColor", normal));
    ASSERT_TRUE(GetDword(HKEY_LOCAL_MACHINE, kItemKey, L"TaskColor", task));
    EXPECT_EQ(sunday, 0x008000u);
    EXPECT_EQ(other, 0x80FFFFu);
    EXPECT_EQ(normal, 0x01000000u);
    EXPECT_EQ(task, 0xFFFFFFu);

    // The choices drawn: Sundays green, neighbouring days in 0x80FFFF (as
    // COLORREF), text in the Today screen's colour.
    Query();
    DibCanvas canvas(hwnd_);
    const RECT all{0, 0, canvas.Width(), canvas.Height()};
    EXPECT_GT(canvas.Count(all, 0x008000), 10);
    EXPECT_GT(canvas.Count(all, 0x80FFFF), 10);
    EXPECT_GT(canvas.Count(all, kHostText), 20);
    EXPECT_EQ(canvas.Count(all, 0x0000FF), 0);
}

// With seconds shown every tick repaints; without, only a new minute does.
TEST_F(TodayItemTest, TimerRepaintsEverySecondOnlyWithSeconds) {
    for (const DWORD flags : {0x0D0u, 0x050u}) {
        SCOPED_TRACE(flags);
        Load(flags);
        Create();
        Query();
        ::UpdateWindow(hwnd_);
        // Wait for a second well inside a minute, so that no minute turns.
        SYSTEMTIME t;
        do {
            ::GetLocalTime(&t);
            if (t.wSecond > 50) ::Sleep(200);
        } while (t.wSecond > 50);
        ::SendMessageW(hwnd_, WM_TIMER, 1, 0);  // records the current minute
        ::UpdateWindow(hwnd_);
        ::SendMessageW(hwnd_, WM_TIMER, 1, 0);
        RECT update{};
        const bool invalid = ::GetUpdateRect(hwnd_, &update, FALSE) != 0;
        EXPECT_EQ(invalid, (flags & 0x80) != 0);
        Unload();
    }
}

// Tap and hold opens menu 110 (the device's gesture recogniser, in the
// library's folder, decides the hold): the current mode radio-marked (none
// in the picture mode, which has no item) and the four display boxes
// checked after the settings.
struct MenuSeen {
    bool shown = false;
    UINT day = 0, week = 0, month = 0, lunar = 0, reminders = 0, time = 0, seconds = 0;
};
MenuSeen* g_menuSeen = nullptr;

void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR id, DWORD) {
    HWND popup = ::FindWindowW(L"#32768", nullptr);
    if (!popup || !g_menuSeen || !::IsWindowVisible(popup)) return;
    ::KillTimer(nullptr, id);
    HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(popup, MN_GETHMENU, 0, 0));
    MenuSeen& seen = *g_menuSeen;
    seen.shown = menu != nullptr;
    const auto state = [menu](UINT command) { return ::GetMenuState(menu, command, MF_BYCOMMAND) & MF_CHECKED; };
    seen.day = state(40009);
    seen.week = state(40010);
    seen.month = state(40011);
    seen.lunar = state(40013);
    seen.reminders = state(40014);
    seen.time = state(40015);
    seen.seconds = state(40016);
    ::EndMenu();
}

TEST_F(TodayItemTest, TapAndHoldOpensTheMenuWithTheSettingsMarked) {
    struct Case {
        DWORD flags;
        bool day, week, month, lunar, reminders, time, seconds;
    } const cases[] = {
        {0x0F1, false, true, false, true, true, true, true},
        {0x022, false, false, true, false, true, false, false},
        {0x050, true, false, false, true, false, true, false},
        {0x013, false, false, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
        Load(c.flags);
        Create();
        Query();
        ::SetForegroundWindow(host_);
        // Nothing left in the queue that the recogniser would take for input.
        MSG m;
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&m);
        MenuSeen seen;
        g_menuSeen = &seen;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, ReadOpenMenu);
        // Held still: the recogniser returns after its hold time, and the
        // menu's own loop runs the timer that reads and closes it.
        ::SendMessageW(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Scale(100), Scale(10)));
        g_menuSeen = nullptr;
        ::KillTimer(nullptr, timer);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.day != 0, c.day);
        EXPECT_EQ(seen.week != 0, c.week);
        EXPECT_EQ(seen.month != 0, c.month);
        EXPECT_EQ(seen.lunar != 0, c.lunar);
        EXPECT_EQ(seen.reminders != 0, c.reminders);
        EXPECT_EQ(seen.time != 0, c.time);
        EXPECT_EQ(seen.seconds != 0, c.seconds);
        Unload();
    }
}

// The platform's programs the item starts by device path ("\Windows\...",
// on the drive of the current folder): stand-ins copied into the prefix's
// Windows folder where it has none, removed afterwards.
class PlatformPrograms {
public:
    PlatformPrograms() {
        wchar_t dir[MAX_PATH];
        ::GetWindowsDirectoryW(dir, MAX_PATH);
        windows_ = dir;
        ::GetCurrentDirectoryW(MAX_PATH, dir);
        previousFolder_ = dir;
        ::SetCurrentDirectoryW(windows_.substr(0, 3).c_str());
        for (const wchar_t* name : {L"Clock.exe", L"wceload.exe"}) {
            const std::wstring target = windows_ + L"\\" + name;
            if (::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
            if (::CopyFileW((ExeFolder() + L"\\" TODAY_START_PROBE_EXE).c_str(), target.c_str(), TRUE)) {
                copied_.push_back(target);
            }
        }
    }
    ~PlatformPrograms() {
        // A stand-in just started may still be running for a moment.
        for (const std::wstring& f : copied_) {
            for (int i = 0; i < 100 && !::DeleteFileW(f.c_str()); ++i) ::Sleep(50);
        }
        ::SetCurrentDirectoryW(previousFolder_.c_str());
    }
    // Both are our stand-ins (a real one present is not ours to test with).
    bool Ready() const { return copied_.size() == 2; }

private:
    std::wstring windows_, previousFolder_;
    std::vector<std::wstring> copied_;
};

UINT g_themeBroadcasts = 0;
LRESULT CALLBACK ThemeListener(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_WININICHANGE && wp == kTodayThemeChanged) ++g_themeBroadcasts;
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

// The time area starts the clock settings; a program that cannot be
// started gives way to the clock settings too.
TEST_F(TodayItemTest, TimeTapAndAFailedProgramStartTheClock) {
    PlatformPrograms programs;
    if (!programs.Ready()) GTEST_SKIP() << "the prefix has its own Clock.exe or wceload.exe";
    Load(0x050);
    Create();
    Query();
    StartWatch clock(L"Clock.exe");
    ::SendMessageW(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(Scale(150), Scale(10)));
    EXPECT_FALSE(clock.Started(1000)) << "left of the time area";
    ::SendMessageW(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(Scale(200), Scale(25)));
    EXPECT_TRUE(clock.Started(10000));
    clock.Reset();
    ::SendMessageW(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(Scale(230), Scale(26)));
    EXPECT_FALSE(clock.Started(1000)) << "below the time area";
    ::SendMessageW(hwnd_, WM_COMMAND, 40017, 0);
    EXPECT_TRUE(clock.Started(10000));
    clock.Reset();
    // No program in the program's folder.
    ::DeleteFileW((install_ + L"\\LichVantor.exe").c_str());
    ::SendMessageW(hwnd_, WM_TODAYCUSTOM_ACTION, 0, 0);
    EXPECT_TRUE(clock.Started(10000));
}

// The daily theme: the installer run with the day's branch file, "Skin"
// set to it, "UseStartImage" deleted, and the broadcast that makes the
// Today screen reload it.
TEST_F(TodayItemTest, DailyThemeInstallsTheBranchOfTheDay) {
    PlatformPrograms programs;
    if (!programs.Ready()) GTEST_SKIP() << "the prefix has its own Clock.exe or wceload.exe";
    const wchar_t* todayKey = L"Software\\Microsoft\\Today";
    SetDword(HKEY_CURRENT_USER, todayKey, L"UseStartImage", 1);
    WNDCLASSW wc{};
    wc.lpfnWndProc = ThemeListener;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TodayThemeListener";
    ::RegisterClassW(&wc);
    HWND listener = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance,
                                      nullptr);
    g_themeBroadcasts = 0;
    StartWatch installer(L"wceload.exe");
    Load(0x200);
    Create();  // the daily theme is applied at creation
    EXPECT_TRUE(installer.Started(0)) << "waited for";
    EXPECT_EQ(g_themeBroadcasts, 1u);

    // The day's branch from the day count (1 January 1901 is a Kỷ Mão day, branch 3).
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    SYSTEMTIME origin{1901, 1, 0, 1, 0, 0, 0, 0};
    SYSTEMTIME day{now.wYear, now.wMonth, 0, now.wDay, 0, 0, 0, 0};
    FILETIME a, b;
    ::SystemTimeToFileTime(&origin, &a);
    ::SystemTimeToFileTime(&day, &b);
    const ULONGLONG days = ((ULARGE_INTEGER{{b.dwLowDateTime, b.dwHighDateTime}}.QuadPart -
                             ULARGE_INTEGER{{a.dwLowDateTime, a.dwHighDateTime}}.QuadPart) /
                            (10000000ULL * 86400ULL));
    wchar_t expected[32];
    ::wsprintfW(expected, L"\\Windows\\%02d.tsk", static_cast<int>((days + 3) % 12));
    wchar_t skin[MAX_PATH] = {};
    DWORD size = sizeof skin;
    ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, todayKey, L"Skin", RRF_RT_REG_SZ, nullptr, skin, &size), ERROR_SUCCESS);
    EXPECT_STREQ(skin, expected);
    DWORD ignored = 0;
    EXPECT_FALSE(GetDword(HKEY_CURRENT_USER, todayKey, L"UseStartImage", ignored));

    installer.Reset();
    ::SendMessageW(hwnd_, WM_COMMAND, 40007, 0);  // "Hôm nay"
    EXPECT_TRUE(installer.Started(0));
    EXPECT_EQ(g_themeBroadcasts, 2u);
    ::DestroyWindow(listener);
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, todayKey, L"Skin");
}

// Values that do not fit their buffers keep their defaults; blink counts
// out of range are written back as 1.
TEST_F(TodayItemTest, OversizedValuesKeepTheirDefaults) {
    HKEY k;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kItemKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    const BYTE longFlags[8] = {0x12, 0x01, 0, 0, 0, 0, 0, 0};
    ::RegSetValueExW(k, L"ShowFlags", 0, REG_BINARY, longFlags, sizeof longFlags);
    const BYTE blink[2] = {0, 150};
    ::RegSetValueExW(k, L"BlinkTimes", 0, REG_BINARY, blink, sizeof blink);
    const BYTE longSizes[3] = {1, 2, 3};
    ::RegSetValueExW(k, L"FontSize", 0, REG_BINARY, longSizes, sizeof longSizes);
    ::RegCloseKey(k);
    Load(~0u);
    Create();
    Query();
    EXPECT_EQ(static_cast<int>(item_.cyp), Scale(20));  // flags 0: day mode, nothing else
    ::SendMessageW(hwnd_, WM_COMMAND, 40013, 0);
    EXPECT_EQ(StoredFlags(), 0x10u);
    BYTE back[2] = {};
    DWORD n = sizeof back;
    ASSERT_EQ(::RegGetValueW(HKEY_LOCAL_MACHINE, kItemKey, L"BlinkTimes", RRF_RT_REG_BINARY, nullptr, back, &n),
              ERROR_SUCCESS);
    EXPECT_EQ(back[0], 1);
    EXPECT_EQ(back[1], 1);
    n = sizeof back;
    ASSERT_EQ(::RegGetValueW(HKEY_LOCAL_MACHINE, kItemKey, L"FontSize", RRF_RT_REG_BINARY, nullptr, back, &n),
              ERROR_SUCCESS);
    EXPECT_EQ(back[0], 0);
    EXPECT_EQ(back[1], 0);
}

}  // namespace
