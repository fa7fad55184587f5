// The chart computation on small catalogues built here: the steps of the
// chart (mệnh, thân, roles, cục, Tử Vi, Tuần, Triệt, the periods), every
// placement rule, the entry names, and what missing files leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "la_so.h"
#include "utf.h"

namespace {

using horoscope::ChartData;
using horoscope::tagLASO;
using horoscope::tagSAOTUVI;

// The record starts zeroed and the copies add no terminator, so the zeros left behind end each
// text. Nothing checks lengths: a literal must be shorter than its field. The fixed bGood and
// nColour are nonzero so that a test can see them carried into a chart entry.
tagSAOTUVI Star(int id, int rule, const char16_t* placement, const char16_t* brightness = u"",
                const char16_t* name = u"Sao", const char16_t* shortName = u"S") {
    tagSAOTUVI s{};
    s.nId = static_cast<int8_t>(id);
    s.nRule = static_cast<int8_t>(rule);
    s.bGood = 1;
    s.nColour = 2;
    std::u16string n = name, sh = shortName, p = placement, b = brightness;
    std::copy(n.begin(), n.end(), s.szName);
    std::copy(sh.begin(), sh.end(), s.szShort);
    std::copy(p.begin(), p.end(), s.szPlacement);
    std::copy(b.begin(), b.end(), s.szBrightness);
    return s;
}

// A chart of the given lunar birth; J is the year's stem-branch index, H the
// hour branch.
tagLASO Birth(int J, int M, int D, int H, bool male, bool leap = false) {
    tagLASO chart{};
    chart.bMale = male ? 1 : 0;
    chart.stBirth.nYearCanChi = J;
    chart.stBirth.nHourCanChi = H;  // a stem-branch index whose branch is H
    chart.stBirth.nLunarMonth = M;
    chart.stBirth.nLunarDay = D;
    chart.stBirth.bLeapMonth = leap ? 1 : 0;
    return chart;
}

// The sixty-year file stays unopened in this catalogue, so a chart built from it exercises star
// placement without the mệnh text.
ChartData Stars(std::vector<tagSAOTUVI> stars) {
    ChartData data;
    data.bStarsOpened = true;
    data.stars = std::move(stars);
    return data;
}

// The palaces holding an entry of star `id`.
std::vector<int> PalacesOf(const tagLASO& chart, int id) {
    // Palaces come out in ascending order, and one that holds the star twice is listed twice.
    // Reading stops at nStars, so leftovers behind the count are not seen.
    std::vector<int> found;
    for (int b = 0; b < 12; ++b)
        for (int k = 0; k < chart.cung[b].nStars; ++k)
            if (chart.cung[b].sao[k].nId == id) found.push_back(b);
    return found;
}

// Gives -1 for a star placed nowhere and -2 for one with several entries. Neither is a palace
// number, so an equality check against a palace also proves that the star was placed exactly once.
int PalaceOf(const tagLASO& chart, int id) {
    const std::vector<int> found = PalacesOf(chart, id);
    return found.size() == 1 ? found[0] : found.empty() ? -1 : -2;
}

// The refused characters include the direct neighbours of the accepted ranges: '/' and ':' around
// the digits, '@' before 'A' and 'L' after 'K'. A comparison off by one would therefore show.
TEST(GiaTriKyTu, DigitsAndLettersAToK) {
    struct Case { char16_t ch; int value; };
    constexpr Case kCases[] = {{u'0', 0}, {u'9', 9}, {u'A', 10}, {u'B', 11}, {u'K', 20}, {u'L', -1},
                               {u'a', -1}, {u' ', -1}, {0, -1}, {u'/', -1}, {u':', -1}, {u'@', -1}};
    for (const Case& c : kCases) EXPECT_EQ(horoscope::GiaTriKyTu(c.ch), c.value) << static_cast<int>(c.ch);
}

// The expected values follow mệnh = (M + 1 - H) mod 12 and thân = (M + 1 + H) mod 12. Month 12 at
// hour 11 gives 13 - 11 = 2 and 24 mod 12 = 0.
TEST(LapLaSo, MenhAndThanFromMonthAndHour) {
    struct Case { int M, H, menh, than; const char* why; };
    constexpr Case kCases[] = {
        {1, 0, 2, 2, "month 1, hour Tý: both at Dần"},
        {1, 1, 1, 3, "the hour moves mệnh back and thân forward"},
        {12, 11, 2, 0, "month 12 sits at Sửu; hour Hợi"},
        {6, 6, 1, 1, "month 6 at Mùi, hour Ngọ: both opposite"},
    };
    for (const Case& c : kCases) {
        tagLASO chart = Birth(0, c.M, 1, c.H, true);
        horoscope::LapLaSo(chart, 0, {});
        EXPECT_EQ(chart.nMenh, c.menh) << c.why;
        EXPECT_EQ(chart.nThan, c.than) << c.why;
        // A role is the number of steps forward from mệnh, so mệnh itself has role 0. With mệnh at
        // 2, palace 0 has role (0 - 2 + 12) % 12 = 10.
        for (int b = 0; b < 12; ++b) EXPECT_EQ(chart.cung[b].nRole, (b - c.menh + 12) % 12) << c.why;
    }
}

TEST(LapLaSo, LeapMonthCountsAsTheMonthOfItsNumber) {
    // Both stars depend on the month, so a leap month counted as the next one would move them.
    // Month 4 reads '7': rule 3 gives palace 7 and rule 11 gives (7 + 10 - 1) % 12 = 4. Month 5
    // would read '8' and give 8 and 5.
    const ChartData data = Stars({Star(15, 3, u"456789AB0123"), Star(16, 11, u"456789AB0123")});
    tagLASO leap = Birth(36, 4, 10, 5, true, true);
    tagLASO plain = Birth(36, 4, 10, 5, true, false);
    horoscope::LapLaSo(leap, 3, data);
    horoscope::LapLaSo(plain, 3, data);
    // A byte comparison takes in unused entries as well as filled ones. It can hold because both
    // charts start from the zeroed record that Birth makes.
    EXPECT_EQ(std::memcmp(leap.cung, plain.cung, sizeof leap.cung), 0);
    EXPECT_EQ(leap.nMenh, plain.nMenh);
    EXPECT_EQ(leap.nCuc, plain.nCuc);
}

// The rows can be worked by hand. Divide the day by the cục number (2, 3, 6, 5, 4 in index order),
// rounding up to q, and let x be what the day lacked to divide evenly. The palace is 2 + q - 1,
// plus x if x is even, minus x if odd, mod 12. Day 8 with Hỏa: q = 2, x = 4, so 3 + 4 = 7. Day 1
// with Hỏa: q = 1, x = 5, so 2 - 5 = -3, which is 9.
TEST(LapLaSo, TuViTellingRows) {
    // T by cục index 0-4 (Thủy, Mộc, Hỏa, Thổ, Kim) for lunar days 1, 2, 8, 30.
    struct Row { int day; int t[5]; };
    constexpr Row kRows[] = {{1, {1, 4, 9, 6, 11}}, {2, {2, 1, 6, 11, 4}}, {8, {5, 3, 7, 5, 3}}, {30, {4, 11, 6, 7, 11}}};
    for (const Row& r : kRows)
        for (int cuc = 0; cuc < 5; ++cuc) EXPECT_EQ(horoscope::TuViPosition(r.day, cuc), r.t[cuc]) << r.day << " " << cuc;
    EXPECT_EQ(horoscope::TuViPosition(5, 9), -1) << "no such cục";
}

// Tuần follows from the decade of the cycle: (J - J % 10 + 10) % 12, so J = 23 gives 30 % 12 = 6.
// Triệt follows from the stem: 8 - 2 * (J % 10 % 5), so stem 3 gives 2. J = 0 and J = 10 share a
// stem, hence the same Triệt but different Tuần.
TEST(LapLaSo, TuanAndTriet) {
    struct Case { int J, tuan, triet; const char* why; };
    constexpr Case kCases[] = {
        {0, 10, 8, "Giáp Tý: Tuần Tuất-Hợi, Triệt Thân-Dậu"},
        {59, 0, 0, "Quý Hợi: both at Tý-Sửu"},
        {10, 8, 8, "Giáp Tuất: Tuần Thân-Dậu, Triệt Thân-Dậu"},
        {23, 6, 2, "Đinh Hợi: Tuần Ngọ-Mùi (Giáp Thân decade), Triệt Dần-Mão"},
    };
    const ChartData data = Stars({Star(110, 20, u""), Star(111, 21, u"")});
    for (const Case& c : kCases) {
        tagLASO chart = Birth(c.J, 1, 1, 0, true);
        horoscope::LapLaSo(chart, 0, data);
        EXPECT_EQ(chart.nTuan, c.tuan) << c.why;
        EXPECT_EQ(chart.nTriet, c.triet) << c.why;
        // Each mark covers two palaces, which is why the full list is compared. The second needs
        // no wrap: the starts are even and at most 10, so start + 1 is at most 11.
        EXPECT_EQ(PalacesOf(chart, 110), (std::vector<int>{c.tuan, c.tuan + 1})) << c.why;
        EXPECT_EQ(PalacesOf(chart, 111), (std::vector<int>{c.triet, c.triet + 1})) << c.why;
    }
}

TEST(LapLaSo, VoidMarksAreEntriesWithoutLetterOrMajorCount) {
    // Id 3 is a major id: the void marks still never count as major.
    const ChartData data = Stars({Star(3, 20, u"", u"MMMMMMMMMMMM", u"Tuần", u"Tuần")});
    tagLASO chart = Birth(0, 1, 1, 0, true);
    horoscope::LapLaSo(chart, 0, data);
    // J = 0 puts Tuần at palaces 10 and 11. The record has a full row of brightness letters, so a
    // missing suffix comes from the rule and not from a lack of letters.
    for (int b : {10, 11}) {
        ASSERT_EQ(chart.cung[b].nStars, 1);
        EXPECT_EQ(chart.cung[b].nMajor, 0);
        EXPECT_EQ(chart.cung[b].sao[0].chBrightness, 0);
        EXPECT_EQ(std::u16string(chart.cung[b].sao[0].szName), u"Tuần");
    }
}

TEST(LapLaSo, DaiHanAgesRunFromMenhInTheOrderOfYearAndSex) {
    // Giáp Tý (yang), month 1 hour Tý: mệnh Dần, cục row 0 column 1 = Hỏa (6).
    struct Case { int J; bool male; int firstAge; int step; const char* why; };
    // The first age is the cục number and belongs to mệnh; each further palace adds ten years. An
    // even J is a yang year. Yang men and yin women run forward, the other two backward, so for J
    // = 0 and a woman palace 1 begins at 16.
    constexpr Case kCases[] = {
        {0, true, 6, +1, "yang male: forward"},
        {0, false, 6, -1, "yang female: backward"},
        {1, false, 5, +1, "yin female (Ất Sửu, mệnh Dần: Thổ 5): forward"},
        {1, true, 5, -1, "yin male: backward"},
    };
    for (const Case& c : kCases) {
        tagLASO chart = Birth(c.J, 1, 1, 0, c.male);
        horoscope::LapLaSo(chart, 0, {});
        // The loop below counts from a literal palace 2, so it means nothing if mệnh lies
        // elsewhere. The + 12 in its index keeps the backward run from going negative: l = 11
        // gives 2 - 11 + 12 = 3.
        ASSERT_EQ(chart.nMenh, 2);
        for (int l = 0; l < 12; ++l)
            EXPECT_EQ(chart.cung[(2 + c.step * l + 12) % 12].nDaiHan, c.firstAge + 10 * l) << c.why << " l=" << l;
    }
}

TEST(LapLaSo, ThuyCucAgesRunTwoToOneHundredTwelve) {
    // Giáp Tý, mệnh Tý (month 11, hour Tý): cục row 0 column 0 = Thủy.
    tagLASO chart = Birth(0, 11, 1, 0, true);
    horoscope::LapLaSo(chart, 0, {});
    ASSERT_EQ(chart.nMenh, 0);
    ASSERT_EQ(chart.nCuc, horoscope::kCucThuy);
    // A yang man runs forward from palace 0, so the step number is also the palace number, and the
    // last period starts at 2 + 110 = 112.
    for (int l = 0; l < 12; ++l) EXPECT_EQ(chart.cung[l].nDaiHan, 2 + 10 * l);
}

// The start palace depends on the year branch modulo 4: remainders 0, 1, 2, 3 give 10, 7, 4, 1.
// Unlike the ten-year periods, the direction depends on sex alone and not on yin or yang. A woman
// of a Sửu year has branch 1 at palace 7 and branch 2 at palace 6.
TEST(LapLaSo, TieuHanStartsByYearBranchAndTurnsBySex) {
    struct Case { int J; int start; const char* why; };
    constexpr Case kCases[] = {
        {0, 10, "Tý year starts at Tuất"}, {4, 10, "Thìn year: Tuất"}, {8, 10, "Thân year: Tuất"},
        {1, 7, "Sửu year: Mùi"},          {2, 4, "Dần year: Thìn"},   {3, 1, "Mão year: Sửu"},
        {59, 1, "Hợi year: Sửu"},
    };
    for (const Case& c : kCases)
        for (bool male : {true, false}) {
            tagLASO chart = Birth(c.J, 3, 3, 3, male);
            horoscope::LapLaSo(chart, 0, {});
            const int yearBranch = c.J % 12;
            EXPECT_EQ(chart.cung[c.start].nTieuHan, yearBranch) << c.why;
            for (int m = 0; m < 12; ++m) {
                const int palace = male ? (c.start + m) % 12 : (c.start - m + 12) % 12;
                EXPECT_EQ(chart.cung[palace].nTieuHan, (yearBranch + m) % 12) << c.why << " m=" << m;
            }
        }
}

// Each rule against a birth whose inputs make the arithmetic visible:
// Ất Sửu (J = 1: stem 1, branch 1, yin), month 3, day 5, hour Thìn (4).
// Mệnh = (4 - 4 + 12) % 12 = 0, thân = 8, cục row 1 col 0 = Hỏa (2).
TEST(LapLaSo, EachPlacementRule) {
    // Each character's value equals its index, so rule 1 puts the star on the Tử Vi position
    // itself, which for day 5 and Hỏa is palace 1.
    constexpr const char16_t* kIdentity = u"0123456789AB";
    struct Case { int rule; const char16_t* placement; bool male; int palace; const char* why; };
    // P(i) is the value of character i of the placement code. Apart from the identity row, the
    // unread positions hold '0', so a lookup at a wrong index gives a different palace. Where a
    // literal is split, the last piece is the offset that is added or subtracted by direction:
    // rule 10 reads 'B' = 11 and 2, giving 13 % 12 = 1 forward and 9 backward.
    const Case kCases[] = {
        {1, kIdentity, true, horoscope::TuViPosition(5, 2), "P(T)"},
        {2, u"000050000000", true, 5, "P(H), H = 4"},
        {3, u"007000000000", true, 7, "P(M - 1), M = 3"},
        {4, u"0900000000", true, 9, "P(J % 10)"},
        {5, u"0300000000", true, 3, "P(J % 12)"},
        {6, u"020000000000", true, 10, "yin male is backward: g - H = 2 - 4"},
        {6, u"020000000000", false, 6, "yin female is forward: g + H"},
        {7, u"020000000000", true, 6, "backward: g + H"},
        {7, u"020000000000", false, 10, "forward: g - H"},
        {9, u"0400000000" u"3", true, 1, "backward: P(J % 10) - P(10)"},
        {9, u"0400000000" u"3", false, 7, "forward: P(J % 10) + P(10)"},
        {10, u"00B00" u"2", false, 1, "P(cục) + P(5), Hỏa cục index 2, forward"},
        {10, u"00B00" u"2", true, 9, "P(cục) - P(5), backward"},
        {11, u"004000000000", true, 8, "P(M - 1) + D - 1"},
        {12, u"004000000000", true, 0, "P(M - 1) - D + 37"},
        {13, u"000060000000", true, 9, "P(H) + D + 10"},
        {14, u"000060000000", true, 3, "P(H) - D + 38"},
        {15, u"", true, 1, "mệnh + J % 12"},
        {16, u"", true, 9, "thân + J % 12"},
        {17, u"", true, 5, "mệnh + 5"},
        {18, u"", true, 7, "mệnh + 7"},
        {19, u"", true, 3, "J % 12 + H - M + 13 = 1 + 4 - 3 + 13"},
        {24, u"0000000800", true, 8, "P(Y % 10), Y = 7"},
    };
    for (const Case& c : kCases) {
        tagLASO chart = Birth(1, 3, 5, 4, c.male);
        horoscope::LapLaSo(chart, 7, Stars({Star(50, c.rule, c.placement)}));
        // The palaces in the table are worked out from these three values, so a wrong one stops
        // the test here instead of appearing as a faulty rule.
        ASSERT_EQ(chart.nMenh, 0);
        ASSERT_EQ(chart.nThan, 8);
        ASSERT_EQ(chart.nCuc, horoscope::kCucHoa);
        EXPECT_EQ(PalaceOf(chart, 50), c.palace) << "rule " << c.rule << ": " << c.why;
    }
    // Rule 25 with a view year whose stem and branch differ from 7.
    tagLASO chart = Birth(1, 3, 5, 4, true);
    // View year 19 has stem 9 and branch 7. Rule 24 reads character 9, a '0', and rule 25 reads
    // character 7, the 'B' = 11.
    horoscope::LapLaSo(chart, 19, Stars({Star(50, 24, u"0000000000"), Star(51, 25, u"0000000B0000")}));
    EXPECT_EQ(PalaceOf(chart, 51), 11) << "P(Y % 12): view year Quý Mùi, branch 7";
    EXPECT_EQ(PalaceOf(chart, 50), 0);
}

TEST(LapLaSo, RuleEightTakesTheHighestPalaceAndSkipsAnUnplacedStar) {
    // One chart serves all three runs, so the test also relies on LapLaSo emptying the palaces
    // first. Otherwise star 60 would still stand in palace 9 when -1 is expected. Under rule 8 the
    // character read is a star id, not a palace.
    tagLASO chart = Birth(1, 3, 5, 4, true);
    // Year branch 1: the two id-7 stars go to 9 and 4; the highest is 9.
    horoscope::LapLaSo(chart, 0, Stars({Star(7, 5, u"090000000000"), Star(7, 5, u"040000000000"), Star(60, 8, u"0700000000")}));
    EXPECT_EQ(PalaceOf(chart, 60), 9);
    // Id 8 is placed nowhere: the star that refers to it is not placed.
    horoscope::LapLaSo(chart, 0, Stars({Star(7, 5, u"090000000000"), Star(60, 8, u"0800000000")}));
    EXPECT_EQ(PalaceOf(chart, 60), -1);
    // A star placed later in the file does not count.
    horoscope::LapLaSo(chart, 0, Stars({Star(60, 8, u"0700000000"), Star(7, 5, u"090000000000")}));
    EXPECT_EQ(PalaceOf(chart, 60), -1);
}

TEST(LapLaSo, RulesThatPlaceNothing) {
    // The placement code is all valid zeros, so a rule that wrongly read it would put the star in
    // palace 0 and be noticed.
    for (int rule : {0, 22, 23, 26, 100, -1}) {
        tagLASO chart = Birth(1, 3, 5, 4, true);
        horoscope::LapLaSo(chart, 0, Stars({Star(50, rule, u"000000000000000")}));
        EXPECT_EQ(PalacesOf(chart, 50), std::vector<int>{}) << rule;
    }
}

TEST(LapLaSo, InvalidCodeCharacter) {
    // Under rules 1-5, 24 and 25 a character outside the code places nothing.
    for (int rule : {1, 2, 3, 4, 5, 24, 25}) {
        tagLASO chart = Birth(1, 3, 5, 4, true);
        // 'z' lies outside the code and has the value -1. Fifteen of them cover the index read
        // under each of these rules, whichever input selects it.
        horoscope::LapLaSo(chart, 0, Stars({Star(50, rule, u"zzzzzzzzzzzzzzz")}));
        EXPECT_EQ(PalaceOf(chart, 50), -1) << rule;
    }
    // Under the others the formula takes -1 as written: rule 6 for a yin
    // female (forward) gives (-1 + 4 + 12) % 12 = 3; rule 11 gives
    // (-1 + 5 - 1) % 12 = 3; rule 12 gives (-1 - 5 + 37) % 12 = 7.
    struct Case { int rule; int palace; };
    for (const Case c : {Case{6, 3}, Case{11, 3}, Case{12, 7}}) {
        tagLASO chart = Birth(1, 3, 5, 4, false);
        horoscope::LapLaSo(chart, 0, Stars({Star(50, c.rule, u"zzzzzzzzzzzzzzz")}));
        EXPECT_EQ(PalaceOf(chart, 50), c.palace) << c.rule;
    }
    // A negative remainder places nothing: rule 11 with D = 1 and P = -1.
    tagLASO chart = Birth(1, 3, 1, 4, false);
    // The sum is -1 + 1 - 1 = -1, and in C++ the remainder -1 % 12 is -1, not 11. Such a result
    // must be dropped, since it would index before the first palace.
    horoscope::LapLaSo(chart, 0, Stars({Star(50, 11, u"zzzzzzzzzzzzzzz")}));
    EXPECT_EQ(PalaceOf(chart, 50), -1);
}

TEST(LapLaSo, EntryNamesCarryTheBrightnessLetterOfTheirPalace) {
    // Rule 5 at J = 1 reads character 1: palace 6 (Ngọ), whose letter is 'V'.
    struct Case { const char16_t* brightness; const char16_t* name; const char16_t* shortName; char16_t letter; };
    // The letter is picked by palace number, so palace 6 takes the seventh. The suffix on the
    // names depends on how many letters the record has, while chBrightness is copied whenever that
    // position holds one. The two can therefore differ, as with 10 letters.
    const Case kCases[] = {
        {u"MĐBHMHVĐBHMH", u"Thái Âm (V)", u"Ng (V)", u'V'},
        {u"MĐBHMHVĐBHM", u"Thái Âm (V)", u"Ng (V)", u'V'},  // 11 letters still name the letter
        {u"MĐBHMHVĐBH", u"Thái Âm", u"Ng", u'V'},           // 10 letters: names unchanged, letter copied
        {u"", u"Thái Âm", u"Ng", 0},
    };
    for (const Case& c : kCases) {
        tagLASO chart = Birth(1, 3, 5, 4, true);
        horoscope::LapLaSo(chart, 0, Stars({Star(7, 5, u"060000000000", c.brightness, u"Thái Âm", u"Ng")}));
        ASSERT_EQ(chart.cung[6].nStars, 1);
        const horoscope::tagSAOCUNG& e = chart.cung[6].sao[0];
        EXPECT_EQ(std::u16string(e.szName), c.name);
        EXPECT_EQ(std::u16string(e.szShort), c.shortName);
        EXPECT_EQ(e.chBrightness, c.letter);
        EXPECT_EQ(e.nId, 7);
        EXPECT_EQ(e.nColour, 2);
        EXPECT_EQ(e.bGood, 1);
        EXPECT_EQ(chart.cung[6].nMajor, 1);
    }
}

TEST(LapLaSo, LongestNamesFitWithTheirLetter) {
    tagLASO chart = Birth(1, 3, 5, 4, true);
    // The suffix adds four characters: 14 become 18 in the long name and 6 become 10 in the short
    // one. The entry's fields need that room and a terminator beyond what the catalogue text
    // takes.
    horoscope::LapLaSo(chart, 0,
                       Stars({Star(20, 5, u"060000000000", u"HHHHHHHHHHHH", u"L.Thái Tuế abc", u"L.Tuế!")}));
    const horoscope::tagSAOCUNG& e = chart.cung[6].sao[0];
    EXPECT_EQ(std::u16string(e.szName), u"L.Thái Tuế abc (H)");
    EXPECT_EQ(std::u16string(e.szShort), u"L.Tuế! (H)");
    EXPECT_EQ(chart.cung[6].nMajor, 0) << "id 20 is not major";
}

TEST(LapLaSo, APalaceTakesTwentyEntriesAndRefusesTheRest) {
    std::vector<tagSAOTUVI> stars;
    // With J = 1 all 23 stars go to palace 5. Their ids run from 20 in file order, so the
    // twentieth entry is id 39, and ids 40 to 42 make up the three refusals.
    for (int i = 0; i < 23; ++i) stars.push_back(Star(20 + i, 5, u"555555555555"));
    tagLASO chart = Birth(1, 3, 5, 4, true);
    const horoscope::ChartOutcome outcome = horoscope::LapLaSo(chart, 0, Stars(stars));
    EXPECT_EQ(chart.cung[5].nStars, 20);
    EXPECT_EQ(chart.cung[5].sao[19].nId, 39) << "the first twenty in file order";
    EXPECT_EQ(outcome.nRefused, 3u);
    EXPECT_EQ(chart.cung[6].nStars, 0) << "nothing spills into the next palace";
}

TEST(LapLaSo, EmptyOrUnopenedStarFileGivesTheChartWithoutStars) {
    for (const bool opened : {true, false}) {
        ChartData data;
        data.bStarsOpened = opened;
        tagLASO chart = Birth(0, 1, 1, 0, true);
        chart.cung[4].nStars = 5;  // left from an earlier chart
        horoscope::LapLaSo(chart, 0, data);
        for (int b = 0; b < 12; ++b) {
            EXPECT_EQ(chart.cung[b].nStars, 0);
            EXPECT_EQ(chart.cung[b].nMajor, 0);
            EXPECT_EQ(chart.cung[b].nRole, (b - 2 + 12) % 12);
        }
        // Periods and Tuần come from the birth alone: Hỏa gives mệnh the age 6, and a Tý year
        // starts Tiểu Hạn at palace 10 with branch 0.
        EXPECT_EQ(chart.cung[2].nDaiHan, 6);
        EXPECT_EQ(chart.cung[10].nTieuHan, 0);
        EXPECT_EQ(chart.nTuan, 10);
    }
}

TEST(LapLaSo, MenhTextFromTheCycleFile) {
    ChartData data;
    data.bCycleOpened = true;
    // resize fills the new records with zeros, which end the text copied in below. The record is
    // chosen by the year's stem-branch index, so J = 1 reads cycle[1].
    data.cycle.resize(60);
    const std::u16string name = u"Hải Trung Kim (Vàng trong biển)";
    std::copy(name.begin(), name.end(), data.cycle[1].szElement);
    tagLASO chart = Birth(1, 1, 1, 0, true);
    horoscope::LapLaSo(chart, 0, data);
    EXPECT_EQ(std::u16string(chart.szMenh), name);

    // The file cannot be opened: the previous text stays.
    horoscope::LapLaSo(chart, 0, ChartData{});
    EXPECT_EQ(std::u16string(chart.szMenh), name);

    // A text longer than the chart's field keeps its first 95 characters.
    std::fill(data.cycle[1].szElement, data.cycle[1].szElement + 99, u'x');
    horoscope::LapLaSo(chart, 0, data);
    // 95 characters and a terminator fill the field, so the longer text is cut and still ends
    // properly.
    EXPECT_EQ(std::u16string(chart.szMenh), std::u16string(95, u'x'));

    // Opened, but without the year's record: no text rather than another year's.
    data.cycle.resize(1);
    // The index 1 now lies past the single record left. An opened file without the record clears
    // the text, whereas an unopened one keeps it.
    horoscope::LapLaSo(chart, 0, data);
    EXPECT_EQ(std::u16string(chart.szMenh), u"");
}

TEST(LapLaSo, LeavesNameSexBirthAndViewFields) {
    tagLASO chart = Birth(7, 2, 9, 3, false);
    // Angle brackets, an ampersand and accented letters show that the name is kept character for
    // character, with nothing escaped. The view fields below are nonzero so that a reset would be
    // seen.
    const std::u16string name = u"<b>Lê & Lý</b>";
    std::copy(name.begin(), name.end(), chart.szName);
    chart.nViewWidth = 240;
    chart.nViewHeight = 300;
    chart.bFullScreen = 1;
    chart.nSelected = 4;
    const tagLASO before = chart;
    horoscope::LapLaSo(chart, 0, {});
    EXPECT_EQ(std::u16string(chart.szName), name);
    EXPECT_EQ(chart.bMale, 0);
    EXPECT_EQ(std::memcmp(&chart.stBirth, &before.stBirth, sizeof chart.stBirth), 0);
    EXPECT_EQ(chart.nViewWidth, 240);
    EXPECT_EQ(chart.nViewHeight, 300);
    EXPECT_EQ(chart.bFullScreen, 1);
    EXPECT_EQ(chart.nSelected, 4);
}

TEST(LapLaSo, InputsOutsideTheirRangesStayInsideThePalaces) {
    // An all-zero record (month 0, day 0) and one with negative fields:
    // every index stays within the twelve palaces.
    for (const tagLASO& start : {tagLASO{}, Birth(-7, -3, -40, -5, true), Birth(1000, 99, 99, 1000, false)}) {
        tagLASO chart = start;
        horoscope::LapLaSo(chart, -13, Stars({Star(50, 1, u"0123456789AB"), Star(51, 10, u"8B2852")}));
        EXPECT_GE(chart.nMenh, 0);
        EXPECT_LT(chart.nMenh, 12);
        EXPECT_GE(chart.nThan, 0);
        EXPECT_LT(chart.nThan, 12);
        // The identity code gives one entry just when the Tử Vi position is within 0 to 11, so a
        // count of 1 shows that even these inputs lead to a real palace. Star 51 takes rule 10
        // through the same inputs, with no palace expected of it.
        EXPECT_EQ(PalacesOf(chart, 50).size(), 1u);
    }
}

// Role 10 is the spouse, so its name depends on the sex of the chart's owner: wife for a man,
// husband for a woman.
TEST(ChartNames, RolesAndCuc) {
    EXPECT_EQ(std::u16string(horoscope::RoleName(10, true)), u"THÊ THIẾP");
    EXPECT_EQ(std::u16string(horoscope::RoleName(10, false)), u"PHU QUÂN");
    EXPECT_EQ(std::u16string(horoscope::RoleShortName(10, false)), u"PHU");
    EXPECT_EQ(std::u16string(horoscope::RoleShortName(11, true)), u"BÀO");
    // A role past 11 has no name and gives null, so a caller must check before building a string.
    // CucName differs: index -1 gets the same text as index 4.
    EXPECT_EQ(horoscope::RoleName(12, true), nullptr);
    EXPECT_EQ(std::u16string(horoscope::CucName(0)), u"Thuỷ Nhị Cục");
    EXPECT_EQ(std::u16string(horoscope::CucName(4)), u"Kim Tứ Cục");
    EXPECT_EQ(std::u16string(horoscope::CucName(-1)), u"Kim Tứ Cục");
}

}  // namespace
