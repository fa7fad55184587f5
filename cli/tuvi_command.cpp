#include "tuvi_command.h"

#include <memory>
#include <optional>

#include "la_so.h"
#include "lunisol.h"
#include "star_files.h"
#include "tuvi_chart.h"
#include "utf.h"

namespace cli {

const char kTuViHelp[] =
    "  lunisol tuvi YYYY-MM-DD HH:MM nam|nu [--name TEXT] [--year N] [--json] [--data DIR]\n"
    "        lá số Tử vi của người sinh lúc HH:MM ngày YYYY-MM-DD (giờ +7): mười hai\n"
    "        cung với sao và độ sáng, đại hạn, tiểu hạn, cục, mệnh, thân, Tuần, Triệt;\n"
    "        sao lưu theo năm N (mặc định: năm âm lịch hôm nay). Đọc saotuvi.dat và\n"
    "        60hoagiap.dat của thư mục Data cài đặt.\n";

namespace {

struct TuViOptions {
    std::optional<Date> date;
    std::optional<TimeOfDay> time;
    std::optional<bool> male;
    std::optional<std::string> name;
    std::optional<int> year;
    std::optional<std::string> dataDir;
    bool json = false;
};

Read<bool> ReadSex() {
    return [](const std::string& text) {
        if (text == "nam") return true;
        if (text == "nu" || text == "nữ") return false;
        throw UsageError{"giới tính phải là nam hoặc nu, không phải " + QuoteArgument(text)};
    };
}

// The chart's name field holds 29 UTF-16 units.
Read<std::string> ReadName() {
    return [](const std::string& text) {
        if (lv::ToUtf16(text).size() > horoscope::kPersonNameUnits - 1)
            throw UsageError{"họ tên dài quá 29 ký tự: " + QuoteArgument(text)};
        return text;
    };
}

// A data file the chart cannot do without.
void RequireFile(const std::string& dir, const char* name, lv::ReadStatus status) {
    const std::string where = std::string(name) + " trong " + dir;
    switch (status) {
    case lv::ReadStatus::kOk: return;
    case lv::ReadStatus::kMissing: throw UsageError{"không tìm thấy file " + where};
    case lv::ReadStatus::kNotReadable: throw UsageError{"không đọc được file " + where};
    case lv::ReadStatus::kNotRegular: throw UsageError{where + " không phải là file"};
    case lv::ReadStatus::kTooLarge: throw UsageError{"file " + where + " quá lớn"};
    case lv::ReadStatus::kReadError: break;
    }
    throw UsageError{"lỗi khi đọc file " + where};
}

// The lunar record of a civil date and time in zone +7, as the entry
// dialog converts a birth.
tagLUNISOL Converted(int year, int month, int day, int hour, int minute) {
    tagLUNISOL r{};
    r.nYear = year;
    r.nMonth = month;
    r.nDay = day;
    r.nHour = hour;
    r.nMinute = minute;
    r.dTimeZone = 7.0;
    DoiAmDuong(&r, DA_RECOMPUTE_ALL);
    return r;
}

int RunTuVi(const TuViOptions& o, const Environment& env, Output& out) {
    const Date& d = *o.date;
    const std::string dir = o.dataDir.value_or(env.dataDir);
    if (o.dataDir && dir.empty()) throw UsageError{"--data cần tên một thư mục"};
    CheckDataDir(dir);
    const horoscope::ChartFiles files = horoscope::ReadChartFiles(dir);
    RequireFile(dir, horoscope::kCycleFileName, files.cycleStatus);
    RequireFile(dir, horoscope::kStarFileName, files.starStatus);

    // The flowing year: the lunar year of today in zone +7, as the program's
    // calendar shows it, or the cycle year that begins in --year.
    int viewYear = 0, viewCanChi = 0;
    if (o.year) {
        viewYear = *o.year;
        viewCanChi = ((viewYear - 4) % 60 + 60) % 60;
    } else {
        const int64_t local = env.unixTime + 7 * 3600;
        const int64_t days = local / 86400 - (local % 86400 < 0 ? 1 : 0);
        const tagSOLARTIME today = JD2ST(2440587.5 + static_cast<double>(days), 0);
        const tagLUNISOL now = Converted(today.wYear, today.wMonth, today.wDay, 12, 0);
        viewCanChi = now.nYearCanChi;
        viewYear = today.wYear - (now.nLunarMonth > today.wMonth ? 1 : 0);
    }

    horoscope::tagLASO chart{};
    const std::u16string name = lv::ToUtf16(o.name.value_or(""));
    std::copy(name.begin(), name.end(), chart.szName);
    chart.bMale = *o.male ? 1 : 0;
    chart.stBirth = Converted(d.year, d.month, d.day, o.time->hour, o.time->minute);
    horoscope::LapLaSo(chart, viewCanChi, files.data);

    const TuViChart view{chart, viewYear, viewCanChi};
    out.Write(o.json ? JsonText(TuViChartJson(view)) : TuViChartText(view));
    return kExitOk;
}

}  // namespace

VerbRun DeclareTuVi(CLI::App& cmd, const Context& ctx) {
    auto o = std::make_shared<TuViOptions>();
    AddArgument(cmd, "YYYY-MM-DD", o->date, ReadDate());
    AddArgument(cmd, "HH:MM", o->time, ReadTime());
    AddArgument(cmd, "nam|nu", o->male, ReadSex());
    AddOption(cmd, "--name", o->name, ReadName(), "TEXT");
    AddOption(cmd, "--year", o->year, ReadInt(1, 9999, "năm xem"), "N");
    AddOption(cmd, "--data", o->dataDir, ReadText(), "DIR");
    AddFlag(cmd, "--json", o->json);
    return [o, &ctx] { return RunTuVi(*o, ctx.env, ctx.out); };
}

}  // namespace cli
