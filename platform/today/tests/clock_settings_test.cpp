// The clock settings' arithmetic: the offset stored for a chosen date and
// time, the device's time from it, and the zone change.
#include <gtest/gtest.h>

#include "clock_settings.h"

namespace today {

// gtest finds this by argument-dependent lookup, so it has to stand in DateTime's own namespace
// and not in the unnamed one below.
void PrintTo(const DateTime& t, std::ostream* os) {
    *os << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute << ':' << t.second;
}

namespace {

TEST(ClockSettings, SecondsFollowTheCalendar) {
    struct Case {
        DateTime t;
        int64_t seconds;
    };
    // Each row is checked in both directions. The row for -1 catches a division that rounds toward
    // zero, which would put the last second of 1969 into 1970.
    const Case kCases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{2000, 3, 1, 0, 0, 0}, 951868800},         // the day after a 400-year leap day
        {{2024, 2, 29, 12, 30, 15}, 1709209815},
        {{1969, 12, 31, 23, 59, 59}, -1},
        {{1601, 1, 1, 0, 0, 0}, -11644473600},      // the start of the Windows file-time era
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(ToSeconds(c.t), c.seconds);
        EXPECT_EQ(FromSeconds(c.seconds), c.t);
    }
}

TEST(ClockSettings, OffsetMakesTheDeviceShowTheChosenTime) {
    const DateTime local{2026, 12, 25, 7, 30, 0};
    struct Case {
        const char* why;
        DateTime wanted;
        int32_t offset;
    };
    // Offsets are wanted minus local. From 25 December 07:30 to 1 January 00:00:05 is 6 days to
    // the 31st at 07:30, then 16 h 30 min 5 s. Back to 28 February 2024 is 731 days of two years
    // with a leap day plus 300 days, so 1031.
    const Case kCases[] = {
        {"the same time", local, 0},
        {"an hour later", {2026, 12, 25, 8, 30, 0}, 3600},
        {"across the year's end", {2027, 1, 1, 0, 0, 5}, 6 * 86400 + 16 * 3600 + 30 * 60 + 5},
        {"earlier, across a leap day", {2024, 2, 28, 7, 30, 0}, -1031 * 86400},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        const std::optional<int32_t> offset = OffsetFor(c.wanted, local);
        ASSERT_TRUE(offset.has_value());
        EXPECT_EQ(*offset, c.offset);
        EXPECT_EQ(DeviceTime(local, *offset), c.wanted);
    }
}

// The offset is a signed 32-bit count of seconds, which reaches about 68 years either way: 2090 is
// some 63 years off and fits, while 2100 and 1950 are more than 73 away.
TEST(ClockSettings, RefusesWhatCannotBeStored) {
    const DateTime local{2026, 12, 25, 7, 30, 0};
    EXPECT_FALSE(OffsetFor({2026, 2, 29, 0, 0, 0}, local));   // no such day
    EXPECT_FALSE(OffsetFor({2026, 13, 1, 0, 0, 0}, local));
    EXPECT_FALSE(OffsetFor({2026, 1, 1, 24, 0, 0}, local));
    EXPECT_FALSE(OffsetFor({2100, 1, 1, 0, 0, 0}, local));    // beyond 68 years
    EXPECT_FALSE(OffsetFor({1950, 1, 1, 0, 0, 0}, local));
    EXPECT_TRUE(OffsetFor({2090, 1, 1, 0, 0, 0}, local));
    EXPECT_TRUE(IsValid({2000, 2, 29, 23, 59, 59}));
    // A century year is a leap year only when 400 divides it, so 2000 passes and 1900 does not.
    EXPECT_FALSE(IsValid({1900, 2, 29, 0, 0, 0}));
}

TEST(ClockSettings, ZoneChangeMovesTheShownTime) {
    const int hanoi = TimeZoneIndex(u"UTC+07");
    const int tokyo = TimeZoneIndex(u"UTC+09");
    const int delhi = TimeZoneIndex(u"UTC+0530");
    const int hawaii = TimeZoneIndex(u"UTC-10");
    EXPECT_EQ(hanoi, DefaultTimeZoneIndex());
    // An unknown or empty id falls back to the default zone instead of reporting an error.
    EXPECT_EQ(TimeZoneIndex(u"nowhere"), hanoi);
    EXPECT_EQ(TimeZoneIndex(u""), hanoi);
    EXPECT_EQ(TimeZoneAt(tokyo).biasMinutes, 540);

    const DateTime t{2026, 12, 31, 23, 10, 0};
    EXPECT_EQ(ChangeZone(t, hanoi, tokyo), (DateTime{2027, 1, 1, 1, 10, 0}));
    // The shift is the difference of the biases: 330 - 420 = -90 minutes, so 23:10 becomes 21:40.
    EXPECT_EQ(ChangeZone(t, hanoi, delhi), (DateTime{2026, 12, 31, 21, 40, 0}));
    EXPECT_EQ(ChangeZone(t, hanoi, hawaii), (DateTime{2026, 12, 31, 6, 10, 0}));
    EXPECT_EQ(ChangeZone(ChangeZone(t, hanoi, hawaii), hawaii, hanoi), t);
}

TEST(ClockSettings, ZoneIdsAreDistinctAndOrderedWestToEast) {
    for (int i = 0; i < TimeZoneCount(); ++i) {
        SCOPED_TRACE(i);
        // If two zones had the same id, both lookups would give one index and this would fail for
        // the other.
        EXPECT_EQ(TimeZoneIndex(TimeZoneAt(i).id), i);
        if (i > 0) {
            EXPECT_LT(TimeZoneAt(i - 1).biasMinutes, TimeZoneAt(i).biasMinutes);
        }
    }
}

}  // namespace
}  // namespace today
