// For the Win32 tests of the phone and of its users: the phone's device
// settings set for one test and removed after it, a fresh outbox folder,
// the files in it, and the message boxes a test closes as they appear.
#ifndef LV_PHONE_TEST_SUPPORT_H
#define LV_PHONE_TEST_SUPPORT_H

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace phonetest {

constexpr wchar_t kDeviceKey[] = L"Software\\VantorSoft\\Device";

// Values of a key as they were, put back when the object goes: each one
// named is restored with its type and data, or removed when it was missing.
class SavedValues {
public:
    SavedValues(const wchar_t* key, std::vector<std::wstring> names) : key_(key) {
        for (std::wstring& name : names) {
            Saved s;
            s.name = std::move(name);
            DWORD size = 0;
            if (::RegGetValueW(HKEY_CURRENT_USER, key_, s.name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &s.type,
                               nullptr, &size) == ERROR_SUCCESS) {
                s.data.resize(size);
                s.present = ::RegGetValueW(HKEY_CURRENT_USER, key_, s.name.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                                           &s.type, s.data.data(), &size) == ERROR_SUCCESS;
                s.data.resize(size);
            }
            saved_.push_back(std::move(s));
        }
    }
    ~SavedValues() {
        for (const Saved& s : saved_) {
            if (s.present)
                ::RegSetKeyValueW(HKEY_CURRENT_USER, key_, s.name.c_str(), s.type, s.data.data(),
                                  static_cast<DWORD>(s.data.size()));
            else
                ::RegDeleteKeyValueW(HKEY_CURRENT_USER, key_, s.name.c_str());
        }
    }
    SavedValues(const SavedValues&) = delete;
    SavedValues& operator=(const SavedValues&) = delete;

private:
    struct Saved {
        std::wstring name;
        bool present = false;
        DWORD type = 0;
        std::vector<uint8_t> data;
    };
    const wchar_t* key_;
    std::vector<Saved> saved_;
};

// The phone's device settings.
inline std::vector<std::wstring> PhoneSettingNames() {
    return {L"PhoneLine", L"PhoneNumber", L"PhoneFailingCall", L"SmsRadioOff", L"SmsSendFails", L"SmsOutbox"};
}

// Sets device settings for the life of the object: every phone setting is
// removed first, so a test sees only what it set, and put back as it was
// after. The outbox is a new empty folder of its own.
class PhoneSettings {
public:
    PhoneSettings() : saved_(kDeviceKey, PhoneSettingNames()) {
        ClearAll();
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        outbox_ = std::wstring(temp) + L"lv-outbox-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                  std::to_wstring(++serial_);
        RemoveFolder(outbox_);
        ::CreateDirectoryW(outbox_.c_str(), nullptr);
        SetText(L"SmsOutbox", outbox_);
    }
    ~PhoneSettings() { RemoveFolder(outbox_); }
    PhoneSettings(const PhoneSettings&) = delete;
    PhoneSettings& operator=(const PhoneSettings&) = delete;

    void SetDword(const wchar_t* name, DWORD value) {
        ::RegSetKeyValueW(HKEY_CURRENT_USER, kDeviceKey, name, REG_DWORD, &value, sizeof value);
    }
    void SetText(const wchar_t* name, const std::wstring& value) {
        ::RegSetKeyValueW(HKEY_CURRENT_USER, kDeviceKey, name, REG_SZ, value.c_str(),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    void Remove(const wchar_t* name) { ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kDeviceKey, name); }

    const std::wstring& outbox() const { return outbox_; }

    // The names of the files in the outbox, pending ones included.
    std::vector<std::wstring> OutboxFiles() const {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        HANDLE find = ::FindFirstFileW((outbox_ + L"\\*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) return names;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
        } while (::FindNextFileW(find, &found));
        ::FindClose(find);
        return names;
    }

    std::vector<uint8_t> ReadOutboxFile(const std::wstring& name) const {
        std::vector<uint8_t> bytes;
        HANDLE file = ::CreateFileW((outbox_ + L"\\" + name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return bytes;
        uint8_t buffer[4096];
        DWORD read = 0;
        while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
            bytes.insert(bytes.end(), buffer, buffer + read);
        ::CloseHandle(file);
        return bytes;
    }

private:
    static void ClearAll() {
        for (const std::wstring& name : PhoneSettingNames())
            ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kDeviceKey, name.c_str());
    }
    static void RemoveFolder(const std::wstring& folder) {
        if (folder.empty()) return;
        WIN32_FIND_DATAW found;
        HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = found.cFileName;
                if (name == L"." || name == L"..") continue;
                std::wstring path = folder + L"\\" + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveFolder(path);
                else
                    ::DeleteFileW(path.c_str());
            } while (::FindNextFileW(find, &found));
            ::FindClose(find);
        }
        ::RemoveDirectoryW(folder.c_str());
    }

    SavedValues saved_;
    std::wstring outbox_;
    static inline int serial_ = 0;
};

// A message box seen: its caption, its text, whether it showed an icon.
struct SeenBox {
    std::wstring caption;
    std::wstring text;
    bool icon = false;
};

// Watches this thread's message boxes while it lives: records each and
// presses its OK button.
class MessageBoxWatch {
public:
    MessageBoxWatch() {
        seen_.clear();
        last_ = nullptr;
        hook_ = ::SetWindowsHookExW(WH_CBT, Hook, nullptr, ::GetCurrentThreadId());
    }
    ~MessageBoxWatch() { ::UnhookWindowsHookEx(hook_); }
    MessageBoxWatch(const MessageBoxWatch&) = delete;
    MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;

    static const std::vector<SeenBox>& Seen() { return seen_; }

private:
    static BOOL CALLBACK Inspect(HWND child, LPARAM lp) {
        SeenBox* box = reinterpret_cast<SeenBox*>(lp);
        wchar_t cls[32] = L"", text[512] = L"";
        ::GetClassNameW(child, cls, 32);
        if (lstrcmpiW(cls, L"Static") != 0) return TRUE;
        if ((::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            // A box without an icon may still have the control, empty.
            if (::SendMessageW(child, STM_GETICON, 0, 0) != 0) box->icon = true;
        } else if (::GetWindowTextW(child, text, 512) > 0) {
            box->text += text;
        }
        return TRUE;
    }
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
        HWND box = reinterpret_cast<HWND>(wp);
        wchar_t cls[16] = L"";
        if (code == HCBT_ACTIVATE && box) ::GetClassNameW(box, cls, 16);
        if (lstrcmpW(cls, L"#32770") == 0 && box != last_) {
            last_ = box;
            SeenBox s;
            wchar_t caption[256] = L"";
            ::GetWindowTextW(box, caption, 256);
            s.caption = caption;
            ::EnumChildWindows(box, Inspect, reinterpret_cast<LPARAM>(&s));
            seen_.push_back(s);
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        return ::CallNextHookEx(nullptr, code, wp, lp);
    }
    static inline std::vector<SeenBox> seen_;
    static inline HWND last_ = nullptr;
    HHOOK hook_ = nullptr;
};

}  // namespace phonetest

#endif  // LV_PHONE_TEST_SUPPORT_H
