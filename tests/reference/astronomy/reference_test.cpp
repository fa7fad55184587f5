// The calendar against an independent astronomical computation: the moments
// of the astronomy-engine package (moments.mjs, run once per test run by the
// fixture before these tests) against the phases of the Moon, its lit
// fraction, the solar terms and the published day-by-day vectors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "lunisol.h"
#include "moon_phases.h"
#include "sky_tables.h"

namespace {

constexpr double kMinute = 1.0 / 1440;
constexpr double kZone = 7.0 / 24;  // the vectors' zone

struct Moment {
    int value;  // the phase 0-3 or the longitude
    double jd;  // universal time
};

struct Reference {
    bool loaded = false;
    std::vector<Moment> phases, terms;
    std::vector<std::pair<double, double>> light;  // jd, fraction
};

const Reference& LoadReference() {
    static Reference ref;
    static bool tried = false;
    if (tried) return ref;
    tried = true;
    std::ifstream in(LV_REFERENCE_MOMENTS);
    std::string kind;
    double value, jd;
    while (in >> kind >> value >> jd) {
        if (kind == "phase") ref.phases.push_back({static_cast<int>(value), jd});
        else if (kind == "term") ref.terms.push_back({static_cast<int>(value), jd});
        else if (kind == "light") ref.light.push_back({jd, value});
    }
    ref.loaded = !ref.phases.empty() && !ref.terms.empty();
    return ref;
}

#define REQUIRE_REFERENCE()                                                                            \
    const Reference& ref = LoadReference();                                                            \
    if (!ref.loaded) GTEST_SKIP() << "not checked: no moments of astronomy-engine in " LV_REFERENCE_MOMENTS \
                                     " (Node.js or the package missing; see tests/reference/astronomy)"

std::string LocalText(double ut, double zoneDays) {
    const tagSOLARTIME st = JD2ST(ut + zoneDays, 0);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour,
                  st.wMinute, st.wSecond);
    return buf;
}

// The reference moment of the same kind nearest to jd.
const Moment* Nearest(const std::vector<Moment>& list, int value, double jd) {
    const auto it = std::lower_bound(list.begin(), list.end(), jd - 20,
                                     [](const Moment& m, double x) { return m.jd < x; });
    const Moment* best = nullptr;
    for (auto i = it; i != list.end() && i->jd < jd + 20; ++i)
        if (i->value == value && (!best || std::fabs(i->jd - jd) < std::fabs(best->jd - jd))) best = &*i;
    return best;
}

TEST(AstronomyReference, PhasesWithinTwoMinutesOver1900To2100) {
    REQUIRE_REFERENCE();
    double worst = 0;
    std::string worstText;
    size_t matched = 0;
    for (int year = 1900; year <= 2100; ++year) {
        for (const astro::PhaseEvent& e : astro::PhasesOfYear(year, 0.0)) {
            const Moment* m = Nearest(ref.phases, static_cast<int>(e.phase), e.localJd);
            ASSERT_NE(m, nullptr) << LocalText(e.localJd, 0);
            const double diff = (e.localJd - m->jd) / kMinute;
            ++matched;
            if (std::fabs(diff) > std::fabs(worst)) {
                worst = diff;
                worstText = LocalText(m->jd, 0) + " UT, phase " + std::to_string(m->value);
            }
        }
    }
    const size_t expected = std::count_if(ref.phases.begin(), ref.phases.end(), [](const Moment& m) {
        const tagSOLARTIME st = JD2ST(m.jd, 0);
        return st.wYear >= 1900 && st.wYear <= 2100;
    });
    EXPECT_EQ(matched, expected) << "every phase of the years, no more";
    std::printf("phases 1900-2100: %zu, worst %+.2f min at %s\n", matched, worst, worstText.c_str());
    EXPECT_LT(std::fabs(worst), 2.0) << worstText;
}

