// lunisol reminders: the list and the iCalendar text, run in-process on
// reminder files written for each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "commands.h"
#include "ical.h"
#include "reminder_file.h"
#include "utf.h"

namespace {

namespace fs = std::filesystem;
using namespace reminders;

using clitest::StringOutput;

using clitest::Result;

// 2026-12-25 05:00 UTC, noon in zone 7.
constexpr int64_t kNow = 1798174800;

// Puts the verb in front of the arguments and runs the tool at `now`, which a test can move to
// show that the result does not depend on the time of the run. An empty reminderFile is a device
// whose reminder file is not known.
Result RunReminders(const std::vector<std::string>& args, const std::string& reminderFile = "", int64_t now = kNow) {
    cli::Environment env;
    env.unixTime = now;
    env.reminderFile = reminderFile;
    StringOutput out;
    Result r;
    std::vector<std::string> all = {"reminders"};
    all.insert(all.end(), args.begin(), args.end());
    r.code = cli::RunCli(all, env, out, r.err);
    r.out = out.text_;
    return r;
}

// Builds one record; what is left out gives no place, no note and no alarm. `lead` counts the day
// itself as 1: 1 is an alarm on the day and 4 is three days before, at h:m.
tagLICHNHAN Reminder(uint16_t day, uint16_t month, bool solar, int16_t type, const std::u16string& title,
                     const std::u16string& place = u"", const std::u16string& note = u"", uint16_t lead = kNoAlarm,
                     uint16_t h = 0, uint16_t m = 0) {
    tagLICHNHAN r{};
    r.wDay = day;
    r.wMonth = month;
    r.bSolar = solar ? 1 : 0;
    r.nType = type;
    r.wLeadDays = lead;
    r.wHour = h;
    r.wMinute = m;
    SetFieldText(r.szTitle, kTitleUnits, title);
    SetFieldText(r.szPlace, kPlaceUnits, place);
    SetFieldText(r.szNote, kNoteUnits, note);
    return r;
}

// Saves through SaveReminders, the program's own writer, so the tests need no copy of the file
// format. The same name gives the same path, so a later call replaces what an earlier one wrote.
std::string WriteFile(const char* name, const std::vector<tagLICHNHAN>& records) {
    const fs::path dir = fs::temp_directory_path() / "lv_reminders_command_test";
    fs::create_directories(dir);
    const fs::path path = dir / name;
    ReminderRows rows;
    for (const tagLICHNHAN& r : records) rows.push_back(RowFromRecord(r));
    // An EXPECT, since an ASSERT can only be used in a function that returns void.
    EXPECT_EQ(SaveReminders(path.u8string(), rows).status, lv::SaveStatus::kOk);
    return path.u8string();
}

using clitest::Lines;

// The content lines of an iCalendar text, unfolded.
std::vector<std::string> Unfolded(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        // Text after the last CRLF is dropped, so a calendar whose final line lacks its CRLF shows
        // up as a missing last line.
        if (end == std::string::npos) break;
        const std::string line = text.substr(at, end - at);
        // A line that begins with a blank continues the one before, and that one blank is not part
        // of the text: "SUMMARY:ab" followed by " cd" gives "SUMMARY:abcd".
        if (!line.empty() && line[0] == ' ' && !lines.empty())
            lines.back() += line.substr(1);
        else
            lines.push_back(line);
        at = end + 2;
    }
    return lines;
}

// Returns what follows the prefix, in the order of the lines. The prefix has to include the colon,
// and any parameters before it, for the result to be the bare value.
std::vector<std::string> WithPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0) found.push_back(l.substr(prefix.size()));
    return found;
}

// Two lunar and two solar reminders, not in date order, so a sorted list shows that the tool did
// the sorting. Other tests pick them by index, so a new one belongs at the end, and the counts of
// events and alarms below would change with it.
const std::vector<tagLICHNHAN> kFamily = {
    Reminder(15, 7, false, kTypeFestival, u"Lễ Vu Lan", u"Chùa Quán Sứ", u"", 1, 7, 0),
    Reminder(2, 9, true, kTypeHoliday, u"Quốc khánh"),
    Reminder(30, 12, false, kTypeMemorial, u"Giỗ cụ ông", u"Nam Định", u"Mâm cỗ chay", 4, 6, 30),
    Reminder(10, 8, true, kTypeAppointment, u"Khám răng"),
};

