// The Sun's position and the new moons, after J. Meeus, "Astronomical
// Algorithms": the low-precision solar coordinates, and the phases of the
// Moon (mean phase, periodic terms of the new moon, 14 planetary arguments).
//
// Every formula is evaluated left to right as written there, with the
// constant divisions replaced by multiplications with their reciprocals, so
// that both builds of the engine give the same doubles.
#include <cmath>

#include "lunation_series.h"
#include "lunisol_internal.h"

namespace lunisol {

namespace {

double CenturiesFromJ2000(double jd) { return (jd - kJ2000) * (1.0 / 36525); }

// The apparent longitude and the intermediate values that the equatorial
// coordinates reuse.
struct ApparentLongitude {
    double T2, T3;
    double omega;   // longitude of the Moon's node, radians
    double lambda;  // degrees [0, 360)
};

ApparentLongitude LongitudeAt(double T) {
    ApparentLongitude a;
    a.T2 = T * T;
    a.T3 = a.T2 * T;
    const double M = 357.5291 + 35999.0503 * T - 0.0001559 * a.T2 - 0.00000048 * a.T3;
    const double Mr = M * kDegToRad;
    const double Q = (1.9146 - 0.004817 * T - 0.000014 * a.T2) * std::sin(Mr) +
                     (0.019993 - 0.000101 * T) * std::sin(2 * Mr) + 0.00029 * std::sin(3 * Mr);
    const double L0 = 280.46645 + 36000.76983 * T + 0.0003032 * a.T2;
    a.omega = (125.04 - 1934.136 * T) * kDegToRad;
    a.lambda = std::fmod(L0 + Q - 0.00569 - 0.00478 * std::sin(a.omega), 360.0);
    if (a.lambda < 0) a.lambda += 360.0;
    return a;
}

}  // namespace

SunCoordinates SunPosition(double T) {
    const ApparentLongitude a = LongitudeAt(T);
    SunCoordinates sun;
    sun.lambda = a.lambda;

    // Mean obliquity (23 deg 26') with the nutation term of the apparent place.
    const double eps = 23.433333333333334 +
                       (21.448 - 46.815 * T - 0.00059 * a.T2 + 0.001813 * a.T3) / 3600 +
                       0.00256 * std::cos(a.omega);
    const double lr = sun.lambda * kDegToRad;
    const double er = eps * kDegToRad;
    sun.delta = std::asin(std::sin(lr) * std::sin(er)) * kRadToDeg;
    sun.alpha = std::atan2(std::sin(lr) * std::cos(er), std::cos(lr)) * kRadToDeg;
    return sun;
}

// The term searches need the longitude only: no obliquity, declination or
// right ascension.
double SunLongitude(double T) { return LongitudeAt(T).lambda; }

namespace {

// Signed angle from `target` to longitude l, degrees, in (-180, 180].
double AngleFrom(double target, double l) {
    const double d = l - target;
    return d > 180 ? d - 360 : d <= -180 ? d + 360 : d;
}

// Where a search for `target` may skip the longitude: at and before `before`
// the Sun has not reached it, at and after `after` it has.
struct KnownSides {
    double before;
    double after;
};

// The longitude grows by 0.95 to 1.02 degrees a day, so a search bracket
// (400 / 360 of a step) ends before the longitude passes target + step: the
// search's test is false before the crossing and true after it. Its computed
// value departs from the formula's exact value by a few units in the last
// place of the mean longitude (below 1e-8 degree in years 1-9999). Two
// moments whose computed longitudes lie kMargin before and after the target
// thus bound the crossing: any moment before the first one (after jd0) tests
// false, any one after the second tests true, as its longitude would show.
KnownSides BoundCrossing(double jd0, double end, double L, double target) {
    constexpr double kMargin = 1e-6;       // degrees, a hundred times the error
    constexpr double kMeanRate = 0.9856;   // degrees a day
    constexpr double kSide = 4e-6;         // days from the crossing to the bounds
    const auto angleAt = [target](double t) {
        return AngleFrom(target, SunLongitude(CenturiesFromJ2000(t)));
    };
    // Secant steps from jd0 find the crossing to a few 1e-7 day.
    double t0 = jd0, a0 = AngleFrom(target, L);
    double t1 = jd0 - a0 * (1 / kMeanRate), a1 = angleAt(t1);
    for (int i = 0; i < 3 && a1 != a0 && std::fabs(a1) > 1e-9; ++i) {
        const double t2 = t1 - a1 * (t1 - t0) / (a1 - a0);
        t0 = t1;
        a0 = a1;
        t1 = t2;
        a1 = angleAt(t1);
    }
    const KnownSides sides = {t1 - kSide, t1 + kSide};
    // Only computed longitudes decide, and only at the one crossing of the
    // bracket: else the search evaluates every moment.
    const bool inBracket = sides.before >= jd0 - 1 && sides.after <= end + 1;
    if (!(inBracket && angleAt(sides.before) <= -kMargin && angleAt(sides.after) >= kMargin))
        return {-HUGE_VAL, HUGE_VAL};
    return sides;
}

}  // namespace

double SolarTermAfter(double jd0, double step) {
    const double L = SunLongitude(CenturiesFromJ2000(jd0));
    const double target = std::fmod(std::ceil(L / step) * step, 360.0);
    double lo = jd0;
    double hi = jd0 + step * (1.0 / 360) * 400;  // 16.7 days for 15 degrees
    double mid = (hi + lo) * 0.5;
    // The bisection below visits the same moments as one that evaluates the
    // longitude at each: where the outcome is known it is taken without it.
    const KnownSides known = BoundCrossing(jd0, hi, L, target);
    while (hi - lo > 0.00001) {
        bool reached;
        if (mid <= known.before) {
            reached = false;
        } else if (mid >= known.after) {
            reached = true;
        } else {
            const double l = SunLongitude(CenturiesFromJ2000(mid));
            // Towards 360 degrees the longitude wraps to small values.
            reached = target != 0 ? l >= target : step >= l;
        }
        if (reached)
            hi = mid;
        else
            lo = mid;
        mid = (hi + lo) * 0.5;
    }
    return mid;
}

double PrincipalTermEstimate(int year, int k, double timeZone) {
    const double target = std::fmod(270.0 + 30.0 * k, 360.0);
    const auto angleAt = [target](double t) {
        return AngleFrom(target, SunLongitude(CenturiesFromJ2000(t)));
    };
    // From the mean date of the term, secant steps: the longitude's rate
    // changes slowly, so that three or four steps reach 1e-9 degree.
    double t0 = JD(21, 12, year - 1, 0.0) + k * (365.2422 / 12), a0 = angleAt(t0);
    double t1 = t0 - a0 * (1 / 0.9856), a1 = angleAt(t1);
    for (int i = 0; i < 5 && a1 != a0 && std::fabs(a1) > 1e-9; ++i) {
        const double t2 = t1 - a1 * (t1 - t0) / (a1 - a0);
        t0 = t1;
        a0 = a1;
        t1 = t2;
        a1 = angleAt(t1);
    }
    return t1 + timeZone * (1.0 / 24);
}

void ComputeSolarTerms(tagLUNISOL& record) {
    for (int i = 0; i < 14; ++i) {
        record.dTrungKhi[i] = 0;
        record.dTietKhi[i] = 0;
    }
    const double z = record.dTimeZone * (1.0 / 24);
    const double solstice = SolarTermAfter(JD(15, 12, record.nYear - 1, 0.0), 15.0);
    for (int i = 0; i <= 12; ++i) {
        const double p = i == 0 ? solstice : record.dTrungKhi[i - 1];
        record.dTietKhi[i] = SolarTermAfter(p + 7.0, 15.0) + z;
        record.dTrungKhi[i] = SolarTermAfter(record.dTietKhi[i] + 7.0, 15.0) + z;
    }
}

void PrincipalTerms(int year, double timeZone, double P[13]) {
    const double z = timeZone * (1.0 / 24);
    P[0] = SolarTermAfter(JD(15, 12, year - 1, 0.0), 15.0);
    for (int k = 1; k <= 12; ++k) P[k] = SolarTermAfter(P[k - 1] + 15.0, 30.0) + z;
    // P[1] was searched from the unshifted solstice; only now does P[0] get the zone.
    P[0] = P[0] + z;
}

double LunationOf(double jd) { return std::floor((jd - kJ2000) * (1.0 / kSynodicMonth)); }

double NewMoonNear(double jd, double timeZone) {
    const double k = LunationOf(jd);
    const LunationArguments a = LunationArgumentsOf(k);
    const double jde0 = MeanLunation(k, a);
    const double periodic = NewMoonPeriodicTerms(a);
    const double planetary = PlanetaryTerms(k, a);
    const double jde = (planetary + periodic) + jde0;
    // Dynamical to universal time: about 66 s plus one second a year since 2000.
    return (jde - (66 + (jd - kJ2000) * (1.0 / 365.25)) * (1.0 / 86400)) + timeZone * (1.0 / 24);
}


double NewMoonEstimate(double k, double timeZone) {
    using std::cos;
    using std::sin;
    const double T = k * (1.0 / 1236.85);
    const double T2 = T * T;
    // The arguments of LunationArgumentsOf, in radians without reduction:
    // the sines below reduce them as exactly as the reduction in degrees.
    const double M = (2.5534 + 29.10535669 * k - T2 * (0.0000218 + 0.00000011 * T)) * kDegToRad;
    const double Mp =
        (201.5643 + 385.81693528 * k + T2 * (0.0107438 + T * (0.00001239 - 0.000000058 * T))) * kDegToRad;
    const double F =
        (160.7108 + 390.67050274 * k - T2 * (0.0016341 + T * (0.00000227 - 0.000000011 * T))) * kDegToRad;
    const double Om = (124.7746 - 1.5637558 * k + T2 * (0.0020691 + 0.00000215 * T)) * kDegToRad;
    const double E = 1 - 0.002516 * T - 0.0000074 * T2;
    const double E2 = E * E;

    // Sines and cosines of the three arguments; the multiples and sums come
    // from the addition formulas.
    const double sM = sin(M), cM = cos(M);
    const double s1 = sin(Mp), c1 = cos(Mp);
    const double sF = sin(F), cF = cos(F);
    const double s2M = 2 * sM * cM, c2M = cM * cM - sM * sM;
    const double s2 = 2 * s1 * c1, c2 = c1 * c1 - s1 * s1;
    const double s3 = s2 * c1 + c2 * s1, c3 = c2 * c1 - s2 * s1;
    const double s2F = 2 * sF * cF, c2F = cF * cF - sF * sF;
    const double sPlus = s1 * cM + c1 * sM, cPlus = c1 * cM - s1 * sM;     // Mp + M
    const double sMinus = s1 * cM - c1 * sM, cMinus = c1 * cM + s1 * sM;   // Mp - M
    const double periodic =
        -0.40720 * s1 + 0.17241 * E * sM + 0.01608 * s2 + 0.01039 * s2F + 0.00739 * E * sMinus -
        0.00514 * E * sPlus + 0.00208 * E2 * s2M - 0.00111 * (s1 * c2F - c1 * s2F) -
        0.00057 * (s1 * c2F + c1 * s2F) + 0.00056 * E * (s2 * cM + c2 * sM) - 0.00042 * s3 +
        0.00042 * E * (sM * c2F + cM * s2F) + 0.00038 * E * (sM * c2F - cM * s2F) -
        0.00024 * E * (s2 * cM - c2 * sM) - 0.00017 * sin(Om) - 0.00007 * (s1 * c2M + c1 * s2M) +
        0.00004 * (s2 * c2F - c2 * s2F) + 0.00004 * (s2M * cM + c2M * sM) +
        0.00003 * (sPlus * c2F - cPlus * s2F) + 0.00003 * (s2 * c2F + c2 * s2F) -
        0.00003 * (sPlus * c2F + cPlus * s2F) + 0.00003 * (sMinus * c2F + cMinus * s2F) -
        0.00002 * (sMinus * c2F - cMinus * s2F) - 0.00002 * (s3 * cM + c3 * sM) +
        0.00002 * (2 * s2 * c2);
    const double jde0 =
        (kMeanNewMoon0 + kSynodicMonth * k) + T2 * (0.0001337 - T * (0.00000015 - 0.00000000073 * T));
    // The time-scale correction at the middle of the lunation's interval.
    const double middle = kJ2000 + (k + 0.5) * kSynodicMonth;
    return ((periodic + jde0) - (66 + (middle - kJ2000) * (1.0 / 365.25)) * (1.0 / 86400)) +
           timeZone * (1.0 / 24);
}

}  // namespace lunisol
