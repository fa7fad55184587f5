// The lunar tables of the day table, built from estimates of the new moons
// and solstices: the estimates' error bounds over years 0-10000, and the
// tables against the exact ones, also where an estimate lies near midnight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "lunisol_internal.h"

namespace {

using lunisol::CivilDay;
using lunisol::LunarTable;

constexpr double kSynodic = 29.530588853;

// The lunations whose new moons the tables of years 0-9999 reach.
double FirstLunation() { return lunisol::LunationOf(JD(1, 1, -1, 0.0)); }
double LastLunation() { return lunisol::LunationOf(JD(31, 12, 10001, 0.0)); }

// For one lunation NewMoonNear depends on its date only through the
// time-scale correction, linear in the date: the first and the last date of
// the lunation's interval bound it on every date between.
TEST(NewMoonEstimate, WithinItsErrorOfEveryDateOfTheLunation) {
    for (const double zone : {7.0, -12.0}) {
        double worst = 0;
        for (double k = FirstLunation(); k <= LastLunation(); k += 1) {
            const double estimate = lunisol::NewMoonEstimate(k, zone);
            const double first = 2451545.0 + k * kSynodic + 1e-6;
            const double last = 2451545.0 + (k + 1) * kSynodic - 1e-6;
            ASSERT_EQ(lunisol::LunationOf(first), k);
            ASSERT_EQ(lunisol::LunationOf(last), k);
            for (const double jd : {first, last})
                worst = std::max(worst, std::fabs(lunisol::NewMoonNear(jd, zone) - estimate));
        }
        EXPECT_LT(worst, lunisol::kNewMoonEstimateError) << "zone " << zone;
        std::printf("zone %g: largest new-moon estimate error %.7f day\n", zone, worst);
    }
}

// The solstice found from 15 December, and each principal term found by
// secant steps, against the ones PrincipalTerms finds from the term before,
// in zones whose midnight shifts the chained searches' starting points.
TEST(PrincipalTermEstimates, WithinTheirErrorsOfTheChainedTerms) {
    for (const double zone : {7.0, -12.0}) {
        double worstSolstice = 0, worstTerm = 0;
        double previous[13];
        lunisol::PrincipalTerms(-1, zone, previous);
        for (int year = -1; year <= 10000; ++year) {
            double P[13];
            lunisol::PrincipalTerms(year + 1, zone, P);
            const double solstice = lunisol::SolarTermAfter(JD(15, 12, year, 0.0), 15.0) + zone * (1.0 / 24);
            ASSERT_EQ(P[0], solstice) << "year " << year << ": the estimate is P[0] of the next year";
            worstSolstice = std::max(worstSolstice, std::fabs(previous[12] - solstice));
            for (int k = 0; k <= 12; ++k) {
                const double term = lunisol::PrincipalTermEstimate(year, k, zone);
                worstTerm = std::max(worstTerm, std::fabs(previous[k] - term));
            }
            std::copy(P, P + 13, previous);
        }
        EXPECT_LT(worstSolstice, lunisol::kSolsticeEstimateError) << "zone " << zone;
        EXPECT_LT(worstTerm, lunisol::kPrincipalTermEstimateError) << "zone " << zone;
        std::printf("zone %g: largest estimate error %.7f day (solstice), %.7f day (terms)\n", zone,
                    worstSolstice, worstTerm);
    }
}

// The inputs computed afresh, with a hook that may change an estimate.
class FreshInputs final : public lunisol::CivilDayTableInputs {
public:
    explicit FreshInputs(double zone) : zone_(zone) {}

    std::function<double(double k, double estimate)> moonHook;
    std::function<double(int year, double estimate)> solsticeHook;
    // Changes the estimates of a year's terms and, with `exactToo`, its
    // exact terms as well.
    std::function<void(int year, double P[13])> termHook;
    bool exactToo = false;