TEST(RemindersCommand, ListsTheComingDaysInOrder) {
    const std::string file = WriteFile("family.dat", kFamily);
    const Result r = RunReminders({file, "--from", "2027-08-09", "--days", "30"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // Thirty days from 9 August reach 7 September. That takes in three of the four reminders; the
    // memorial day in lunar month 12 lies outside.
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0], "2027-08-10  Thứ ba  dương 10/08  Ngày hẹn  Khám răng");
    EXPECT_EQ(lines[1], "2027-08-16  Thứ hai  âm 15/07  Ngày hội  Lễ Vu Lan  tại Chùa Quán Sứ  "
                        "báo lúc 07:00:00 ngày 2027-08-16");
    EXPECT_EQ(lines[2], "2027-09-02  Thứ năm  dương 02/09  Ngày lễ  Quốc khánh");
}

TEST(RemindersCommand, ListsFromTodayByDefaultAndSaysWhenNothingComes) {
    const std::string file = WriteFile("family.dat", kFamily);
    // 30 days from 25 December 2026: lunar 30/12 of 2026 is 5 February 2027
    // (month 12 has 29 days that year), with its alarm three days before.
    Result r = RunReminders({file, "--days", "45"});
    ASSERT_EQ(r.code, 0) << r.err;
    // 45 days from 25 December 2026 run to 7 February 2027. The line keeps the reminder's own
    // date, 30/12, though the occurrence is on the 29th, the last day of that short month. A lead
    // of 4 puts the alarm on 2 February.
    EXPECT_EQ(r.out, "2027-02-05  Thứ sáu  âm 30/12  Ngày giỗ  Giỗ cụ ông  tại Nam Định  "
                     "báo lúc 06:30:00 ngày 2027-02-02\n");
    r = RunReminders({file});
    ASSERT_EQ(r.code, 0);
    // With neither option the list starts today and covers 30 days, both ends counted: 25 December
    // to 23 January. An empty list is a success with a line that says so, not an error.
    EXPECT_EQ(r.out, "Không có ngày nhắc nào từ 2026-12-25 đến 2027-01-23.\n");
}

TEST(RemindersCommand, TheDefaultFileIsTheDevices) {
    const std::string file = WriteFile("device.dat", kFamily);
    // With no file among the arguments the tool reads the one named by the environment. One day
    // means the start date alone.
    const Result r = RunReminders({"--from", "2027-09-02", "--days", "1"}, file);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "2027-09-02  Thứ năm  dương 02/09  Ngày lễ  Quốc khánh\n");
}

