// Clock.exe's dialog (OK stores the offset that makes the device's clock
// show the chosen time, Cancel changes nothing, a zone change moves the
// shown time) and wceload.exe's exit codes, under Wine. The clock writes a
// key of the test's, never the device's.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "clock_dialog.h"
#include "clock_resource.h"
#include "clock_settings.h"
#include "device_clock.h"
#include "device_protocol.h"
#include "file_io.h"
#include "handles.h"
#include "theme_file.h"
#include "utf.h"
#include "wceload_args.h"

namespace {

// The fixture deletes this whole tree before and after each test, so it must never name a key that
// holds anything else.
constexpr wchar_t kTestKey[] = L"Software\\VantorSoft\\Test\\Clock";

std::wstring BesideTest(const wchar_t* name) {
    wchar_t path[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path);
    // The + 1 keeps the backslash. Without any backslash npos + 1 wraps to 0 and the name stands
    // alone.
    return p.substr(0, p.find_last_of(L'\\') + 1) + name;
}

std::string Utf8(const std::wstring& s) {
    // The cast relies on wchar_t being a 16-bit UTF-16 unit, as it is on Windows.
    return lv::ToUtf8(std::u16string(reinterpret_cast<const char16_t*>(s.c_str()), s.size()));
}

// False when the key or the value is missing, or when the value is not a REG_DWORD, so a test
// can't take a wrongly typed value for an offset.
bool ReadOffset(DWORD* value) {
    win::OwnedKey key = win::OpenKey(HKEY_CURRENT_USER, kTestKey, KEY_READ);
    if (!key) return false;
    DWORD type = 0, size = sizeof *value;
    return ::RegQueryValueExW(key.get(), device::kClockOffsetValue, nullptr, &type, reinterpret_cast<BYTE*>(value),
                              &size) == ERROR_SUCCESS &&
           type == REG_DWORD;
}

void SetPickers(HWND dialog, const today::DateTime& t) {
    SYSTEMTIME st = today::ToSystemTime(t);
    ::SendDlgItemMessageW(dialog, IDC_CLOCK_DATE, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    ::SendDlgItemMessageW(dialog, IDC_CLOCK_TIME, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

// Takes the date from one control and the time from the other; the fields a control doesn't
// display are ignored.
today::DateTime Pickers(HWND dialog) {
    SYSTEMTIME d{}, t{};
    ::SendDlgItemMessageW(dialog, IDC_CLOCK_DATE, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&d));
    ::SendDlgItemMessageW(dialog, IDC_CLOCK_TIME, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t));
    return {d.wYear, d.wMonth, d.wDay, t.wHour, t.wMinute, t.wSecond};
}

// Gives each test a new modeless dialog on an empty key. SendMessage runs the dialog's handler
// before it returns, so the tests need no message loop and can check the result on the next line.
class ClockDialogTest : public ::testing::Test {
protected:
    // The key has to be emptied before the dialog is created, because the dialog reads the zone
    // and the offset while it initialises.
    void SetUp() override {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
        options_.deviceKey = kTestKey;
        dialog_ = today::CreateClockDialog(::GetModuleHandleW(nullptr), nullptr, &options_);
        ASSERT_TRUE(dialog_);
    }
    void TearDown() override {
        // TearDown also runs when the assertion in SetUp fails, and then there is no window to
        // destroy.
        if (dialog_) ::DestroyWindow(dialog_);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
    }
    today::ClockDialogOptions options_;
    HWND dialog_ = nullptr;
};

TEST_F(ClockDialogTest, OkStoresTheOffsetToTheChosenTime) {
    const today::DateTime wanted{2031, 2, 3, 4, 5, 6};
    SetPickers(dialog_, wanted);
    // The dialog reads the clock itself at some moment between these two readings. The stored
    // offset is the target minus that moment, so it lies between target - after and target -
    // before; a single expected value would fail whenever a second ticks over.
    const int64_t before = today::ToSeconds(today::LocalNow());
    ::SendMessageW(dialog_, WM_COMMAND, IDOK, 0);
    const int64_t after = today::ToSeconds(today::LocalNow());
    INT_PTR result = 0;
    ASSERT_TRUE(today::ClockDialogEnded(dialog_, &result));
    EXPECT_EQ(result, IDOK);
    DWORD stored = 0;
    ASSERT_TRUE(ReadOffset(&stored));
    // The registry holds the offset as an unsigned number. Going through int32_t restores the sign
    // before widening: -60 is stored as 4294967236.
    const int64_t offset = static_cast<int32_t>(stored);
    const int64_t target = today::ToSeconds(wanted);
    EXPECT_GE(offset, target - after);
    EXPECT_LE(offset, target - before);
    // OK stores the zone even if it was not touched; on an empty key that is the default one.
    EXPECT_EQ(today::ReadDeviceString(kTestKey, today::kTimeZoneValue), L"UTC+07");
}

// The dialog from SetUp has already read an empty key, so it is replaced by one created after the
// offset is written. TearDown destroys the new one.
TEST_F(ClockDialogTest, ItOpensOnTheDevicesClock) {
    ::DestroyWindow(dialog_);
    {
        win::OwnedKey key = win::CreateKey(HKEY_CURRENT_USER, kTestKey, KEY_ALL_ACCESS);
        const DWORD dayAhead = 86400;
        ::RegSetValueExW(key.get(), device::kClockOffsetValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dayAhead),
                         sizeof dayAhead);
    }
    const int64_t before = today::ToSeconds(today::LocalNow());
    dialog_ = today::CreateClockDialog(::GetModuleHandleW(nullptr), nullptr, &options_);
    ASSERT_TRUE(dialog_);
    const int64_t shown = today::ToSeconds(Pickers(dialog_));
    // The clock may tick while the dialog is being created, so up to three seconds more than a day
    // ahead is accepted, but nothing less than a day.
    EXPECT_GE(shown, before + 86400);
    EXPECT_LE(shown, before + 86400 + 3);
}

TEST_F(ClockDialogTest, CancelChangesNothing) {
    {
        // Written after the dialog has opened, as a mark that any save would overwrite.
        win::OwnedKey key = win::CreateKey(HKEY_CURRENT_USER, kTestKey, KEY_ALL_ACCESS);
        const DWORD old = 1234;
        ::RegSetValueExW(key.get(), device::kClockOffsetValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old),
                         sizeof old);
    }
    // Both the time and the zone are changed, so Cancel has something to discard. CB_SETCURSEL
    // does not send CBN_SELCHANGE to the parent, so the notification is sent by hand.
    SetPickers(dialog_, {2031, 2, 3, 4, 5, 6});
    ::SendDlgItemMessageW(dialog_, IDC_CLOCK_ZONE, CB_SETCURSEL, today::TimeZoneIndex(u"UTC+09"), 0);
    ::SendMessageW(dialog_, WM_COMMAND, MAKEWPARAM(IDC_CLOCK_ZONE, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog_, IDC_CLOCK_ZONE)));
    ::SendMessageW(dialog_, WM_COMMAND, IDCANCEL, 0);
    INT_PTR result = 0;
    ASSERT_TRUE(today::ClockDialogEnded(dialog_, &result));
    EXPECT_EQ(result, IDCANCEL);
    DWORD stored = 0;
    ASSERT_TRUE(ReadOffset(&stored));
    EXPECT_EQ(stored, 1234u);
    // Empty because no zone was ever written: picking one in the list changes only the dialog.
    EXPECT_EQ(today::ReadDeviceString(kTestKey, today::kTimeZoneValue), L"");
}