    double Solstice(int year) override {
        const double s = lunisol::SolarTermAfter(JD(15, 12, year, 0.0), 15.0) + zone_ * (1.0 / 24);
        return solsticeHook ? solsticeHook(year, s) : s;
    }
    const double* TermsOf(int year) override {
        double* t = terms_[next_];
        next_ = (next_ + 1) % 3;
        lunisol::PrincipalTerms(year, zone_, t);
        if (termHook && exactToo) termHook(year, t);
        return t;
    }
    const double* TermEstimatesOf(int year) override {
        double* t = terms_[next_];
        next_ = (next_ + 1) % 3;
        for (int k = 0; k <= 12; ++k) t[k] = lunisol::PrincipalTermEstimate(year, k, zone_);
        if (termHook) termHook(year, t);
        return t;
    }
    double MoonEstimate(double k) override {
        const double e = lunisol::NewMoonEstimate(k, zone_);
        return moonHook ? moonHook(k, e) : e;
    }

private:
    double zone_;
    double terms_[3][13];
    int next_ = 0;
};

int LastDayOf(const LunarTable& t, int dayInYear) {
    tagLUNISOL r{};
    lunisol::ApplyLunarTable(r, t);
    r.nJulianDay = dayInYear;
    return lunisol::LastDayOfTableYear(r);
}

::testing::AssertionResult SameCivilDays(const LunarTable& got, const LunarTable& want) {
    for (int i = 0; i < 16; ++i) {
        if (CivilDay(got.dNewMoons[i]) != CivilDay(want.dNewMoons[i]))
            return ::testing::AssertionFailure() << "entry " << i << " begins on day " << CivilDay(got.dNewMoons[i])
                                                 << " instead of " << CivilDay(want.dNewMoons[i]);
        if (got.nMonthNumbers[i] != want.nMonthNumbers[i])
            return ::testing::AssertionFailure() << "entry " << i << " is month " << got.nMonthNumbers[i]
                                                 << " instead of " << want.nMonthNumbers[i];
    }
    if (got.nMonthsToSolstice != want.nMonthsToSolstice)
        return ::testing::AssertionFailure() << "nMonthsToSolstice " << got.nMonthsToSolstice << " instead of "
                                             << want.nMonthsToSolstice;
    const int tet = CivilDay(want.dNewMoons[2]);
    if (LastDayOf(got, tet) != LastDayOf(want, tet))
        return ::testing::AssertionFailure() << "the year's last day " << LastDayOf(got, tet) << " instead of "
                                             << LastDayOf(want, tet);
    return ::testing::AssertionSuccess();
}

TEST(CivilDayTable, EqualsTheExactTableEveryYear) {
    for (const double zone : {7.0, -5.0, 24.0}) {
        FreshInputs inputs(zone);
        for (int year = 0; year <= 9999; ++year) {
            ASSERT_TRUE(SameCivilDays(lunisol::BuildCivilDayTable(year, zone, inputs),
                                      lunisol::BuildLunarTable(year, zone)))
                << "year " << year << ", zone " << zone;
        }
    }
}

// Local midnight at the start of the civil day of a moment.
double MidnightOf(double localJd) { return std::floor(localJd + 0.5) - 0.5; }

// An estimate within its error of a midnight does not decide the day: the
// table takes the exact moment. The estimates below are moved a moment
// before the midnight that begins their day, well within the error.
TEST(CivilDayTable, AnEstimateNearMidnightIsNotTrusted) {
    const double zone = 7.0;
    const int year = 2025;
    const LunarTable exact = lunisol::BuildLunarTable(year, zone);

    // The new moon of month 1: its estimate put on the eve of Tet.
    FreshInputs moons(zone);
    const int tet = CivilDay(exact.dNewMoons[2]);
    moons.moonHook = [&](double, double estimate) {
        return CivilDay(estimate) == tet ? MidnightOf(estimate) - 1e-6 : estimate;
    };
    EXPECT_TRUE(SameCivilDays(lunisol::BuildCivilDayTable(year, zone, moons), exact));

    // A year whose month 11 begins on the day of the December solstice: the
    // solstice put on the day before would place it in month 10.
    for (int y = 1900; y <= 2100; ++y) {
        const LunarTable t = lunisol::BuildLunarTable(y, zone);
        double P[13];
        lunisol::PrincipalTerms(y, zone, P);
        const int solsticeDay = CivilDay(P[12]);
        bool monthBegins = false;
        for (int i = 0; i < 16; ++i) monthBegins = monthBegins || CivilDay(t.dNewMoons[i]) == solsticeDay;
        if (!monthBegins) continue;
        FreshInputs solstices(zone);
        solstices.solsticeHook = [&](int which, double estimate) {
            return which == y ? MidnightOf(estimate) - 1e-6 : estimate;
        };
        EXPECT_TRUE(SameCivilDays(lunisol::BuildCivilDayTable(y, zone, solstices), t)) << "year " << y;
        return;
    }
    FAIL() << "no year 1900-2100 whose month 11 begins on the solstice";
}

// The same for a term of a run of 13 months: one that falls on the first day
// of a month before the leap month, put on the day before, would leave that
// month without a term and make it the leap month.
TEST(CivilDayTable, ATermEstimateNearMidnightIsNotTrusted) {
    const double zone = 7.0;
    for (int y = 1900; y <= 2100; ++y) {
        const LunarTable t = lunisol::BuildLunarTable(y, zone);
        double P[13];
        lunisol::PrincipalTerms(y, zone, P);
        for (int k = 1; k <= 11; ++k) {
            int entry = -1;
            for (int i = 0; i < 16; ++i)
                if (CivilDay(t.dNewMoons[i]) == CivilDay(P[k])) entry = i;
            if (entry < 0) continue;
            FreshInputs inputs(zone);
            inputs.termHook = [&](int which, double terms[13]) {
                if (which == y) terms[k] = MidnightOf(P[k]) - 1e-6;
            };
            inputs.exactToo = true;
            if (SameCivilDays(lunisol::BuildCivilDayTable(y, zone, inputs), t)) continue;  // no leap month moves
            inputs.exactToo = false;
            EXPECT_TRUE(SameCivilDays(lunisol::BuildCivilDayTable(y, zone, inputs), t)) << "year " << y;
            return;
        }
    }
    FAIL() << "no year 1900-2100 whose leap month a term on a month's first day decides";
}

}  // namespace
