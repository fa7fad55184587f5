/*
 * Turns a command line into one run of a calendar verb, with its result on an output and its
 * warnings and errors in a string. RunCli calls RunVerb, which declares the verbs of kVerbs as
 * CLI11 subcommands, parses, and calls the closure of the chosen one. A Declare function binds its
 * arguments to a shared options record, so the closure may read them only after the parse. Bad
 * input travels as UsageError and a failed write as WriteFailed; RunCli turns both into a message
 * and an exit code.
 */
#include "commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include "calendar_zone.h"
#include "biorhythm_table.h"
#include "day_info.h"
#include "lunisol_internal.h"
#include "month_grid.h"
#include "options.h"
#include "reminders_command.h"
#include "report.h"
#include "sky_commands.h"
#include "star_files.h"
#include "tool_commands.h"
#include "tuvi_command.h"
#include "utf.h"
#include "verb.h"

namespace cli {

namespace {

// Not a printf format: Help() replaces the first "%s" by plain text search. That marker must stay
// in the text, since std::string::replace throws when find returns npos.
const char kHelp[] =
    "lunisol - lịch âm dương Việt Nam\n"
    "\n"
    "Cách dùng:\n"
    "  lunisol day [YYYY-MM-DD] [--time HH:MM] [--json] [--lat V] [--lon K] [--tz Z|--historical]\n"
    "        ngày dương và âm, can chi giờ/ngày/tháng/năm, trực, sao, hoàng đạo,\n"
    "        Lục Nhâm, hai tiết khí của tháng, mặt trời và mặt trăng mọc, lặn.\n"
    "        Mặc định: bây giờ, theo múi giờ của nơi xem.\n"
    "  lunisol month [YYYY-MM] [--tz Z|--historical]\n"
    "        lịch tháng, tuần từ thứ hai, ngày âm dưới mỗi ngày dương.\n"
    "  lunisol table FROM TO [--tz Z|--historical]\n"
    "        bảng TSV từng ngày (lúc 12:00, múi giờ +7 nếu không chọn khác):\n"
    "        date nLunarDay nLunarMonth bLeapMonth nLunarMonthDays nDayCanChi\n"
    "        nMonthCanChi nYearCanChi nTruc nMansion nDayOfWeek\n"
    "  lunisol terms YEAR [--tz Z]\n"
    "        24 tiết khí của năm, giờ địa phương.\n"
    "  lunisol riseset YYYY-MM-DD [--lat V] [--lon K] [--tz Z]\n"
    "        giờ mặt trời mọc, lặn, mặt trăng mọc, lặn.\n"
    "  lunisol solar YEAR MONTH DAY [--leap] [--tz Z|--historical]\n"
    "        ngày dương của ngày DAY tháng MONTH (nhuận với --leap) năm âm lịch YEAR.\n"
    "  lunisol report YYYY-MM-DD [--text] [--data DIR]\n"
    "        bài lịch vạn sự của ngày (HTML, hoặc chữ thường với --text), với các sao\n"
    "        trong vansutot.dat và vansuxau.dat của thư mục Data cài đặt.\n"
    "        Thiếu một file sao: cảnh báo ra stderr. Thư mục dữ liệu hay file sao\n"
    "        không đọc được: thông báo ra stderr, mã thoát 2.\n"
    "  lunisol reminders [FILE] [--from YYYY-MM-DD] [--days N] [--ics [--years N]]\n"
    "        các ngày nhắc sắp tới của file lịch nhắn (mặc định: lichnhan.dat của\n"
    "        thiết bị) trong N ngày từ --from (mặc định 30 ngày từ hôm nay); với --ics,\n"
    "        một file iCalendar (RFC 5545) với mỗi lần nhắc là một sự kiện trong N năm\n"
    "        (mặc định 10), ngày âm lịch đổi ra dương lịch từng năm, kèm báo trước.\n"
    "%s"  // the divination tools' verbs
    "  lunisol phases YEAR [--tz Z] [--json]\n"
    "        sóc, thượng huyền, vọng, hạ huyền của năm, giờ địa phương.\n"
    "  lunisol sky YYYY-MM [--lat V] [--lon K] [--tz Z] [--json]\n"
    "        từng ngày của tháng: mặt trời, mặt trăng mọc, lặn, độ sáng của mặt trăng\n"
    "        lúc 12:00; các pha mặt trăng và tiết khí trong tháng.\n"
    "  lunisol biorhythm BIRTH [--from YYYY-MM-DD] [--days N]\n"
    "        nhịp sinh học của người sinh ngày BIRTH (YYYY-MM-DD): TSV từng ngày,\n"
    "        số ngày từ ngày sinh và sáu chu kỳ như biểu đồ đọc (-50 đến 50),\n"
    "        từ hôm nay (hoặc --from) trong N ngày (mặc định 40).\n"
    "\n"
    "--historical: lịch theo múi giờ đã dùng để tính lịch Việt Nam: +8 đến hết\n"
    "1967, +7 từ ngày 1/1/1968 (Quyết định 121-CP ngày 8/8/1967).\n"
    "Nơi xem mặc định: vĩ độ 21.3, kinh độ 105.85, múi giờ +7.\n"
    "Số là số thập phân (21.3, -7); múi giờ là số giờ nguyên từ -12 đến 14.\n"
    "Năm từ 1 đến 9999. Lịch đã được kiểm chứng với lịch chính thức trong các năm\n"
    "1900-2100; ngày ngoài khoảng đó vẫn được tính, kèm một dòng cảnh báo ra stderr.\n"
    "\n"
    "Mã thoát: 0 thành công; 1 không ghi được kết quả (đĩa đầy, đầu ra bị đóng),\n"
    "thông báo ra stderr; 2 lỗi cú pháp hoặc ngày không có thật, thông báo ra stderr.\n";

// The tool's calendar was compared day by day with the official calendar
// over these years; dates outside them follow the same rules, unverified.
constexpr int kCheckedFirstYear = 1900;
// Both bounds are inclusive: 1900 and 2100 give no warning, 1899 and 2101 do.
constexpr int kCheckedLastYear = 2100;
const char kUncheckedWarning[] =
    "lunisol: cảnh báo: ngày ngoài khoảng 1900–2100 đã được kiểm chứng với lịch chính thức\n";

// One warning line when any of the years lies outside the checked ones.
void WarnIfUnchecked(std::initializer_list<int> years, std::string& err) {
    // Stops at the first year outside the range, so a call with two such years adds one line.
    for (const int year : years) {
        if (year < kCheckedFirstYear || year > kCheckedLastYear) {
            // The search through err keeps the line single even when several calls share the same
            // string.
            if (err.find(kUncheckedWarning) == std::string::npos) err += kUncheckedWarning;
            return;
        }
    }
}

// The civil date and time at `unixTime` in a zone of whole hours.
void LocalNow(int64_t unixTime, int timeZone, Date& date, int& hour, int& minute) {
    const int64_t local = unixTime + int64_t{timeZone} * 3600;
    int64_t days = local / 86400;
    int64_t seconds = local % 86400;
    // The quotient and remainder round toward zero, so a moment before 1970 needs both corrected.
    // At unixTime 0 in zone -5, local is -18000: days 0 and seconds -18000 become days -1 and
    // seconds 68400, which reads as 1969-12-31 19:00.
    if (seconds < 0) {
        seconds += 86400;
        days -= 1;
    }
    const tagSOLARTIME st = JD2ST(2440587.5 + static_cast<double>(days), 0);  // 1970-01-01 00:00
    date = {st.wYear, st.wMonth, st.wDay};
    hour = static_cast<int>(seconds / 3600);
    minute = static_cast<int>(seconds % 3600 / 60);
}

// The Julian date is taken at noon, where it is a whole number, so the cast drops no part of a
// day. 1968-01-01 gives 2439857, which is kZoneReformDay; the comparisons with that constant rely
// on this numbering.
int DayNumberOf(const Date& d) { return static_cast<int>(JD(d.day, d.month, d.year, 12.0)); }

std::string DateIso(int year, int month, int day) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

// An empty date or time means the current one, and the two are replaced independently of each
// other.
struct DayOptions {
    std::optional<Date> date;
    std::optional<TimeOfDay> time;
    bool json = false;
    PlaceOptions place;
    bool historical = false;
};

VerbRun DeclareDay(CLI::App& cmd, const Context& ctx) {
    auto o = std::make_shared<DayOptions>();
    AddArgument(cmd, "YYYY-MM-DD", o->date, ReadDate(), false);
    AddOption(cmd, "--time", o->time, ReadTime(), "HH:MM");
    AddFlag(cmd, "--json", o->json);
    AddPlaceOptions(cmd, o->place);
    AddFlag(cmd, "--historical", o->historical);
    // The closure shares ownership of the options because it outlives this function, and the
    // parser writes into them after it is created. The context is held by reference and must live
    // until the verb has run.
    return [o, &ctx] {
        const ZoneChoice zones = ZoneChoiceOf(o->place.timeZone, o->historical);
        Place place = o->place.Get();
        Date date;
        int hour, minute;
        // The clock is read first and then overridden piece by piece: a date alone keeps the
        // present time of day, and --time alone applies to today.
        LocalNow(ctx.env.unixTime, place.timeZone, date, hour, minute);
        if (o->date) date = *o->date;
        if (o->time) hour = o->time->hour, minute = o->time->minute;
        WarnIfUnchecked({date.year}, ctx.err);
        // The zone can be settled only once the date is known: with --historical, 1967-12-31 is
        // computed in +8 and 1968-01-01 in +7. The clock reading above used the place's own zone.
        place.timeZone = zones.ZoneOf(DayNumberOf(date));
        DayInfo day = ComputeDay(date, hour, minute, place);
        // The record was computed in a single zone. A day of the lunar month that spans the reform
        // needs its month length replaced before the text or JSON is made.
        MatchReformMonth(zones, day.record);
        ctx.out.Write(o->json ? FormatDayJson(day) : FormatDayText(day));
        return kExitOk;
    };
}

struct MonthOptions {
    std::optional<YearMonth> month;
    std::optional<int> timeZone;
    bool historical = false;
};

VerbRun DeclareMonth(CLI::App& cmd, const Context& ctx) {
    auto o = std::make_shared<MonthOptions>();
    AddArgument(cmd, "YYYY-MM", o->month, ReadYearMonth(), false);
    AddTimeZoneOption(cmd, o->timeZone);
    AddFlag(cmd, "--historical", o->historical);
    return [o, &ctx] {
        const ZoneChoice zones = ZoneChoiceOf(o->timeZone, o->historical);
        Date today;
        int hour, minute;
        LocalNow(ctx.env.unixTime, zones.timeZone, today, hour, minute);
        int year = today.year, month = today.month;
        if (o->month) year = o->month->year, month = o->month->month;
        WarnIfUnchecked({year}, ctx.err);
        GridStyle style;
        style.color = ctx.env.terminal;
        style.today = &today;
        // One zone serves the whole grid, that of the first day of the month. This holds for
        // --historical too, because the reform falls on the first of a month: December 1967 is
        // entirely +8 and January 1968 entirely +7.
        ctx.out.Write(FormatMonthGrid(year, month, zones.ZoneOf(static_cast<int>(JD(1, month, year, 12.0))), style));
        return kExitOk;
    };
}

// Appends n in decimal, at least `width` digits (zero-padded), to text.
char* AppendNumber(char* text, int n, int width = 1) {
    // The sign is written before padding and does not count toward width: -5 with width 2 becomes
    // -05.
    if (n < 0) *text++ = '-';
    // Negating in unsigned arithmetic stays defined for the lowest int, whose positive value does
    // not fit an int.
    unsigned u = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    char digits[12];
    int count = 0;
    // Digits are collected from the right and copied out backwards: 305 is stored as 5, 0, 3, a
    // width of 4 adds a 0, and the result is 0305. The loop body runs once even for 0, so zero
    // prints as one digit. The buffer limits width to 12.
    do {
        digits[count++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u > 0);
    while (count < width) digits[count++] = '0';
    while (count > 0) *text++ = digits[--count];
    return text;
}

// The table's numbers are small: 0 .. 99 as two digits, and as a field
// (a tab and the number without padding) in four bytes with its length,
// so that each is one fixed-size copy.
struct SmallNumbers {
    char pair[100][2];
    char field[100][4];
    unsigned char fieldLength[100];
};

// Evaluated at compile time, so the table costs nothing at startup. Entry 7 holds a tab and "7"
// with length 2, entry 42 a tab and "42" with length 3; the unused bytes of a field stay zero from
// the initialization.
constexpr SmallNumbers MakeSmallNumbers() {
    SmallNumbers s{};
    for (int n = 0; n < 100; ++n) {
        s.pair[n][0] = static_cast<char>('0' + n / 10);
        s.pair[n][1] = static_cast<char>('0' + n % 10);
        s.field[n][0] = '\t';
        if (n < 10) {
            s.field[n][1] = s.pair[n][1];
            s.fieldLength[n] = 2;
        } else {
            s.field[n][1] = s.pair[n][0];
            s.field[n][2] = s.pair[n][1];
            s.fieldLength[n] = 3;
        }
    }
    return s;
}

constexpr SmallNumbers kSmall = MakeSmallNumbers();

// Indexes the table without a check, so n must be from 0 to 99; AppendTableLine tests its numbers
// before coming here.
inline char* AppendPair(char* text, int n) {
    std::memcpy(text, kSmall.pair[n], 2);
    return text + 2;
}

// A tab and n; writes up to four bytes past the field's end for n < 100.
inline char* AppendField(char* text, int n) {
    if (n >= 0 && n < 100) {
        // Four bytes are copied whatever the length, but the pointer moves on by the real length.
        // The surplus is overwritten by the next field or the line end, so the buffer needs room
        // past the text.
        std::memcpy(text, kSmall.field[n], 4);
        return text + kSmall.fieldLength[n];
    }
    *text++ = '\t';
    return AppendNumber(text, n);
}

// One line of the day table (at most 11 fields of 11 characters and their
// separators), and up to four bytes of scratch after it.
char* AppendTableLine(char* text, const lunisol::TableDay& d) {
    // These limits keep each AppendPair index below 100. The year is split in two pairs: 1968
    // becomes 19 and 68, and year 5 becomes 00 and 05, which pads it to four digits.
    if (d.year >= 0 && d.year <= 9999 && d.month >= 0 && d.month < 100 && d.day >= 0 && d.day < 100) {
        text = AppendPair(text, d.year / 100);
        text = AppendPair(text, d.year % 100);
        *text++ = '-';
        text = AppendPair(text, d.month);
        *text++ = '-';
        text = AppendPair(text, d.day);
    } else {
        // The slower path gives the same layout for numbers the pairs cannot hold, with the widths
        // as minimums rather than limits.
        text = AppendNumber(text, d.year, 4);
        *text++ = '-';
        text = AppendNumber(text, d.month, 2);
        *text++ = '-';
        text = AppendNumber(text, d.day, 2);
    }
    text = AppendField(text, d.lunarDay);
    text = AppendField(text, d.lunarMonth);
    text = AppendField(text, d.leapMonth);
    text = AppendField(text, d.lunarMonthDays);
    text = AppendField(text, d.dayCanChi);
    text = AppendField(text, d.monthCanChi);
    text = AppendField(text, d.yearCanChi);
    text = AppendField(text, d.truc);
    text = AppendField(text, d.mansion);
    text = AppendField(text, d.dayOfWeek);
    *text++ = '\n';
    return text;
}

struct TableOptions {
    std::optional<Date> first, last;
    std::optional<int> timeZone;
    bool historical = false;
};

int RunTable(const TableOptions& o, Output& out, std::string& err) {
    const ZoneChoice zones = ZoneChoiceOf(o.timeZone, o.historical);
    const Date first = *o.first;
    const Date last = *o.last;
    const int from = DayNumberOf(first);
    const int to = DayNumberOf(last);
    // Both ends belong to the table, so equal dates give one row. The test precedes the header, so
    // a refused range prints nothing.
    if (from > to) throw UsageError{"ngày đầu phải không sau ngày cuối"};
    // Testing the two ends is enough: when both lie within the checked years, so do the days
    // between them.
    WarnIfUnchecked({first.year, last.year}, err);

    const char header[] =
        "date\tnLunarDay\tnLunarMonth\tbLeapMonth\tnLunarMonthDays\tnDayCanChi\t"
        "nMonthCanChi\tnYearCanChi\tnTruc\tnMansion\tnDayOfWeek\n";
    // Lines are written into a chunk of text handed to the output as it is:
    // the chunk is cut to its lines for the write and grown back after it.
    constexpr size_t kChunk = 1u << 16;
    // Room kept past kChunk for one more line. A line is begun only while fewer than kChunk bytes
    // are used, so it may run over that mark but must fit in this reserve, scratch bytes included.
    constexpr size_t kLine = 160;
    std::string chunk(kChunk + kLine, '\0');
    // The size is reduced by one to leave out the terminating null. The header is not written on
    // its own; it goes out with the first chunk.
    char* text = std::copy(header, header + sizeof header - 1, &chunk[0]);
    auto append = [&](const lunisol::TableDay& d, bool isLast) {
        text = AppendTableLine(text, d);
        const size_t used = static_cast<size_t>(text - &chunk[0]);
        // The last row forces a write however little the chunk holds; without that the end of the
        // table would be lost.
        if (used >= kChunk || isLast) {
            chunk.resize(used);
            out.Write(chunk);
            chunk.resize(kChunk + kLine);
            // The write position starts over after the string has been resized, since a pointer
            // taken before a resize may no longer be valid.
            text = &chunk[0];
        }
    };
    // The table prints neither solar terms nor the hour's cycles: the days
    // come from the walker, not from whole records. With --historical the
    // days before the reform are walked in the old calendar's zone, the rest
    // in the new one's.
    auto walk = [&](int firstDay, int lastDay) {
        // The walker gets one zone for its whole run, so a historical walk must not cross the
        // reform day.
        lunisol::TableDayWalker days(firstDay, zones.ZoneOf(firstDay));
        for (int day = firstDay;; ++day) {
            lunisol::TableDay d = days.Today();
            MatchReformMonth(zones, day, d);
            // Compared with the end of the table, not of this walk: a historical table that
            // crosses the reform carries its unfinished chunk from the first walk into the second.
            append(d, day == to);
            // Leaving before Next() keeps the walker from computing a day beyond the range.
            if (day == lastDay) break;
            days.Next();
        }
    };
    if (!zones.historical) {
        walk(from, to);
        return 0;
    }
    // From 1967-12-30 to 1968-01-02 both walks run, with two days each. Because from is not after
    // to, at least one of them runs and reaches the last day, which triggers the final write.
    if (from < kZoneReformDay) walk(from, std::min(to, kZoneReformDay - 1));
    if (to >= kZoneReformDay) walk(std::max(from, kZoneReformDay), to);
    return 0;
}

VerbRun DeclareTable(CLI::App& cmd, const Context& ctx) {
    auto o = std::make_shared<TableOptions>();
    AddArgument(cmd, "FROM", o->first, ReadDate());
    AddArgument(cmd, "TO", o->last, ReadDate());
    AddTimeZoneOption(cmd, o->timeZone);
    AddFlag(cmd, "--historical", o->historical);
    return [o, &ctx] { return RunTable(*o, ctx.out, ctx.err); };
}

struct TermsOptions {
    std::optional<int> year;
    std::optional<int> timeZone;
};

VerbRun DeclareTerms(CLI::App& cmd, const Context& ctx) {
    auto o = std::make_shared<TermsOptions>();
    AddArgument(cmd, "YEAR", o->year, ReadInt(1, 9999, "năm"));
    AddTimeZoneOption(cmd, o->timeZone);
    return [o, &ctx] {
        const int year = *o->year;
        tagLUNISOL r{};
        r.nYear = year;
        // The zone has to be in the record before the terms are computed, as it is given nowhere
        // later. Without --tz it is the default of a fresh Place.
        r.dTimeZone = o->timeZone.value_or(Place{}.timeZone);
        WarnIfUnchecked({year}, ctx.err);
        lunisol::ComputeSolarTerms(r);
        std::string text;
        for (int i = 0; i < 12; ++i) {
            // The terms lie in two arrays of twelve. Taking one from each per step interleaves
            // them into 24 lines, with the names paired by the same index.
            const double moments[2] = {r.dTietKhi[i], r.dTrungKhi[i]};
            const char16_t* names[2] = {g_sTietKhi[i], g_sTrungKhi[i]};
            for (int k = 0; k < 2; ++k) {
                const tagSOLARTIME st = JD2ST(moments[k], 0);
                char when[32];
                std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", st.wYear, st.wMonth,
                              st.wDay, st.wHour, st.wMinute);
                text += lv::ToUtf8(names[k]) + "\t" + when + "\n";
            }
        }
        ctx.out.Write(text);
        return kExitOk;
    };
}

struct RiseSetOptions {
    std::optional<Date> date;
    PlaceOptions place;
};

VerbRun DeclareRiseSet(CLI::App& cmd, const Context& ctx) {
    auto o = std::make_shared<RiseSetOptions>();
    AddArgument(cmd, "YYYY-MM-DD", o->date, ReadDate());
    AddPlaceOptions(cmd, o->place);
    return [o, &ctx] {
        const Date d = *o->date;
        const Place p = o->place.Get();
        WarnIfUnchecked({d.year}, ctx.err);
        double sunRise, sunSet, moonRise, moonSet;
        // The argument before the results picks the body: 1 fills the sun's pair of hours, 2 the
        // moon's.
        GetRiseSet(d.day, d.month, d.year, p.latitude, p.longitude, p.timeZone, 1, sunRise, sunSet);
        GetRiseSet(d.day, d.month, d.year, p.latitude, p.longitude, p.timeZone, 2, moonRise, moonSet);
        ctx.out.Write("Mặt trời mọc " + HourText(sunRise) + "\n" + "Mặt trời lặn " + HourText(sunSet) + "\n" +
                      "Mặt trăng mọc " + HourText(moonRise) + "\n" + "Mặt trăng lặn " + HourText(moonSet) + "\n");
        return kExitOk;
    };
}

struct SolarOptions {
    std::optional<int> year, month, day;
    bool leap = false;
    std::optional<int> timeZone;
    bool historical = false;
};

int RunSolar(const SolarOptions& o, Output& out, std::string& err) {
    const ZoneChoice zones = ZoneChoiceOf(o.timeZone, o.historical);
    const int year = *o.year, month = *o.month, day = *o.day;
    const bool leap = o.leap;
    tagLUNISOL r;
    // Asking for day 1 first separates two errors: failure here means the lunar year has no such
    // month, and success yields the month's length for the next test.
    if (!SolarOfLunar(zones, year, month, leap, 1, r)) {
        throw UsageError{"năm âm lịch " + std::to_string(year) + " không có tháng " +
                         std::to_string(month) + (leap ? " nhuận" : "")};
    }
    const int length = r.nLunarMonthDays;
    // The parser admits days up to 30, but a lunar month may have 29; day 30 of such a month is
    // refused here with its real length.
    if (day > length) {
        throw UsageError{"tháng " + std::to_string(month) + (leap ? " nhuận" : "") +
                         " năm âm lịch " + std::to_string(year) + " chỉ có " +
                         std::to_string(length) + " ngày"};
    }
    // The lookup can still fail although day 1 succeeded: with --historical the two days may fall
    // on different sides of the reform and be converted in different zones.
    if (!SolarOfLunar(zones, year, month, leap, day, r))
        throw UsageError{"không đổi được ngày âm lịch này"};
    // The solar year of the result is judged, not the lunar year typed: a day late in lunar year
    // 2100 can fall in January 2101 and then gets the warning.
    WarnIfUnchecked({r.nYear}, err);
    out.Write(DateIso(r.nYear, r.nMonth, r.nDay) + "\n");
    return 0;
}

VerbRun DeclareSolar(CLI::App& cmd, const Context& ctx) {
    auto o = std::make_shared<SolarOptions>();
    // The last weeks of a lunar year fall in the next solar year, so stopping at 9998 leaves room
    // for results in 9999.
    AddArgument(cmd, "YEAR", o->year, ReadInt(2, 9998, "năm âm lịch"));
    AddArgument(cmd, "MONTH", o->month, ReadInt(1, 12, "tháng âm lịch"));
    AddArgument(cmd, "DAY", o->day, ReadInt(1, 30, "ngày âm lịch"));
    AddFlag(cmd, "--leap", o->leap);
    AddTimeZoneOption(cmd, o->timeZone);
    AddFlag(cmd, "--historical", o->historical);
    return [o, &ctx] { return RunSolar(*o, ctx.out, ctx.err); };
}

struct ReportOptions {
    std::optional<Date> date;
    bool text = false;
    std::optional<std::string> dataDir;
};

int RunReport(const ReportOptions& o, const Environment& env, Output& out, std::string& err) {
    const Date d = *o.date;
    const std::string dataDir = o.dataDir.value_or(env.dataDir);
    // Refuses an empty name only when the user gave it, as "--data=" does; the environment's own
    // directory goes on to CheckDataDir unchanged.
    if (o.dataDir && dataDir.empty()) throw UsageError{"--data cần tên một thư mục"};
    CheckDataDir(dataDir);
    tagLUNISOL r{};
    r.nYear = d.year;
    r.nMonth = d.month;
    r.nDay = d.day;
    // The report has no zone option: the day is converted at noon in +7. The stars and facts below
    // are derived from this record, so the conversion must come first.
    r.nHour = 12;
    r.dTimeZone = 7.0;
    DoiAmDuong(&r, DA_RECOMPUTE_ALL);
    WarnIfUnchecked({d.year}, err);

    almanac::StarList good, bad;
    almanac::AddComputedStars(r, good, bad);
    const almanac::DayFacts facts = almanac::FactsOf(r);
    // Pairs each file with the list it extends. The computed stars are already in the lists, so
    // the report receives both kinds together.
    for (const auto& [name, list] : {std::pair<const char*, almanac::StarList*>{"vansutot.dat", &good},
                                      std::pair<const char*, almanac::StarList*>{"vansuxau.dat", &bad}}) {
        LoadStarFile(dataDir, name, facts, *list, err);
    }
    const std::u16string html = almanac::FormatAlmanacReport(r, good, bad);
    out.Write(lv::ToUtf8(o.text ? almanac::ReportToText(html) : html) + "\n");
    return 0;
}

VerbRun DeclareReport(CLI::App& cmd, const Context& ctx) {
    auto o = std::make_shared<ReportOptions>();
    AddArgument(cmd, "YYYY-MM-DD", o->date, ReadDate());
    AddFlag(cmd, "--text", o->text);
    AddOption(cmd, "--data", o->dataDir, ReadText(), "DIR");
    return [o, &ctx] { return RunReport(*o, ctx.env, ctx.out, ctx.err); };
}

// The verbs. A new verb is a Declare function (see verb.h) and a line here;
// its usage line is quoted when its positionals are too few or too many.
const Verb kVerbs[] = {
    {"day", "lunisol day [YYYY-MM-DD] [--time HH:MM] [--json]", DeclareDay},
    {"month", "lunisol month [YYYY-MM] [--tz Z|--historical]", DeclareMonth},
    {"table", "lunisol table FROM TO [--tz Z|--historical]", DeclareTable},
    {"terms", "lunisol terms YEAR", DeclareTerms},
    {"riseset", "lunisol riseset YYYY-MM-DD [--lat V] [--lon K] [--tz Z]", DeclareRiseSet},
    {"solar", "lunisol solar YEAR MONTH DAY [--leap] [--tz Z|--historical]", DeclareSolar},
    {"report", "lunisol report YYYY-MM-DD [--text] [--data DIR]", DeclareReport},
    {"reminders", "lunisol reminders [FILE] [--from YYYY-MM-DD] [--days N] [--ics [--years N]]", DeclareReminders},
    {"napam", "lunisol napam YEAR [--data DIR]", DeclareNapAm},
    {"battrach", "lunisol battrach YEAR nam|nu", DeclareBatTrach},
    {"cuudieu", "lunisol cuudieu YEAR nam|nu [--age-year Y] [--data DIR]", DeclareCuuDieu},
    {"loban", "lunisol loban MM [--ruler 1|2]", DeclareLoBan},
    {"phases", "lunisol phases YEAR [--tz Z] [--json]", DeclarePhases},
    {"sky", "lunisol sky YYYY-MM [--lat V] [--lon K] [--tz Z] [--json]", DeclareSky},
    {"biorhythm", "lunisol biorhythm BIRTH [--from YYYY-MM-DD] [--days N]", DeclareBiorhythm},
    {"tuvi", "lunisol tuvi YYYY-MM-DD HH:MM nam|nu [--name TEXT] [--year N] [--json] [--data DIR]", DeclareTuVi},
};

std::string Help() {
    std::string help = kHelp;
    // Two is the length of the "%s" marker, which makes way for the usage text of the tool verbs
    // followed by that of tuvi.
    help.replace(help.find("%s"), 2, std::string(kToolHelp) + kTuViHelp);
    return help;
}

// A dash followed by a digit is a negative number, not an option: "-7" is left to be counted as a
// positional, while "-x" and "--foo" match. A lone "-" does not match either.
bool IsOptionLike(const std::string& a) {
    return a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9');
}

// An unknown option among the arguments the verb did not take, or "".
std::string UnknownOption(const CLI::App& cmd) {
    for (const std::string& a : cmd.remaining())
        if (IsOptionLike(a)) return a;
    return "";
}

// A CLI11 parse error in the tool's words; an unknown option is said first.
std::string ParseErrorMessage(const CLI::ParseError& e, const CLI::App* cmd, const char* usage) {
    const std::string what = e.what();
    // Comes first because a mistyped option can cause the later errors, such as its value being
    // taken for a positional; naming the option tells the user more than the consequence would.
    if (cmd && !UnknownOption(*cmd).empty()) return "tùy chọn không rõ: " + QuoteArgument(UnknownOption(*cmd));
    if (cmd && dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        // The exception does not carry the option as an object, so the options are searched for
        // the one that explains it. Positionals are skipped, as they are reported through the
        // usage line.
        for (const CLI::Option* o : cmd->get_options()) {
            if (o->get_positional()) continue;
            const std::string name = o->get_name();
            // The Throw policy refuses a second value once the whole line is read.
            if (o->count() > 1) return "tùy chọn " + name + " được cho hai lần";
            // Rebuilds the message CLI11 gives for a missing value of this option and compares it
            // with the one received. Taking it from the library avoids a copy of its wording here.
            if (what == CLI::ArgumentMismatch::TypedAtLeast(name, 1, o->get_type_name()).what())
                return "tùy chọn " + name + " cần một giá trị";
        }
    }
    if (cmd && dynamic_cast<const CLI::RequiredError*>(&e)) return std::string("sai số tham số; cách dùng: ") + usage;
    return "không đọc được dòng lệnh: " + QuoteArgument(what);
}

// The tool's command line: a subcommand for each verb, in the table's order.
std::vector<std::pair<CLI::App*, VerbRun>> DeclareVerbs(CLI::App& app, const Context& ctx) {
    app.set_help_flag("-h,--help");
    // Zero subcommands are allowed so that a missing verb is not a parse error but is reported by
    // RunVerb.
    app.require_subcommand(0, 1);
    app.allow_extras();  // an unknown verb: said by RunVerb in the tool's words
    std::vector<std::pair<CLI::App*, VerbRun>> verbs;
    for (const Verb& v : kVerbs) {
        CLI::App* cmd = app.add_subcommand(v.name);
        cmd->allow_extras();  // unknown options and extra positionals: said by RunVerb
        // Entries follow the order of kVerbs with none left out. RunVerb depends on this when it
        // uses one index for both tables.
        verbs.emplace_back(cmd, v.declare(*cmd, ctx));
    }
    return verbs;
}

// The arguments as CLI11 is to read them, the last first as CLI11 takes
// them; `cmd` is the verb named first, or null. CLI11 reads "--name=" as a
// bare "--name" that takes the next argument for its value ("--tz= 5" would
// be zone 5): the tool reads the empty value the shell gave, so the option
// gets it as an argument of its own. A flag takes no value, not even
// "--json=true", which CLI11 would allow.
std::vector<std::string> ForCli11(const std::vector<std::string>& args, const CLI::App* cmd) {
    std::vector<std::string> reversed;
    for (auto a = args.rbegin(); a != args.rend(); ++a) {
        const size_t eq = a->find('=');
        const CLI::Option* o = nullptr;
        // Only arguments of the form "--name=..." are looked up, with at least one character in
        // the name. When the first argument is not a known verb, cmd is null and the arguments
        // pass through unchanged.
        if (cmd && a->compare(0, 2, "--") == 0 && eq != std::string::npos && eq > 2)
            o = cmd->get_option_no_throw(a->substr(0, eq));
        // An unknown name is passed on as it stands, so that it ends up among the remaining
        // arguments and can be quoted in the error.
        if (!o || o->get_positional()) {
            reversed.push_back(*a);
        } else if (o->get_items_expected_min() == 0) {
            throw UsageError{"tùy chọn " + o->get_name() + " không nhận giá trị"};
        } else if (eq + 1 == a->size()) {
            // The list is reversed, so the value goes in before its option: "--tz=" is stored as
            // an empty string and then "--tz", which CLI11 reads as the option followed by an
            // empty value.
            reversed.emplace_back();
            reversed.push_back(a->substr(0, eq));
        } else {
            reversed.push_back(*a);
        }
    }
    return reversed;
}

// Reads the command line into the verbs' options and runs the chosen verb.
int RunVerb(const std::vector<std::string>& args, const Context& ctx) {
    CLI::App app{"lunisol", "lunisol"};
    const std::vector<std::pair<CLI::App*, VerbRun>> verbs = DeclareVerbs(app, ctx);
    // Gives the index of the verb that was parsed, or the table's size when there is none; callers
    // must test for that before indexing.
    const auto chosen = [&]() -> size_t {
        for (size_t i = 0; i < verbs.size(); ++i)
            if (verbs[i].first->parsed()) return i;
        return verbs.size();
    };
    const CLI::App* named = nullptr;
    for (const auto& [cmd, run] : verbs)
        if (!args.empty() && cmd->get_name() == args[0]) named = cmd;
    // May itself throw UsageError for a flag with a value. That passes by the handlers below,
    // which take CLI11 exceptions, and reaches RunCli.
    std::vector<std::string> reversed = ForCli11(args, named);
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        ctx.out.Write(Help());
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        // Parsing may fail before a verb was recognized; the message is then built with a null
        // command and an empty usage line.
        const size_t i = chosen();
        throw UsageError{ParseErrorMessage(e, i < verbs.size() ? verbs[i].first : nullptr,
                                           i < verbs.size() ? kVerbs[i].usage : "")};
    }
    // Tested before the missing verb, since a misspelled verb also leaves no subcommand chosen and
    // would otherwise be reported as absent.
    if (!app.remaining().empty())
        throw UsageError{"lệnh không rõ: " + QuoteArgument(app.remaining().front()) + "; xem lunisol --help"};
    const size_t i = chosen();
    if (i == verbs.size()) throw UsageError{"thiếu lệnh; xem lunisol --help"};
    const CLI::App& cmd = *verbs[i].first;
    // Verbs accept extras during the parse, so leftovers must be refused here before the run.
    // Options come before surplus positionals, for which the usage line is shown.
    if (!UnknownOption(cmd).empty()) throw UsageError{"tùy chọn không rõ: " + QuoteArgument(UnknownOption(cmd))};
    if (!cmd.remaining().empty()) throw UsageError{std::string("sai số tham số; cách dùng: ") + kVerbs[i].usage};
    return verbs[i].second();
}

}  // namespace

