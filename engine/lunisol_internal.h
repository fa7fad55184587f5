// Internal functions of the engine, shared by its source files, the lunisol
// tool and the native tests. Not exported from the shared library.
#ifndef LUNISOL_INTERNAL_H
#define LUNISOL_INTERNAL_H

#include <cmath>

#include "lunisol.h"

namespace lunisol {

constexpr double kDegToRad = 0.017453292519943295;  // pi / 180
constexpr double kRadToDeg = 57.29577951308232;     // 180 / pi
constexpr double kJ2000 = 2451545.0;
constexpr double kSynodicMonth = 29.530588853;
constexpr double kMeanNewMoon0 = 2451550.09765;  // mean new moon of lunation 0 (6 January 2000)

// The years the engine converts, and their first and last day numbers
// (0001-01-01 and 9999-12-31 of the proleptic Gregorian calendar).
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
constexpr int kFirstDayNumber = 1721426;
constexpr int kLastDayNumber = 5373484;

// A zone within a day of Greenwich (false for NaN): every moment and day
// number of years 1-9999 then stays far inside the int range.
constexpr bool ZoneUsable(double timeZone) { return timeZone >= -24.0 && timeZone <= 24.0; }

// x minus its truncation, moved into [0, 1).
double FracPart(double x);

// Mathematical modulo: the result lies in 0 .. n - 1 also for negative a.
constexpr int Mod(int a, int n) { return ((a % n) + n) % n; }

// Civil day number of a local Julian date.
inline int CivilDay(double localJd) { return static_cast<int>(std::floor(localJd + 0.5)); }

// ---- Sun and new moons (low-precision theories of Meeus) ----

struct SunCoordinates {
    double lambda;  // apparent ecliptic longitude, degrees [0, 360)
    double delta;   // declination, degrees
    double alpha;   // right ascension, degrees (-180, 180]
};
SunCoordinates SunPosition(double T);
double SunLongitude(double T);

// First moment at or after jd0 (same time scale) when the Sun's longitude
// reaches the next multiple of `step` degrees (15 or 30).
double SolarTermAfter(double jd0, double step);

// Fills dTietKhi and dTrungKhi of solar year record.nYear (local moments).
void ComputeSolarTerms(tagLUNISOL& record);

// The lunation number of a Julian date, floor((jd - J2000) / synodic month):
// 0 from 1 January 2000 12:00 on, the lunation whose new moon is on 6 January 2000.
double LunationOf(double jd);

// Local Julian date of the new moon of lunation LunationOf(jd), for a zone in
// hours. The time-scale correction is taken from jd itself, so that two dates
// of one lunation give moments a fraction of a second apart.
double NewMoonNear(double jd, double timeZone);

// A cheaper moment for the new moon of lunation k: the periodic terms of
// NewMoonNear from three sines and cosines, without the planetary terms
// (together at most 0.001292 day), and the time-scale correction of the
// middle of the lunation's interval (at most 14.8 days from any date of
// it: under 5e-7 day). NewMoonNear of any date in the lunation lies within
// kNewMoonEstimateError of it.
double NewMoonEstimate(double k, double timeZone);
constexpr double kNewMoonEstimateError = 0.0013;  // days

// The 13 principal terms of a year, local moments: P[0] the December
// solstice of year - 1, P[1] .. P[11] the terms at 300, 330, 0, ... 240
// degrees, P[12] the December solstice of `year`.
void PrincipalTerms(int year, double timeZone, double P[13]);

// P[k] of PrincipalTerms(year, timeZone) (k 0 .. 12) found by secant steps
// from the term's mean date instead of by bisection from the term before:
// within kPrincipalTermEstimateError of it (the bisection ends within
// 0.5e-5 day of the crossing, the secant steps within 1e-8).
double PrincipalTermEstimate(int year, int k, double timeZone);
constexpr double kPrincipalTermEstimateError = 1e-5;  // days

// ---- Lunar year tables ----

// The part of a record that depends only on the table's year and zone.
struct LunarTable {
    double dNewMoons[16];
    int32_t nMonthNumbers[16];
    int32_t nMonthsToSolstice;
};

// Computes the table of `year` (months from month 11 of year - 1 on; entry 2
// is month 1 of lunar year `year`). Years 0-9999 (year 0 holds the lunar
// months of January 1) and a usable zone; otherwise the table is all zero.
LunarTable BuildLunarTable(int year, double timeZone);

// The same with the principal terms of year and year + 1 at hand
// (PrincipalTerms), for callers that build the tables of consecutive years.
LunarTable BuildLunarTable(int year, double timeZone, const double P[13], const double Pnext[13]);

// The December solstice of `year` found from 15 December (P[0] of year + 1,
// bit for bit) and the one PrincipalTerms(year) finds from the term before
// (P[12]) end two bisections of the same crossing to 1e-5 day.
constexpr double kSolsticeEstimateError = 1e-5;  // days

// What BuildCivilDayTable draws on, for a caller that keeps it between the
// tables of consecutive years in one zone.
class CivilDayTableInputs {
public:
    // P[0] of PrincipalTerms(year + 1): the solstice at the end of `year`.
    virtual double Solstice(int year) = 0;
    // PrincipalTerms(year); null for a year no table reaches.
    virtual const double* TermsOf(int year) = 0;
    // PrincipalTermEstimate(year, k) at entries k = 1 .. 11.
    virtual const double* TermEstimatesOf(int year) = 0;
    // NewMoonEstimate(k) in the zone.
    virtual double MoonEstimate(double k) = 0;
protected:
    ~CivilDayTableInputs() = default;
};

// The table of BuildLunarTable(year, timeZone) as far as civil days go: the
// same month numbers and nMonthsToSolstice, new moons on the same civil
// days and, where one is within a second of midnight, the same moment. A
// new moon or solstice whose estimate lies farther from a local midnight
// than its error takes the estimate; the others are computed exactly. The
// principal terms between the solstices are computed only for a run of 13
// months, where they decide the leap month, from their estimates unless one
// lies near midnight.
LunarTable BuildCivilDayTable(int year, double timeZone, CivilDayTableInputs& inputs);

// Whether `moment` is, bit for bit, a new moon that the table of `year` in
// `timeZone` holds or would hold: the moment of its lunation computed from
// the step that table takes (costs one NewMoonNear).
bool IsTableNewMoon(int year, double timeZone, double moment);

// Stores a table into the record's fields.
void ApplyLunarTable(tagLUNISOL& record, const LunarTable& table);

// Fills dNewMoons, nMonthNumbers and nMonthsToSolstice of the record.
void BuildLunarYear(tagLUNISOL& record, int year);

// Gives the lunar table of a year to the conversion. DoiAmDuong keeps the
// table the record holds when it is the one of the day's lunar year and
// builds it afresh otherwise; a bulk caller may hand out tables it built once.
class LunarTableSource {
public:
    // Whether the table now in the record is the one of its day's lunar year,
    // so that no table needs loading.
    virtual bool Holds(const tagLUNISOL& record) = 0;
    virtual void LoadTable(tagLUNISOL& record, int year) = 0;
protected:
    ~LunarTableSource() = default;
};

// Whether a conversion fills the solar terms when the solar year changes.
// Callers that read only the lunar date and the day's cycles skip them: the
// term fields then stay as they were (zero in a zeroed record).
enum class SolarTerms { kComputed, kSkipped };

// DoiAmDuong with the tables taken from `tables`.
void ConvertDate(tagLUNISOL& record, unsigned flags, LunarTableSource& tables,
                 SolarTerms terms = SolarTerms::kComputed);

// Converts every civil day from firstDay to lastDay (day numbers within
// kFirstDayNumber .. kLastDayNumber) at the given hour, in order, and hands
// each record to visit. The records equal
// those of DoiAmDuong; each lunar year's table is built only once.
template <typename Visit>
void ConvertDayRange(int firstDay, int lastDay, int hour, double timeZone, Visit&& visit);

// The last day of the lunar year of the record's table (entries 2 ..
// nMonthsToSolstice) on which the next year's table agrees. Needs
// nMonthsToSolstice 13 or 14 and the new moons within the engine's days.
int LastDayOfTableYear(const tagLUNISOL& record);

// Whether nJulianDay lies in the lunar year of the record's table, up to
// LastDayOfTableYear: the table then is the one a fresh conversion of the
// day loads, if it is the table of its year and zone. False when
// nMonthsToSolstice is not 13 or 14.
bool DayInTableYear(const tagLUNISOL& record);

// Solar date of a lunar date: day `day` of month `month` (leap when `leap`)
// of lunar year `lunarYear`. Returns false, leaving the record unspecified,
// when that lunar date does not exist.
bool SolarFromLunar(int lunarYear, int month, bool leap, int day, double timeZone,
                    tagLUNISOL& record);

// Stem-branch, mansion, officer, hour spirit and Luc Nham of the record.
void ComputeDayAttributes(tagLUNISOL& record);

// The stem-branch of the lunar year of a day of solar year and month `year`,
// `month` in lunar month `lunarMonth`, and of that lunar month.
int YearCanChi(int year, int month, int lunarMonth);
int MonthCanChi(int yearCanChi, int lunarMonth);

// ---- Rise and set ----

struct HourCrossings {
    bool bRise = false;
    bool bSet = false;
    double dRise = 0.0;  // universal hours
    double dSet = 0.0;
};
HourCrossings RiseSetAroundHour(int day, int month, int year, double hour, int kind,
                                double latitude, double longitude);
double SinAltitude(double jd, double latitude, double westLongitude, double declination,
                   double rightAscensionHours);
double SiderealTime(double jd);
double LocalSiderealTime(double jd, double westLongitude);

struct MoonCoordinates {
    double delta;  // declination, degrees
    double alpha;  // right ascension, degrees [0, 360)
};
MoonCoordinates MoonPosition(double T);

// How a cache builds its tables: bit for bit as DoiAmDuong does, or for
// callers that read only civil days from them (BuildCivilDayTable).
enum class TableMoments { kExact, kCivilDays };

// Tables built once and handed out again, for runs over many days. The
// principal terms of each year are computed once, for the table of the year
// and for the one of the year before; for civil-day tables also the
// solstices and the new-moon estimates, which neighbouring tables share.
class CachedLunarTables final : public LunarTableSource, private CivilDayTableInputs {
public:
    explicit CachedLunarTables(TableMoments moments = TableMoments::kExact) : moments_(moments) {}

