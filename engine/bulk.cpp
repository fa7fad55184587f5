// Conversions over many days: the same conversion as DoiAmDuong, with each
// lunar year's table built once.
#include <algorithm>
#include <cstring>

#include "lunisol_internal.h"

namespace lunisol {

bool CachedLunarTables::Holds(const tagLUNISOL& record) {
    if (!last_ || last_->timeZone != record.dTimeZone) return false;
    const LunarTable& t = last_->table;
    return std::memcmp(record.dNewMoons, t.dNewMoons, sizeof t.dNewMoons) == 0 &&
           std::memcmp(record.nMonthNumbers, t.nMonthNumbers, sizeof t.nMonthNumbers) == 0 &&
           record.nMonthsToSolstice == t.nMonthsToSolstice && DayInTableYear(record);
}

void CachedLunarTables::LoadTable(tagLUNISOL& record, int year) {
    for (const Entry& e : entries_) {
        if (e.valid && e.year == year && e.timeZone == record.dTimeZone) {
            ApplyLunarTable(record, e.table);
            last_ = &e;
            return;
        }
    }
    Entry& e = entries_[next_];
    next_ = (next_ + 1) % 3;
    e.year = year;
    e.timeZone = record.dTimeZone;
    e.valid = false;
    if (moments_ == TableMoments::kCivilDays) {
        zone_ = record.dTimeZone;
        e.table = BuildCivilDayTable(year, record.dTimeZone, *this);
    } else {
        // A copy: looking up the next year's terms may reuse the slot of these.
        double P[13];
        const double* cached = PrincipalTermsOf(year, record.dTimeZone);
        if (cached) std::memcpy(P, cached, sizeof P);
        const double* next = PrincipalTermsOf(year + 1, record.dTimeZone);
        e.table = cached && next ? BuildLunarTable(year, record.dTimeZone, P, next) : LunarTable{};
    }
    e.valid = true;
    ApplyLunarTable(record, e.table);
    last_ = &e;
}

// The principal terms of a year, from the cache or computed into it; null
// for a year no table reaches.
const double* CachedLunarTables::PrincipalTermsOf(int year, double timeZone) {
    if (year < kFirstYear - 1 || year > kLastYear + 1 || !ZoneUsable(timeZone)) return nullptr;
    for (const Terms& t : terms_) {
        if (t.valid && t.year == year && t.timeZone == timeZone) return t.P;
    }
    Terms& t = terms_[nextTerms_];
    nextTerms_ = (nextTerms_ + 1) % 3;
    t.year = year;
    t.timeZone = timeZone;
    PrincipalTerms(year, timeZone, t.P);
    t.valid = true;
    return t.P;
}

const double* CachedLunarTables::TermsOf(int year) { return PrincipalTermsOf(year, zone_); }

const double* CachedLunarTables::TermEstimatesOf(int year) {
    for (const Terms& t : estimates_) {
        if (t.valid && t.year == year && t.timeZone == zone_) return t.P;
    }
    Terms& t = estimates_[nextEstimates_];
    nextEstimates_ = (nextEstimates_ + 1) % 3;
    t.year = year;
    t.timeZone = zone_;
    t.P[0] = t.P[12] = 0;
    for (int k = 1; k <= 11; ++k) t.P[k] = PrincipalTermEstimate(year, k, zone_);
    t.valid = true;
    return t.P;
}

double CachedLunarTables::Solstice(int year) {
    Moment& m = solstices_[Mod(year, 4)];
    if (!m.valid || m.key != year || m.timeZone != zone_) {
        // As PrincipalTerms(year + 1) finds its P[0].
        m = {static_cast<double>(year), zone_, true,
             SolarTermAfter(JD(15, 12, year, 0.0), 15.0) + zone_ * (1.0 / 24)};
    }
    return m.moment;
}

double CachedLunarTables::MoonEstimate(double k) {
    Moment& m = moons_[Mod(static_cast<int>(k), 64)];
    if (!m.valid || m.key != k || m.timeZone != zone_) m = {k, zone_, true, NewMoonEstimate(k, zone_)};
    return m.moment;
}

TableDayWalker::TableDayWalker(int firstDay, double timeZone) : dayNumber_(firstDay) {
    const tagSOLARTIME st = JD2ST(firstDay - 0.5, 0);
    record_.nYear = st.wYear;
    record_.nMonth = st.wMonth;
    record_.nDay = st.wDay;
    record_.nHour = 12;
    record_.dTimeZone = timeZone;
    ConvertDate(record_, DA_RECOMPUTE_ALL, tables_, SolarTerms::kSkipped);
    TakeRecord();
}

void TableDayWalker::Next() {
    ++dayNumber_;
    if (dayNumber_ >= countUntil_) {
        if (dayNumber_ != solarMonthEnd_ || dayNumber_ >= lunarEnd_) {
            record_.nJulianDay = dayNumber_;
            ConvertDate(record_, DA_FROM_JULIANDAY | DA_FROM_SOLAR, tables_, SolarTerms::kSkipped);
            TakeRecord();
            return;
        }
        StartSolarMonth();
    } else {
        today_.day += 1;
    }
    // The same lunar month and lunar year: one more day of it, one step on
    // in each cycle (the officer moves with the day's branch while the lunar
    // month stays).
    TableDay& t = today_;
    t.lunarDay += 1;
    t.dayCanChi = t.dayCanChi == 59 ? 0 : t.dayCanChi + 1;
    t.truc = t.truc == 11 ? 0 : t.truc + 1;
    t.mansion = t.mansion == 27 ? 0 : t.mansion + 1;
    t.dayOfWeek = t.dayOfWeek == 6 ? 0 : t.dayOfWeek + 1;
}

// Copies the record's columns and finds how long counting on keeps them
// right: up to the end of the solar month, of the lunar month and of the
// days the table's lunar year is sure of.
void TableDayWalker::TakeRecord() {
    const tagLUNISOL& r = record_;
    today_ = {r.nYear,       r.nMonth,        r.nDay,          r.nLunarDay,   r.nLunarMonth,
              r.bLeapMonth,  r.nLunarMonthDays, r.nDayCanChi,  r.nMonthCanChi, r.nYearCanChi,
              r.nTruc,       r.nMansion,      r.nDayOfWeek};
    countUntil_ = dayNumber_ + 1;
    solarMonthEnd_ = lunarEnd_ = 0;
    if (r.nJulianDay != dayNumber_ || !DayInTableYear(r)) return;
    solarMonthEnd_ = dayNumber_ + r.nDaysInMonth - r.nDay + 1;
    const int lunarMonthEnd = CivilDay(r.dNewMoons[r.nMonthIndex + 1]);
    const int yearEnd = LastDayOfTableYear(r) + 1;
    lunarEnd_ = std::min(lunarMonthEnd, yearEnd);
    countUntil_ = std::min(solarMonthEnd_, lunarEnd_);
}

// The first day of the next solar month in the same lunar month: the date
// and the stem-branches of the lunar year and month, which follow the solar
// year and month.
void TableDayWalker::StartSolarMonth() {
    TableDay& t = today_;
    t.day = 1;
    if (t.month == 12) {
        t.month = 1;
        t.year += 1;
    } else {
        t.month += 1;
    }
    t.yearCanChi = YearCanChi(t.year, t.month, t.lunarMonth);
    t.monthCanChi = MonthCanChi(t.yearCanChi, t.lunarMonth);
    solarMonthEnd_ = dayNumber_ + SoNgayCuaThang(t.month, t.year);
    countUntil_ = std::min(solarMonthEnd_, lunarEnd_);
}

bool SolarFromLunar(int lunarYear, int month, bool leap, int day, double timeZone,
                    tagLUNISOL& record) {
    if (month < 1 || month > 12 || day < 1 || day > 30) return false;
    // 1 July always lies in the lunar year of its solar year, so its record
    // holds that lunar year's table: months 1 .. 12 at entries 2 .. nMonthsToSolstice.
    record = tagLUNISOL{};
    record.nYear = lunarYear;
    record.nMonth = 7;
    record.nDay = 1;
    record.nHour = 12;
    record.dTimeZone = timeZone;
    DoiAmDuong(&record, DA_RECOMPUTE_ALL);

    const int wanted = leap ? month + 20 : month;
    for (int i = 2; i <= record.nMonthsToSolstice; ++i) {
        if (record.nMonthNumbers[i] != wanted) continue;
        const int length = CivilDay(record.dNewMoons[i + 1]) - CivilDay(record.dNewMoons[i]);
        if (day > length) return false;
        record.nMonthIndex = i;
        record.nLunarDay = day;
        DoiAmDuong(&record, DA_MONTH_CHANGED | DA_DAY_CHANGED);
        return true;
    }
    return false;
}

}  // namespace lunisol
