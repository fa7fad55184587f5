// phone_send OUTBOX NUMBER TEXT: sends TEXT to NUMBER through the device's
// text-message service with its outbox set to OUTBOX for the send (the
// setting before is put back). For the check with a real SMS gateway.
// Exit status 0 when the send succeeded.
#include <windows.h>

#include <cstdio>
#include <string>

#include "sms.h"

namespace {

constexpr wchar_t kDeviceKey[] = L"Software\\VantorSoft\\Device";

bool ReadOutbox(std::wstring* value) {
    wchar_t buffer[1025] = L"";
    DWORD size = sizeof buffer - sizeof(wchar_t);
    if (::RegGetValueW(HKEY_CURRENT_USER, kDeviceKey, L"SmsOutbox", RRF_RT_REG_SZ, nullptr, buffer, &size) !=
        ERROR_SUCCESS)
        return false;
    *value = buffer;
    return true;
}

void WriteOutbox(const std::wstring& value) {
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kDeviceKey, L"SmsOutbox", REG_SZ, value.c_str(),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

HRESULT Send(const wchar_t* number, const wchar_t* text) {
    SMS_HANDLE h = 0;
    HRESULT r = SmsOpen(SMS_MSGTYPE_TEXT, SMS_MODE_SEND, &h, nullptr);
    if (FAILED(r)) return r;
    SMS_ADDRESS to{};
    to.smsatAddressType = SMSAT_INTERNATIONAL;
    lstrcpynW(to.ptsAddress, number, SMS_MAX_ADDRESS_LENGTH);
    TEXT_PROVIDER_SPECIFIC_DATA provider{};
    provider.psMessageClass = 1;
    r = SmsSendMessage(h, nullptr, &to, nullptr, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>(lstrlenW(text) * 2), reinterpret_cast<const BYTE*>(&provider),
                       sizeof provider, SMSDE_OPTIMAL, 0, nullptr);
    SmsClose(h);
    return r;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: phone_send OUTBOX NUMBER TEXT\n");
        return 2;
    }
    std::wstring before;
    bool had = ReadOutbox(&before);
    WriteOutbox(argv[1]);
    HRESULT r = Send(argv[2], argv[3]);
    if (had)
        WriteOutbox(before);
    else
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kDeviceKey, L"SmsOutbox");
    if (FAILED(r)) std::fprintf(stderr, "phone_send: the send failed (0x%08lx)\n", static_cast<unsigned long>(r));
    return FAILED(r) ? 1 : 0;
}
