// The reminder lines of the Today item: the first five reminders of the
// reminder file (lichnhan.dat, 1,428-byte records) whose date falls today or
// within the reminder's lead window ahead. The item reads the fields it
// needs itself, so that it links no code of the program.
#ifndef LV_TODAY_REMINDER_LINES_H
#define LV_TODAY_REMINDER_LINES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "file_io.h"

namespace today {

constexpr size_t kReminderRecordSize = 1428;
constexpr size_t kMaxReminderLines = 5;
constexpr size_t kReminderLineChars = 117;

// The fields of a reminder record the item reads.
struct ReminderFields {
    uint16_t wDay;
    uint16_t wMonth;
    uint8_t bSolar;
    uint16_t wLeadDays;
    std::u16string title;
};
ReminderFields DecodeReminderFields(const uint8_t* record);

// The day the lines are chosen for: its solar day and month, and its lunar
// day and month (0 and 0 outside the item's table: no lunar reminder then).
struct LineDay {
    int32_t nDay;
    int32_t nMonth;
    int32_t nLunarDay;
    int32_t nLunarMonth;
};

// The window of days ahead a reminder is listed: its lead value + 1 for an
// alarm (lead below 10), else 3.
int32_t ReminderWindow(uint16_t leadDays);

// The line of one reminder on `day`, or false when it is not listed. Months
// count as 30 days and the year does not wrap.
bool ReminderLine(const ReminderFields& reminder, const LineDay& day, std::u16string& line);

// The lines of the reminder file at `path` (created empty when missing),
// in file order, at most five. On anything but kOk `lines` is unchanged.
lv::ReadStatus LoadReminderLines(const std::string& path, const LineDay& day, std::vector<std::u16string>& lines);

}  // namespace today

#endif  // LV_TODAY_REMINDER_LINES_H
