#include "sky_commands.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "day_info.h"
#include "json_output.h"
#include "lunisol.h"
#include "moon_phases.h"
#include "options.h"
#include "sky_tables.h"
#include "utf.h"

namespace cli {

namespace {

// The phase formulas were compared with a precise ephemeris over these years.
constexpr int kCheckedFirstYear = 1900;
constexpr int kCheckedLastYear = 2100;
const char kUncheckedWarning[] =
    "lunisol: cảnh báo: giờ các pha mặt trăng chỉ được kiểm chứng trong các năm 1900–2100 "
    "(ngoài khoảng đó sai số có thể quá 2 phút)\n";

void WarnIfUnchecked(int year, std::string& err) {
    if (year < kCheckedFirstYear || year > kCheckedLastYear) err += kUncheckedWarning;
}

const char* PhaseKey(astro::MoonPhase phase) {
    switch (phase) {
    case astro::MoonPhase::kNew: return "new";
    case astro::MoonPhase::kFirstQuarter: return "firstQuarter";
    case astro::MoonPhase::kFull: return "full";
    case astro::MoonPhase::kLastQuarter: return "lastQuarter";
    }
    return "";
}

std::string Moment(double localJd, bool seconds) {
    const tagSOLARTIME st = JD2ST(localJd, 0);
    char buf[64];
    if (seconds)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour,
                      st.wMinute, st.wSecond);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour,
                      st.wMinute);
    return buf;
}

// The Julian date in universal time, to the microday (0.09 s).
double UtJd(double localJd, int timeZone) { return Rounded(localJd - timeZone * (1.0 / 24), 6); }

std::string Percent(double fraction) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d%%", static_cast<int>(fraction * 100 + 0.5));
    return buf;
}

struct Event {
    double localJd;
    std::string kind;  // "phase" or "term"
    std::string phase;  // the phase's key
    int longitude;      // the term's longitude
    std::string name;
};

// The month's phases and solar terms, in date order.
std::vector<Event> MonthEvents(int year, int month, int timeZone) {
    const int first = static_cast<int>(JD(1, month, year, 12.0));
    const int last = first + SoNgayCuaThang(month, year) - 1;
    std::vector<Event> events;
    for (const astro::PhaseEvent& e : astro::PhasesBetween(first, last, timeZone))
        events.push_back({e.localJd, "phase", PhaseKey(e.phase), 0, lv::ToUtf8(astro::PhaseName(e.phase))});
    for (const astro::TermEvent& t : astro::SolarTermsOfYear(year, timeZone)) {
        const int day = astro::CivilDayOf(t.localJd);
        if (day >= first && day <= last) events.push_back({t.localJd, "term", "", static_cast<int>(t.longitude), lv::ToUtf8(t.name)});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.localJd < b.localJd; });
    return events;
}

struct PhasesOptions {
    std::optional<int> year;
    std::optional<int> timeZone;
    bool json = false;
};

int RunPhases(const PhasesOptions& o, Output& out, std::string& err) {
    const int year = *o.year;
    const int zone = o.timeZone.value_or(Place{}.timeZone);
    WarnIfUnchecked(year, err);
    const std::vector<astro::PhaseEvent> events = astro::PhasesOfYear(year, zone);
    if (!o.json) {
        std::string text;
        for (const astro::PhaseEvent& e : events) text += lv::ToUtf8(astro::PhaseName(e.phase)) + "\t" + Moment(e.localJd, false) + "\n";
        out.Write(text);
        return kExitOk;
    }
    Json phases = Json::array();
    for (const astro::PhaseEvent& e : events)
        phases.push_back({{"phase", PhaseKey(e.phase)},
                          {"name", lv::ToUtf8(astro::PhaseName(e.phase))},
                          {"time", Moment(e.localJd, true)},
                          {"jdUt", UtJd(e.localJd, zone)}});
    out.Write(JsonText({{"year", year}, {"tz", zone}, {"phases", phases}}));
    return kExitOk;
}

struct SkyOptions {
    std::optional<YearMonth> month;
    PlaceOptions place;
    bool json = false;
};

int RunSky(const SkyOptions& o, Output& out, std::string& err) {
    const int year = o.month->year, month = o.month->month;
    const Place p = o.place.Get();
    WarnIfUnchecked(year, err);
    astro::Place place;
    place.latitude = p.latitude;
    place.longitude = p.longitude;
    place.timeZone = p.timeZone;
    const std::vector<astro::DaySky> days = astro::MonthSky(year, month, place);
    const std::vector<Event> events = MonthEvents(year, month, p.timeZone);
    char date[16];
    if (!o.json) {
        std::string text = "Ngày\tMT mọc\tMT lặn\tTrăng mọc\tTrăng lặn\tĐộ sáng\n";
        for (const astro::DaySky& d : days) {
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.year, d.month, d.day);
            text += std::string(date) + "\t" + HourText(d.sunRise) + "\t" + HourText(d.sunSet) + "\t" +
                    HourText(d.moonRise) + "\t" + HourText(d.moonSet) + "\t" + Percent(d.moonFraction) + "\n";
        }
        text += "\n";
        for (const Event& e : events) text += Moment(e.localJd, false) + "\t" + e.name + "\n";
        out.Write(text);
        return kExitOk;
    }
    Json dayList = Json::array();
    for (const astro::DaySky& d : days) {
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.year, d.month, d.day);
        dayList.push_back({{"date", date},
                           {"sunRise", HourText(d.sunRise)},
                           {"sunSet", HourText(d.sunSet)},
                           {"moonRise", HourText(d.moonRise)},
                           {"moonSet", HourText(d.moonSet)},
                           {"moonFraction", Rounded(d.moonFraction, 3)},
                           {"waxing", d.waxing}});
    }
    Json eventList = Json::array();
    for (const Event& e : events) {
        Json event = {{"kind", e.kind}};
        if (e.kind == "phase")
            event["phase"] = e.phase;
        else
            event["longitude"] = e.longitude;
        event["name"] = e.name;
        event["time"] = Moment(e.localJd, true);
        eventList.push_back(event);
    }
    std::snprintf(date, sizeof date, "%04d-%02d", year, month);
    out.Write(JsonText({{"month", date},
                        {"place", {{"lat", p.latitude}, {"lon", p.longitude}, {"tz", p.timeZone}}},
                        {"days", dayList},
                        {"events", eventList}}));
    return kExitOk;
}

}  // namespace

VerbRun DeclarePhases(CLI::App& cmd, const Context& ctx) {
    auto o = std::make_shared<PhasesOptions>();
    AddArgument(cmd, "YEAR", o->year, ReadInt(1, 9999, "năm"));
    AddTimeZoneOption(cmd, o->timeZone);
    AddFlag(cmd, "--json", o->json);
    return [o, &ctx] { return RunPhases(*o, ctx.out, ctx.err); };
}

VerbRun DeclareSky(CLI::App& cmd, const Context& ctx) {
    auto o = std::make_shared<SkyOptions>();
    AddArgument(cmd, "YYYY-MM", o->month, ReadYearMonth());
    AddPlaceOptions(cmd, o->place);
    AddFlag(cmd, "--json", o->json);
    return [o, &ctx] { return RunSky(*o, ctx.out, ctx.err); };
}

}  // namespace cli
