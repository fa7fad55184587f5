// The time zone a command computes the calendar for: the one of --tz (the
// program's +7 by default), or with --historical the zone the Vietnamese
// calendar was actually computed for on each day.
#ifndef LUNISOL_CLI_CALENDAR_ZONE_H
#define LUNISOL_CLI_CALENDAR_ZONE_H

#include "lunisol_internal.h"

namespace cli {

// Until the end of 1967 the calendar in use in Vietnam was the Chinese one,
// computed for UTC+8 (the meridian 120 degrees east). Decision 121-CP of
// the Council of Government of 8 August 1967, on computing and managing the
// state's calendar, placed Vietnam in the zone UTC+7 and had the calendar
// computed for it from 1 January 1968 on (the North first; the South kept
// UTC+8 until 1975, so that Tết 1968 fell on 29 January in the North and on
// 30 January in the South). Sources: the decision as cited in Vietnamese
// Wikipedia, "Giờ ở Việt Nam"; H. Aslaksen, "The Mathematics of the Chinese
// Calendar", on Tết 1968.
constexpr int kZoneReformDay = 2439857;  // day number of 1968-01-01

// UTC+8 before 1968-01-01, UTC+7 from then.
int HistoricalTimeZone(int dayNumber);

struct ZoneChoice {
    bool historical = false;
    int timeZone = 7;  // the zone of every day when not historical

    int ZoneOf(int dayNumber) const { return historical ? HistoricalTimeZone(dayNumber) : timeZone; }
};

// In the historical calendar the lunar month that began on 31 December
// 1967 (computed for UTC+8) ends where the calendar of 1968 (UTC+7) ends it:
// a day of it before 1968 takes its length from the new calendar.
void MatchReformMonth(const ZoneChoice& zones, tagLUNISOL& r);

// Converts every day from `from` to `to` at `hour`, each in its zone.
template <typename Visit>
void ForEachDay(const ZoneChoice& zones, int from, int to, int hour, Visit&& visit) {
    auto patched = [&](const tagLUNISOL& r) {
        tagLUNISOL copy = r;
        MatchReformMonth(zones, copy);
        visit(static_cast<const tagLUNISOL&>(copy));
    };
    if (!zones.historical) {
        lunisol::ConvertDayRange(from, to, hour, zones.timeZone, visit);
        return;
    }
    // The days before the reform in the old calendar's zone, the rest in the new one's.
    if (from < kZoneReformDay)
        lunisol::ConvertDayRange(from, to < kZoneReformDay ? to : kZoneReformDay - 1, hour, zones.ZoneOf(from),
                                 patched);
    if (to >= kZoneReformDay)
        lunisol::ConvertDayRange(from > kZoneReformDay ? from : kZoneReformDay, to, hour, zones.ZoneOf(to), visit);
}

// The solar date of day `day` of a lunar month in the chosen calendar, into
// r. False when that lunar date does not exist there.
bool SolarOfLunar(const ZoneChoice& zones, int lunarYear, int month, bool leap, int day, tagLUNISOL& r);

}  // namespace cli

#endif  // LUNISOL_CLI_CALENDAR_ZONE_H
