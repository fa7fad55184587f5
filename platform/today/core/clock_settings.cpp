#include "clock_settings.h"

#include <limits>

namespace today {

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 of a civil date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

const TimeZone kZones[] = {
    {u"UTC-10", u"(GMT-10:00) Hawaii", -600},
    {u"UTC-08", u"(GMT-08:00) Los Angeles, Vancouver", -480},
    {u"UTC-05", u"(GMT-05:00) New York, Toronto", -300},
    {u"UTC-03", u"(GMT-03:00) Brasília, Buenos Aires", -180},
    {u"UTC", u"(GMT) London, Lisboa, Reykjavík", 0},
    {u"UTC+01", u"(GMT+01:00) Paris, Berlin, Praha", 60},
    {u"UTC+02", u"(GMT+02:00) Kyiv, Cairo, Athens", 120},
    {u"UTC+03", u"(GMT+03:00) Moskva, Istanbul, Nairobi", 180},
    {u"UTC+04", u"(GMT+04:00) Dubai, Baku", 240},
    {u"UTC+05", u"(GMT+05:00) Tashkent, Karachi", 300},
    {u"UTC+0530", u"(GMT+05:30) New Delhi, Mumbai", 330},
    {u"UTC+06", u"(GMT+06:00) Dhaka, Almaty", 360},
    {u"UTC+07", u"(GMT+07:00) Hà Nội, Bangkok, Jakarta", 420},
    {u"UTC+08", u"(GMT+08:00) Bắc Kinh, Singapore, Perth", 480},
    {u"UTC+09", u"(GMT+09:00) Tokyo, Seoul", 540},
    {u"UTC+10", u"(GMT+10:00) Sydney, Vladivostok", 600},
    {u"UTC+12", u"(GMT+12:00) Auckland, Fiji", 720},
};
constexpr int kZoneCount = static_cast<int>(sizeof kZones / sizeof kZones[0]);
constexpr int kDefaultZone = 12;  // UTC+07

}  // namespace

bool operator==(const DateTime& a, const DateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

bool IsValid(const DateTime& t) {
    if (t.year < 1601 || t.year > 9999 || t.month < 1 || t.month > 12) return false;
    if (t.day < 1 || t.day > DaysIn(t.year, t.month)) return false;
    return t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60;
}

int64_t ToSeconds(const DateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

DateTime FromSeconds(int64_t seconds) {
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

DateTime DeviceTime(const DateTime& local, int32_t offset) { return FromSeconds(ToSeconds(local) + offset); }

std::optional<int32_t> OffsetFor(const DateTime& wanted, const DateTime& local) {
    if (!IsValid(wanted) || !IsValid(local)) return std::nullopt;
    const int64_t d = ToSeconds(wanted) - ToSeconds(local);
    if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(d);
}

int TimeZoneCount() { return kZoneCount; }

const TimeZone& TimeZoneAt(int index) {
    return kZones[index >= 0 && index < kZoneCount ? index : kDefaultZone];
}

int TimeZoneIndex(const std::u16string& id) {
    for (int i = 0; i < kZoneCount; ++i)
        if (id == kZones[i].id) return i;
    return kDefaultZone;
}

int DefaultTimeZoneIndex() { return kDefaultZone; }

DateTime ChangeZone(const DateTime& t, int fromIndex, int toIndex) {
    const int delta = TimeZoneAt(toIndex).biasMinutes - TimeZoneAt(fromIndex).biasMinutes;
    return FromSeconds(ToSeconds(t) + int64_t{delta} * 60);
}

}  // namespace today
