// The lunisol tool's commands, run in-process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_test_support.h"
#include "commands.h"
#include "star_rules.h"
#include "lunisol.h"

namespace {

using clitest::Result;

// 2026-12-22 14:23 UTC, i.e. 21:23 in zone 7.
constexpr int64_t kNow = 1797949380;

// Runs the tool with the clock pinned to kNow, so a test that prints today's date gets the same
// text whenever it runs. The terminal flag is off unless asked for, which keeps colour codes out
// of the text. An empty dataDir is a tool that was given no data folder, and
// ReportRefusesDataItCannotRead depends on that default.
Result RunTool(const std::vector<std::string>& args, bool terminal = false, const std::string& dataDir = "") {
    cli::Environment env;
    env.dataDir = dataDir;
    env.unixTime = kNow;
    env.terminal = terminal;
    return clitest::RunInProcess(args, env);
}

// A path of this test process's own under the temporary folder, so runs side
// by side (the plain and the sanitizer builds, other checkouts) never share it.
std::string Scratch(const std::string& name) {
    // TempDir ends with a separator, so the name is joined to it directly. Two calls with the same
    // name in one process give the same path, so a test that needs a folder to itself has to pick
    // its own name.
    return ::testing::TempDir() + name + "_" + std::to_string(getpid());
}

using clitest::Lines;

TEST(Cli, BadInputExitsWithTwoAndAMessage) {
    struct Case { std::vector<std::string> args; const char* message; };
    // The messages are fragments, chosen to tell one refusal from another. 2025-13-01 is refused
    // for its month, while 2025-02-30 has a month and a day number within range and fails because
    // there is no such date. In the same way lunar 30/12 of 2006 is refused because that month has
    // 29 days.
    const Case cases[] = {
        {{}, "thiếu lệnh"},
        {{"frob"}, "lệnh không rõ"},
        {{"day", "2025-02-30"}, "ngày không có thật"},
        {{"day", "2025-13-01"}, "tháng không hợp lệ"},
        {{"day", "25-1-1"}, "YYYY-MM-DD"},
        {{"day", "--bogus"}, "tùy chọn không rõ"},
        {{"day", "-x"}, "tùy chọn không rõ"},
        {{"day", "--time", "24:00"}, "giờ không có thật"},
        {{"day", "--time"}, "cần một giá trị"},
        {{"day", "--json=1"}, "không nhận giá trị"},
        {{"day", "2025-01-01", "2025-01-02"}, "sai số tham số"},
        {{"month", "2025-00"}, "tháng không hợp lệ"},
        {{"table", "2025-01-02", "2025-01-01"}, "không sau"},
        {{"table", "2025-01-01"}, "sai số tham số"},
        {{"terms", "abc"}, "năm không hợp lệ"},
        {{"riseset", "2025-01-01", "--lat", "95"}, "ngoài khoảng"},
        {{"riseset", "2025-01-01", "--tz", "7.5"}, "múi giờ phải là số giờ nguyên"},
        {{"solar", "2024", "6", "1", "--leap"}, "không có tháng 6 nhuận"},
        {{"solar", "2006", "12", "30"}, "chỉ có 29 ngày"},
        {{"solar", "2025", "13", "1"}, "tháng âm lịch phải từ 1 đến 12"},
        // Verbs are whole words, and options come after them.
        {{"da"}, "lệnh không rõ: \"da\""},
        {{"DAY"}, "lệnh không rõ"},
        {{"--json", "day"}, "lệnh không rõ: \"--json\""},
        {{"day", "--json=false"}, "tùy chọn --json không nhận giá trị"},
        {{"day", "--json=true"}, "tùy chọn --json không nhận giá trị"},
        {{"day", "--json="}, "tùy chọn --json không nhận giá trị"},
        {{"day", "--lat"}, "tùy chọn --lat cần một giá trị"},
        {{"table", "2025-01-01", "2025-01-02", "2025-01-03"}, "sai số tham số; cách dùng: lunisol table FROM TO"},
        {{"table", "2025-01-01", "--tz", "7", "--bogus"}, "tùy chọn không rõ: \"--bogus\""},
        {{"table", "--historical", "--tz", "8", "2025-01-01", "2025-01-02"}, "không dùng cùng nhau"},
        {{"battrach", "1984"}, "sai số tham số; cách dùng: lunisol battrach YEAR nam|nu"},
        {{"loban", "100", "--ruler", "0x2"}, "thước không hợp lệ"},
    };
    for (const Case& c : cases) {
        const Result r = RunTool(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        // A refused command leaves standard output empty, so a caller reading it cannot take half
        // an answer for a result.
        EXPECT_TRUE(r.out.empty()) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // rfind with position 0 can match only at the start, so this is a prefix test: the message
        // has to begin with the tool's name.
        EXPECT_EQ(r.err.rfind("lunisol: ", 0), 0u) << r.err;
    }
}

TEST(Cli, HelpListsTheCommands) {
    const Result r = RunTool({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* command : {"day", "month", "table", "terms", "riseset", "solar"})
        EXPECT_NE(r.out.find(std::string("lunisol ") + command), std::string::npos) << command;
    // Every verb of the command line, with each of its options, is in the help.
    for (const cli::VerbOptions& verb : cli::DescribeVerbs()) {
        // The leading newline and two blanks tie the match to the start of a usage line, and the
        // blank after the name stops a verb from matching a longer one that begins with the same
        // letters.
        const size_t at = r.out.find("\n  lunisol " + verb.name + " ");
        // This has to stop the test: with npos, at + 3 wraps round to 2 and the next line would
        // cut an unrelated piece of the help.
        ASSERT_NE(at, std::string::npos) << verb.name;
        // Skips the newline and the two blanks, then takes the rest of the line. With the match at
        // 10 and the next newline at 50, this is 37 characters from position 13, up to and
        // including 49.
        const std::string usage = r.out.substr(at + 3, r.out.find('\n', at + 1) - at - 3);
        for (const std::string& option : verb.options)
            EXPECT_NE(usage.find(option), std::string::npos) << usage << " lacks " << option;
    }
    // The same text from -h and after a verb.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-h"}, {"day", "--help"},
                                                 {"table", "2025-01-01", "-h"}}) {
        const Result again = RunTool(args);
        EXPECT_EQ(again.code, 0) << args.back();
        // Help wins over the rest of the arguments: "table" with one date is an error by itself,
        // but with -h after it the full help is printed and the exit code is 0.
        EXPECT_EQ(again.out, r.out) << args.back();
    }
}

TEST(Cli, TableLinesAreTheRecordFields) {
    // Both ends of the range are printed, so two dates give two lines under the header. The cycle
    // numbers and the weekday count from 0: Mau Tuat is the 35th of the sixty pairs and prints as
    // 34, and Wednesday prints as 2 because Monday is 0.
    const Result r = RunTool({"table", "2025-01-28", "2025-01-29"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "date\tnLunarDay\tnLunarMonth\tbLeapMonth\tnLunarMonthDays\tnDayCanChi\t"
              "nMonthCanChi\tnYearCanChi\tnTruc\tnMansion\tnDayOfWeek");
    // Tet 2025, a Wednesday: day Mau Tuat (34), month Mau Dan (14), year At Ty (41).
    EXPECT_EQ(lines[2], "2025-01-29\t1\t1\t0\t30\t34\t14\t41\t8\t20\t2");
    // The 16 characters are the date (10), a tab, "29", a tab and "12". This is the last day of
    // the old lunar year, so the two printed lines straddle Tet.
    EXPECT_EQ(lines[1].substr(0, 16), "2025-01-28\t29\t12");
}

// Each line against the same record printed by printf, over years of one
// to four digits and the turns of months, years and lunar years.
TEST(Cli, TableLinesPrintTheRecordsAsPrintfDoes) {
    struct Span { const char* from; const char* to; };
    // The spans cross the points where a year gains a digit (9 to 10, 999 to 1000), touch both
    // ends of the four-digit years, and take in the winter of 2033, which has a leap month 11.
    for (const Span s : {Span{"0001-01-01", "0001-03-01"}, Span{"0009-12-25", "0010-01-05"},
                         Span{"0999-12-25", "1000-03-01"}, Span{"2033-11-01", "2034-03-01"},
                         Span{"9999-12-01", "9999-12-31"}}) {
        const Result r = RunTool({"table", s.from, s.to});
        ASSERT_EQ(r.code, 0) << r.err;
        const std::vector<std::string> lines = Lines(r.out);
        ASSERT_GT(lines.size(), 1u);
        for (size_t i = 1; i < lines.size(); ++i) {
            // The date is read from fixed columns, which works because years are padded to four
            // digits. stoi reads base 10, so the padding in "0009" or "08" does no harm and is not
            // taken for octal.
            const int y = std::stoi(lines[i].substr(0, 4));
            const int m = std::stoi(lines[i].substr(5, 2));
            const int d = std::stoi(lines[i].substr(8, 2));
            // The record starts zeroed and gets only the date, hour and zone; the fields compared
            // below are filled in by DoiAmDuong. Noon and zone 7 have to agree with what the table
            // command uses when no zone is given, or the lines would differ near the turn of a
            // lunar month.
            tagLUNISOL rec{};
            rec.nYear = y;
            rec.nMonth = m;
            rec.nDay = d;
            rec.nHour = 12;
            rec.dTimeZone = 7.0;
            DoiAmDuong(&rec, DA_RECOMPUTE_ALL);
            char want[128];
            std::snprintf(want, sizeof want, "%04d-%02d-%02d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d",
                          rec.nYear, rec.nMonth, rec.nDay, rec.nLunarDay, rec.nLunarMonth,
                          rec.bLeapMonth, rec.nLunarMonthDays, rec.nDayCanChi, rec.nMonthCanChi,
                          rec.nYearCanChi, rec.nTruc, rec.nMansion, rec.nDayOfWeek);
            // An ASSERT rather than an EXPECT, so the first wrong day ends the test instead of
            // reporting each later day of the span as well.
            ASSERT_EQ(lines[i], want) << s.from;
        }
    }
}

TEST(Cli, TableOfALeapMonthAndALongRange) {
    const Result r = RunTool({"table", "1900-01-01", "2100-12-31"});
    ASSERT_EQ(r.code, 0);
    const std::vector<std::string> lines = Lines(r.out);
    // 201 years of 365 days are 73365, and 49 leap days make 73414. 2000 counts as a leap year,
    // while 1900 and 2100 do not.
    EXPECT_EQ(lines.size(), 73415u);  // header + 73414 days
    EXPECT_EQ(lines[1].substr(0, 15), "1900-01-01\t1\t12");
    EXPECT_EQ(lines.back().substr(0, 10), "2100-12-31");
    // The newline before and the tab after make this match whole fields: lunar day 1, month 6,
    // leap flag 1. The leap month is told from the ordinary month 6 only by that flag.
    EXPECT_NE(r.out.find("\n2025-07-25\t1\t6\t1\t"), std::string::npos);
}

TEST(Cli, TermsInTimeOrder) {
    const Result r = RunTool({"terms", "2007"});
    ASSERT_EQ(r.code, 0);
    const std::vector<std::string> lines = Lines(r.out);
    // The list follows the civil year, so it opens with Tiểu hàn in January and closes with Đông
    // chí in December, instead of starting from a solstice or from the lunar new year.
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0].rfind("Tiểu hàn\t2007-01-06 ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("Đại hàn\t2007-01-20 ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[23].rfind("Đông chí\t2007-12-22 ", 0), 0u) << lines[23];
    for (size_t i = 1; i < lines.size(); ++i) {
        // Drops the name and keeps the text after the tab. It starts with a zero-padded date,
        // largest unit first, so comparing strings compares times, and the strict comparison also
        // rejects a term printed twice.
        const std::string a = lines[i - 1].substr(lines[i - 1].find('\t') + 1);
        const std::string b = lines[i].substr(lines[i].find('\t') + 1);
        EXPECT_LT(a, b) << i;
    }
}

TEST(Cli, RiseSetFourLines) {
    const Result r = RunTool({"riseset", "2007-01-10"});
    ASSERT_EQ(r.code, 0);
    // The lines keep a fixed order, sun before moon and rise before set, whatever the hours. On
    // this day the moon sets at 10:49, before it rises at 23:25.
    EXPECT_EQ(r.out,
              "Mặt trời mọc 06:37\nMặt trời lặn 17:32\nMặt trăng mọc 23:25\nMặt trăng lặn 10:49\n");
    // At latitude 70 the sun stays below the horizon on 21 December, so both sun lines show dashes
    // and the command still succeeds. The arguments also cover both ways to give a value, "--lat
    // 70" and "--lon=20".
    const Result polar = RunTool({"riseset", "2007-12-21", "--lat", "70", "--lon=20", "--tz", "1"});
    ASSERT_EQ(polar.code, 0) << polar.err;
    EXPECT_EQ(Lines(polar.out)[0], "Mặt trời mọc --:--");
    EXPECT_EQ(Lines(polar.out)[1], "Mặt trời lặn --:--");
}

TEST(Cli, SolarOfLunarDates) {
    struct Case { std::vector<std::string> args; const char* date; };
    // The cases fit together: leap month 6 of 2025 begins 30 days after the ordinary month 6, and
    // lunar 29/12 of 2006 falls on the day before 1/1 of 2007. Without --leap the ordinary month
    // is meant, even in a year that has both.
    const Case cases[] = {
        {{"solar", "2025", "6", "1", "--leap"}, "2025-07-25"},
        {{"solar", "2025", "6", "1"}, "2025-06-25"},
        {{"solar", "2033", "11", "1", "--leap"}, "2033-12-22"},
        {{"solar", "2007", "1", "1"}, "2007-02-17"},
        {{"solar", "2006", "12", "29"}, "2007-02-16"},
    };
    for (const Case& c : cases) {
        const Result r = RunTool(c.args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, std::string(c.date) + "\n");
    }
}

TEST(Cli, DayTextAndJson) {
    const Result text = RunTool({"day", "2007-01-10", "--time", "13:00"});
    ASSERT_EQ(text.code, 0);
    const std::vector<std::string> lines = Lines(text.out);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Dương lịch: Thứ tư, 10/01/2007  13:00");
    EXPECT_EQ(lines[1], "Âm lịch:    ngày 22 Tháng 11 (đ)");
    EXPECT_EQ(lines[2], "Năm Bính Tuất · Kiến Canh Tý · Ngày Giáp Thìn");
    EXPECT_EQ(lines[3], "Giờ Tân Mùi · -Chu Tước · +Tốc Hỷ");
    EXPECT_EQ(lines[4], "Trực +Định · Sao +Cơ");
    EXPECT_EQ(lines[5].rfind("Tiểu hàn: ", 0), 0u);
    // Only the name at the start and the date at the end are compared, so the part of the line
    // between them can change without breaking this test.
    EXPECT_EQ(lines[5].substr(lines[5].size() - 5), "06/01");
    EXPECT_EQ(lines[7], "Mặt trời:  06:37-17:32");
    EXPECT_EQ(lines[8], "Mặt trăng: 23:25-10:49");
    // The next day's moon rises only after midnight: no rise that day, and
    // the dash stays apart from the missing time.
    const Result noRise = RunTool({"day", "2007-01-11"});
    ASSERT_EQ(noRise.code, 0);
    EXPECT_EQ(Lines(noRise.out)[8].rfind("Mặt trăng: --:-- - ", 0), 0u) << noRise.out;

    // 24 August 2006 opens a leap month 7. In its text "n" marks the leap month and "(t)" goes
    // with 29 days, whereas the "(đ)" in the text form above goes with a month of 30.
    const Result json = RunTool({"day", "2006-08-24", "--time", "08:00", "--json"});
    ASSERT_EQ(json.code, 0);
    // ordered_json keeps the fields in the order they were printed; the plain json type would sort
    // them by key, and the check of the key order below would then say nothing about the output.
    const nlohmann::ordered_json day = nlohmann::ordered_json::parse(json.out);
    const nlohmann::ordered_json lunar = {{"day", 1}, {"month", 7}, {"leap", true}, {"monthDays", 29},
                                          {"text", "Tháng 7n(t)"}};
    EXPECT_EQ(day.at("lunar"), lunar);
    EXPECT_EQ(day.at("date"), "2006-08-24");
    EXPECT_EQ(day.at("time"), "08:00");
    EXPECT_EQ(day.at("canChi").at("year"), "Bính Tuất");
    // The fields, in the order they have always had.
    std::vector<std::string> keys;
    for (const auto& item : day.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"date", "time", "weekday", "lunar", "canChi", "truc", "mansion",
                                              "hoangDao", "lucNham", "terms", "sun", "moon", "place"}));
    EXPECT_EQ(day.at("terms").size(), 2u);
    EXPECT_EQ(day.at("terms")[0].at("name"), "Lập thu");
}