TEST_F(ClockDialogTest, AnotherZoneMovesTheShownTimeAndIsStored) {
    SetPickers(dialog_, {2030, 12, 31, 23, 0, 0});
    ::SendDlgItemMessageW(dialog_, IDC_CLOCK_ZONE, CB_SETCURSEL, today::TimeZoneIndex(u"UTC+09"), 0);
    ::SendMessageW(dialog_, WM_COMMAND, MAKEWPARAM(IDC_CLOCK_ZONE, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog_, IDC_CLOCK_ZONE)));
    // 23:00 at UTC+07 is 01:00 at UTC+09, which also carries the day, month and year over.
    EXPECT_EQ(Pickers(dialog_), (today::DateTime{2031, 1, 1, 1, 0, 0}));
    ::SendMessageW(dialog_, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(today::ReadDeviceString(kTestKey, today::kTimeZoneValue), L"UTC+09");
}

// wceload.exe run as the Today item runs it; its exit code.
DWORD RunWceload(const std::wstring& file) {
    // The program's path is quoted because it may hold spaces. The file is not, as wceload takes
    // the whole rest of the line. The string can't be const: CreateProcessW may write into the
    // command line it is given.
    std::wstring line = L"\"" + BesideTest(L"" WCELOAD_EXE) + L"\" /safe /noui /nouninstall /delete 0 " + file;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // 999 for a program that did not start and 998 for an exit code that could not be read lie
    // outside WceloadExit's 0 to 5, so neither can pass for a result. A program still running
    // after 30 seconds gives STILL_ACTIVE (259), which is outside it too.
    if (!::CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 999;
    ::WaitForSingleObject(pi.hProcess, 30000);
    DWORD code = 998;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return code;
}

TEST(Wceload, InstallsAValidThemeAndRefusesADamagedOne) {
    today::Theme t;
    t.text = 0x00102030;
    t.highlight = 0x00405060;
    t.highlightedText = 0x00FFFFFF;
    t.background = 0x00EEEEEE;
    t.name = "test";
    t.width = 2;
    t.height = 2;
    // 2 x 2 pixels of 3 bytes each.
    t.pixels.assign(12, 0x80);
    const std::vector<uint8_t> good = today::EncodeTheme(t);
    std::vector<uint8_t> damaged = good;
    // Flips a bit in the first pixel byte and leaves the checksum alone, so the two no longer
    // agree.
    damaged[today::kThemeHeaderSize] ^= 1;

    wchar_t temp[MAX_PATH] = L"", windows[MAX_PATH] = L"";
    ::GetTempPathW(MAX_PATH, temp);
    ::GetWindowsDirectoryW(windows, MAX_PATH);
    // The space in the name checks that an unquoted file is read to the end of the line.
    const std::wstring goodPath = std::wstring(temp) + L"lv-wceload good.tsk";
    const std::wstring badPath = std::wstring(temp) + L"lv-wceload-bad.tsk";
    // Deleted before the run, so that a copy left by an earlier one can't make the test pass.
    const std::wstring installed = std::wstring(windows) + L"\\lv-wceload good.tsk";
    const std::wstring notInstalled = std::wstring(windows) + L"\\lv-wceload-bad.tsk";
    ::DeleteFileW(installed.c_str());
    ASSERT_EQ(lv::SaveFileAtomically(Utf8(goodPath), good.data(), good.size()), lv::SaveStatus::kOk);
    ASSERT_EQ(lv::SaveFileAtomically(Utf8(badPath), damaged.data(), damaged.size()), lv::SaveStatus::kOk);

    EXPECT_EQ(RunWceload(goodPath), static_cast<DWORD>(today::kWceloadInstalled));
    // The 16 spare bytes let a copy that is too long show up as a larger size instead of being cut
    // to the expected one.
    std::vector<uint8_t> copy(good.size() + 16);
    size_t filled = 0;
    ASSERT_EQ(lv::ReadFileStart(Utf8(installed), copy.data(), copy.size(), filled), lv::ReadStatus::kOk);
    copy.resize(filled);
    EXPECT_EQ(copy, good);
    // Run again on the installed copy itself: nothing to copy, still valid.
    EXPECT_EQ(RunWceload(installed), static_cast<DWORD>(today::kWceloadInstalled));

    EXPECT_EQ(RunWceload(badPath), static_cast<DWORD>(today::kWceloadNotATheme));
    // A refused theme must leave nothing behind in the Windows folder.
    EXPECT_EQ(::GetFileAttributesW(notInstalled.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(RunWceload(std::wstring(temp) + L"lv-wceload-missing.tsk"), static_cast<DWORD>(today::kWceloadUnreadable));
    // The line then ends after "/delete 0", which counts as no file given.
    EXPECT_EQ(RunWceload(L""), static_cast<DWORD>(today::kWceloadUsage));

    ::DeleteFileW(installed.c_str());
    ::DeleteFileW(goodPath.c_str());
    ::DeleteFileW(badPath.c_str());
}

}  // namespace