TEST(RemindersCommand, BadArgumentsAndUnreadableFilesExitWithTwo) {
    const std::string file = WriteFile("family.dat", kFamily);
    const fs::path dir = fs::path(file).parent_path();
    struct Case {
        std::vector<std::string> args;
        std::string reminderFile;
        const char* message;
    };
    // --days and --years belong to different outputs, so each is refused with the wrong one. The
    // numbers 0 and 101 lie just outside the allowed ranges. The last case gives no file and the
    // environment names none either.
    const Case cases[] = {
        {{file, "--years", "2"}, "", "--years chỉ dùng cùng --ics"},
        {{file, "--ics", "--days", "3"}, "", "--days không dùng cùng --ics"},
        {{file, "--days", "0"}, "", "số ngày phải từ 1 đến 3660"},
        {{file, "--ics", "--years", "101"}, "", "số năm phải từ 1 đến 100"},
        {{file, "--from", "2027-02-30"}, "", "ngày không có thật"},
        {{file, "--from", "9999-01-01"}, "", "năm phải từ 1 đến 9998"},
        {{file, file}, "", "sai số tham số"},
        {{file, "--json"}, "", "tùy chọn không rõ"},
        {{(dir / "none.dat").u8string()}, "", "không có file này"},
        {{dir.u8string()}, "", "không phải một file thường"},
        {{}, "", "không biết file lịch nhắn của thiết bị"},
    };
    for (const Case& c : cases) {
        const Result r = RunReminders(c.args, c.reminderFile);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_TRUE(r.out.empty()) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // Looking for a missing file must not leave an empty one behind, which the next run would read
    // as a device without reminders.
    EXPECT_FALSE(fs::exists(dir / "none.dat")) << "the tool creates no file";
}

TEST(RemindersCommand, WarnsOfATrailingFragmentAndShowsNoControlCharacters) {
    const std::string file = WriteFile("odd.dat", {Reminder(1, 1, true, 1, u"Năm mới\x1B[2J", u"Nhà\n")});
    // Appends 100 bytes after the saved record, too few to make another one. The tool has to list
    // the whole record, name the size of the rest in a warning and still exit with 0.
    std::ofstream(file, std::ios::binary | std::ios::app) << std::string(100, 'x');
    const Result r = RunReminders({file, "--from", "2027-01-01", "--days", "1"});
    ASSERT_EQ(r.code, 0);
    EXPECT_NE(r.err.find("100 byte cuối"), std::string::npos) << r.err;
    // ESC and the newline in the place both become U+FFFD. Replacing the newline also keeps one
    // reminder on one line of the list.
    EXPECT_EQ(r.out, "2027-01-01  Thứ sáu  dương 01/01  Ngày lễ  Năm mới\xEF\xBF\xBD[2J  tại Nhà\xEF\xBF\xBD\n");
}

TEST(RemindersCommand, IcsEventsOfEveryYear) {
    const std::string file = WriteFile("family.dat", kFamily);
    const Result r = RunReminders({file, "--ics", "--from", "2027-01-01", "--years", "3"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> lines = Unfolded(r.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR");
    EXPECT_EQ(lines.back(), "END:VCALENDAR");
    EXPECT_EQ(WithPrefix(lines, "VERSION:"), std::vector<std::string>{"2.0"});
    EXPECT_EQ(WithPrefix(lines, "BEGIN:VEVENT").size(), 12u) << "four reminders, three years";
    // Vu Lan, the memorial day on lunar 30/12 kept on the 29th (month 12 is
    // short in 2026-2028), Quốc khánh: as "lunisol solar" gives them.
    const std::vector<std::string> starts = WithPrefix(lines, "DTSTART;VALUE=DATE:");
    for (const char* day : {"20270816", "20280903", "20290824", "20270205", "20280125", "20290212", "20290902"})
        EXPECT_NE(std::find(starts.begin(), starts.end(), day), starts.end()) << day;
    EXPECT_EQ(std::count(starts.begin(), starts.end(), "20290902"), 1) << "Quốc khánh 2029 once";
    // Every UID once; DTSTAMP is the time of the run, in UTC.
    const std::vector<std::string> uids = WithPrefix(lines, "UID:");
    // A set drops duplicates, so equal sizes mean that no UID occurs twice.
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), uids.size());
    for (const std::string& stamp : WithPrefix(lines, "DTSTAMP:")) EXPECT_EQ(stamp, "20261225T050000Z");
    // The alarms: on the day at 07:00, and three days before at 06:30.
    const std::vector<std::string> triggers = WithPrefix(lines, "TRIGGER;RELATED=START:");
    EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "PT7H0M0S"), 3);
    // The trigger counts from midnight at the start of the day. Three days before at 06:30 is 72
    // hours less 6 and a half, or 65 and a half hours early, written as 2 days, 17 hours and 30
    // minutes.
    EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "-P2DT17H30M0S"), 3);
    // Two reminders with alarms over three years make six; the other two must not get a trigger at
    // all.
    EXPECT_EQ(triggers.size(), 6u);
}