// lunisol phases 2027 --json: each moment (its "jdUt") within two minutes.
TEST(AstronomyReference, LunisolPhasesOf2027) {
    REQUIRE_REFERENCE();
    struct Out final : cli::Output {
        void Write(const std::string& t) override { text += t; }
        std::string text;
    } out;
    std::string err;
    ASSERT_EQ(cli::RunCli({"phases", "2027", "--json"}, cli::Environment{}, out, err), 0) << err;
    const char* keys[4] = {"new", "firstQuarter", "full", "lastQuarter"};
    int full = 0, total = 0;
    const nlohmann::json doc = nlohmann::json::parse(out.text);
    for (const nlohmann::json& event : doc.at("phases")) {
        const double jd = event.at("jdUt").get<double>();
        const std::string key = event.at("phase").get<std::string>();
        int phase = -1;
        for (int p = 0; p < 4; ++p)
            if (key == keys[p]) phase = p;
        ASSERT_GE(phase, 0) << event;
        const Moment* m = Nearest(ref.phases, phase, jd);
        ASSERT_NE(m, nullptr) << event;
        EXPECT_LT(std::fabs(jd - m->jd) / kMinute, 2.0) << event << " against " << LocalText(m->jd, kZone);
        full += phase == 2;
        ++total;
    }
    EXPECT_TRUE(full == 12 || full == 13) << full;
    EXPECT_EQ(total, 49);
}

TEST(AstronomyReference, LitFractionOfTheMoon) {
    REQUIRE_REFERENCE();
    double worst = 0;
    double worstJd = 0;
    for (const auto& [jd, fraction] : ref.light) {
        const double diff = astro::MoonIlluminatedFraction(jd) - fraction;
        if (std::fabs(diff) > std::fabs(worst)) worst = diff, worstJd = jd;
    }
    std::printf("lit fraction: %zu samples, worst %+.4f at %s UT\n", ref.light.size(), worst,
                LocalText(worstJd, 0).c_str());
    EXPECT_GT(ref.light.size(), 10000u);
    // Shown as a whole percentage.
    EXPECT_LT(std::fabs(worst), 0.005);
}

TEST(AstronomyReference, SolarTermsOver1900To2100) {
    REQUIRE_REFERENCE();
    double worst = 0;
    std::string worstText;
    for (int year = 1900; year <= 2100; ++year) {
        for (const astro::TermEvent& t : astro::SolarTermsOfYear(year, 0.0)) {
            const Moment* m = Nearest(ref.terms, t.longitude, t.localJd);
            ASSERT_NE(m, nullptr);
            const double diff = (t.localJd - m->jd) / kMinute;
            if (std::fabs(diff) > std::fabs(worst)) {
                worst = diff;
                worstText = LocalText(m->jd, 0) + " UT, " + std::to_string(m->value) + " degrees";
            }
        }
    }
    std::printf("solar terms 1900-2100: worst %+.1f min at %s\n", worst, worstText.c_str());
    // The engine's low-precision solar theory (about 0.01 degree).
    EXPECT_LT(std::fabs(worst), 20.0) << worstText;
}

// ---- The published vectors ----

struct VectorDay {
    int lunarDay, month, leap, length;
    std::string canChi;
};

// The day number of "YYYY-MM-DD".
int DayNumber(const std::string& date) {
    return static_cast<int>(
        JD(std::stoi(date.substr(8, 2)), std::stoi(date.substr(5, 2)), std::stoi(date.substr(0, 4)), 12.0));
}

std::map<int, VectorDay> ReadVectors(int& headerLines) {
    std::map<int, VectorDay> days;
    headerLines = 0;
    for (int century = 1800; century <= 2100; century += 100) {
        const std::string path = std::string(LV_VECTORS_DIR) + "/calendar-" + std::to_string(century) + ".tsv";
        std::ifstream in(path);
        EXPECT_TRUE(in.good()) << path;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') {
                headerLines += !line.empty();
                continue;
            }
            if (line.rfind("date\t", 0) == 0) continue;
            std::istringstream f(line);
            std::string date;
            VectorDay d;
            std::getline(f, date, '\t');
            f >> d.lunarDay >> d.month >> d.leap >> d.length;
            f.ignore(1);
            std::getline(f, d.canChi);
            days[DayNumber(date)] = d;
        }
    }
    return days;
}

