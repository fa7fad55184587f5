// The HTML pages of the chart window's centre pane: the chart's summary
// (the person, the birth moment in solar and stem-branch terms, the year's
// element and the cục) and the star list of one palace (its major stars,
// then its good and bad stars in two columns). Every text taken from the
// chart (the person's name, the mệnh text, star names) is escaped, so a
// name holding "<" or "&" is shown as typed and cannot change the page.
// Portable.
#ifndef LV_HOROSCOPE_CHART_PAGES_H
#define LV_HOROSCOPE_CHART_PAGES_H

#include <cstdint>
#include <string>

#include "la_so.h"

namespace horoscope {

std::u16string SummaryPage(const tagLASO& chart);

// The page of the palace on `branch` (0-11); the summary for any other value.
std::u16string PalacePage(const tagLASO& chart, int32_t branch);

// The page for the chart's selection: the summary for -1.
std::u16string SelectionPage(const tagLASO& chart);

// A field of the chart up to its terminator, or to its end without one.
std::u16string FieldText(const char16_t* field, size_t units);

}  // namespace horoscope

#endif  // LV_HOROSCOPE_CHART_PAGES_H
