// Reading the phone's device settings, values of HKCU\Software\VantorSoft\Device.
#ifndef LV_PHONE_DEVICE_SETTINGS_H
#define LV_PHONE_DEVICE_SETTINGS_H

#include <windows.h>

#include <string>

namespace phone {

constexpr wchar_t kPhoneLineValue[] = L"PhoneLine";
constexpr wchar_t kPhoneNumberValue[] = L"PhoneNumber";
constexpr wchar_t kPhoneFailingCallValue[] = L"PhoneFailingCall";
constexpr wchar_t kSmsRadioOffValue[] = L"SmsRadioOff";
constexpr wchar_t kSmsSendFailsValue[] = L"SmsSendFails";
constexpr wchar_t kSmsOutboxValue[] = L"SmsOutbox";

// The outbox when SmsOutbox is missing or empty.
constexpr wchar_t kDefaultOutbox[] = L"C:\\SMS\\outgoing";

// A DWORD setting; fallback when it is missing or of another type.
DWORD ReadDeviceDword(const wchar_t* name, DWORD fallback);

// A string setting; "" when it is missing or of another type. At most 1024
// characters are read.
std::wstring ReadDeviceText(const wchar_t* name);

}  // namespace phone

#endif  // LV_PHONE_DEVICE_SETTINGS_H