TEST(RemindersCommand, IcsLinesAreFoldedCrlfAndTextIsEscaped) {
    const std::u16string longTitle = u"Giỗ " + std::u16string(60, u'ữ');  // 184 octets of UTF-8
    const std::string file = WriteFile(
        "escape.dat", {Reminder(1, 5, true, kTypeHoliday, u"A;B,C\\D", u"Hà Nội, phố Huế; số 1",
                                u"Dòng một\r\nDòng hai\nDòng ba\x07"),
                       Reminder(2, 5, true, kTypeHoliday, longTitle)});
    const Result r = RunReminders({file, "--ics", "--from", "2027-01-01", "--years", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    // CRLF everywhere, no bare LF, no line over 75 octets, and no line that
    // begins inside a UTF-8 sequence.
    size_t at = 0;
    while (at < r.out.size()) {
        const size_t end = r.out.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "the text ends with CRLF";
        const std::string line = r.out.substr(at, end - at);
        // The limit counts the blank that opens a continuation line but not the CRLF, which is
        // already cut off here.
        EXPECT_LE(line.size(), 75u) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
        // Skips the folding blank to reach the first octet of the text. The size check keeps
        // line[first] inside the line.
        const size_t first = line.size() > 1 && line[0] == ' ' ? 1 : 0;
        if (!line.empty()) {
            // Octets of the form 10xxxxxx continue a UTF-8 character. "ữ" is E1 BB AF: a line that
            // began with BB would give 80 here and fail, while E1 gives C0 and passes.
            EXPECT_NE(static_cast<unsigned char>(line[first]) & 0xC0, 0x80) << line;
        }
        at = end + 2;
    }
    const std::vector<std::string> lines = Unfolded(r.out);
    const std::vector<std::string> summaries = WithPrefix(lines, "SUMMARY:");
    ASSERT_EQ(summaries.size(), 2u);
    // After the C++ escapes the expected text is A\;B\,C\\D: semicolon, comma and backslash each
    // get a backslash in front.
    EXPECT_EQ(summaries[0], "A\\;B\\,C\\\\D");
    EXPECT_EQ(summaries[1], lv::ToUtf8(longTitle)) << "folding kept every character";
    EXPECT_EQ(WithPrefix(lines, "LOCATION:"), std::vector<std::string>{"Hà Nội\\, phố Huế\\; số 1"});
    const std::vector<std::string> descriptions = WithPrefix(lines, "DESCRIPTION:");
    ASSERT_FALSE(descriptions.empty());
    // CRLF and a bare LF both turn into the two characters \n. The BEL is dropped here, where the
    // plain list would show U+FFFD, and the reminder's own date is added as a last line.
    EXPECT_EQ(descriptions[0], "Dòng một\\nDòng hai\\nDòng ba\\nDương lịch 01/05");
}

TEST(RemindersCommand, UidsStayTheSameFromRunToRun) {
    const std::string file = WriteFile("family.dat", kFamily);
    const Result a = RunReminders({file, "--ics", "--from", "2027-01-01", "--years", "2"});
    // Another day, the same reminders edited in their notes and reordered.
    std::vector<tagLICHNHAN> edited = {kFamily[3], kFamily[2], kFamily[1], kFamily[0]};
    // edited[1] is the memorial day, since the copy above reverses the order. Only its note
    // changes; its date and title stay as they were.
    SetFieldText(edited[1].szNote, kNoteUnits, u"ghi chú mới");
    const std::string other = WriteFile("edited.dat", edited);
    // The file, the order, the start date and the clock all differ from the first run, so a UID
    // built from any of them would not match.
    const Result b = RunReminders({other, "--ics", "--from", "2027-06-01", "--years", "2"}, "", kNow + 86400 * 30);
    std::vector<std::string> uidsA = WithPrefix(Unfolded(a.out), "UID:");
    std::vector<std::string> uidsB = WithPrefix(Unfolded(b.out), "UID:");
    // set_intersection needs both ranges sorted, and the calendars list their events in an order
    // of their own.
    std::sort(uidsA.begin(), uidsA.end());
    std::sort(uidsB.begin(), uidsB.end());
    std::vector<std::string> common;
    std::set_intersection(uidsA.begin(), uidsA.end(), uidsB.begin(), uidsB.end(), std::back_inserter(common));
    // The runs share the occurrences of 2027-06-01 to 2028-12-31: Vu Lan,
    // Quốc khánh and the dentist in 2027 and 2028, and lunar 30/12 of 2027.
    EXPECT_EQ(common.size(), 7u);
    // Twins get UIDs of their own.
    const std::string twins = WriteFile("twins.dat", {kFamily[1], kFamily[1]});
    const std::vector<std::string> uids =
        WithPrefix(Unfolded(RunReminders({twins, "--ics", "--from", "2027-01-01", "--years", "1"}).out), "UID:");
    ASSERT_EQ(uids.size(), 2u);
    // Two identical reminders on the same day still need different UIDs, or a calendar program
    // would take the second event for an update of the first.
    EXPECT_NE(uids[0], uids[1]);
}

TEST(Ical, FoldsAt75OctetsWithoutSplittingCharacters) {
    EXPECT_EQ(cli::IcalLine("SUMMARY:x"), "SUMMARY:x\r\n");
    const std::string exact(75, 'a');
    EXPECT_EQ(cli::IcalLine(exact), exact + "\r\n");
    // Exactly 75 octets still fit on one line, the CRLF not counted. The 76th moves to a new line
    // behind a blank.
    EXPECT_EQ(cli::IcalLine(exact + "b"), exact + "\r\n b\r\n");
    // 74 ASCII octets and a 3-octet letter: the letter moves to the next line.
    const std::string text = std::string(74, 'a') + "ữ" + std::string(80, 'c');
    const std::string folded = cli::IcalLine(text);
    EXPECT_EQ(folded.substr(0, 76), std::string(74, 'a') + "\r\n");
    // Position 76 is just past the 74 letters and their CRLF. The second line is full at 75
    // octets: the blank, the 3 octets of the letter and 71 of the 80 c's.
    EXPECT_EQ(folded.substr(76, 1 + 3 + 71), " ữ" + std::string(71, 'c'));
}

TEST(Ical, TextEscapesAndDurations) {
    // CRLF, a lone LF and a lone CR each give one \n. The tab is kept, while 0x01, 0x7F and
    // U+0085, the octets C2 85, are dropped.
    EXPECT_EQ(cli::IcalText("a\\b;c,d\r\ne\nf\rg\th\x01i\x7Fj\xC2\x85k"), "a\\\\b\\;c\\,d\\ne\\nf\\ng\th" "ijk");
    EXPECT_EQ(cli::IcalDuration(0), "PT0S");
    EXPECT_EQ(cli::IcalDuration(7 * 3600), "PT7H0M0S");
    // The sign stands in front for the whole length, so the negative sum is turned into days and
    // hours first: 48 hours less 6 and a half is 41 and a half, or 1 day, 17 hours and 30 minutes.
    EXPECT_EQ(cli::IcalDuration(-2 * 86400 + 6 * 3600 + 30 * 60), "-P1DT17H30M0S");
    // Whole days have no time part. Once there is one, hours, minutes and seconds are all written
    // even when zero, as the next line shows; only a length of zero is shortened to PT0S.
    EXPECT_EQ(cli::IcalDuration(-86400), "-P1D");
    EXPECT_EQ(cli::IcalDuration(59), "PT0H0M59S");
}

}  // namespace

namespace {

// An output that refuses every write, as a full disk does.
class FullOutput final : public cli::Output {
public:
    // Throwing is how an output tells the tool that a write failed, as Write has no return value.
    void Write(const std::string&) override { throw cli::WriteFailed{"No space left on device"}; }
};

TEST(RemindersCommand, AFailedWriteExitsWithOneAndWarningsGoToStandardError) {
    const std::string file = WriteFile("family.dat", kFamily);
    for (const bool ics : {false, true}) {
        cli::Environment env;
        FullOutput out;
        std::string err;
        std::vector<std::string> args = {"reminders", file};
        if (ics) args.push_back("--ics");
        // The exception has to be caught inside RunCli and turned into exit code 1, apart from the
        // 2 used for bad arguments. Both forms reach Write whatever the date, because a list
        // without reminders still prints a line.
        EXPECT_EQ(cli::RunCli(args, env, out, err), 1);
        EXPECT_NE(err.find("không ghi được kết quả"), std::string::npos) << err;
    }
}

TEST(RemindersCommand, WarnsOfUncheckedYearsAndOfAnEmptyCalendar) {
    const std::string file = WriteFile("family.dat", kFamily);
    // 400 days from 1 December 2100 run into January 2102, so most of the list lies past the range
    // that the warning names.
    const Result far = RunReminders({file, "--from", "2100-12-01", "--days", "400"});
    ASSERT_EQ(far.code, 0) << far.err;
    EXPECT_NE(far.out.find("2101-"), std::string::npos) << far.out;
    const std::string warning = "lunisol: cảnh báo: ngày ngoài khoảng 1900–2100";
    ASSERT_NE(far.err.find(warning), std::string::npos) << far.err;
    // Searches again from one character past the first match: the warning comes once for the run,
    // not once for each day outside the range.
    EXPECT_EQ(far.err.find(warning, far.err.find(warning) + 1), std::string::npos) << "once";
    // The same length of list inside 1900–2100 gives no warning, so it is the years and not the
    // number of days that bring it on.
    EXPECT_TRUE(RunReminders({file, "--from", "2027-01-01", "--days", "400"}).err.empty());

    const std::string empty = WriteFile("empty.dat", {});
    const Result none = RunReminders({empty, "--ics"});
    // A file without reminders still gives a calendar and exit code 0. The remark goes to standard
    // error, so standard output holds only iCalendar text.
    ASSERT_EQ(none.code, 0);
    EXPECT_NE(none.out.find("BEGIN:VCALENDAR\r\n"), std::string::npos);
    EXPECT_EQ(none.out.find("BEGIN:VEVENT"), std::string::npos);
    EXPECT_NE(none.err.find("không có ngày nhắc nào"), std::string::npos) << none.err;
}

}  // namespace