int RunCli(const std::vector<std::string>& args, const Environment& env, Output& out,
           std::string& err) {
    // Both handlers append to err, so warnings issued before the failure are kept ahead of the
    // message. Exceptions of other types pass through to the caller.
    try {
        const Context ctx{env, out, err};
        return RunVerb(args, ctx);
    } catch (const UsageError& e) {
        err += "lunisol: " + e.message + "\n";
        return kExitUsage;
    } catch (const WriteFailed& e) {
        err += WriteFailedMessage(e.reason);
        return kExitWriteFailed;
    }
}

// Builds the same declarations as a real run and reads them back, so the description follows the
// options actually declared. The closures are not called; the output that discards its text just
// completes the Context.
std::vector<VerbOptions> DescribeVerbs() {
    struct NoOutput final : Output {
        void Write(const std::string&) override {}
    } out;
    const Environment env;
    std::string err;
    const Context ctx{env, out, err};
    CLI::App app{"lunisol", "lunisol"};
    std::vector<VerbOptions> described;
    for (const auto& [cmd, run] : DeclareVerbs(app, ctx)) {
        VerbOptions v;
        v.name = cmd->get_name();
        for (const CLI::Option* o : cmd->get_options()) {
            if (o == cmd->get_help_ptr()) continue;
            if (o->get_positional()) {
                v.positionals.push_back(o->get_name());
                continue;
            }
            v.options.push_back(o->get_name());
            // Uses the same test as ForCli11 to tell flags apart: --json is listed among the
            // options alone, --data here as well.
            if (o->get_items_expected_min() > 0) v.valueOptions.push_back(o->get_name());
        }
        described.push_back(v);
    }
    return described;
}

// Gives other source files access to the warning, which has internal linkage here, including its
// check against repeated lines.
void WarnOutsideCheckedYears(int firstYear, int lastYear, std::string& err) {
    WarnIfUnchecked({firstYear, lastYear}, err);
}

// An empty reason drops the colon too, so the message still ends cleanly.
std::string WriteFailedMessage(const std::string& reason) {
    return "lunisol: không ghi được kết quả ra đầu ra chuẩn" + (reason.empty() ? "" : ": " + reason) +
           "\n";
}

}  // namespace cli
