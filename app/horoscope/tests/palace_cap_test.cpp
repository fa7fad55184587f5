// No palace of any chart receives more than 20 entries from the installed
// catalogue: every lunar year of the cycle, month, day, hour and sex.
//
// The stars of the flowing year (rules 24 and 25) depend only on the view
// year and the birth stars never on it, so the most entries a palace can
// hold is the most birth entries it takes over all births plus the most
// flowing entries it takes over all 60 view years. The sweep computes both
// maxima exactly, every birth charted once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "chart_data.h"
#include "la_so.h"

namespace {

using horoscope::ChartData;

bool IsFlowing(const horoscope::tagSAOTUVI& s) {
    return s.nRule == horoscope::kRuleByViewStem || s.nRule == horoscope::kRuleByViewBranch;
}

TEST(PalaceCap, NoChartFillsAPalacePastTwenty) {
    const ChartData& all = InstalledChartData();
    ASSERT_TRUE(all.bStarsOpened);
    ChartData birth = all, flowing = all;
    birth.stars.clear();
    flowing.stars.clear();
    for (const horoscope::tagSAOTUVI& s : all.stars) (IsFlowing(s) ? flowing : birth).stars.push_back(s);
    ASSERT_FALSE(birth.stars.empty());
    ASSERT_FALSE(flowing.stars.empty());
    // The split is sound only if no birth star follows a flowing one.
    for (const horoscope::tagSAOTUVI& s : birth.stars) {
        if (s.nRule != horoscope::kRuleWithStar) continue;
        for (size_t i = 0; i < 10; ++i) {
            for (const horoscope::tagSAOTUVI& f : flowing.stars) {
                ASSERT_NE(horoscope::GiaTriKyTu(s.szPlacement[i]), f.nId) << "rule 8 refers to a flowing star";
            }
        }
    }

    std::array<int, 12> birthMax{}, flowingMax{};
    size_t charts = 0;
    horoscope::tagLASO chart{};
    for (int J = 0; J < 60; ++J)
        for (int M = 1; M <= 12; ++M)
            for (int D = 1; D <= 30; ++D)
                for (int H = 0; H < 12; ++H)
                    for (int male = 0; male < 2; ++male) {
                        chart.bMale = static_cast<uint8_t>(male);
                        chart.stBirth.nYearCanChi = J;
                        chart.stBirth.nLunarMonth = M;
                        chart.stBirth.nLunarDay = D;
                        chart.stBirth.nHourCanChi = H;
                        const horoscope::ChartOutcome outcome = horoscope::LapLaSo(chart, 0, birth);
                        ASSERT_EQ(outcome.nRefused, 0u) << J << " " << M << " " << D << " " << H << " " << male;
                        for (int b = 0; b < 12; ++b) birthMax[b] = std::max<int>(birthMax[b], chart.cung[b].nStars);
                        ++charts;
                    }
    EXPECT_EQ(charts, 60u * 12 * 30 * 12 * 2);
    for (int Y = 0; Y < 60; ++Y) {
        horoscope::tagLASO one{};
        one.stBirth.nLunarMonth = 1;
        one.stBirth.nLunarDay = 1;
        horoscope::LapLaSo(one, Y, flowing);
        for (int b = 0; b < 12; ++b) flowingMax[b] = std::max<int>(flowingMax[b], one.cung[b].nStars);
    }
    int worst = 0;
    for (int b = 0; b < 12; ++b) {
        EXPECT_LE(birthMax[b] + flowingMax[b], 20) << "palace " << b << ": " << birthMax[b] << " birth entries and "
                                                   << flowingMax[b] << " of the flowing year";
        worst = std::max(worst, birthMax[b] + flowingMax[b]);
    }
    RecordProperty("most_entries", worst);
    std::printf("most entries a palace can hold: %d (birth up to %d, flowing up to %d)\n", worst,
                *std::max_element(birthMax.begin(), birthMax.end()),
                *std::max_element(flowingMax.begin(), flowingMax.end()));
}

}  // namespace
