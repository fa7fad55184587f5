// The device's clock: the computer's local time plus the signed "ClockOffset"
// of the device key, and the device's other settings the Today programs read.
#ifndef LV_TODAY_DEVICE_CLOCK_H
#define LV_TODAY_DEVICE_CLOCK_H

#include <windows.h>

#include <string>

#include "clock_settings.h"

namespace today {

constexpr wchar_t kTimeZoneValue[] = L"TimeZone";
constexpr wchar_t kOwnerNameValue[] = L"OwnerName";

DateTime FromSystemTime(const SYSTEMTIME& st);
SYSTEMTIME ToSystemTime(const DateTime& t);

// The local time now.
DateTime LocalNow();

// The DWORD offset of `key` (HKCU), 0 when missing.
int32_t ReadClockOffset(const std::wstring& key);

// A REG_SZ of `key` (HKCU), empty when missing.
std::wstring ReadDeviceString(const std::wstring& key, const wchar_t* name);

}  // namespace today

#endif  // LV_TODAY_DEVICE_CLOCK_H
