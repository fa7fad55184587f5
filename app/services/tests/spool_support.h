// The device's SMS outbox and phone settings as the services tests set them:
// a private outbox folder, the radio on, known service numbers; what was
// there before is put back when the object goes.
#ifndef LV_SERVICES_TESTS_SPOOL_SUPPORT_H
#define LV_SERVICES_TESTS_SPOOL_SUPPORT_H

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "device_protocol.h"
#include "spool_file.h"

struct SpooledMessage {
    std::wstring number;  // as the file's "To:" line gives it ("s8276" for a short number)
    std::wstring text;
};

class SpoolSupport {
public:
    SpoolSupport() {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        outbox_ = std::filesystem::path(temp) / "lv_services_outbox";
        for (const Setting& s : Settings()) saved_.push_back(Read(s));
        Reset();
    }
    ~SpoolSupport() {
        const std::vector<Setting> settings = Settings();
        for (size_t i = 0; i < settings.size(); ++i) Restore(settings[i], saved_[i]);
        std::error_code ec;
        std::filesystem::remove_all(outbox_, ec);
    }
    SpoolSupport(const SpoolSupport&) = delete;
    SpoolSupport& operator=(const SpoolSupport&) = delete;

    // An empty outbox, the radio on, sending working, the service numbers set.
    void Reset() {
        std::error_code ec;
        std::filesystem::remove_all(outbox_, ec);
        std::filesystem::create_directories(outbox_);
        SetText(device::kDeviceKey, L"SmsOutbox", outbox_.wstring());
        SetDword(device::kDeviceKey, L"SmsRadioOff", 0);
        SetDword(device::kDeviceKey, L"SmsSendFails", 0);
        for (const auto& n : kNumbers) SetText(kServicesKey, n.setting, n.number);
    }
    void SetRadioOff(bool off) { SetDword(device::kDeviceKey, L"SmsRadioOff", off ? 1 : 0); }

    // The numbers as the spool file writes them.
    std::wstring TierNumber(unsigned price) const {
        for (const auto& n : kNumbers)
            if (n.price == price) return std::wstring(L"s") + n.number;
        return L"";
    }
    std::wstring DefaultNumber() const { return TierNumber(0); }

    // The messages in the outbox, in the order of their file names; a file
    // that is not a spool file counts as a message nobody can read.
    std::vector<SpooledMessage> Messages() const {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(outbox_)) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        std::vector<SpooledMessage> out;
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            const std::optional<phone::SpooledMessage> m = phone::ReadSpoolFile(bytes);
            if (!m) {
                out.push_back({L"(unreadable) " + f.filename().wstring(), L""});
                continue;
            }
            out.push_back({std::wstring(m->to.begin(), m->to.end()),
                           std::wstring(reinterpret_cast<const wchar_t*>(m->text.c_str()), m->text.size())});
        }
        return out;
    }

private:
    static constexpr wchar_t kServicesKey[] = L"Software\\VantorSoft\\LichVantor\\Services";
    struct Number {
        const wchar_t* setting;
        unsigned price;  // 0: every other price
        const wchar_t* number;
    };
    static constexpr Number kNumbers[] = {
        {L"Tier2000", 2000, L"8276"}, {L"Tier3000", 3000, L"8376"},   {L"Tier4000", 4000, L"8476"},
        {L"Tier5000", 5000, L"8576"}, {L"Tier15000", 15000, L"8776"}, {L"Default", 0, L"8076"},
    };

    struct Setting {
        const wchar_t* key;
        const wchar_t* name;
    };
    struct Saved {
        bool present = false;
        DWORD type = 0;
        std::vector<BYTE> data;
    };
    static std::vector<Setting> Settings() {
        std::vector<Setting> s = {{device::kDeviceKey, L"SmsOutbox"},
                                  {device::kDeviceKey, L"SmsRadioOff"},
                                  {device::kDeviceKey, L"SmsSendFails"}};
        for (const auto& n : kNumbers) s.push_back({kServicesKey, n.setting});
        return s;
    }
    static Saved Read(const Setting& s) {
        Saved saved;
        BYTE data[4096];
        DWORD size = sizeof data;
        if (::RegGetValueW(HKEY_CURRENT_USER, s.key, s.name, RRF_RT_ANY, &saved.type, data, &size) == ERROR_SUCCESS) {
            saved.present = true;
            saved.data.assign(data, data + size);
        }
        return saved;
    }
    static void Restore(const Setting& s, const Saved& saved) {
        HKEY key;
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, s.key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
            return;
        if (saved.present)
            ::RegSetValueExW(key, s.name, 0, saved.type, saved.data.data(), static_cast<DWORD>(saved.data.size()));
        else
            ::RegDeleteValueW(key, s.name);
        ::RegCloseKey(key);
    }
    static void SetText(const wchar_t* keyName, const wchar_t* name, const std::wstring& value) {
        HKEY key;
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, keyName, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
            return;
        ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
    }
    static void SetDword(const wchar_t* keyName, const wchar_t* name, DWORD value) {
        HKEY key;
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, keyName, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
            return;
        ::RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        ::RegCloseKey(key);
    }

    std::filesystem::path outbox_;
    std::vector<Saved> saved_;
};

#endif  // LV_SERVICES_TESTS_SPOOL_SUPPORT_H
