#include "reminders_command.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "ical.h"
#include "lunisol.h"
#include "occurrence.h"
#include "options.h"
#include "reminder_file.h"
#include "utf.h"

namespace cli {

namespace {

constexpr const char* kUsage = "lunisol reminders [FILE] [--from YYYY-MM-DD] [--days N] [--ics [--years N]]";
constexpr int kDefaultDays = 30;
constexpr int kDefaultYears = 10;
constexpr int32_t kLastYear = 9998;  // the last year of which every lunar date has its solar one

const char* const kTypeNames[] = {"Ngày lễ", "Ngày hội", "Ngày giỗ", "Ngày hẹn"};

struct Entry {
    reminders::Occurrence occurrence;
    int32_t year;   // the solar or lunar year of the occurrence
    size_t index;   // the reminder's record in the file
};

std::string Iso(int32_t year, int32_t month, int32_t day) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

std::string Compact(int32_t year, int32_t month, int32_t day) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", year, month, day);
    return buf;
}

std::string TwoDigits(int32_t a, int32_t b) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d", a, b);
    return buf;
}

// A text of the file for the terminal: control characters, which could act
// on it, shown as U+FFFD.
std::string Printable(const std::u16string& text) {
    std::u16string shown = text;
    for (char16_t& c : shown)
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) c = 0xFFFD;
    return lv::ToUtf8(shown);
}

std::string TypeName(int16_t type) {
    return type >= 1 && type <= 4 ? kTypeNames[type - 1] : "Loại " + std::to_string(type);
}

std::string ReadProblem(lv::ReadStatus status) {
    switch (status) {
    case lv::ReadStatus::kOk: return "";
    case lv::ReadStatus::kMissing: return "không có file này";
    case lv::ReadStatus::kNotReadable: return "không được phép đọc";
    case lv::ReadStatus::kNotRegular: return "không phải một file thường";
    case lv::ReadStatus::kTooLarge: return "file quá lớn, không phải file lịch nhắn";
    case lv::ReadStatus::kReadError: return "lỗi khi đọc";
    }
    return "lỗi không rõ";
}

std::vector<tagLICHNHAN> LoadFile(const std::string& path, std::string& err) {
    std::vector<tagLICHNHAN> records;
    const reminders::LoadResult loaded = reminders::LoadReminderRecords(path, records);
    if (loaded.status != lv::ReadStatus::kOk)
        throw UsageError{"không đọc được file lịch nhắn " + QuoteArgument(path) + ": " + ReadProblem(loaded.status)};
    if (loaded.trailingBytes > 0)
        err += "lunisol: cảnh báo: " + std::to_string(loaded.trailingBytes) +
               " byte cuối file không đủ một bản ghi, đã bỏ qua\n";
    return records;
}

// The occurrences of every reminder on the days first to last, by day, then
// in file order.
std::vector<Entry> Occurrences(const std::vector<tagLICHNHAN>& records, int32_t first, int32_t last) {
    std::vector<Entry> entries;
    const int32_t firstYear = reminders::DateOfDayNumber(first).year - 1;
    const int32_t lastYear = reminders::DateOfDayNumber(last).year;
    for (size_t i = 0; i < records.size(); ++i) {
        for (int32_t y = firstYear; y <= lastYear; ++y) {
            const std::optional<reminders::Occurrence> o = reminders::OccurrenceInYear(records[i], y);
            if (o && o->dayNumber >= first && o->dayNumber <= last) entries.push_back({*o, y, i});
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.occurrence.dayNumber != b.occurrence.dayNumber ? a.occurrence.dayNumber < b.occurrence.dayNumber
                                                                : a.index < b.index;
    });
    return entries;
}

std::string CalendarDate(const tagLICHNHAN& r) {
    return std::string(r.bSolar != 0 ? "dương " : "âm ") + TwoDigits(r.wDay, r.wMonth);
}

std::string AlarmText(const reminders::Occurrence& o) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d ngày %04d-%02d-%02d", o.alarm.hour, o.alarm.minute,
                  o.alarm.second, o.alarm.year, o.alarm.month, o.alarm.day);
    return buf;
}

