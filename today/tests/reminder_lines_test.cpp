/*
 * Checks which reminders the item lists, how it words them and how it loads them from a file.
 * Records are built with the program's codec and read back through the item's decoder, so the two
 * must agree on the layout. The first tests work on single records in memory; the fixture gives
 * each file test a temporary directory of its own and looks at order, limit and the result of a
 * failed load.
 */
#include "reminder_lines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "reminder_record.h"
#include "today_lunar.h"

namespace {

using today::LineDay;

// Records made by the program's own codec, so the item's reading of the
// fields is checked against the file the program writes.
tagLICHNHAN Reminder(uint16_t day, uint16_t month, bool solar, uint16_t lead, const std::u16string& title) {
    // Zeroed first, so fields that are not set here have the same value in each record and the
    // outcome depends on the arguments.
    tagLICHNHAN r{};
    r.wDay = day;
    r.wMonth = month;
    r.nType = reminders::kTypeAppointment;
    r.bSolar = solar ? 1 : 0;
    r.wLeadDays = lead;
    r.wHour = 7;
    reminders::SetFieldText(r.szTitle, kTitleUnits, title);
    reminders::SetFieldText(r.szPlace, kPlaceUnits, u"Hà Nội");
    return r;
}

// Passes the record through its file form, since the item's decoder takes bytes and not the
// program's struct.
today::ReminderFields Fields(const tagLICHNHAN& r) {
    uint8_t bytes[reminders::kRecordSize];
    reminders::EncodeReminder(r, bytes);
    return today::DecodeReminderFields(bytes);
}

TEST(ReminderLines, FieldsReadFromTheProgramsRecord) {
    const today::ReminderFields f = Fields(Reminder(12, 3, true, 5, u"Họp lớp"));
    EXPECT_EQ(f.wDay, 12);
    EXPECT_EQ(f.wMonth, 3);
    EXPECT_EQ(f.bSolar, 1);
    EXPECT_EQ(f.wLeadDays, 5);
    EXPECT_EQ(f.title, u"Họp lớp");
}

TEST(ReminderLines, WindowFromTheLeadValue) {
    // A lead of 0 to 9 gives a window one larger; the cases stand on both sides of the limit,
    // where 9 gives 10 but 10 drops to 3, as 15 and 65535 do.
    const int cases[][2] = {{15, 3}, {10, 3}, {0, 1}, {1, 2}, {5, 6}, {9, 10}, {65535, 3}};
    for (const auto& c : cases) EXPECT_EQ(today::ReminderWindow(static_cast<uint16_t>(c[0])), c[1]) << c[0];
}

TEST(ReminderLines, WhichRemindersAreListed) {
    // 10 March, lunar 5/2 (of some year).
    const LineDay day{10, 3, 5, 2};
    // The window counts days ahead and includes its last one: with window 3 on 10 March, the 13th
    // is listed and the 14th is not. With lead 5 the limit moves to the 16th.
    struct Case {
        uint16_t d, m;
        bool solar;
        uint16_t lead;
        const char16_t* line;  // nullptr: not listed
    } const cases[] = {
        {12, 3, true, 15, u"12/03 (DL): T"},   // two days ahead, window 3
        {13, 3, true, 15, u"13/03 (DL): T"},   // the window's last day
        {14, 3, true, 15, nullptr},            // one past it
        {14, 3, true, 5, u"14/03 (DL): T"},    // lead 5: window 6
        {16, 3, true, 5, u"16/03 (DL): T"},
        {17, 3, true, 5, nullptr},
        {10, 3, true, 1, u"10/03 (DL): T"},    // today
        {9, 3, true, 15, nullptr},             // yesterday
        {2, 4, true, 15, nullptr},             // 22 days ahead in 30-day months
        {7, 2, false, 15, u"07/02 (AL): T"},   // lunar, two days ahead
        {12, 3, false, 15, nullptr},           // a lunar 12/3 is not a solar one
        {5, 2, false, 15, u"05/02 (AL): T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d << "/" << c.m << (c.solar ? " DL" : " AL") << " lead " << c.lead);
        // Preset to other text, so a case that reports a listed reminder without writing its line
        // fails. For an unlisted one the content is not checked.
        std::u16string line = u"unchanged";
        const bool listed = today::ReminderLine(Fields(Reminder(c.d, c.m, c.solar, c.lead, u"T")), day, line);
        EXPECT_EQ(listed, c.line != nullptr);
        if (c.line) {
            EXPECT_EQ(line, c.line);
        }
    }
}

// Months count as 30 days and the year does not wrap: 2 January is not
// seen from 31 December. Outside the item's table the lunar date is 0/0 and
// no lunar reminder is listed.
TEST(ReminderLines, YearDoesNotWrapAndNoLunarDateNoLunarLine) {
    std::u16string line;
    // In 30-day months the distance is (1 - 12) * 30 + 2 - 31 = -359, so the reminder counts as
    // past.
    EXPECT_FALSE(today::ReminderLine(Fields(Reminder(2, 1, true, 15, u"x")), LineDay{31, 12, 16, 11}, line));
    const tagLUNARDATE none = SolarToLunar(15, 1, 2101);
    const LineDay outside{15, 1, none.nLunarDay, none.nLunarMonth};
    // Tries each lunar day and month with lead 9, whose window of 10 is the widest in these tests.
    // Even 1/1 is 31 days from 0/0 when months count as 30 days.
    for (uint16_t m = 1; m <= 12; ++m) {
        for (uint16_t d = 1; d <= 30; ++d) {
            EXPECT_FALSE(today::ReminderLine(Fields(Reminder(d, m, false, 9, u"x")), outside, line)) << d << "/" << m;
        }
    }
}

class TodayReminderFile : public testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place. If it fails, the
        // assertion ends SetUp and the test body does not run.
        char pattern[] = "/tmp/today_lines_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // Only the name is set and no file is made, which the missing-file test relies on.
        path_ = dir_ + "/lichnhan.dat";
    }
    void TearDown() override {
        // The file goes first, since rmdir removes only an empty directory. When a test left no
        // file, the failed removal does no harm.
        std::remove(path_.c_str());
        rmdir(dir_.c_str());
    }
    // Writes whole records, then extraBytes bytes of value 1 to imitate a file that ends inside a
    // record. The stream closes on return, so the loader sees everything.
    void Write(const std::vector<tagLICHNHAN>& records, size_t extraBytes = 0) {
        std::ofstream f(path_, std::ios::binary | std::ios::trunc);
        for (const tagLICHNHAN& r : records) {
            uint8_t bytes[reminders::kRecordSize];
            reminders::EncodeReminder(r, bytes);
            f.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
        }
        const std::vector<char> tail(extraBytes, 1);
        f.write(tail.data(), static_cast<std::streamsize>(tail.size()));
    }
    std::string dir_, path_;
};

