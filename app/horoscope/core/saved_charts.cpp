/*
 * Keeps the list of saved charts as consecutive 84-byte records, and builds and formats single
 * records for the entry dialog. Reading decodes record by record into a local list; saving encodes
 * the whole list into one buffer and replaces the file in a single call. Because a save writes
 * only what it is given, callers must pass the complete list, not just the changed records.
 */
#include "saved_charts.h"

#include <cstring>

#include "format.h"

namespace horoscope {

namespace {

// The name takes 30 units of two bytes, so the year is at 60; five 4-byte numbers follow, which
// puts the sex at 80.
constexpr size_t kYearAt = 60;
constexpr size_t kSexAt = 80;

// Shifting an unsigned copy keeps negative values bit for bit. 1990 is 0x7C6 and is stored as C6
// 07 00 00.
void Put32(uint8_t* at, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>((u >> (8 * i)) & 0xFF);
}

int32_t Get32(const uint8_t* at) {
    uint32_t u = 0;
    // Widening to uint32_t before the shift keeps a high top byte from being shifted into the sign
    // bit of an int.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(at[i]) << (8 * i);
    return static_cast<int32_t>(u);
}

}  // namespace

void EncodeSavedChart(const tagLASOLUU& record, uint8_t bytes[kSavedChartSize]) {
    std::memset(bytes, 0, kSavedChartSize);
    // All 30 units are written as held, including whatever stands after the first NUL.
    for (size_t i = 0; i < kNameUnits; ++i) {
        const char16_t c = record.szName[i];
        bytes[2 * i] = static_cast<uint8_t>(c & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>(c >> 8);
    }
    const int32_t numbers[5] = {record.nYear, record.nMonth, record.nDay, record.nHour, record.nMinute};
    for (int i = 0; i < 5; ++i) Put32(bytes + kYearAt + 4 * i, numbers[i]);
    bytes[kSexAt] = record.bMale;
    std::memcpy(bytes + kSexAt + 1, record.bReserved, sizeof record.bReserved);
}

tagLASOLUU DecodeSavedChart(const uint8_t bytes[kSavedChartSize]) {
    tagLASOLUU record{};
    // The loop stops at 29 units and the record starts zeroed, so the name is terminated even when
    // the field holds no NUL. Units after the first NUL are not carried over.
    for (size_t i = 0; i + 1 < kNameUnits; ++i) {
        const char16_t c = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        if (c == 0) break;
        record.szName[i] = c;
    }
    record.nYear = Get32(bytes + kYearAt);
    record.nMonth = Get32(bytes + kYearAt + 4);
    record.nDay = Get32(bytes + kYearAt + 8);
    record.nHour = Get32(bytes + kYearAt + 12);
    record.nMinute = Get32(bytes + kYearAt + 16);
    record.bMale = bytes[kSexAt];
    std::memcpy(record.bReserved, bytes + kSexAt + 1, sizeof record.bReserved);
    return record;
}

tagLASOLUU MakeSavedChart(const std::u16string& name, int32_t year, int32_t month, int32_t day, int32_t hour,
                          int32_t minute, bool male) {
    tagLASOLUU record{};
    const size_t n = name.size() < kNameUnits - 1 ? name.size() : kNameUnits - 1;
    for (size_t i = 0; i < n; ++i) record.szName[i] = name[i];
    record.nYear = year;
    record.nMonth = month;
    record.nDay = day;
    record.nHour = hour;
    record.nMinute = minute;
    record.bMale = male ? 1 : 0;
    return record;
}

std::u16string BirthColumnText(const tagLASOLUU& r) {
    return lv::FormatText(u"%02d:%02d %02d/%02d/%04d", {r.nHour, r.nMinute, r.nDay, r.nMonth, r.nYear});
}

SavedChartsRead ReadSavedCharts(const std::string& path) {
    SavedChartsRead read;
    lv::ReadOptions options;
    options.createIfMissing = true;
    std::vector<tagLASOLUU> charts;
    const lv::ReadResult result = lv::ReadRecords(
        path, kSavedChartSize,
        [&](const uint8_t* bytes) {
            charts.push_back(DecodeSavedChart(bytes));
            return true;
        },
        options);
    read.status = result.status;
    // A file that failed half-way gives no list: the user is told, and a
    // later save cannot drop the records that were not read.
    if (result.status == lv::ReadStatus::kOk) read.charts = std::move(charts);
    return read;
}

lv::SaveStatus SaveSavedCharts(const std::string& path, const std::vector<tagLASOLUU>& charts) {
    std::vector<uint8_t> bytes(charts.size() * kSavedChartSize);
    // Record i starts at byte i * 84, so the list order becomes the file order. An empty list
    // gives an empty buffer.
    for (size_t i = 0; i < charts.size(); ++i) EncodeSavedChart(charts[i], bytes.data() + i * kSavedChartSize);
    return lv::SaveFileAtomically(path, bytes.data(), bytes.size());
}

}  // namespace horoscope
