// The Today item's own solar-to-lunar conversion: a table of the solar days
// on which lunar months begin, the stem and branch of the lunar year and of
// the day, and the weekday, stem and branch names. Plain integer arithmetic
// and table lookup, no allocation: the month grid converts 42 days per paint.
// The item library links no calendar engine; the table is generated from the
// engine's calendar at build time (month_start_table.h in the build folder).
#ifndef LV_TODAY_TODAY_LUNAR_H
#define LV_TODAY_TODAY_LUNAR_H

#include <cstdint>

struct tagLUNARDATE {
    int32_t nLunarDay;    // 1-30
    int32_t nLunarMonth;  // 1-12; a leap month is 20 + the month it repeats
    int32_t nYearStem;    // 0-9
    int32_t nYearBranch;  // 0-11
    int32_t nDayStem;     // 0-9
    int32_t nDayBranch;   // 0-11
};
static_assert(sizeof(tagLUNARDATE) == 24, "tagLUNARDATE is six 32-bit integers");

namespace today {

// Name slots of 10 UTF-16 units, terminator included.
constexpr int kNameUnits = 10;
extern const char16_t kWeekdayNames[7][kNameUnits];  // Sunday first
extern const char16_t kStemNames[10][kNameUnits];
extern const char16_t kBranchNames[12][kNameUnits];

// The solar years the conversion covers; any other date gives all six
// fields 0.
int32_t FirstConvertedYear();
int32_t LastConvertedYear();

// Decodes a month-start code into the lunar months beginning in that solar
// month: up to two (solar day 1-31, lunar month with the leap mark +20).
// Code 0: no lunar month begins in that solar month.
struct MonthStart {
    int32_t nSolarDay;
    int32_t nLunarMonth;
};
int32_t DecodeMonthStarts(int32_t code, MonthStart starts[2]);

}  // namespace today

// Days of a solar month: February 29 in a leap year (Gregorian rule), 28
// otherwise; 30 for April, June, September and November; 31 for every other
// value, also 0 and 13.
int32_t DaysInMonth(int32_t month, int32_t year);

// Serial day number, 1 for 1 January 1901 (0 for 31 December 1900, negative
// before), counted in the Gregorian calendar: right on every day, including
// 1900 and 2100, which are not leap years. A month outside 1-12 carries into
// the year before or after.
int32_t DayNumber(int32_t day, int32_t month, int32_t year);

tagLUNARDATE SolarToLunar(int32_t day, int32_t month, int32_t year);

#endif  // LV_TODAY_TODAY_LUNAR_H
