// The astronomical commands (phases, sky) and the calendar's zone (--tz and
// --historical on table, day, month and solar), run in-process.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_test_support.h"
#include "commands.h"

namespace {

using Json = nlohmann::ordered_json;

// An object's member names in the order printed.
std::vector<std::string> Keys(const Json& object) {
    // ordered_json keeps members in the order they were parsed, so comparing the returned list
    // checks the printed order as well as the names.
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

using clitest::Result;

// A fixed clock: what a command takes from env.unixTime is the same on each run, so the results do
// not depend on the day the tests run.
constexpr int64_t kNow = 1797949380;  // 2026-12-22 14:23 UTC

Result RunTool(const std::vector<std::string>& args) {
    cli::Environment env;
    env.unixTime = kNow;
    return clitest::RunInProcess(args, env);
}

using clitest::Lines;

// Counts matches that do not overlap, because the search resumes just past the last one. The text
// sought must not be empty: an empty one would be found at the same place again and the loop would
// not end.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

TEST(CliPhases, TheYearsPhasesInTimeOrder) {
    const Result r = RunTool({"phases", "2027"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    const std::vector<std::string> lines = Lines(r.out);
    // The list starts and ends with a new moon (index 48, and 48 % 4 = 0 in the order below), so
    // the 49 phases are 13 new moons and 12 of each other phase.
    ASSERT_EQ(lines.size(), 49u);
    EXPECT_EQ(lines[0], "Sóc\t2027-01-08 03:24");
    EXPECT_EQ(lines[2], "Vọng\t2027-01-22 19:16");
    EXPECT_EQ(Count(r.out, "Vọng\t"), 12u);
    const char* order[] = {"Sóc", "Thượng huyền", "Vọng", "Hạ huyền"};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].substr(0, lines[i].find('\t')), order[i % 4]) << lines[i];
        if (i) {
            // The phase names differ in length, so the comparison starts at the tab. The times are
            // zero-padded from the year down to the minute, which makes string order the same as
            // time order; two equal times would fail too.
            EXPECT_LT(lines[i - 1].substr(lines[i - 1].find('\t')), lines[i].substr(lines[i].find('\t')));
        }
    }
    // Another zone moves every moment by the hour difference.
    const std::vector<std::string> east = Lines(RunTool({"phases", "2027", "--tz", "8"}).out);
    EXPECT_EQ(east[0], "Sóc\t2027-01-08 04:24");
}

TEST(CliPhases, JsonCarriesSecondsAndTheUniversalJulianDate) {
    const Result r = RunTool({"phases", "2027", "--json"});
    ASSERT_EQ(r.code, 0);
    const Json doc = Json::parse(r.out);
    EXPECT_EQ(Keys(doc), (std::vector<std::string>{"year", "tz", "phases"}));
    EXPECT_EQ(doc.at("year"), 2027);
    // No --tz was given, so this is the default zone.
    EXPECT_EQ(doc.at("tz"), 7);
    const Json& phases = doc.at("phases");
    ASSERT_EQ(phases.size(), 49u);
    int full = 0;
    // The comparison binds tighter than +=, so a full moon adds 1 and another phase adds 0.
    for (const Json& p : phases) full += p.at("phase") == "full";
    EXPECT_EQ(full, 12);
    const Json& first = phases[0];
    EXPECT_EQ(Keys(first), (std::vector<std::string>{"phase", "name", "time", "jdUt"}));
    EXPECT_EQ(first.at("phase"), "new");
    EXPECT_EQ(first.at("name"), "Sóc");
    // Seventeen characters reach through the colon after the minutes, which shows that seconds
    // follow; their value is left open.
    EXPECT_EQ(first.at("time").get<std::string>().substr(0, 17), "2027-01-08 03:24:");
    // The new moon of 8 January 2027, 03:24 at UTC+7: 20:24 UT on the 7th,
    // printed to the microday.
    const double jd = first.at("jdUt").get<double>();
    // A Julian day starts at noon: 20:24 UT is 8.4 hours later, and 8.4 / 24 = 0.35. The tolerance
    // of 0.001 day is about 86 seconds.
    EXPECT_NEAR(jd, 2461413.35, 0.001);
    // Rounding to six decimals once more must give back the identical double; a value printed with
    // more digits would change here.
    EXPECT_EQ(jd, std::round(jd * 1e6) / 1e6);
}

TEST(CliPhases, BadYearsAndUncheckedYears) {
    EXPECT_EQ(RunTool({"phases", "0"}).code, 2);
    EXPECT_EQ(RunTool({"phases"}).code, 2);
    EXPECT_EQ(RunTool({"phases", "2027", "--lat", "1"}).code, 2) << "phases take no place";
    // A year outside the checked range is not an input error: the command answers with exit code 0
    // and puts its warning on stderr. 1900 is the first year without one.
    const Result early = RunTool({"phases", "1850"});
    EXPECT_EQ(early.code, 0);
    EXPECT_NE(early.err.find("1900–2100"), std::string::npos);
    EXPECT_TRUE(RunTool({"phases", "1900"}).err.empty());
}

TEST(CliSky, EveryDayOfTheMonthAndItsEvents) {
    const Result r = RunTool({"sky", "2007-01"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // The header takes index 0, so lines[day] below is the row of that day of the month with no
    // shift.
    EXPECT_EQ(lines[0], "Ngày\tMT mọc\tMT lặn\tTrăng mọc\tTrăng lặn\tĐộ sáng");
    // The day view's example day, and each day's times as `riseset` prints them.
    EXPECT_EQ(lines[10].substr(0, 35), "2007-01-10\t06:37\t17:32\t23:25\t10:49\t");
    for (int day = 1; day <= 31; ++day) {
        const std::string date = "2007-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        std::string expected = date;
        // The time is what follows the last space of a riseset line. The times are joined in the
        // order riseset prints them, which therefore has to be the order of this table's columns.
        for (const std::string& line : Lines(RunTool({"riseset", date}).out)) expected += "\t" + line.substr(line.rfind(' ') + 1);
        // One character more than the times is compared: the last time must be followed by a tab
        // and cannot be the beginning of a longer cell.
        EXPECT_EQ(lines[day].substr(0, expected.size() + 1), expected + "\t");
    }
    EXPECT_EQ(lines[31].substr(0, 10), "2007-01-31");
    // An empty line parts the 31 day rows from the events, which is why the events are taken from
    // index 33 on.
    EXPECT_EQ(lines[32], "");
    // Below: the phases and terms of the month, in time order.
    std::vector<std::string> events(lines.begin() + 33, lines.end());
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0], "2007-01-03 20:57\tVọng");
    EXPECT_NE(events[1].find("Tiểu hàn"), std::string::npos);
    // Each line begins with its zero-padded date and time, so comparing whole strings compares
    // moments.
    for (size_t i = 1; i < events.size(); ++i) EXPECT_LT(events[i - 1], events[i]);

    const Result json = RunTool({"sky", "2007-01", "--json", "--lat", "10.8", "--lon", "106.7"});
    ASSERT_EQ(json.code, 0);
    const Json doc = Json::parse(json.out);
    EXPECT_EQ(Keys(doc), (std::vector<std::string>{"month", "place", "days", "events"}));
    EXPECT_EQ(doc.at("month"), "2007-01");
    EXPECT_EQ(doc.at("place"), Json({{"lat", 10.8}, {"lon", 106.7}, {"tz", 7}}));
    ASSERT_EQ(doc.at("days").size(), 31u);
    // The JSON array has no header entry: the tenth is at index 9 here, at index 10 in the text
    // table.
    const Json& tenth = doc.at("days")[9];
    EXPECT_EQ(Keys(tenth), (std::vector<std::string>{"date", "sunRise", "sunSet", "moonRise", "moonSet",
                                                     "moonFraction", "waxing"}));
    EXPECT_EQ(tenth.at("date"), "2007-01-10");
    const double fraction = tenth.at("moonFraction").get<double>();
    // The day before the last quarter (11 January): a little more than half lit, waning.
    EXPECT_GT(fraction, 0.5);
    EXPECT_LT(fraction, 0.7);
    EXPECT_EQ(fraction, std::round(fraction * 1000) / 1000) << "three decimals";
    EXPECT_FALSE(tenth.at("waxing").get<bool>());
    int phases = 0, terms = 0;
    for (const Json& e : doc.at("events")) {
        phases += e.at("kind") == "phase";
        terms += e.at("kind") == "term";
    }
    EXPECT_EQ(phases, 4);
    EXPECT_EQ(terms, 2);
    // The same event as the second one in the text. A term carries its longitude where a phase
    // carries its phase code; the other members are shared.
    const Json& term = doc.at("events")[1];
    EXPECT_EQ(Keys(term), (std::vector<std::string>{"kind", "longitude", "name", "time"}));
    EXPECT_EQ(term.at("longitude"), 285);
    EXPECT_EQ(term.at("name"), "Tiểu hàn");
    EXPECT_EQ(Keys(doc.at("events")[0]), (std::vector<std::string>{"kind", "phase", "name", "time"}));
    EXPECT_EQ(RunTool({"sky", "2007-13"}).code, 2);
    EXPECT_EQ(RunTool({"sky", "2007-01", "--tz", "7.5"}).code, 2);
}

// date -> lunar day, month, leap of a table's lines.
std::map<std::string, std::string> TableDays(const std::vector<std::string>& args) {
    std::map<std::string, std::string> days;
    const Result r = RunTool(args);
    // EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a map. If the command fails, the caller's at() then throws for the missing
    // date.
    EXPECT_EQ(r.code, 0) << r.err;
    for (const std::string& line : Lines(r.out)) {
        std::istringstream in(line);
        std::string date, day, month, leap, length;
        std::getline(in, date, '\t');
        std::getline(in, day, '\t');
        std::getline(in, month, '\t');
        std::getline(in, leap, '\t');
        std::getline(in, length, '\t');
        // The header row is recognised by its first cell and skipped. The cells 1965-02-01, 30,
        // 12, 0, 30 become "30/12 (30)" under that date; a leap month gets an "n" after its
        // number.
        if (date != "date") days[date] = day + "/" + month + (leap == "1" ? "n" : "") + " (" + length + ")";
    }
    return days;
}

TEST(CliZone, HistoricalTetOf1965) {
    // The new moon of 1 February 1965 came at 16:36 UT: 23:36 at UTC+7 but
    // 00:36 on the 2nd at UTC+8, the zone the calendar was computed for.
    const auto historical = TableDays({"table", "--historical", "1965-01-01", "1965-12-31"});
    EXPECT_EQ(historical.at("1965-02-01"), "30/12 (30)");
    EXPECT_EQ(historical.at("1965-02-02"), "1/1 (29)");
    const auto modern = TableDays({"table", "1965-01-01", "1965-12-31"});
    // Both calendars end this month on the same day: 30 days from 1 February and 29 days from 2
    // February both lead to a next month beginning on 3 March.
    EXPECT_EQ(modern.at("1965-02-01"), "1/1 (30)");
    EXPECT_EQ(TableDays({"table", "--tz", "8", "1965-02-02", "1965-02-02"}).at("1965-02-02"), "1/1 (29)");
    // From 1968 on the calendar is UTC+7's: Tết 1968 on 29 January (30 at UTC+8).
    const auto reform = TableDays({"table", "--historical", "1967-11-25", "1968-02-05"});
    EXPECT_EQ(reform.at("1968-01-29"), "1/1 (30)");
    // At UTC+8 the twelfth month, begun on 31 December, has a 30th day on 29 January, so the new
    // year comes one day later than in the historical table.
    EXPECT_EQ(TableDays({"table", "--tz", "8", "1968-01-29", "1968-01-29"}).at("1968-01-29"), "30/12 (30)");
    // The month that began on 31 December 1967 ends where the new calendar
    // ends it, on 28 January: 29 days, also on its first day.
    EXPECT_EQ(reform.at("1967-12-31"), "1/12 (29)");
    EXPECT_EQ(reform.at("1968-01-01"), "2/12 (29)");
    EXPECT_EQ(reform.at("1967-12-02"), "1/11 (29)") << "December 1967 is still UTC+8's";
}

TEST(CliZone, TheMonthsOf1955To1967ThatMove) {
    // Every month whose new moon fell between 16:00 and 17:00 UT begins a day
    // later at UTC+8 (the new moons checked against an ephemeris).
    const struct { const char* day7; const char* day8; const char* month; } kMoved[] = {
        {"1956-11-02", "1956-11-03", "10"}, {"1957-03-01", "1957-03-02", "2"},
        {"1957-11-21", "1957-11-22", "10"}, {"1961-05-14", "1961-05-15", "4"},
        {"1964-10-05", "1964-10-06", "9"},  {"1965-02-01", "1965-02-02", "1"},
        {"1967-12-01", "1967-12-02", "11"},
    };
    const auto modern = TableDays({"table", "1955-01-01", "1967-12-31"});
    const auto historical = TableDays({"table", "--historical", "1955-01-01", "1967-12-31"});
    std::vector<std::string> firstDaysMoved;
    // The map iterates in key order, and ISO dates sort by time, so the days found come out in the
    // order in which kMoved lists them.
    for (const auto& [date, day] : modern) {
        // A search limited to position 0 tests for a prefix. The slash matters: "11/4" does not
        // start with "1/" and so is not taken for a first day.
        const bool first7 = day.rfind("1/", 0) == 0;
        const bool first8 = historical.at(date).rfind("1/", 0) == 0;
        if (first7 && !first8) firstDaysMoved.push_back(date);
    }
    // ASSERT, since the loop below indexes both lists by the same i.
    ASSERT_EQ(firstDaysMoved.size(), std::size(kMoved));
    for (size_t i = 0; i < std::size(kMoved); ++i) {
        EXPECT_EQ(firstDaysMoved[i], kMoved[i].day7);
        // Cuts the entry after the month number, leaving the length out: for month "10" it takes 2
        // + 2 characters, "1/10".
        EXPECT_EQ(historical.at(kMoved[i].day8).substr(0, 2 + std::string(kMoved[i].month).size()),
                  std::string("1/") + kMoved[i].month);
    }
}

TEST(CliZone, DayMonthAndSolarFollowTheZone) {
    const Result day = RunTool({"day", "1967-12-31", "--time", "12:00", "--historical"});
    ASSERT_EQ(day.code, 0) << day.err;
    // The second line of the output holds the lunar date. Its mark agrees with the lengths in the
    // tables above: (t) for a month of 29 days, (đ) for one of 30.
    EXPECT_EQ(Lines(day.out)[1], "Âm lịch:    ngày 1 Tháng 12 (t)");
    EXPECT_EQ(Lines(RunTool({"day", "1967-12-01", "--time", "12:00", "--historical"}).out)[1],
              "Âm lịch:    ngày 30 Tháng 10 (đ)") << "the last month of UTC+8's calendar";
    EXPECT_EQ(Lines(RunTool({"day", "1967-12-01", "--time", "12:00"}).out)[1], "Âm lịch:    ngày 1 Tháng 11 (đ)");
    EXPECT_EQ(Lines(RunTool({"day", "1965-02-02", "--time", "12:00", "--historical"}).out)[1],
              "Âm lịch:    ngày 1 Tháng 1 (t)");
    EXPECT_EQ(Lines(RunTool({"day", "1965-02-02", "--time", "12:00"}).out)[1], "Âm lịch:    ngày 2 Tháng 1 (đ)");

    const std::vector<std::string> grid = Lines(RunTool({"month", "1965-02", "--historical"}).out);
    ASSERT_GE(grid.size(), 4u);
    // Each cell is six characters wide, so twelve cover Monday and Tuesday. A lunar month's first
    // day is printed with its month, other days by number alone; without --historical the "1/1"
    // therefore moves to Monday the 1st.
    EXPECT_EQ(grid[3].substr(0, 12), "    30   1/1") << "Tết under Tuesday the 2nd";
    EXPECT_EQ(Lines(RunTool({"month", "1965-02"}).out)[3].substr(0, 12), "   1/1     2");

    struct Case { std::vector<std::string> args; const char* out; };
    const Case cases[] = {
        {{"solar", "1965", "1", "1", "--historical"}, "1965-02-02\n"},
        {{"solar", "1965", "1", "1"}, "1965-02-01\n"},
        {{"solar", "1964", "12", "30", "--historical"}, "1965-02-01\n"},
        {{"solar", "1965", "1", "1", "--tz", "8"}, "1965-02-02\n"},
        {{"solar", "1967", "11", "1", "--historical"}, "1967-12-02\n"},
        {{"solar", "1967", "12", "29", "--historical"}, "1968-01-28\n"},
        {{"solar", "1968", "1", "1", "--historical"}, "1968-01-29\n"},
    };
    for (const Case& c : cases) {
        const Result r = RunTool(c.args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[1] << "/" << c.args[2] << "/" << c.args[3];
    }
    // At UTC+7 the new year already begins on 1 February 1965, so the twelfth month before it
    // stops at day 29. The same lunar date is valid in the historical case above.
    const Result none = RunTool({"solar", "1964", "12", "30"});
    EXPECT_EQ(none.code, 2);
    EXPECT_NE(none.err.find("chỉ có 29 ngày"), std::string::npos);
    const Result reformEnd = RunTool({"solar", "1967", "12", "30", "--historical"});
    EXPECT_EQ(reformEnd.code, 2) << "the month that ran into 1968 had 29 days";
    EXPECT_NE(reformEnd.err.find("chỉ có 29 ngày"), std::string::npos);
}

TEST(CliZone, HelpNamesTheNewCommandsAndOptions) {
    const Result r = RunTool({"--help"});
    for (const char* text : {"lunisol phases YEAR", "lunisol sky YYYY-MM", "lunisol table FROM TO [--tz Z|--historical]",
                             "Quyết định 121-CP"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

TEST(CliZone, HistoricalAndTzTogetherAreRefused) {
    for (const char* command : {"table", "day", "month", "solar"}) {
        std::vector<std::string> args = {command};
        // table and solar need their own arguments here; otherwise the missing ones could be what
        // is refused, not the pair of options.
        if (std::string(command) == "table") args.insert(args.end(), {"1965-01-01", "1965-01-02"});
        if (std::string(command) == "solar") args.insert(args.end(), {"1965", "1", "1"});
        // 8 is a valid zone by itself, so the refusal can come only from the two options being
        // given together.
        args.insert(args.end(), {"--historical", "--tz", "8"});
        const Result r = RunTool(args);
        EXPECT_EQ(r.code, 2) << command;
        EXPECT_NE(r.err.find("--historical và --tz"), std::string::npos) << command;
    }
    EXPECT_EQ(RunTool({"table", "1965-01-01", "1965-01-02", "--tz", "15"}).code, 2);
}

}  // namespace
