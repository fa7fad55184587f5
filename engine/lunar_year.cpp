// The months of a lunar year, by the rules of the Vietnamese calendar:
// a month begins on the local civil day of its new moon; the month that holds
// the civil day of the December solstice is month 11; between two months 11
// a run of 13 months has one leap month, the first one whose days hold the
// civil day of no principal term. Every comparison is between civil days,
// never between moments, so that a new moon at 23:50 and a term at 00:10 of
// the next day fall into the months the official calendar shows.
#include <cmath>

#include "lunisol_internal.h"

namespace lunisol {

namespace {

// From November of year - 1 to January of year + 2: about 27 new moons.
constexpr int kMaxMoons = 48;

// The table of `year` finds its new moons by stepping a date from 1 January
// of year - 1 by 29 days. Stepping by 29 days reaches every lunation; a step
// that lands in the same lunation again gives a slightly earlier moment (the
// time-scale correction grows with the step), so "later than the previous
// one" drops the repeat. Each lunation's moment thus comes from the first step
// that lands in it, and that step decides the moment's last bits.
double StepStart(int year) { return JD(1, 1, year - 1, 0.0); }
double StepDate(double start, int step) { return start + 29.0 * step; }

// The first step (0 or later) that lands in lunation k or after it.
int FirstStepInto(double start, double k) {
    // The estimate is at most a step off, either way.
    int j = static_cast<int>(std::floor((kJ2000 + k * kSynodicMonth - start) * (1.0 / 29)));
    if (j < 0) j = 0;
    while (j > 0 && LunationOf(StepDate(start, j - 1)) >= k) --j;
    while (LunationOf(StepDate(start, j)) < k) ++j;
    return j;
}

struct MoonSequence {
    double moment[kMaxMoons];  // local Julian dates of consecutive new moons
    int day[kMaxMoons];        // their civil days: the first day of each month
    int count = 0;

