/*
 * Converts between SYSTEMTIME and DateTime and reads device settings from the registry. The two
 * readers open the key afresh on each call and cache nothing, so a changed setting shows at the
 * next read. A missing key or value, or one of another type, gives 0 or an empty string.
 */
#include "device_clock.h"

#include "device_protocol.h"
#include "handles.h"

namespace today {

DateTime FromSystemTime(const SYSTEMTIME& st) {
    return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

SYSTEMTIME ToSystemTime(const DateTime& t) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(t.year);
    st.wMonth = static_cast<WORD>(t.month);
    st.wDay = static_cast<WORD>(t.day);
    st.wHour = static_cast<WORD>(t.hour);
    st.wMinute = static_cast<WORD>(t.minute);
    st.wSecond = static_cast<WORD>(t.second);
    // Day of the week from the day count: 1970-01-01 was a Thursday.
    const int64_t days = ToSeconds({t.year, t.month, t.day, 0, 0, 0}) / 86400;
    // C++ remainders can be negative, hence the added 7: day -1 gives (-1 + 7 + 4) % 7 = 3,
    // Wednesday.
    st.wDayOfWeek = static_cast<WORD>(((days % 7) + 7 + 4) % 7);
    return st;
}

DateTime LocalNow() {
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    return FromSystemTime(st);
}

int32_t ReadClockOffset(const std::wstring& key) {
    win::OwnedKey k = win::OpenKey(HKEY_CURRENT_USER, key.c_str(), KEY_READ);
    if (!k) return 0;
    DWORD type = 0, value = 0, size = sizeof value;
    if (::RegQueryValueExW(k.get(), device::kClockOffsetValue, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                           &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return 0;
    // The stored DWORD carries a signed number: 0xFFFFFFFF reads back as -1.
    return static_cast<int32_t>(value);
}

std::wstring ReadDeviceString(const std::wstring& key, const wchar_t* name) {
    win::OwnedKey k = win::OpenKey(HKEY_CURRENT_USER, key.c_str(), KEY_READ);
    if (!k) return {};
    wchar_t text[256] = L"";
    // One unit is held back so that the terminator written below fits even when the data fills the
    // buffer; longer data fails the query and gives an empty string.
    DWORD type = 0, size = sizeof text - sizeof(wchar_t);
    if (::RegQueryValueExW(k.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    text[size / sizeof(wchar_t)] = L'\0';
    return text;
}

}  // namespace today
