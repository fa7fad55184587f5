// Real charts from the installed catalogue against a peer: the palaces of
// the fourteen major stars, the cục, mệnh and thân of 28 lunar births.
//
// Peer: the npm package iztro 2.6.1 (a general open-source Zi Wei Dou Shu
// library), run once with astro.byLunar(date, hourBranch, sex,
// isLeapMonth, fixLeap = false, "vi-VN") on the lunar dates below; its
// major stars, fiveElementsClass, earthlyBranchOfSoulPalace and
// earthlyBranchOfBodyPalace were recorded as printed. fixLeap = false makes
// it count a leap month as the month of its number, as this chart does.
// All 28 agree: the schools differ on minor stars (Khôi/Việt of Canh, the
// Tứ Hóa of Canh and Nhâm, Hỏa/Linh starts), not on the major stars, the
// cục, mệnh or thân. Days 30 appear only in months that have them.
#include <gtest/gtest.h>

#include "chart_data.h"
#include "la_so.h"
#include "sixty_years.h"

namespace {

struct PeerChart {
    int year, month, day, hour, male, leap;  // lunar year, month, day; hour branch 0-11
    int cuc, menh, than;
    int major[14];  // palaces of Tử Vi, Thiên Cơ, Thái Dương, Vũ Khúc, Thiên Đồng, Liêm Trinh,
                    // Thiên Phủ, Thái Âm, Tham Lang, Cự Môn, Thiên Tướng, Thiên Lương, Thất Sát, Phá Quân
};

constexpr PeerChart kPeerCharts[] = {
    {1984, 1, 1, 0, 1, 0, 2, 2, 2, {9, 8, 6, 5, 4, 1, 7, 8, 9, 10, 11, 0, 1, 5}},  // Giáp Tý Hỏa Lục Cục
    {1984, 1, 1, 0, 0, 0, 2, 2, 2, {9, 8, 6, 5, 4, 1, 7, 8, 9, 10, 11, 0, 1, 5}},  // Giáp Tý Hỏa Lục Cục
    {1985, 3, 15, 6, 1, 0, 3, 10, 10, {4, 3, 1, 0, 11, 8, 0, 1, 2, 3, 4, 5, 6, 10}},  // Ất Sửu Thổ Ngũ Cục
    {1986, 12, 29, 11, 0, 0, 1, 2, 0, {10, 9, 7, 6, 5, 2, 6, 7, 8, 9, 10, 11, 0, 4}},  // Bính Dần Mộc Tam Cục
    {1987, 5, 8, 3, 1, 0, 4, 3, 9, {3, 2, 0, 11, 10, 7, 1, 2, 3, 4, 5, 6, 7, 11}},  // Đinh Mão Kim Tứ Cục
    {1988, 8, 29, 9, 0, 0, 4, 0, 6, {6, 5, 3, 2, 1, 10, 10, 11, 0, 1, 2, 3, 4, 8}},  // Mậu Thìn Kim Tứ Cục
    {1989, 2, 2, 1, 1, 0, 2, 2, 4, {6, 5, 3, 2, 1, 10, 10, 11, 0, 1, 2, 3, 4, 8}},  // Kỷ Tỵ Hỏa Lục Cục
    {1990, 6, 17, 4, 0, 0, 3, 3, 11, {2, 1, 11, 10, 9, 6, 2, 3, 4, 5, 6, 7, 8, 0}},  // Canh Ngọ Thổ Ngũ Cục
    {1991, 9, 21, 7, 1, 0, 1, 3, 5, {8, 7, 5, 4, 3, 0, 8, 9, 10, 11, 0, 1, 2, 6}},  // Tân Mùi Mộc Tam Cục
    {1992, 11, 5, 10, 0, 0, 4, 2, 10, {0, 11, 9, 8, 7, 4, 4, 5, 6, 7, 8, 9, 10, 2}},  // Nhâm Thân Kim Tứ Cục
    {1993, 4, 13, 5, 1, 0, 4, 0, 10, {2, 1, 11, 10, 9, 6, 2, 3, 4, 5, 6, 7, 8, 0}},  // Quý Dậu Kim Tứ Cục
    {1994, 10, 26, 8, 0, 0, 2, 3, 7, {10, 9, 7, 6, 5, 2, 6, 7, 8, 9, 10, 11, 0, 4}},  // Giáp Tuất Hỏa Lục Cục
    {1995, 7, 9, 2, 1, 0, 1, 6, 10, {4, 3, 1, 0, 11, 8, 0, 1, 2, 3, 4, 5, 6, 10}},  // Ất Hợi Mộc Tam Cục
    {1996, 2, 30, 6, 0, 0, 2, 9, 9, {6, 5, 3, 2, 1, 10, 10, 11, 0, 1, 2, 3, 4, 8}},  // Bính Tý Hỏa Lục Cục
    {1997, 3, 3, 11, 1, 0, 2, 5, 3, {11, 10, 8, 7, 6, 3, 5, 6, 7, 8, 9, 10, 11, 3}},  // Đinh Sửu Hỏa Lục Cục
    {1998, 5, 19, 0, 0, 0, 2, 6, 6, {0, 11, 9, 8, 7, 4, 4, 5, 6, 7, 8, 9, 10, 2}},  // Mậu Dần Hỏa Lục Cục
    {1999, 8, 11, 3, 1, 0, 3, 6, 0, {8, 7, 5, 4, 3, 0, 8, 9, 10, 11, 0, 1, 2, 6}},  // Kỷ Mão Thổ Ngũ Cục
    {2000, 7, 17, 2, 1, 0, 1, 6, 10, {6, 5, 3, 2, 1, 10, 10, 11, 0, 1, 2, 3, 4, 8}},  // Canh Thìn Mộc Tam Cục
    {2001, 12, 24, 9, 0, 0, 0, 4, 10, {1, 0, 10, 9, 8, 5, 3, 4, 5, 6, 7, 8, 9, 1}},  // Tân Tỵ Thủy Nhị Cục
    {2002, 2, 6, 4, 1, 0, 4, 11, 7, {5, 4, 2, 1, 0, 9, 11, 0, 1, 2, 3, 4, 5, 9}},  // Nhâm Ngọ Kim Tứ Cục
    {2003, 6, 28, 7, 0, 0, 4, 0, 2, {8, 7, 5, 4, 3, 0, 8, 9, 10, 11, 0, 1, 2, 6}},  // Quý Mùi Kim Tứ Cục
    {2020, 4, 10, 5, 1, 1, 2, 0, 10, {5, 4, 2, 1, 0, 9, 11, 0, 1, 2, 3, 4, 5, 9}},  // Canh Tý Hỏa Lục Cục
    {2020, 4, 10, 5, 1, 0, 2, 0, 10, {5, 4, 2, 1, 0, 9, 11, 0, 1, 2, 3, 4, 5, 9}},  // Canh Tý Hỏa Lục Cục
    {2023, 2, 15, 1, 0, 1, 0, 2, 4, {8, 7, 5, 4, 3, 0, 8, 9, 10, 11, 0, 1, 2, 6}},  // Quý Mão Thủy Nhị Cục
    {1975, 9, 4, 10, 1, 0, 2, 0, 8, {4, 3, 1, 0, 11, 8, 0, 1, 2, 3, 4, 5, 6, 10}},  // Ất Mão Hỏa Lục Cục
    {1968, 11, 27, 8, 0, 0, 3, 4, 8, {4, 3, 1, 0, 11, 8, 0, 1, 2, 3, 4, 5, 6, 10}},  // Mậu Thân Thổ Ngũ Cục
    {1959, 10, 1, 0, 1, 0, 2, 11, 11, {9, 8, 6, 5, 4, 1, 7, 8, 9, 10, 11, 0, 1, 5}},  // Kỷ Hợi Hỏa Lục Cục
    {2043, 12, 30, 6, 0, 0, 2, 7, 7, {6, 5, 3, 2, 1, 10, 10, 11, 0, 1, 2, 3, 4, 8}},  // Quý Hợi Hỏa Lục Cục
};

horoscope::tagLASO ChartOf(const PeerChart& p) {
    horoscope::tagLASO chart{};
    chart.bMale = static_cast<uint8_t>(p.male);
    chart.stBirth.nYearCanChi = ((p.year - 4) % 60 + 60) % 60;
    chart.stBirth.nHourCanChi = p.hour;
    chart.stBirth.nLunarMonth = p.month;
    chart.stBirth.nLunarDay = p.day;
    chart.stBirth.bLeapMonth = static_cast<uint8_t>(p.leap);
    horoscope::LapLaSo(chart, 0, InstalledChartData());
    return chart;
}

int PalaceOfStar(const horoscope::tagLASO& chart, int id) {
    int found = -1;
    for (int b = 0; b < 12; ++b)
        for (int k = 0; k < chart.cung[b].nMajor; ++k)
            if (chart.cung[b].sao[k].nId == id) found = found == -1 ? b : -2;
    return found;
}

TEST(PeerCharts, MajorStarsCucMenhAndThanAgree) {
    ASSERT_TRUE(InstalledChartData().bStarsOpened);
    for (const PeerChart& p : kPeerCharts) {
        const horoscope::tagLASO chart = ChartOf(p);
        const std::string who = std::to_string(p.year) + "-" + std::to_string(p.month) + "-" + std::to_string(p.day) +
                                " hour " + std::to_string(p.hour) + (p.male ? " nam" : " nữ");
        EXPECT_EQ(chart.nCuc, p.cuc) << who;
        EXPECT_EQ(chart.nMenh, p.menh) << who;
        EXPECT_EQ(chart.nThan, p.than) << who;
        for (int id = 0; id < 14; ++id) EXPECT_EQ(PalaceOfStar(chart, id), p.major[id]) << who << " star " << id;
    }
}

// The cục is the nạp âm element of the mệnh palace's stem and branch (palace
// stems counted from Dần): checked against the installed sixty-year file,
// an independent source of the nạp âm elements.
TEST(PeerCharts, CucIsTheNapAmOfTheMenhPalace) {
    const horoscope::ChartData& data = InstalledChartData();
    ASSERT_EQ(data.cycle.size(), 60u);
    for (int stemPair = 0; stemPair < 5; ++stemPair)
        for (int menh = 0; menh < 12; ++menh) {
            const int stem = (2 * stemPair + 2 + (menh - 2 + 12) % 12) % 10;
            int pair = 0;
            while (pair % 10 != stem || pair % 12 != menh) ++pair;
            EXPECT_EQ(horoscope::CucOf(stemPair, menh), data.cycle[pair].nElement) << stemPair << " " << menh;
        }
}

}  // namespace