    // True when the record still holds the table this cache last loaded
    // into it and its day lies in that table's lunar year.
    bool Holds(const tagLUNISOL& record) override;
    void LoadTable(tagLUNISOL& record, int year) override;

private:
    struct Entry {
        int year = 0;
        double timeZone = 0;
        bool valid = false;
        LunarTable table;
    };
    struct Terms {
        int year = 0;
        double timeZone = 0;
        bool valid = false;
        double P[13];
    };
    // A moment of a year or a lunation in a zone.
    struct Moment {
        double key = 0;
        double timeZone = 0;
        bool valid = false;
        double moment = 0;
    };
    const double* PrincipalTermsOf(int year, double timeZone);
    double Solstice(int year) override;
    const double* TermsOf(int year) override;
    const double* TermEstimatesOf(int year) override;
    double MoonEstimate(double k) override;

    TableMoments moments_;
    Entry entries_[3];
    int next_ = 0;
    const Entry* last_ = nullptr;  // the entry LoadTable last applied
    Terms terms_[3];
    int nextTerms_ = 0;
    double zone_ = 0;         // the zone of the table being built
    Moment solstices_[4];     // by year, modulo 4
    Moment moons_[64];        // by lunation, modulo 64: the lunations of three tables
    Terms estimates_[3];      // term estimates, as terms_
    int nextEstimates_ = 0;
};

// The columns of the lunisol tool's day table: one civil day at 12:00.
struct TableDay {
    int32_t year, month, day;
    int32_t lunarDay, lunarMonth, leapMonth, lunarMonthDays;
    int32_t dayCanChi, monthCanChi, yearCanChi, truc, mansion, dayOfWeek;
};

// The day table's days one after another, with the values the records of
// ConvertDayRange hold, but without records: the first day of each lunar
// month and of the end of each lunar year are converted in full (without
// solar terms); a new solar month within a lunar month and the days between
// follow by counting on.
class TableDayWalker {
public:
    // Starts at firstDay (kFirstDayNumber .. kLastDayNumber), in a usable zone.
    TableDayWalker(int firstDay, double timeZone);

