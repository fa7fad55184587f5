#include "calendar_zone.h"

namespace cli {

int HistoricalTimeZone(int dayNumber) { return dayNumber < kZoneReformDay ? 8 : 7; }

void MatchReformMonth(const ZoneChoice& zones, tagLUNISOL& r) {
    if (!zones.historical || r.nJulianDay >= kZoneReformDay) return;
    const int start = r.nJulianDay - r.nLunarDay + 1;
    if (start + r.nLunarMonthDays <= kZoneReformDay) return;
    // The same month seen from the first day of the new calendar.
    tagLUNISOL next{};
    const tagSOLARTIME st = JD2ST(kZoneReformDay - 0.5, 0);
    next.nYear = st.wYear;
    next.nMonth = st.wMonth;
    next.nDay = st.wDay;
    next.nHour = 12;
    next.dTimeZone = 7.0;
    DoiAmDuong(&next, DA_RECOMPUTE_ALL);
    if (next.nJulianDay - next.nLunarDay + 1 == start) r.nLunarMonthDays = next.nLunarMonthDays;
}

bool SolarOfLunar(const ZoneChoice& zones, int lunarYear, int month, bool leap, int day, tagLUNISOL& r) {
    if (!zones.historical) return lunisol::SolarFromLunar(lunarYear, month, leap, day, zones.timeZone, r);
    // A lunar date belongs to the calendar of the zone in force on its day:
    // the old one before 1968, the new one from then.
    if (lunisol::SolarFromLunar(lunarYear, month, leap, day, 8.0, r) && r.nJulianDay < kZoneReformDay) {
        MatchReformMonth(zones, r);
        return day <= r.nLunarMonthDays;
    }
    return lunisol::SolarFromLunar(lunarYear, month, leap, day, 7.0, r) && r.nJulianDay >= kZoneReformDay;
}

}  // namespace cli
