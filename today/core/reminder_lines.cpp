#include "reminder_lines.h"

#include "format.h"

namespace today {

namespace {

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr size_t kDayOffset = 4;
constexpr size_t kMonthOffset = 6;
constexpr size_t kSolarOffset = 10;
constexpr size_t kLeadOffset = 18;
constexpr size_t kTitleOffset = 28;
constexpr size_t kTitleUnits = 100;

}  // namespace

ReminderFields DecodeReminderFields(const uint8_t* record) {
    ReminderFields r;
    r.wDay = Get16(record + kDayOffset);
    r.wMonth = Get16(record + kMonthOffset);
    r.bSolar = record[kSolarOffset];
    r.wLeadDays = Get16(record + kLeadOffset);
    for (size_t i = 0; i < kTitleUnits; ++i) {
        const char16_t unit = static_cast<char16_t>(Get16(record + kTitleOffset + 2 * i));
        if (unit == 0) break;
        r.title.push_back(unit);
    }
    return r;
}

int32_t ReminderWindow(uint16_t leadDays) { return leadDays < 10 ? leadDays + 1 : 3; }

bool ReminderLine(const ReminderFields& r, const LineDay& day, std::u16string& line) {
    const int32_t month = r.bSolar ? day.nMonth : day.nLunarMonth;
    const int32_t dayOfMonth = r.bSolar ? day.nDay : day.nLunarDay;
    const int32_t ahead = 30 * (static_cast<int32_t>(r.wMonth) - month) + (static_cast<int32_t>(r.wDay) - dayOfMonth);
    if (ahead < 0 || ahead > ReminderWindow(r.wLeadDays)) return false;
    line = lv::FormatText(r.bSolar ? u"%02d/%02d (DL): %s" : u"%02d/%02d (AL): %s",
                          {static_cast<int>(r.wDay), static_cast<int>(r.wMonth), r.title});
    if (line.size() > kReminderLineChars) line.resize(kReminderLineChars);
    return true;
}

lv::ReadStatus LoadReminderLines(const std::string& path, const LineDay& day, std::vector<std::u16string>& lines) {
    std::vector<std::u16string> found;
    lv::ReadOptions options;
    options.createIfMissing = true;
    const lv::ReadResult result = lv::ReadRecords(
        path, kReminderRecordSize,
        [&](const uint8_t* record) {
            std::u16string line;
            if (ReminderLine(DecodeReminderFields(record), day, line)) found.push_back(std::move(line));
            // Five lines are all the item shows: the rest of the file is not read.
            return found.size() < kMaxReminderLines;
        },
        options);
    if (result.status != lv::ReadStatus::kOk) return result.status;
    lines = std::move(found);
    return result.status;
}

}  // namespace today