std::string FormatList(const std::vector<tagLICHNHAN>& records, const std::vector<Entry>& entries, int32_t first,
                       int32_t last) {
    if (entries.empty()) {
        const reminders::LocalTime a = reminders::DateOfDayNumber(first);
        const reminders::LocalTime b = reminders::DateOfDayNumber(last);
        return "Không có ngày nhắc nào từ " + Iso(a.year, a.month, a.day) + " đến " + Iso(b.year, b.month, b.day) +
               ".\n";
    }
    std::string text;
    for (const Entry& e : entries) {
        const tagLICHNHAN& r = records[e.index];
        const reminders::Occurrence& o = e.occurrence;
        text += Iso(o.year, o.month, o.day) + "  " + lv::ToUtf8(g_sThu[o.dayNumber % 7]) + "  " + CalendarDate(r) +
                "  " + TypeName(r.nType) + "  " + Printable(reminders::FieldText(r.szTitle, kTitleUnits));
        const std::u16string place = reminders::FieldText(r.szPlace, kPlaceUnits);
        if (!place.empty()) text += "  tại " + Printable(place);
        if (o.bAlarm) text += "  báo lúc " + AlarmText(o);
        text += "\n";
    }
    return text;
}

// FNV-1a, 64 bits: a stable name for a reminder from what identifies it.
uint64_t Fnv1a(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// The part of the UID that names the reminder: its calendar, date and title,
// so that editing its place, note or alarm keeps the events' UIDs. Twins
// (the same date and title twice) are told apart by their rank.
std::vector<std::string> ReminderKeys(const std::vector<tagLICHNHAN>& records) {
    std::vector<std::string> keys;
    std::map<uint64_t, int> seen;
    for (const tagLICHNHAN& r : records) {
        const std::string identity = std::to_string(r.bSolar != 0) + "|" + std::to_string(r.wDay) + "|" +
                                     std::to_string(r.wMonth) + "|" +
                                     lv::ToUtf8(reminders::FieldText(r.szTitle, kTitleUnits));
        const uint64_t h = Fnv1a(identity);
        char hex[20];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
        const int rank = ++seen[h];
        keys.push_back(std::string(hex) + (rank > 1 ? "-" + std::to_string(rank) : ""));
    }
    return keys;
}

std::string UtcStamp(int64_t unixTime) {
    int64_t days = unixTime / 86400;
    int64_t seconds = unixTime % 86400;
    if (seconds < 0) {
        seconds += 86400;
        days -= 1;
    }
    const reminders::LocalTime d = reminders::DateOfDayNumber(static_cast<int32_t>(2440588 + days));
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", d.year, d.month, d.day,
                  static_cast<int>(seconds / 3600), static_cast<int>(seconds % 3600 / 60), static_cast<int>(seconds % 60));
    return buf;
}

// What the description adds to the note: the reminder's own date, and the
// day it was kept on when its lunar month is short this year.
std::string DateRemark(const tagLICHNHAN& r, const reminders::Occurrence& o) {
    if (r.bSolar != 0) return "Dương lịch " + TwoDigits(r.wDay, r.wMonth);
    std::string remark = "Âm lịch " + TwoDigits(r.wDay, r.wMonth);
    tagLUNISOL day{};
    day.nYear = o.year;
    day.nMonth = o.month;
    day.nDay = o.day;
    day.nHour = 12;
    day.dTimeZone = reminders::kTimeZone;
    DoiAmDuong(&day, DA_RECOMPUTE_ALL);
    if (day.nLunarDay != r.wDay)
        remark += ", năm nay tháng thiếu: nhắc vào ngày " + TwoDigits(day.nLunarDay, day.nLunarMonth);
    return remark;
}

