/*
 * Prints the biorhythm values of a run of consecutive days as tab-separated text. DeclareBiorhythm
 * binds the arguments to a shared options record and returns a closure; the parser fills that
 * record before the closure hands it to RunBiorhythm. The rows are computed on whole day numbers,
 * which are turned back into civil dates for printing.
 */
#include "biorhythm_table.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "cycles.h"
#include "options.h"
#include "utf.h"

namespace cli {

namespace {

constexpr int kDefaultDays = biorhythm::kSpanDays;
constexpr int kMaxDays = 36600;  // a hundred years

tagSOLARTIME SolarOf(const Date& d) {
    return {static_cast<uint16_t>(d.year), static_cast<uint16_t>(d.month), 0, static_cast<uint16_t>(d.day), 0, 0, 0, 0};
}

// The civil date of `unixTime` in zone +7, the program's zone.
tagSOLARTIME Today(int64_t unixTime) {
    const int64_t local = unixTime + 7 * 3600;
    int64_t days = local / 86400;
    // Integer division rounds toward zero, so a negative remainder means the day is one too late:
    // a local time of -1 second gives 0 days, corrected to -1, which is 1969-12-31.
    if (local % 86400 < 0) days -= 1;
    return JD2ST(2440587.5 + static_cast<double>(days), 0);  // day 0 is 1970-01-01
}

std::string Header() {
    std::string line = "date\tdays";
    for (const biorhythm::CycleInfo& c : biorhythm::kCycles) line += "\t" + lv::ToUtf8(c.name);
    return line + "\n";
}

struct BiorhythmOptions {
    std::optional<Date> birth, from;
    std::optional<int> days;
};

int RunBiorhythm(const BiorhythmOptions& o, const Environment& env, Output& out) {
    const tagSOLARTIME birth = SolarOf(*o.birth);
    const tagSOLARTIME from = o.from ? SolarOf(*o.from) : Today(env.unixTime);
    const int days = o.days.value_or(kDefaultDays);
    const int32_t first = biorhythm::DayNumberOf(from);
    const int32_t lastAllowed = biorhythm::DayNumberOf(SolarOf(Date{9999, 12, 31}));
    // first + days - 1 is the day of the last row. The check comes before the first Write, so a
    // refused range leaves no partial table.
    if (first + days - 1 > lastAllowed) throw UsageError{"bảng đi quá năm 9999"};

    std::string text = Header();
    const int32_t d0 = biorhythm::DaysBetween(birth, from);
    for (int k = 0; k < days; ++k) {
        // A day number stands for noon, so half a day is taken off to reach the midnight that
        // begins the civil date.
        const tagSOLARTIME day = JD2ST(first + k - 0.5, 0);
        char head[40];
        std::snprintf(head, sizeof head, "%04d-%02d-%02d\t%d", day.wYear, day.wMonth, day.wDay, d0 + k);
        text += head;
        for (const biorhythm::CycleInfo& c : biorhythm::kCycles)
            text += "\t" + std::to_string(biorhythm::CycleValue(d0 + k, c.period));
        text += "\n";
        if (text.size() > (1u << 16)) {
            out.Write(text);
            text.clear();
        }
    }
    out.Write(text);
    return kExitOk;
}

}  // namespace

VerbRun DeclareBiorhythm(CLI::App& cmd, const Context& ctx) {
    auto o = std::make_shared<BiorhythmOptions>();
    AddArgument(cmd, "BIRTH", o->birth, ReadDate());
    AddOption(cmd, "--from", o->from, ReadDate(), "YYYY-MM-DD");
    AddOption(cmd, "--days", o->days, ReadInt(1, kMaxDays, "số ngày"), "N");
    return [o, &ctx] { return RunBiorhythm(*o, ctx.env, ctx.out); };
}

}  // namespace cli