TEST(Cli, DayDefaultsToNowInThePlacesZone) {
    const Result r = RunTool({"day"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(Lines(r.out)[0], "Dương lịch: Thứ ba, 22/12/2026  21:23");
    // "-12" after --tz is taken as the value, not as an unknown option. 14:23 UTC less 12 hours is
    // 02:23, still on the 22nd.
    const Result west = RunTool({"day", "--tz", "-12"});
    EXPECT_EQ(Lines(west.out)[0], "Dương lịch: Thứ ba, 22/12/2026  02:23");
}

TEST(Cli, MonthGrid) {
    const Result plain = RunTool({"month", "2026-12"});
    ASSERT_EQ(plain.code, 0);
    const std::vector<std::string> lines = Lines(plain.out);
    EXPECT_NE(lines[0].find("Tháng 12 năm 2026"), std::string::npos);
    // Columns are six characters wide and right-aligned, and weeks begin on Monday. A week takes
    // two lines, the solar days and the lunar days under them, so lines[2] and lines[3] are the
    // first week and lines[5] is the lunar row of the second.
    EXPECT_EQ(lines[1], "    T2    T3    T4    T5    T6    T7    CN");
    // 1 December 2026 is a Tuesday, lunar 23/10; lunar month 11 begins on the 9th.
    EXPECT_EQ(lines[2], "           1     2     3     4     5     6");
    EXPECT_EQ(lines[3], "          23    24    25    26    27    28");
    EXPECT_EQ(lines[5], "    29    30  1/11     2     3     4     5");
    // Without a terminal there is no escape character at all, so the grid can go to a file or a
    // pipe as plain text.
    EXPECT_EQ(plain.out.find('\x1b'), std::string::npos);

    const Result leap = RunTool({"month", "2025-07"});
    EXPECT_NE(leap.out.find(" 1/6n"), std::string::npos);

    // With a terminal, Sunday is red (31) and today is in reverse video (7), its lunar day also
    // dimmed (2). The codes hug the digits and leave the padding outside. Lunar 1/11 is on 9
    // December, so the 22nd is lunar 14.
    const Result coloured = RunTool({"month", "2026-12"}, true);
    EXPECT_NE(coloured.out.find("\x1b[31m6\x1b[0m"), std::string::npos);   // Sunday the 6th
    EXPECT_NE(coloured.out.find("\x1b[7m22\x1b[0m"), std::string::npos);   // today
    EXPECT_NE(coloured.out.find("\x1b[2;7m14\x1b[0m"), std::string::npos); // today's lunar day, dimmed
}

// A star file whose texts hold markup and terminal controls: the HTML shows
// them escaped, the text form as typed, and neither writes a control
// character to the terminal.
TEST(Cli, ReportShowsStarTextsAsTyped) {
    const std::string dir = Scratch("lunisol_markup_data");
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/vansutot.dat", std::ios::trunc);
    almanac::tagSAO star{};
    star.nKind = almanac::SAO_BY_DAY60;
    // The fill comes first, because setting the one wanted value before it would wipe that value
    // out again.
    for (int32_t& v : star.nValues) v = -1;
    star.nValues[0] = 240;  // Giáp Thìn, 10 January 2007
    // copy writes no terminator, so the zeros that end both texts come from star{} above. The
    // counts cap how many units are copied into the fields.
    std::u16string(u"<b>&").copy(star.szName, 24);
    std::u16string(u"\x1b[2J\a chú thích").copy(star.szNote, 74);
    uint8_t bytes[almanac::kStarRecordSize];
    almanac::EncodeStar(star, bytes);
    std::ofstream(dir + "/vansuxau.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes), sizeof bytes);

    const Result html = RunTool({"report", "2007-01-10", "--data", dir});
    ASSERT_EQ(html.code, 0) << html.err;
    // The computed star comes first in bold and the star from the file follows. Its "<b>" has to
    // arrive as entities, or it would open a real bold tag in the page.
    EXPECT_NE(html.out.find("<b>Bốc Mộc</b>, &lt;b&gt;&amp;.</font>"), std::string::npos) << html.out;
    const Result text = RunTool({"report", "2007-01-10", "--text", "--data", dir});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_NE(text.out.find("Sao xấu: Bốc Mộc, <b>&.\n"), std::string::npos) << text.out;
    // ESC and BEL each become U+FFFD, the bytes EF BF BD. The "[2J" that followed ESC stays, since
    // without the ESC it is ordinary text.
    EXPECT_NE(text.out.find("- <b>&: \xEF\xBF\xBD[2J\xEF\xBF\xBD chú thích\n"), std::string::npos) << text.out;
    for (const Result* r : {&html, &text}) {
        // Where char is signed, the bytes of a UTF-8 letter are negative and would pass c < 0x20,
        // so c >= 0 keeps them out of the count. Newline is the one control character allowed; a
        // tab would be counted.
        const auto controls = std::count_if(r->out.begin(), r->out.end(),
                                            [](char c) { return (c >= 0 && c < 0x20 && c != '\n') || c == 0x7F; });
        EXPECT_EQ(controls, 0) << r->out;
    }
}

TEST(Cli, ReportWithAndWithoutStarFiles) {
    // Empty star files: only the stars the report computes itself.
    const std::string dir = Scratch("lunisol_empty_data");
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/vansutot.dat", std::ios::trunc);
    std::ofstream(dir + "/vansuxau.dat", std::ios::trunc);
    // The folder reaches the tool through the environment here and through --data in the text run
    // below, so both ways are covered. An empty star file is valid: no records, no warning.
    const Result html = RunTool({"report", "2007-01-10"}, false, dir);
    EXPECT_EQ(html.code, 0);
    EXPECT_TRUE(html.err.empty()) << html.err;
    EXPECT_NE(html.out.find("<b>Sao xấu: </b><b>Bốc Mộc</b>.</font>"), std::string::npos) << html.out;
    const Result text = RunTool({"report", "2007-01-10", "--text", "--data", dir});
    EXPECT_EQ(Lines(text.out)[0], "Thứ tư, ngày 10 tháng 1 năm 2007 (22/11đ)");
    EXPECT_EQ(text.out.find('<'), std::string::npos);
    EXPECT_NE(text.out.find("Giờ hoàng đạo: Thìn, Tị, Thân, Dậu, Hợi, Dần."), std::string::npos);

    // Missing files in the data folder: the report is still printed, and
    // the problem is told.
    const std::string bare = Scratch("lunisol_bare_data");
    std::filesystem::create_directories(bare);
    const Result missing = RunTool({"report", "2007-01-10", "--data", bare});
    // A missing star file is only warned about, with exit code 0. One that is there but cannot be
    // used ends with code 2 and no report, as ReportRefusesDataItCannotRead checks.
    EXPECT_EQ(missing.code, 0);
    EXPECT_NE(missing.err.find("không tìm thấy file vansutot.dat trong " + bare), std::string::npos);
    EXPECT_NE(missing.err.find("không tìm thấy file vansuxau.dat"), std::string::npos);
    EXPECT_NE(missing.out.find("Bốc Mộc"), std::string::npos);

    // Unlike "day", "report" does not fall back to today: the date has to be given.
    EXPECT_EQ(RunTool({"report"}).code, 2);
    EXPECT_EQ(RunTool({"report", "2007-02-30"}).code, 2);
}

// A data folder holding both star files, empty, with `bad` replaced by what
// `make` puts there.
std::string DataDirWith(const char* test, const char* bad, const std::function<void(const std::string&)>& make) {
    // Clears the folder before filling it, since an earlier run under the same process number may
    // have left a directory, a FIFO or a locked file under a star file's name.
    const std::string dir = Scratch(std::string("lunisol_") + test);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const char* name : {"vansutot.dat", "vansuxau.dat"}) {
        // `make` gets the full path and has to create the entry itself. If `bad` is neither of the
        // two names, `make` is not called and both files are plain empty ones.
        if (std::string(name) == bad) make(dir + "/" + name);
        else std::ofstream(dir + "/" + name, std::ios::trunc);
    }
    return dir;
}

TEST(Cli, ReportRefusesDataItCannotRead) {
    const std::string plain = Scratch("lunisol_plain_file");
    std::ofstream(plain, std::ios::trunc) << "x";
    const std::string dirStars = DataDirWith("dir_star", "vansutot.dat",
                                             [](const std::string& p) { std::filesystem::create_directory(p); });
    const std::string largeStars = DataDirWith("large_star", "vansuxau.dat", [](const std::string& p) {
        std::ofstream(p, std::ios::trunc);
        // The cast widens the 5 before the shift, because 5 << 30 does not fit a 32-bit int. The
        // result, 5368709120 bytes, is also above 4 GiB: a size cut to 32 bits would look like 1
        // GiB.
        std::filesystem::resize_file(p, uint64_t{5} << 30);  // sparse: nothing is written
    });
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // An empty --data and an empty folder from the environment are told apart by their messages.
    // The "/nowhere" case lies below a plain file, so the lookup fails because a parent is no
    // directory, and it still has to read as a missing folder.
    const Case cases[] = {
        {{"report", "2007-01-10", "--data", ""}, "--data cần tên một thư mục"},
        {{"report", "2007-01-10", "--data="}, "--data cần tên một thư mục"},
        {{"report", "2007-01-10"}, "thư mục dữ liệu không được để trống"},
        {{"report", "2007-01-10", "--data", plain + "/nowhere"}, "không có thư mục dữ liệu"},
        {{"report", "2007-01-10", "--data", plain}, plain + " không phải là thư mục"},
        {{"report", "2007-01-10", "--data", dirStars}, "vansutot.dat trong " + dirStars + " không phải là file"},
        {{"report", "2007-01-10", "--data", largeStars}, "file vansuxau.dat trong " + largeStars + " quá lớn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Result r = RunTool(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << "no report when the stars cannot be read";
    }
}

TEST(Cli, ReportDoesNotWaitOnAFifo) {
    // A failed ASSERT leaves only this lambda, so the test body would still go on to run the
    // report.
    const std::string dir = DataDirWith("fifo_star", "vansuxau.dat",
                                        [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); });
    // Opening a FIFO for reading blocks until someone opens it for writing, so the report runs on
    // its own thread. launch::async is needed: a deferred task would make wait_for return at once
    // without a timeout, and get() would then run it here, where nothing could release it.
    auto run = std::async(std::launch::async, [&] { return RunTool({"report", "2007-01-10", "--data", dir}); });
    if (run.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "the report waited for a writer of the FIFO";
        // Opening the write end wakes a reader blocked in its open, and closing it gives that
        // reader end of file. Without this, get() below would hang after the failure is recorded.
        // O_NONBLOCK keeps this open from waiting if no reader is there.
        const int writer = ::open((dir + "/vansuxau.dat").c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    const Result r = run.get();
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("vansuxau.dat trong " + dir + " không phải là file"), std::string::npos) << r.err;
}

TEST(Cli, ReportTellsAnUnreadableStarFile) {
    // The permission bits set below do not stop root from reading, so the refusal could not be
    // provoked.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions";
    const std::string dir = DataDirWith("locked_star", "vansutot.dat", [](const std::string& p) {
        // The file is created and closed before its permissions are taken away; the refusal has to
        // come from opening an existing file, not from a missing one, which would only be a
        // warning.
        std::ofstream(p, std::ios::trunc);
        std::filesystem::permissions(p, std::filesystem::perms::none);
    });
    const Result r = RunTool({"report", "2007-01-10", "--data", dir});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("không đọc được file vansutot.dat trong " + dir), std::string::npos) << r.err;
}

}  // namespace