    // The month whose days [day[i], day[i + 1]) hold civil day d.
    int MonthContaining(int d) const {
        int i = 0;
        while (i + 1 < count && day[i + 1] <= d) ++i;
        return i;
    }
};

// New moons from the lunation of 10 November of year - 1 on, until one
// begins after lastDay. That lunation's new moon falls by 18 November, before
// the December solstice: the month that holds the solstice, with which the
// table begins, is among them; the months before it are never read. Starting
// at the first step into that lunation gives each moment the step the full
// walk from 1 January gives it.
MoonSequence CollectNewMoons(int year, double timeZone, int lastDay) {
    MoonSequence moons;
    const double start = StepStart(year);
    double d = StepDate(start, FirstStepInto(start, LunationOf(JD(10, 11, year - 1, 0.0))));
    double previous = 0.0;
    while (moons.count < kMaxMoons) {
        const double x = NewMoonNear(d, timeZone);
        if (previous < x) {
            moons.moment[moons.count] = x;
            moons.day[moons.count] = CivilDay(x);
            ++moons.count;
            if (CivilDay(x) > lastDay) break;
        }
        previous = x;
        d = d + 29.0;
    }
    return moons;
}

// Whether a moment's civil day, and whether it lies within a second of a
// midnight (LastDayOfTableYear, 1e-5 day), are those of every moment within
// `error` of it: it lies more than error + 2e-5 day from a local midnight.
bool FarFromMidnight(double localJd, double error) {
    const double sinceMidnight = (localJd + 0.5) - std::floor(localJd + 0.5);
    const double margin = error + 2e-5;
    return sinceMidnight > margin && sinceMidnight < 1 - margin;
}

// Numbers the months of the bracket [first, end) from its month 11; the leap
// month, if the bracket has 13 months, repeats the number before it + 20
// (only then are the terms P read).
// Returns the position of the leap month within the bracket, or -1.
int NumberBracket(const MoonSequence& moons, int first, int end, const double P[13],
                  int numbers[kMaxMoons]) {
    int leap = -1;
    if (end - first == 13) {
        for (int m = first + 1; m < end && leap < 0; ++m) {
            bool holdsTerm = false;
            for (int k = 1; k <= 11; ++k) {
                const int t = CivilDay(P[k]);
                if (moons.day[m] <= t && t < moons.day[m + 1]) holdsTerm = true;
            }
            if (!holdsTerm) leap = m - first;
        }
    }
    for (int j = 0; j < end - first; ++j) {
        if (leap < 0 || j < leap)
            numbers[first + j] = (j + 10) % 12 + 1;
        else if (j == leap)
            numbers[first + j] = (j + 9) % 12 + 21;
        else
            numbers[first + j] = (j + 9) % 12 + 1;
    }
    return leap;
}

// Beyond these years the civil days of the moments overflow an int, and the
// moon sequence no longer reaches the months the table reads.
bool TableYearUsable(int year, double timeZone) {
    return year >= kFirstYear - 1 && year <= kLastYear && ZoneUsable(timeZone);
}

// The table of the moons, from the civil days of the three solstices that
// bound its two brackets and the terms of each bracket's year.
template <typename TermsOf>
LunarTable TableOfMoons(const MoonSequence& moons, int solstice0, int solstice1, int solstice2,
                        TermsOf&& termsOf) {
    // Bracket of `year`: month 11 of year - 1 up to month 11 of `year`;
    // bracket of year + 1: from there up to month 11 of year + 1.
    const int first = moons.MonthContaining(solstice0);
    const int second = moons.MonthContaining(solstice1);
    const int third = moons.MonthContaining(solstice2);

    int numbers[kMaxMoons] = {};
    const int leap = NumberBracket(moons, first, second, termsOf(0, second - first), numbers);
    NumberBracket(moons, second, third, termsOf(1, third - second), numbers);

    // Month 1 of the lunar year is the bracket's third month, or its fourth
    // when a leap month 11 or 12 comes before it. The table starts two months
    // earlier.
    const int tet = first + ((leap == 1 || leap == 2) ? 3 : 2);
    LunarTable table{};
    for (int i = 0; i < 16; ++i) {
        table.dNewMoons[i] = moons.moment[tet - 2 + i];
        table.nMonthNumbers[i] = numbers[tet - 2 + i];
    }
    // The last month of the lunar year is the one before the next month 1.
    table.nMonthsToSolstice = 15;
    for (int i = 3; i < 16; ++i) {
        if (table.nMonthNumbers[i] == 1) {
            table.nMonthsToSolstice = i - 1;
            break;
        }
    }
    return table;
}

}  // namespace

LunarTable BuildLunarTable(int year, double timeZone) {
    if (!TableYearUsable(year, timeZone)) return LunarTable{};
    double P[13];
    double Pnext[13];
    PrincipalTerms(year, timeZone, P);
    PrincipalTerms(year + 1, timeZone, Pnext);
    return BuildLunarTable(year, timeZone, P, Pnext);
}

LunarTable BuildLunarTable(int year, double timeZone, const double P[13], const double Pnext[13]) {
    if (!TableYearUsable(year, timeZone)) return LunarTable{};
    const MoonSequence moons = CollectNewMoons(year, timeZone, CivilDay(Pnext[12]));
    return TableOfMoons(moons, CivilDay(P[0]), CivilDay(P[12]), CivilDay(Pnext[12]),
                        [&](int bracket, int) { return bracket == 0 ? P : Pnext; });
}

LunarTable BuildCivilDayTable(int year, double timeZone, CivilDayTableInputs& inputs) {
    if (!TableYearUsable(year, timeZone)) return LunarTable{};
    // The solstice that ends a bracket, exactly where the estimate is too
    // close to midnight.
    const auto solsticeDay = [&](int y) {
        const double estimate = inputs.Solstice(y);
        if (FarFromMidnight(estimate, kSolsticeEstimateError)) return CivilDay(estimate);
        const double* terms = inputs.TermsOf(y);
        return terms ? CivilDay(terms[12]) : CivilDay(estimate);
    };
    const int solstice0 = CivilDay(inputs.Solstice(year - 1));  // P[0], bit for bit
    const int solstice1 = solsticeDay(year);
    const int solstice2 = solsticeDay(year + 1);

    // The moons of CollectNewMoons: lunation by lunation from the one of
    // 10 November of year - 1 on, each from the first step into it.
    MoonSequence moons;
    const double start = StepStart(year);
    double k = LunationOf(JD(10, 11, year - 1, 0.0));
    while (moons.count < kMaxMoons) {
        double x = inputs.MoonEstimate(k);
        if (!FarFromMidnight(x, kNewMoonEstimateError))
            x = NewMoonNear(StepDate(start, FirstStepInto(start, k)), timeZone);
        moons.moment[moons.count] = x;
        moons.day[moons.count] = CivilDay(x);
        ++moons.count;
        if (CivilDay(x) > solstice2) break;
        k += 1;
    }

    // The terms between the solstices decide only a run of 13 months; each
    // bracket reads its terms before the next one is asked for.
    return TableOfMoons(moons, solstice0, solstice1, solstice2, [&](int bracket, int months) {
        if (months != 13) return static_cast<const double*>(nullptr);
        const double* estimates = inputs.TermEstimatesOf(year + bracket);
        for (int term = 1; term <= 11; ++term) {
            if (!FarFromMidnight(estimates[term], kPrincipalTermEstimateError))
                return inputs.TermsOf(year + bracket);
        }
        return estimates;
    });
}

bool IsTableNewMoon(int year, double timeZone, double moment) {
    if (!TableYearUsable(year, timeZone) || !(std::fabs(moment - kJ2000) < 4e6)) return false;
    // The lunation whose mean new moon lies nearest: a moment departs from it
    // by at most three days (periodic terms, time scale, zone).
    const double k = std::floor((moment - kMeanNewMoon0) * (1.0 / kSynodicMonth) + 0.5);
    const double start = StepStart(year);
    const double d = StepDate(start, FirstStepInto(start, k));
    return LunationOf(d) == k && NewMoonNear(d, timeZone) == moment;
}

void ApplyLunarTable(tagLUNISOL& record, const LunarTable& table) {
    for (int i = 0; i < 16; ++i) {
        record.dNewMoons[i] = table.dNewMoons[i];
        record.nMonthNumbers[i] = table.nMonthNumbers[i];
    }
    record.nMonthsToSolstice = table.nMonthsToSolstice;
}

void BuildLunarYear(tagLUNISOL& record, int year) {
    ApplyLunarTable(record, BuildLunarTable(year, record.dTimeZone));
}

}  // namespace lunisol