// The civil day of a local moment, and its distance from the nearer local
// midnight in minutes (negative: before midnight).
int Day(double local) { return static_cast<int>(std::floor(local + 0.5)); }
double FromMidnight(double local) {
    const double f = (local + 0.5) - std::floor(local + 0.5);
    return (f < 0.5 ? f : f - 1) / kMinute;
}

struct LunarDay {
    int day = 0, month = 0, leap = 0, length = 0;
    bool operator==(const LunarDay& o) const {
        return day == o.day && month == o.month && leap == o.leap && length == o.length;
    }
};

// The calendar rebuilt from the reference moments alone: a month begins on
// the civil day of its new moon; month 11 holds the December solstice; of
// the 12 or 13 months from one month 11 to the next, in a run of 13 the
// first month that holds no principal term (a multiple of 30 degrees) is
// leap and repeats the number of the month before it.
class ReferenceCalendar {
public:
    explicit ReferenceCalendar(const Reference& ref) {
        for (const Moment& m : ref.phases) {
            if (m.value != 0) continue;
            newMoons_.push_back(m.jd + kZone);
            starts_.push_back(Day(m.jd + kZone));
        }
        for (const Moment& m : ref.terms) {
            if (m.value % 30 == 0) principal_.push_back(m.jd + kZone);
            if (m.value == 270) solstices_.push_back(m.jd + kZone);
        }
        for (size_t s = 0; s + 1 < solstices_.size(); ++s) {
            const int first = MonthOf(Day(solstices_[s]));
            const int next = MonthOf(Day(solstices_[s + 1]));
            const int count = next - first;
            int leap = -1;
            if (count == 13) {
                for (int i = first + 1; i < next && leap < 0; ++i)
                    if (!HoldsPrincipalTerm(i)) leap = i;
            }
            int number = 11;
            for (int i = first; i < next; ++i) {
                const bool isLeap = i == leap;
                if (i > first && !isLeap) number = number % 12 + 1;
                for (int d = starts_[i]; d < starts_[i + 1]; ++d)
                    days_[d] = {d - starts_[i] + 1, number, isLeap ? 1 : 0, starts_[i + 1] - starts_[i]};
            }
        }
    }

    const LunarDay* At(int day) const {
        const auto it = days_.find(day);
        return it == days_.end() ? nullptr : &it->second;
    }

    // The reference moment behind a run of days that differ: of the new moons
    // on or next to a month's first day in the run (in either calendar), and
    // of the principal terms on a month's first or last day, the one nearest
    // local midnight: a low-precision theory may place it on the other day.
    std::string Cause(int first, int last, const std::vector<int>& otherStarts, double& minutes) const {
        std::vector<int> boundaries = otherStarts;
        for (int d = first; d <= last + 1; ++d) {
            const LunarDay* r = At(d);
            if (r && r->day == 1) boundaries.push_back(d);
        }
        minutes = 1e9;
        std::string text;
        auto consider = [&](double moment, const char* what) {
            if (std::fabs(FromMidnight(moment)) < std::fabs(minutes)) {
                minutes = FromMidnight(moment);
                text = std::string(what) + " " + LocalText(moment, 0);
            }
        };
        for (const int b : boundaries) {
            for (const double nm : newMoons_)
                if (std::abs(Day(nm) - b) <= 1) consider(nm, "new moon");
            for (const double t : principal_)
                if (Day(t) == b || Day(t) == b - 1) consider(t, "principal term");
        }
        return text;
    }

private:
    int MonthOf(int day) const {
        const auto it = std::upper_bound(starts_.begin(), starts_.end(), day);
        return it == starts_.begin() ? -1 : static_cast<int>(it - starts_.begin()) - 1;
    }
    bool HoldsPrincipalTerm(int month) const {
        for (const double t : principal_)
            if (Day(t) >= starts_[month] && Day(t) < starts_[month + 1]) return true;
        return false;
    }
    std::vector<double> NewMoonsNear(int day) const {
        std::vector<double> out;
        for (const double nm : newMoons_)
            if (std::fabs(nm - day) < 1.5) out.push_back(nm);
        return out;
    }

