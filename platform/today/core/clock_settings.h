// The device's clock settings, as Clock.exe edits them: the device's clock
// is the computer's local time plus a signed offset in seconds (the DWORD
// "ClockOffset" of the device key) and its time zone is a device setting
// ("TimeZone", the zone's id). Choosing a date and time stores the offset
// that makes the device's clock show them; choosing another zone moves the
// shown time by the difference of the two zones.
#ifndef LV_TODAY_CLOCK_SETTINGS_H
#define LV_TODAY_CLOCK_SETTINGS_H

#include <cstdint>
#include <optional>
#include <string>

namespace today {

struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

bool operator==(const DateTime& a, const DateTime& b);

// True for a real calendar date (years 1601 ... 9999) and time of day.
bool IsValid(const DateTime& t);

// Seconds since 1970-01-01 00:00:00 of a valid date and time (proleptic
// Gregorian calendar, no leap seconds), and back.
int64_t ToSeconds(const DateTime& t);
DateTime FromSeconds(int64_t seconds);

// What the device's clock shows: local time plus the offset.
DateTime DeviceTime(const DateTime& local, int32_t offset);

// The offset that makes the device's clock show `wanted` when the local
// time is `local`; nothing when either is invalid or the difference does
// not fit the stored 32-bit value (about 68 years either way).
std::optional<int32_t> OffsetFor(const DateTime& wanted, const DateTime& local);

struct TimeZone {
    const char16_t* id;     // stored in "TimeZone"
    const char16_t* label;  // shown in the zone list
    int biasMinutes;        // offset from UTC, east positive
};

// The zones of the list, west to east.
int TimeZoneCount();
const TimeZone& TimeZoneAt(int index);
// The index of a zone id, or the index of the device's default zone
// (UTC+07:00) when the id is unknown or empty.
int TimeZoneIndex(const std::u16string& id);
int DefaultTimeZoneIndex();

// A time shown in zone `from` as shown in zone `to`.
DateTime ChangeZone(const DateTime& t, int fromIndex, int toIndex);

}  // namespace today

#endif  // LV_TODAY_CLOCK_SETTINGS_H
