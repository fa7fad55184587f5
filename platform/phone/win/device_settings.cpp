/*
 * Reads single values of the current user's device key straight from the registry on each call,
 * keeping no copy.
 */
#include "device_settings.h"

#include "device_protocol.h"

namespace phone {

DWORD ReadDeviceDword(const wchar_t* name, DWORD fallback) {
    DWORD value = 0, size = sizeof value;
    if (::RegGetValueW(HKEY_CURRENT_USER, device::kDeviceKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return fallback;
    return value;
}

std::wstring ReadDeviceText(const wchar_t* name) {
    wchar_t buffer[1025] = L"";
    // A string too long for these 2048 bytes makes the read fail, giving "" rather than a cut
    // value.
    DWORD size = sizeof buffer - sizeof(wchar_t);
    if (::RegGetValueW(HKEY_CURRENT_USER, device::kDeviceKey, name, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
        ERROR_SUCCESS)
        return L"";
    return buffer;
}

}  // namespace phone