    const TableDay& Today() const { return today_; }

    // Moves to the next day (up to kLastDayNumber).
    void Next();

private:
    void TakeRecord();

    void StartSolarMonth();

    CachedLunarTables tables_{TableMoments::kCivilDays};
    tagLUNISOL record_{};
    TableDay today_{};
    int dayNumber_ = 0;
    int countUntil_ = 0;  // the first day number that needs a full conversion
    int solarMonthEnd_ = 0;  // the first day of the next solar month
    int lunarEnd_ = 0;       // the first day past the lunar month and the sure days of its year
};

template <typename Visit>
void ConvertDayRange(int firstDay, int lastDay, int hour, double timeZone, Visit&& visit) {
    if (firstDay > lastDay) return;
    CachedLunarTables tables;
    tagLUNISOL r{};
    const tagSOLARTIME st = JD2ST(firstDay - 0.5, 0);
    r.nYear = st.wYear;
    r.nMonth = st.wMonth;
    r.nDay = st.wDay;
    r.nHour = hour;
    r.dTimeZone = timeZone;
    ConvertDate(r, DA_RECOMPUTE_ALL, tables);
    visit(static_cast<const tagLUNISOL&>(r));
    for (int day = firstDay + 1; day <= lastDay; ++day) {
        r.nJulianDay = day;
        ConvertDate(r, DA_FROM_JULIANDAY | DA_FROM_SOLAR, tables);
        visit(static_cast<const tagLUNISOL&>(r));
    }
}

}  // namespace lunisol

#endif  // LUNISOL_INTERNAL_H
