// The item's settings in its registry key, its personal file, and the key
// it shares with the program.
#include <windows.h>

#include "device_paths.h"
#include "handles.h"
#include "text.h"
#include "today_state.h"
#include "utf.h"

namespace {

constexpr wchar_t kUserFile[] = L"\\My Documents\\user.dat";

std::optional<uint32_t> QueryDword(HKEY key, const wchar_t* name) {
    DWORD value = 0, size = sizeof value;
    if (::RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    if (size != sizeof value) return std::nullopt;
    return value;
}

// A 2-byte binary value; a longer one does not fit its buffer and is not read.
std::optional<std::array<uint8_t, 2>> QueryPair(HKEY key, const wchar_t* name) {
    std::array<uint8_t, 2> value{};
    DWORD size = sizeof value;
    if (::RegQueryValueExW(key, name, nullptr, nullptr, value.data(), &size) != ERROR_SUCCESS) return std::nullopt;
    if (size != sizeof value) return std::nullopt;
    return value;
}

void SetDword(HKEY key, const wchar_t* name, uint32_t value) {
    const DWORD v = value;
    ::RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
}

void SetPair(HKEY key, const wchar_t* name, const std::array<uint8_t, 2>& value) {
    ::RegSetValueExW(key, name, 0, REG_BINARY, value.data(), static_cast<DWORD>(value.size()));
}

std::string UserFilePath() { return lv::ToUtf8(win::Utf16(win::DevicePath(kUserFile).c_str())); }

}  // namespace

void ReadTodaySettings() {
    const win::OwnedKey key = win::OpenKey(HKEY_LOCAL_MACHINE, kItemKey, KEY_QUERY_VALUE);
    today::StoredValues values;
    if (key) {
        values.showFlags = QueryDword(key.get(), L"ShowFlags");
        values.blinkTimes = QueryPair(key.get(), L"BlinkTimes");
        values.fontSize = QueryPair(key.get(), L"FontSize");
        values.taskColor = QueryDword(key.get(), L"TaskColor");
        values.normalColor = QueryDword(key.get(), L"NormalColor");
        values.sundayColor = QueryDword(key.get(), L"SundayColor");
        values.otherColor = QueryDword(key.get(), L"OrtherColor");
    }
    g_Settings = today::SettingsFromValues(static_cast<bool>(key), values);
}

void WriteTodaySettings() {
    // The key is the platform's registration of the item: never created here.
    const win::OwnedKey key = win::OpenKey(HKEY_LOCAL_MACHINE, kItemKey, KEY_SET_VALUE);
    if (!key) return;
    const today::StoredValues v = today::ValuesFromSettings(g_Settings);
    SetDword(key.get(), L"ShowFlags", *v.showFlags);
    SetDword(key.get(), L"TaskColor", *v.taskColor);
    SetDword(key.get(), L"NormalColor", *v.normalColor);
    SetDword(key.get(), L"SundayColor", *v.sundayColor);
    SetDword(key.get(), L"OrtherColor", *v.otherColor);
    SetPair(key.get(), L"BlinkTimes", *v.blinkTimes);
    SetPair(key.get(), L"FontSize", *v.fontSize);
}

void ReadTodayUser() { (void)today::ReadTodayUser(UserFilePath(), g_TodayUser); }

void WriteTodayUser() { (void)today::WriteTodayUser(UserFilePath(), g_TodayUser); }

void ReadInstallDir() {
    const win::OwnedKey key = win::OpenKey(HKEY_CURRENT_USER, kSharedKey, KEY_QUERY_VALUE);
    if (!key) {
        ::lstrcpynW(g_szInstallDir, L"\\My Documents\\", MAX_PATH);
        return;
    }
    g_szInstallDir[0] = 0;
    DWORD type = 0, size = 0;
    if (::RegQueryValueExW(key.get(), L"InstallDir", nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return;
    wchar_t buffer[MAX_PATH] = {};
    size = sizeof buffer - sizeof(wchar_t);
    if (type != REG_SZ ||
        ::RegQueryValueExW(key.get(), L"InstallDir", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) !=
            ERROR_SUCCESS) {
        ::lstrcpynW(g_szInstallDir, L"\\My Documents\\", MAX_PATH);
        return;
    }
    buffer[MAX_PATH - 1] = 0;
    ::lstrcpynW(g_szInstallDir, buffer, MAX_PATH);
}

void PublishItemWindow(HWND item) {
    const win::OwnedKey key = win::OpenKey(HKEY_CURRENT_USER, kSharedKey, KEY_SET_VALUE);
    if (!key) return;
    // Window handles are 32-bit values on every Windows, also in 64-bit processes.
    SetDword(key.get(), L"VantorToday", static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(item)));
}