std::string FormatCalendar(const std::vector<tagLICHNHAN>& records, const std::vector<Entry>& entries,
                           int64_t unixTime) {
    const std::vector<std::string> keys = ReminderKeys(records);
    const std::string stamp = UtcStamp(unixTime);
    std::string text;
    const auto line = [&text](const std::string& l) { text += IcalLine(l); };
    line("BEGIN:VCALENDAR");
    line("VERSION:2.0");
    line("PRODID:-//VantorSoft//Lich Vantor 3.0//VI");
    line("CALSCALE:GREGORIAN");
    line("METHOD:PUBLISH");
    line("X-WR-CALNAME:" + IcalText("Lịch nhắn, lễ hội"));
    for (const Entry& e : entries) {
        const tagLICHNHAN& r = records[e.index];
        const reminders::Occurrence& o = e.occurrence;
        const reminders::LocalTime next = reminders::DateOfDayNumber(o.dayNumber + 1);
        std::string title = lv::ToUtf8(reminders::FieldText(r.szTitle, kTitleUnits));
        if (IcalText(title).empty()) title = "Lịch nhắn";
        const std::string place = lv::ToUtf8(reminders::FieldText(r.szPlace, kPlaceUnits));
        const std::string note = lv::ToUtf8(reminders::FieldText(r.szNote, kNoteUnits));
        line("BEGIN:VEVENT");
        line("UID:lichnhan-" + keys[e.index] + "-" + std::to_string(e.year) + "@lichvantor");
        line("DTSTAMP:" + stamp);
        line("DTSTART;VALUE=DATE:" + Compact(o.year, o.month, o.day));
        line("DTEND;VALUE=DATE:" + Compact(next.year, next.month, next.day));
        line("SUMMARY:" + IcalText(title));
        if (!place.empty()) line("LOCATION:" + IcalText(place));
        line("DESCRIPTION:" + IcalText(note.empty() ? DateRemark(r, o) : note + "\n" + DateRemark(r, o)));
        line("CATEGORIES:" + IcalText(TypeName(r.nType)));
        line("TRANSP:TRANSPARENT");
        if (o.bAlarm) {
            // Relative to the start of the day: the days before, then the time.
            const int64_t offset = -int64_t{reminders::DaysBefore(r)} * 86400 + r.wHour * 3600 + r.wMinute * 60 +
                                   r.wSecond;
            line("BEGIN:VALARM");
            line("ACTION:DISPLAY");
            line("DESCRIPTION:" + IcalText(title));
            line("TRIGGER;RELATED=START:" + IcalDuration(offset));
            line("END:VALARM");
        }
        line("END:VEVENT");
    }
    line("END:VCALENDAR");
    return text;
}

// Today in the program's zone.
Date Today(int64_t unixTime) {
    int64_t local = unixTime + static_cast<int64_t>(reminders::kTimeZone * 3600);
    int64_t days = local / 86400;
    if (local % 86400 < 0) days -= 1;
    const reminders::LocalTime d = reminders::DateOfDayNumber(static_cast<int32_t>(2440588 + days));
    return {d.year, d.month, d.day};
}

struct RemindersOptions {
    std::optional<std::string> file;
    std::optional<Date> from;
    std::optional<int> days, years;
    bool ics = false;
};

int RunReminders(const RemindersOptions& o, const Environment& env, Output& out, std::string& err) {
    const bool ics = o.ics;
    if (o.years && !ics) throw UsageError{"--years chỉ dùng cùng --ics"};
    if (o.days && ics) throw UsageError{"--days không dùng cùng --ics (dùng --years)"};
    const std::string path = o.file.value_or(env.reminderFile);
    if (path.empty()) throw UsageError{"không biết file lịch nhắn của thiết bị; cho tên file: " + std::string(kUsage)};

    const Date from = o.from ? *o.from : Today(env.unixTime);
    if (from.year > kLastYear) throw UsageError{"năm phải từ 1 đến " + std::to_string(kLastYear)};
    const int32_t first = reminders::DayNumberOf(from.year, from.month, from.day);
    const int32_t lastPossible = reminders::DayNumberOf(kLastYear, 12, 31);
    int32_t last;
    if (ics)
        last = reminders::DayNumberOf(from.year + o.years.value_or(kDefaultYears), from.month, from.day) - 1;
    else
        last = first + o.days.value_or(kDefaultDays) - 1;
    last = std::min(last, lastPossible);

    const std::vector<tagLICHNHAN> records = LoadFile(path, err);
    WarnOutsideCheckedYears(from.year, reminders::DateOfDayNumber(last).year, err);
    const std::vector<Entry> entries = Occurrences(records, first, last);
    if (ics && entries.empty()) err += "lunisol: cảnh báo: không có ngày nhắc nào, lịch không có sự kiện\n";
    out.Write(ics ? FormatCalendar(records, entries, env.unixTime) : FormatList(records, entries, first, last));
    return kExitOk;
}

}  // namespace

VerbRun DeclareReminders(CLI::App& cmd, const Context& ctx) {
    auto o = std::make_shared<RemindersOptions>();
    AddArgument(cmd, "FILE", o->file, ReadText(), false);
    AddOption(cmd, "--from", o->from, ReadDate(), "YYYY-MM-DD");
    AddOption(cmd, "--days", o->days, ReadInt(1, 3660, "số ngày"), "N");
    AddFlag(cmd, "--ics", o->ics);
    AddOption(cmd, "--years", o->years, ReadInt(1, 100, "số năm"), "N");
    return [o, &ctx] { return RunReminders(*o, ctx.env, ctx.out, ctx.err); };
}

}  // namespace cli
