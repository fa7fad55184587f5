// The saved charts "\Data\lasotuvi.dat": one 84-byte record per person
// (name, birth date and time, sex), little-endian, without header, in the
// entry dialog's list order. The list shows each record as its name and
// its birth time and date. Portable.
#ifndef LV_HOROSCOPE_SAVED_CHARTS_H
#define LV_HOROSCOPE_SAVED_CHARTS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "file_io.h"

struct tagLASOLUU {
    char16_t szName[30];  // NUL-terminated, at most 29 characters
    int32_t nYear;
    int32_t nMonth;       // 1-12
    int32_t nDay;         // 1-31
    int32_t nHour;        // 0-23
    int32_t nMinute;      // 0-59
    uint8_t bMale;        // 1 male, 0 female
    uint8_t bReserved[3];
};
static_assert(sizeof(tagLASOLUU) == 84, "a saved chart is an 84-byte record");
static_assert(offsetof(tagLASOLUU, nYear) == 60, "");
static_assert(offsetof(tagLASOLUU, bMale) == 80, "");

namespace horoscope {

constexpr size_t kSavedChartSize = 84;
constexpr size_t kNameUnits = 30;  // the name field, terminator included
constexpr const char16_t* kSavedChartsFile = u"lasotuvi.dat";

// The record field by field. Decoding ends the name at its first NUL and
// at 29 units when the field holds none.
void EncodeSavedChart(const tagLASOLUU& record, uint8_t bytes[kSavedChartSize]);
tagLASOLUU DecodeSavedChart(const uint8_t bytes[kSavedChartSize]);

// A record of a name (cut to 29 units), birth moment and sex.
tagLASOLUU MakeSavedChart(const std::u16string& name, int32_t year, int32_t month, int32_t day, int32_t hour,
                          int32_t minute, bool male);

// The list's second column: "%02d:%02d %02d/%02d/%04d" of hour, minute,
// day, month and year.
std::u16string BirthColumnText(const tagLASOLUU& record);

struct SavedChartsRead {
    lv::ReadStatus status = lv::ReadStatus::kOk;
    std::vector<tagLASOLUU> charts;  // the whole records, in file order
};

// Reads the file (a missing one is created empty and reads as empty). A
// final fragment shorter than a record is not a saved chart and is left out.
SavedChartsRead ReadSavedCharts(const std::string& path);

// Replaces the file with exactly these records, in order, atomically: a
// failed save leaves the previous file whole.
[[nodiscard]] lv::SaveStatus SaveSavedCharts(const std::string& path, const std::vector<tagLASOLUU>& charts);

}  // namespace horoscope

#endif  // LV_HOROSCOPE_SAVED_CHARTS_H
