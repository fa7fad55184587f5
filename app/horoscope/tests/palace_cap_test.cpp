// No palace of any chart receives more than 20 entries from the installed
// catalogue: every lunar year of the cycle, month, day, hour and sex.
//
// The stars of the flowing year (rules 24 and 25) depend only on the view
// year and the birth stars never on it, so the most entries a palace can
// hold is the most birth entries it takes over all births plus the most
// flowing entries it takes over all 60 view years. The sweep computes both
// maxima exactly, every birth charted once (one case per year of the cycle).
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

// The birth and flowing halves of the installed catalogue, and the most
// flowing entries each palace takes over the 60 view years.
struct Halves {
    ChartData birth, flowing;
    std::array<int, 12> flowingMax{};
};

const Halves& Split() {
    static const Halves halves = [] {
        Halves h;
        const ChartData& all = InstalledChartData();
        h.birth = all;
        h.flowing = all;
        h.birth.stars.clear();
        h.flowing.stars.clear();
        for (const horoscope::tagSAOTUVI& s : all.stars) (IsFlowing(s) ? h.flowing : h.birth).stars.push_back(s);
        for (int Y = 0; Y < 60; ++Y) {
            horoscope::tagLASO one{};
            one.stBirth.nLunarMonth = 1;
            one.stBirth.nLunarDay = 1;
            horoscope::LapLaSo(one, Y, h.flowing);
            for (int b = 0; b < 12; ++b) h.flowingMax[b] = std::max<int>(h.flowingMax[b], one.cung[b].nStars);
        }
        return h;
    }();
    return halves;
}

TEST(PalaceCap, TheCatalogueSplitsIntoBirthAndFlowingStars) {
    const Halves& h = Split();
    ASSERT_TRUE(InstalledChartData().bStarsOpened);
    EXPECT_FALSE(h.birth.stars.empty());
    EXPECT_FALSE(h.flowing.stars.empty());
    // The split is sound only if no birth star is placed by a flowing one.
    for (const horoscope::tagSAOTUVI& s : h.birth.stars) {
        if (s.nRule != horoscope::kRuleWithStar) continue;
        for (size_t i = 0; i < 10; ++i) {
            for (const horoscope::tagSAOTUVI& f : h.flowing.stars) {
                EXPECT_NE(horoscope::GiaTriKyTu(s.szPlacement[i]), f.nId) << "rule 8 refers to a flowing star";
            }
        }
    }
}

// One lunar year of the cycle per case, so that the sweep runs in parallel:
// every month, day, hour and sex of that year.
class PalaceCapOfYear : public testing::TestWithParam<int> {};

TEST_P(PalaceCapOfYear, NoChartFillsAPalacePastTwenty) {
    const int J = GetParam();
    const Halves& h = Split();
    std::array<int, 12> birthMax{};
    horoscope::tagLASO chart{};
    for (int M = 1; M <= 12; ++M)
        for (int D = 1; D <= 30; ++D)
            for (int H = 0; H < 12; ++H)
                for (int male = 0; male < 2; ++male) {
                    chart.bMale = static_cast<uint8_t>(male);
                    chart.stBirth.nYearCanChi = J;
                    chart.stBirth.nLunarMonth = M;
                    chart.stBirth.nLunarDay = D;
                    chart.stBirth.nHourCanChi = H;
                    const horoscope::ChartOutcome outcome = horoscope::LapLaSo(chart, 0, h.birth);
                    ASSERT_EQ(outcome.nRefused, 0u) << J << " " << M << " " << D << " " << H << " " << male;
                    for (int b = 0; b < 12; ++b) birthMax[b] = std::max<int>(birthMax[b], chart.cung[b].nStars);
                }
    for (int b = 0; b < 12; ++b)
        EXPECT_LE(birthMax[b] + h.flowingMax[b], 20) << "year " << J << ", palace " << b << ": " << birthMax[b]
                                                      << " birth entries and " << h.flowingMax[b]
                                                      << " of the flowing year";
}

INSTANTIATE_TEST_SUITE_P(EveryYearOfTheCycle, PalaceCapOfYear, testing::Range(0, 60));

}  // namespace
