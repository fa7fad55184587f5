/*
 * Checks the solar-to-lunar conversion and the calendar helpers beside it. The conversion is
 * compared with the engine over the whole range, then with hand-listed dates, then with dates it
 * must reject. The month-start decoder and the day counter are tested directly, the counter
 * against a second formula kept here. The loops take their bounds from DaysInMonth, so its own
 * test and the day total in the first test support the others.
 */
#include "today_lunar.h"

#include <gtest/gtest.h>

#include "lunisol.h"
#include "test_days.h"

namespace {

// Every day of the item's range, converted by the item's table and by the
// engine the table was generated from (a full conversion from the solar
// date each day, not the generator's day-by-day walk).
TEST(TodayLunar, EveryDayOfTheRangeMatchesTheEngine) {
    // The loops below spell out 1900 and 2100, so a table with other limits stops the test here
    // and is not judged over the wrong years.
    ASSERT_EQ(today::FirstConvertedYear(), 1900);
    ASSERT_EQ(today::LastConvertedYear(), 2100);
    int checked = 0, wrong = 0;
    for (int y = 1900; y <= 2100; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= DaysInMonth(m, y); ++d) {
                const tagLUNISOL e = RecordAt(y, m, d);
                const tagLUNARDATE t = SolarToLunar(d, m, y);
                // The item folds the leap flag into the month number by adding 20, so a leap
                // seventh month is 27. The engine keeps the flag apart and needs the same folding
                // before the two can be compared.
                const int month = e.nLunarMonth + (e.bLeapMonth ? 20 : 0);
                // The engine numbers the sixty-step cycle in one value, and the item stores its
                // two remainders. A cycle value of 26, for example, must appear as stem 6 and
                // branch 2.
                const bool same = t.nLunarDay == e.nLunarDay && t.nLunarMonth == month &&
                                  t.nYearStem == e.nYearCanChi % 10 && t.nYearBranch == e.nYearCanChi % 12 &&
                                  t.nDayStem == e.nDayCanChi % 10 && t.nDayBranch == e.nDayCanChi % 12;
                // The count goes up only on a mismatch, because && skips its right side when the
                // records agree. The first five are printed in full and later ones are only
                // counted, so a broken table does not flood the log.
                if (!same && ++wrong <= 5) {
                    ADD_FAILURE() << d << "/" << m << "/" << y << ": item " << t.nLunarDay << "/" << t.nLunarMonth
                                  << " stem/branch year " << t.nYearStem << "/" << t.nYearBranch << " day "
                                  << t.nDayStem << "/" << t.nDayBranch << ", engine " << e.nLunarDay << "/" << month
                                  << " year " << e.nYearCanChi << " day " << e.nDayCanChi;
                }
                ++checked;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // 201 years, 49 of them leap years (1900 and 2100 are not).
    EXPECT_EQ(checked, 201 * 365 + 49);
}

// One expected conversion. The month uses the same plus-20 form for a leap month, and a null
// dayStem means that the day's stem and branch are not checked for that row.
struct Worked {
    int d, m, y;
    int lunarDay, lunarMonth;
    const char16_t* yearStem;
    const char16_t* yearBranch;
    const char16_t* dayStem;
    const char16_t* dayBranch;
};

// The rows sit around turning points: both sides of the lunar new year in 2006 and 2008, a leap
// month start and a 30-day month's end. They also agree with each other: 28/1/2006 is 27 days
// after 1/1/2006, so the stem moves 7 places from Canh to Đinh and the branch 3 places from Dần to
// Tị.
TEST(TodayLunar, WorkedResults) {
    const Worked cases[] = {
        {1, 1, 2006, 2, 12, u"Ất", u"Dậu", u"Canh", u"Dần"},
        {28, 1, 2006, 29, 12, u"Ất", u"Dậu", u"Đinh", u"Tị"},
        {29, 1, 2006, 1, 1, u"Bính", u"Tuất", u"Mậu", u"Ngọ"},
        {24, 8, 2006, 1, 27, u"Bính", u"Tuất", u"Ất", u"Dậu"},
        {30, 8, 2008, 30, 7, u"Mậu", u"Tý", u"Nhâm", u"Dần"},
        {31, 8, 2008, 1, 8, u"Mậu", u"Tý", u"Quý", u"Mão"},
        {1, 8, 2008, 1, 7, u"Mậu", u"Tý", nullptr, nullptr},
        {6, 2, 2008, 30, 12, u"Đinh", u"Hợi", u"Bính", u"Tý"},
        {7, 2, 2008, 1, 1, u"Mậu", u"Tý", u"Đinh", u"Sửu"},
        {31, 12, 2009, 16, 11, u"Kỷ", u"Sửu", u"Canh", u"Tuất"},
    };
    for (const Worked& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d << "/" << c.m << "/" << c.y);
        const tagLUNARDATE r = SolarToLunar(c.d, c.m, c.y);
        EXPECT_EQ(r.nLunarDay, c.lunarDay);
        EXPECT_EQ(r.nLunarMonth, c.lunarMonth);
        EXPECT_EQ(std::u16string(today::kStemNames[r.nYearStem]), c.yearStem);
        EXPECT_EQ(std::u16string(today::kBranchNames[r.nYearBranch]), c.yearBranch);
        if (c.dayStem) {
            EXPECT_EQ(std::u16string(today::kStemNames[r.nDayStem]), c.dayStem);
            EXPECT_EQ(std::u16string(today::kBranchNames[r.nDayBranch]), c.dayBranch);
        }
    }
}

// Outside the table, and dates that do not exist, give all six fields 0.
TEST(TodayLunar, OutsideTheRangeAllZero) {
    // Each row is day, month, year. The rows step just past both ends of the table, then use a day
    // or month that is too low or too high, and 29 February in two years that have none.
    const int cases[][3] = {{31, 12, 1899}, {1, 1, 2101}, {0, 5, 2008}, {32, 1, 2008},
                            {29, 2, 2009},  {1, 0, 2008}, {1, 13, 2008}, {29, 2, 1900}};
    for (const auto& c : cases) {
        const tagLUNARDATE r = SolarToLunar(c[0], c[1], c[2]);
        // The OR of the six fields is 0 only when each one is 0. A caller should look at nLunarDay
        // to tell failure from success, since 0 is also an ordinary stem or branch index.
        EXPECT_EQ(r.nLunarDay | r.nLunarMonth | r.nYearStem | r.nYearBranch | r.nDayStem | r.nDayBranch, 0)
            << c[0] << "/" << c[1] << "/" << c[2];
    }
    // The ends of the range convert.
    EXPECT_NE(SolarToLunar(1, 1, 1900).nLunarDay, 0);
    EXPECT_NE(SolarToLunar(31, 12, 2100).nLunarDay, 0);
}

// The month-start codes: one start, two starts, none.
TEST(TodayLunar, MonthStartCodes) {
    // Two entries are enough for these codes. The results match the worked rows: lunar month 27
    // starts on 24/8/2006, and August 2008 holds two starts, month 7 on the 1st and month 8 on the
    // 31st.
    today::MonthStart s[2];
    ASSERT_EQ(today::DecodeMonthStarts(2327, s), 1);
    EXPECT_EQ(s[0].nSolarDay, 24);
    EXPECT_EQ(s[0].nLunarMonth, 27);
    ASSERT_EQ(today::DecodeMonthStarts(73008, s), 2);
    EXPECT_EQ(s[0].nSolarDay, 1);
    EXPECT_EQ(s[0].nLunarMonth, 7);
    EXPECT_EQ(s[1].nSolarDay, 31);
    EXPECT_EQ(s[1].nLunarMonth, 8);
    ASSERT_EQ(today::DecodeMonthStarts(113012, s), 2);
    EXPECT_EQ(s[0].nLunarMonth, 11);
    EXPECT_EQ(s[1].nSolarDay, 31);
    EXPECT_EQ(s[1].nLunarMonth, 12);
    EXPECT_EQ(today::DecodeMonthStarts(0, s), 0);
}

// The arguments are month, then year. The century years show the full leap rule (2000 has 29 days,
// 1900 and 2100 have 28), and the last two rows fix the answer for a month outside 1-12 at 31.
TEST(TodayLunar, DaysInMonth) {
    const int cases[][3] = {{2, 2008, 29}, {2, 2009, 28}, {2, 1900, 28}, {2, 2000, 29}, {2, 2100, 28},
                            {4, 2009, 30}, {6, 2009, 30}, {9, 2009, 30}, {11, 2009, 30}, {1, 2009, 31},
                            {12, 2009, 31}, {0, 2009, 31}, {13, 2009, 31}};
    for (const auto& c : cases) EXPECT_EQ(DaysInMonth(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}

// The day number the Part's formula gives, valid from 1901 to 2099.
int FormulaDayNumber(int day, int month, int year) {
    // Corrections for counting each month as 30 days, indexed by month with entry 0 unused.
    // January and February of a plain year have 59 days, one less than 60, so March gets -1; in a
    // leap year they have 60, so it gets 0.
    static const int plain[13] = {0, 0, 1, -1, 0, 0, 1, 1, 2, 3, 3, 4, 4};
    static const int leap[13] = {0, 0, 1, 0, 1, 1, 2, 2, 3, 4, 4, 5, 5};
    // Testing only for division by 4 would make 1900 and 2100 leap years, which is why the formula
    // stops short of both. (year - 1901) / 4 counts the leap days of earlier years, and the table
    // adds the current one: 1/3/1904 gives 1 + 694960 + 0 + 90 - 693895 + 0 = 1156.
    const int c = year % 4 == 0 ? leap[month] : plain[month];
    return day + 365 * year + (year - 1901) / 4 + 30 * month - 693895 + c;
}

TEST(TodayLunar, DayNumberIsConsecutiveOverTheRangeAndKeepsTheFormula) {
    EXPECT_EQ(DayNumber(1, 1, 1901), 1);
    EXPECT_EQ(DayNumber(31, 12, 1900), 0);
    EXPECT_EQ(DayNumber(1, 3, 1904), DayNumber(28, 2, 1904) + 2);
    EXPECT_EQ(DayNumber(1, 3, 1900), DayNumber(28, 2, 1900) + 1);
    EXPECT_EQ(DayNumber(1, 3, 2100), DayNumber(28, 2, 2100) + 1);
    // Starting one below the first day lets the loop treat 1/1/1900 like the rest. The numbers are
    // negative for most of 1900, since 31/12/1900 is day 0.
    int previous = DayNumber(1, 1, 1900) - 1;
    for (int y = 1900; y <= 2100; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= DaysInMonth(m, y); ++d) {
                const int n = DayNumber(d, m, y);
                // A fatal check, because one wrong step would make the comparisons after it fail
                // too.
                ASSERT_EQ(n, previous + 1) << d << "/" << m << "/" << y;
                if (y >= 1901 && y <= 2099) {
                    ASSERT_EQ(n, FormulaDayNumber(d, m, y)) << d << "/" << m << "/" << y;
                }
                previous = n;
            }
        }
    }
    // A month outside 1-12 carries into the next or previous year.
    EXPECT_EQ(DayNumber(1, 13, 2008), DayNumber(1, 1, 2009));
    EXPECT_EQ(DayNumber(31, 0, 2009), DayNumber(31, 12, 2008));
}

}  // namespace