    std::vector<int> starts_;
    std::vector<double> newMoons_, principal_, solstices_;
    std::map<int, LunarDay> days_;
};

std::string DateOf(int day) {
    const tagSOLARTIME st = JD2ST(day - 0.5, 0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", st.wYear, st.wMonth, st.wDay);
    return buf;
}

const char* const kStems[10] = {"Giáp", "Ất", "Bính", "Đinh", "Mậu", "Kỷ", "Canh", "Tân", "Nhâm", "Quý"};
const char* const kBranches[12] = {"Tý", "Sửu", "Dần", "Mão", "Thìn", "Tị", "Ngọ", "Mùi", "Thân", "Dậu", "Tuất", "Hợi"};

TEST(AstronomyReference, PublishedVectorsDifferOnlyNearMidnight) {
    REQUIRE_REFERENCE();
    int headerLines = 0;
    const std::map<int, VectorDay> vectors = ReadVectors(headerLines);
    ASSERT_EQ(vectors.size(), 146097u) << "1800-01-01 ... 2199-12-31";
    EXPECT_GE(headerLines, 4 * 3) << "each file says how it was made and checked";
    const ReferenceCalendar calendar(ref);

    struct Run {
        int first, last;
        std::string cause;
        double minutes;
    };
    std::vector<Run> runs;
    int canChiWrong = 0;
    for (const auto& [day, v] : vectors) {
        // 1 January 2000 (day 2451545) is Mậu Ngọ: day n has stem (n + 9) mod 10, branch (n + 1) mod 12.
        const std::string canChi = std::string(kStems[(day + 9) % 10]) + " " + kBranches[(day + 1) % 12];
        if (canChi != v.canChi && canChiWrong++ < 5) ADD_FAILURE() << DateOf(day) << ": " << v.canChi << ", not " << canChi;
        const LunarDay* r = calendar.At(day);
        ASSERT_NE(r, nullptr) << DateOf(day);
        const LunarDay mine{v.lunarDay, v.month, v.leap, v.length};
        if (mine == *r) continue;
        if (!runs.empty() && runs.back().last == day - 1)
            runs.back().last = day;
        else
            runs.push_back({day, day, "", 0});
    }
    for (Run& run : runs) {
        std::vector<int> starts;  // the vectors' month starts in and after the run
        for (int d = run.first; d <= run.last + 1; ++d) {
            const auto it = vectors.find(d);
            if (it != vectors.end() && it->second.lunarDay == 1) starts.push_back(d);
        }
        run.cause = calendar.Cause(run.first, run.last, starts, run.minutes);
    }
    EXPECT_EQ(canChiWrong, 0);

    std::printf("days of 1800-2199 that differ from the reference calendar, by runs:\n");
    for (const Run& r : runs)
        std::printf("  %s .. %s  %3d days  %s (%+.2f min from local midnight)\n", DateOf(r.first).c_str(),
                    DateOf(r.last).c_str(), r.last - r.first + 1, r.cause.c_str(), r.minutes);
    for (const Run& r : runs) EXPECT_LT(std::fabs(r.minutes), 2.0) << DateOf(r.first) << ": " << r.cause;
    // The runs docs/vectors/README.md lists: a new one, even near midnight,
    // is a change of the calendar to look at.
    const std::vector<std::string> kKnown = {
        "1938-08-25 .. 1938-10-22", "1944-05-22 .. 1944-07-19", "2077-10-17 .. 2077-12-14",
        "2085-09-19 .. 2085-11-16", "2150-04-27 .. 2150-06-24", "2159-04-18 .. 2159-06-15",
        "2198-12-28 .. 2199-02-24",
    };
    std::vector<std::string> found;
    for (const Run& r : runs) found.push_back(DateOf(r.first) + " .. " + DateOf(r.last));
    EXPECT_EQ(found, kKnown);
}

}  // namespace
