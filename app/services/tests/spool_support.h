// The device's SMS outbox and service numbers as the services tests set
// them, over the phone's test fixtures: the phone's settings cleared, a
// fresh outbox folder of the test's own, known service numbers; everything
// put back as it was when the object goes.
#ifndef LV_SERVICES_TESTS_SPOOL_SUPPORT_H
#define LV_SERVICES_TESTS_SPOOL_SUPPORT_H

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "phone_test_support.h"
#include "spool_file.h"

struct SpooledMessage {
    std::wstring number;  // as the file's "To:" line gives it ("s8276" for a short number)
    std::wstring text;
};

class SpoolSupport {
public:
    SpoolSupport() : numbers_(kServicesKey, SettingNames()) {
        for (const Number& n : kNumbers)
            ::RegSetKeyValueW(HKEY_CURRENT_USER, kServicesKey, n.setting, REG_SZ, n.number,
                              static_cast<DWORD>((lstrlenW(n.number) + 1) * sizeof(wchar_t)));
    }

    void SetRadioOff(bool off) { phone_.SetDword(L"SmsRadioOff", off ? 1 : 0); }

    // The numbers as the spool file writes them.
    static std::wstring TierNumber(unsigned price) {
        for (const Number& n : kNumbers)
            if (n.price == price) return std::wstring(L"s") + n.number;
        return L"";
    }
    static std::wstring DefaultNumber() { return TierNumber(0); }

    // Every file in the outbox, in the order of their names; a file that is
    // not a finished spool file counts as a message nobody can read.
    std::vector<SpooledMessage> Messages() const {
        std::vector<std::wstring> names = phone_.OutboxFiles();
        std::sort(names.begin(), names.end());
        std::vector<SpooledMessage> out;
        for (const std::wstring& name : names) {
            const std::optional<phone::SpooledMessage> m = phone::ReadSpoolFile(phone_.ReadOutboxFile(name));
            if (!m) {
                out.push_back({L"(unreadable) " + name, L""});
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
    static std::vector<std::wstring> SettingNames() {
        std::vector<std::wstring> names;
        for (const Number& n : kNumbers) names.push_back(n.setting);
        return names;
    }

    phonetest::PhoneSettings phone_;
    phonetest::SavedValues numbers_;
};

#endif  // LV_SERVICES_TESTS_SPOOL_SUPPORT_H
