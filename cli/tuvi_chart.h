// The Tử vi chart of the lunisol tool as text and as JSON: the palaces with
// their role, branch, stars (with brightness) and period ages, the cục,
// mệnh, thân, Tuần and Triệt. Formatting only: the chart is computed by
// LapLaSo before.
#ifndef LUNISOL_CLI_TUVI_CHART_H
#define LUNISOL_CLI_TUVI_CHART_H

#include <string>

#include "json_output.h"
#include "la_so.h"

namespace cli {

// The chart with what the tool adds: the view year that placed the stars
// of the flowing year.
struct TuViChart {
    const horoscope::tagLASO& chart;
    int viewYear;       // the Gregorian year given with --year (or this year)
    int viewCanChi;     // its stem-branch index
};

std::string TuViChartText(const TuViChart& c);
Json TuViChartJson(const TuViChart& c);

}  // namespace cli

#endif  // LUNISOL_CLI_TUVI_CHART_H
