// Sending one text through the device's text-message service and telling
// the user the outcome.
#ifndef LV_SMS_SMS_SEND_H
#define LV_SMS_SMS_SEND_H

#include <string>

namespace sms {

// The outcomes, as SendServicesCode returns them.
constexpr int kOpenFailed = 1;
constexpr int kSendFailed = 10;
constexpr int kSent = 12;

// Sends text to destination and shows the outcome in a message box without
// an owner: the service could not be opened (nothing sent), the send
// failed, or the thanks. A destination that is not a phone number (a
// missing installation setting) is a failed send: nothing is handed to the
// service.
int SendText(const std::u16string& destination, const std::u16string& text);

// The installation setting of that name, a string value of
// HKCU\Software\VantorSoft\LichVantor\Services; "" when missing.
std::u16string ReadServiceSetting(const char16_t* name);

}  // namespace sms

#endif  // LV_SMS_SMS_SEND_H
