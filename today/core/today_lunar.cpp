#include "today_lunar.h"

#include "month_start_table.h"

namespace today {

const char16_t kWeekdayNames[7][kNameUnits] = {u"Chủ nhật", u"Thứ hai", u"Thứ ba", u"Thứ tư",
                                               u"Thứ năm",  u"Thứ sáu", u"Thứ bảy"};
const char16_t kStemNames[10][kNameUnits] = {u"Giáp", u"Ất",   u"Bính", u"Đinh", u"Mậu",
                                             u"Kỷ",   u"Canh", u"Tân",  u"Nhâm", u"Quý"};
const char16_t kBranchNames[12][kNameUnits] = {u"Tý",  u"Sửu", u"Dần",  u"Mão", u"Thìn", u"Tị",
                                               u"Ngọ", u"Mùi", u"Thân", u"Dậu", u"Tuất", u"Hợi"};

// The table's first row only serves the days of the next January before
// its first lunar month start.
int32_t FirstConvertedYear() { return kMonthStartFirstYear + 1; }
int32_t LastConvertedYear() { return kMonthStartLastYear; }

int32_t DecodeMonthStarts(int32_t code, MonthStart starts[2]) {
    if (code <= 0) return 0;
    if (code <= 9000) {
        starts[0] = {code / 100 + 1, code % 100};
        return 1;
    }
    const int32_t hi = code / 10000;
    const int32_t lo = code % 10000;
    starts[0] = {hi / 100 + 1, hi % 100};
    starts[1] = {lo / 100 + 1, lo % 100};
    return 2;
}

}  // namespace today

namespace {

int32_t FloorMod(int32_t a, int32_t n) {
    const int32_t r = a % n;
    return r < 0 ? r + n : r;
}

bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 1 March of year 0 of the proleptic Gregorian calendar, shifted
// so that the count is continuous across every month and year.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    year += (month - 1) >= 0 ? (month - 1) / 12 : -((12 - month) / 12);
    month = FloorMod(static_cast<int32_t>(month - 1), 12) + 1;
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yoe = year - era * 400;
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

int32_t MonthCode(int32_t year, int32_t month) {
    return today::kMonthStartCodes[year - today::kMonthStartFirstYear][month - 1];
}

// The last lunar month start of a solar month on or before `day` (any day
// when day is 31 or more); false when none.
bool LastStartBy(int32_t year, int32_t month, int32_t day, today::MonthStart& found) {
    today::MonthStart starts[2];
    const int32_t n = today::DecodeMonthStarts(MonthCode(year, month), starts);
    for (int32_t i = n - 1; i >= 0; --i) {
        if (starts[i].nSolarDay <= day) {
            found = starts[i];
            return true;
        }
    }
    return false;
}

}  // namespace

int32_t DaysInMonth(int32_t month, int32_t year) {
    switch (month) {
        case 2:
            return IsLeapYear(year) ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

int32_t DayNumber(int32_t day, int32_t month, int32_t year) {
    static const int64_t kOrigin = DaysFromCivil(1900, 12, 31);
    return static_cast<int32_t>(DaysFromCivil(year, month, day) - kOrigin);
}

tagLUNARDATE SolarToLunar(int32_t day, int32_t month, int32_t year) {
    tagLUNARDATE result{};
    if (year < today::FirstConvertedYear() || year > today::LastConvertedYear() || month < 1 || month > 12 ||
        day < 1 || day > DaysInMonth(month, year)) {
        return result;
    }
    // Walk back from the date to the lunar month start before it: in the
    // same solar month, or in one of the two before (a February can hold no
    // start at all).
    int32_t y = year, m = month, limit = day, daysBefore = 0;
    today::MonthStart start{};
    for (int32_t step = 0; step < 3; ++step) {
        if (LastStartBy(y, m, limit, start)) {
            result.nLunarDay = day + daysBefore - start.nSolarDay + 1;
            result.nLunarMonth = start.nLunarMonth;
            break;
        }
        if (--m == 0) {
            m = 12;
            --y;
        }
        if (y < today::kMonthStartFirstYear) return tagLUNARDATE{};
        daysBefore += DaysInMonth(m, y);
        limit = 31;
    }
    if (result.nLunarMonth == 0) return tagLUNARDATE{};

    // January and February days of months 11 and 12 belong to the lunar
    // year that began in the solar year before.
    const int32_t plainMonth = result.nLunarMonth > 20 ? result.nLunarMonth - 20 : result.nLunarMonth;
    const int32_t lunarYear = (month <= 2 && plainMonth > 10) ? year - 1 : year;
    result.nYearStem = FloorMod(lunarYear + 6, 10);
    result.nYearBranch = FloorMod(lunarYear + 8, 12);

    const int32_t n = DayNumber(day, month, year);
    result.nDayStem = FloorMod(n + 4, 10);
    result.nDayBranch = FloorMod(n + 2, 12);
    return result;
}
