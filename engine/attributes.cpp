// The day's and the hour's places in the traditional cycles.
#include "lunisol_internal.h"

namespace lunisol {

int YearCanChi(int year, int month, int lunarMonth) {
    // A January or February day still in month 11 or 12 belongs to the
    // lunar year that began in the previous solar year.
    return (month <= 2 && lunarMonth > 10) ? Mod(year + 55, 60) : Mod(year + 56, 60);
}

int MonthCanChi(int yearCanChi, int lunarMonth) {
    // Month 1 falls on branch Dan; a leap month repeats the index of its month.
    return Mod(12 * yearCanChi + lunarMonth + 1, 60);
}

void ComputeDayAttributes(tagLUNISOL& r) {
    const int j = r.nJulianDay;
    r.nDayCanChi = Mod(j - 11, 60);
    const int dayBranch = r.nDayCanChi % 12;

    r.nYearCanChi = YearCanChi(r.nYear, r.nMonth, r.nLunarMonth);
    r.nMonthCanChi = MonthCanChi(r.nYearCanChi, r.nLunarMonth);
    r.nMansion = Mod(j + 11, 28);
    // Kien falls on the days of the month's own branch.
    r.nTruc = Mod(dayBranch - r.nLunarMonth + 11, 12);

    // Hour branch: 23:00-00:59 Ty, 01:00-02:59 Suu, ... The stem counts from
    // the civil day's stem, also for the hour from 23:00.
    const int h = Mod(r.nHour + 1, 24) / 2;
    r.nHourCanChi = Mod(12 * r.nDayCanChi + h, 60);
    r.nHoangDao = Mod(h - 2 * dayBranch + 4, 12);
    r.nLucNham = Mod(h + r.nLunarMonth + r.nLunarDay - 2, 6);
}

}  // namespace lunisol
