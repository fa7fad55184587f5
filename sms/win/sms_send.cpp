#include "sms_send.h"

#include <windows.h>

#include "message_box.h"
#include "relay_rules.h"
#include "sms.h"
#include "text.h"
#include "textrelay_resource.h"

namespace sms {
namespace {

constexpr wchar_t kServicesKey[] = L"Software\\VantorSoft\\LichVantor\\Services";

// The service handle of one send, closed when the send ends.
class SmsSession {
public:
    SmsSession() { result_ = ::SmsOpen(SMS_MSGTYPE_TEXT, SMS_MODE_SEND, &handle_, nullptr); }
    ~SmsSession() {
        if (SUCCEEDED(result_)) ::SmsClose(handle_);
    }
    SmsSession(const SmsSession&) = delete;
    SmsSession& operator=(const SmsSession&) = delete;

    bool ok() const { return SUCCEEDED(result_); }
    SMS_HANDLE get() const { return handle_; }

private:
    SMS_HANDLE handle_ = 0;
    HRESULT result_ = E_FAIL;
};

int Failed() {
    win::ShowError(nullptr, IDS_SMS_SEND_FAILED, nullptr, MB_ICONERROR);
    return kSendFailed;
}

}  // namespace

int SendText(const std::u16string& destination, const std::u16string& text) {
    SmsSession session;
    if (!session.ok()) {
        win::ShowError(nullptr, IDS_SMS_OPEN_FAILED, nullptr, MB_ICONERROR);
        return kOpenFailed;
    }
    if (!IsPhoneNumber(destination) || destination.size() >= SMS_MAX_ADDRESS_LENGTH) return Failed();
    SMS_ADDRESS to{};
    to.smsatAddressType = SMSAT_INTERNATIONAL;
    for (size_t i = 0; i < destination.size(); ++i) to.ptsAddress[i] = static_cast<WCHAR>(destination[i]);
    TEXT_PROVIDER_SPECIFIC_DATA provider{};
    provider.psMessageClass = 1;
    SMS_MESSAGE_ID id = 0;
    HRESULT sent = ::SmsSendMessage(session.get(), nullptr, &to, nullptr, reinterpret_cast<const BYTE*>(text.data()),
                                    static_cast<DWORD>(text.size() * 2), reinterpret_cast<const BYTE*>(&provider),
                                    sizeof provider, SMSDE_OPTIMAL, 0, &id);
    if (FAILED(sent)) return Failed();
    win::ShowMessage(nullptr, IDS_SMS_THANKS_CAPTION, IDS_SMS_SENT, nullptr, MB_OK);
    return kSent;
}

std::u16string ReadServiceSetting(const char16_t* name) {
    wchar_t buffer[64] = L"";
    DWORD size = sizeof buffer - sizeof(wchar_t);
    if (::RegGetValueW(HKEY_CURRENT_USER, kServicesKey, win::Wide(name), RRF_RT_REG_SZ, nullptr, buffer, &size) !=
        ERROR_SUCCESS)
        return u"";
    return win::Utf16(buffer);
}

}  // namespace sms
