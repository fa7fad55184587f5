// The installed catalogue and sixty-year file the build compiled, for the
// tests that compute real charts.
#ifndef LV_HOROSCOPE_TESTS_CHART_DATA_H
#define LV_HOROSCOPE_TESTS_CHART_DATA_H

#include <gtest/gtest.h>

#include "la_so.h"

inline const horoscope::ChartData& InstalledChartData() {
    static const horoscope::ChartFiles files = horoscope::ReadChartFiles(LV_HOROSCOPE_DATA_DIR);
    return files.data;
}

#endif  // LV_HOROSCOPE_TESTS_CHART_DATA_H