TEST_F(TodayReminderFile, FirstFiveMatchesInFileOrder) {
    std::vector<tagLICHNHAN> records;
    // Ten days ahead with a window of 3, so it is skipped and must not use up one of the five
    // places.
    records.push_back(Reminder(20, 3, true, 15, u"far"));
    for (int i = 0; i < 6; ++i) {
        // The days run 10, 11, 12, 10, 11, 12, and all six fall inside the window. Sorting by date
        // would put r3 before r1; the expected list keeps file order and stops before r5.
        records.push_back(Reminder(static_cast<uint16_t>(10 + i % 3), 3, true, 15, u"r" + std::u16string(1, static_cast<char16_t>(u'0' + i))));
    }
    records.back().nType = 0;  // the type plays no part
    Write(records, 100);       // a trailing fragment is not a record
    std::vector<std::u16string> lines;
    ASSERT_EQ(today::LoadReminderLines(path_, LineDay{10, 3, 5, 2}, lines), lv::ReadStatus::kOk);
    const std::vector<std::u16string> expected = {u"10/03 (DL): r0", u"11/03 (DL): r1", u"12/03 (DL): r2",
                                                  u"10/03 (DL): r3", u"11/03 (DL): r4"};
    EXPECT_EQ(lines, expected);
}

TEST_F(TodayReminderFile, MissingFileIsCreatedAndGivesNoLines) {
    // Starts with an old line, so an empty result proves that a successful load replaces the list
    // instead of adding to it.
    std::vector<std::u16string> lines = {u"old"};
    ASSERT_EQ(today::LoadReminderLines(path_, LineDay{10, 3, 5, 2}, lines), lv::ReadStatus::kOk);
    EXPECT_TRUE(lines.empty());
    std::ifstream created(path_);
    EXPECT_TRUE(created.good());
}

TEST_F(TodayReminderFile, UnreadableFileKeepsTheCurrentLines) {
    std::vector<std::u16string> lines = {u"old"};
    // A directory in place of the file is refused as not regular. In the second call the parent
    // folders do not exist, so the file cannot be created either; the same vector serves both
    // calls and must survive each.
    EXPECT_EQ(today::LoadReminderLines(dir_, LineDay{10, 3, 5, 2}, lines), lv::ReadStatus::kNotRegular);
    EXPECT_EQ(lines, std::vector<std::u16string>{u"old"});
    EXPECT_EQ(today::LoadReminderLines(dir_ + "/no/such/lichnhan.dat", LineDay{10, 3, 5, 2}, lines),
              lv::ReadStatus::kMissing);
    EXPECT_EQ(lines, std::vector<std::u16string>{u"old"});
}

}  // namespace
