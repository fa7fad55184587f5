/*
 * Implements four verbs, each as a Declare function that registers arguments on the command and a
 * Run function that computes and prints the answer. The two share an options struct: the parser
 * fills it after Declare returns, and the returned closure passes it to Run. Run checks its input,
 * calls the tools library, and writes its output in a single call at the end. Bad input and
 * unusable data files leave as UsageError before that write, so a failed verb prints no partial
 * answer.
 */
#include "tool_commands.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "bat_trach.h"
#include "lo_ban.h"
#include "lunisol.h"
#include "nine_stars.h"
#include "options.h"
#include "sixty_years.h"
#include "star_files.h"
#include "utf.h"

namespace cli {

// The defaults stated here are set elsewhere: the present year in RunCuuDieu and the first ruler
// in RunLoBan. Change them together.
const char kToolHelp[] =
    "  lunisol napam YEAR [--data DIR]\n"
    "        can chi và ngũ hành nạp âm của năm, theo 60hoagiap.dat.\n"
    "  lunisol battrach YEAR nam|nu\n"
    "        Bát trạch: trạch (quẻ) của người sinh năm YEAR và tám hướng tốt, xấu.\n"
    "  lunisol cuudieu YEAR nam|nu [--age-year Y] [--data DIR]\n"
    "        sao hạn Cửu diệu của người sinh năm YEAR trong năm Y (mặc định: năm nay),\n"
    "        theo cuudieu.dat.\n"
    "  lunisol loban MM [--ruler 1|2]\n"
    "        cung của số đo MM (milimét, dấu chấm thập phân) trên thước Lỗ Ban 8 cung\n"
    "        (429.3 mm, mặc định) hay 10 cung (387.5 mm), và các vạch cung 70 mm từ đó.\n";

namespace {

std::string Utf8(const char16_t* text) { return lv::ToUtf8(text); }

// Limits a year to 1 to 9999, so 0 and 10000 are refused while parsing and the Run functions need
// no range check. The argument names the value in the error message.
Read<int> ReadYear(const char* what) { return ReadInt(1, 9999, what); }

// "nam" (male) or "nu"/"nữ" (female): true for male.
Read<bool> ReadSex() {
    // The comparison is exact, so "Nam" with a capital is refused.
    return [](const std::string& text) {
        if (text == "nam") return true;
        if (text == "nu" || text == "nữ") return false;
        throw UsageError{"giới tính phải là nam hoặc nu, không phải " + QuoteArgument(text)};
    };
}

// The year of the present in zone 7, as the program's pickers start there.
int CurrentYear(int64_t unixTime) {
    // The seven hours are added before dividing, so that the day turns at local midnight. For
    // 1797949380 this gives day 20809, with 21:23 left over.
    int64_t days = (unixTime + 7 * 3600) / 86400;
    // Integer division rounds toward zero, which would put times before 1970 a day late. A shifted
    // time of -1 gives 0 with remainder -1, corrected here to day -1.
    if ((unixTime + 7 * 3600) % 86400 < 0) --days;
    return JD2ST(2440587.5 + static_cast<double>(days), 0).wYear;  // 1970-01-01 00:00
}

// The data file's path; a file that is missing or cannot be read fails: its
// contents are the verb's answer.
std::string DataFile(const std::string& dir, const char* name, lv::ReadStatus status) {
    const std::string where = std::string(name) + " trong " + dir;
    switch (status) {
    case lv::ReadStatus::kOk: return dir + "/" + name;
    case lv::ReadStatus::kMissing: throw UsageError{"không tìm thấy file " + where};
    case lv::ReadStatus::kNotReadable: throw UsageError{"không đọc được file " + where};
    case lv::ReadStatus::kNotRegular: throw UsageError{where + " không phải là file"};
    case lv::ReadStatus::kTooLarge: throw UsageError{"file " + where + " quá lớn"};
    // Leaves the switch for the general message below, which also covers a value outside the
    // listed ones.
    case lv::ReadStatus::kReadError: break;
    }
    throw UsageError{"lỗi khi đọc file " + where};
}

// Picks the --data folder if given, otherwise the environment's, and has it checked before a file
// is opened in it.
std::string DataDir(const std::optional<std::string>& option, const Environment& env) {
    const std::string dir = option.value_or(env.dataDir);
    // An explicit empty --data is an error and does not fall back to the default, since value_or
    // replaces only an absent option.
    if (option && dir.empty()) throw UsageError{"--data cần tên một thư mục"};
    CheckDataDir(dir);
    return dir;
}

// The fields are optional so that an argument not given can be told from a value. RunNapAm
// dereferences year unchecked, so it must be filled before the run.
struct NapAmOptions {
    std::optional<int> year;
    std::optional<std::string> dataDir;
};

int RunNapAm(const NapAmOptions& o, const Environment& env, Output& out) {
    const int year = *o.year;
    const std::string dir = DataDir(o.dataDir, env);
    const tools::SixtyYearFile file = tools::ReadSixtyYears(dir + "/60hoagiap.dat");
    DataFile(dir, "60hoagiap.dat", file.result.status);
    const int32_t n = tools::CycleIndexOfYear(year);
    // The file may hold fewer records than the cycle has years. The index counts from 0 and the
    // message from 1: 1990 has index 6, so a file of three records is refused with "năm thứ 7". A
    // negative index would become a huge size_t and be refused too.
    if (static_cast<size_t>(n) >= file.records.size())
        throw UsageError{"60hoagiap.dat trong " + dir + " chỉ có " + std::to_string(file.records.size()) +
                         " năm, không có năm thứ " + std::to_string(n + 1) + " của chu kỳ"};
    const tools::tagHOAGIAP& record = file.records[static_cast<size_t>(n)];
    const tools::SixtyYearRow row = tools::SixtyYearRowOf(record, static_cast<size_t>(n));
    // The word is null when the record's element number has no name; the output then shows "?" and
    // the verb still succeeds.
    const char16_t* word = tools::ElementWord(record.nElement);
    out.Write("Năm " + std::to_string(year) + ": " + lv::ToUtf8(row.canChi) + "\n" + "Nạp âm: " +
              lv::ToUtf8(row.element) + "\n" + "Ngũ hành: " + (word ? Utf8(word) : "?") + "\n");
    return kExitOk;
}

struct BatTrachOptions {
    std::optional<int> year;
    std::optional<bool> male;
};

// Combines two results of the library: ready-made lines and, for each direction, the meaning of
// its fortune. It reads no data file, so it takes no environment.
int RunBatTrach(const BatTrachOptions& o, Output& out) {
    const int year = *o.year;
    const bool male = *o.male;
    const std::vector<std::u16string> lines = tools::BatTrachLines(year, male);
    const int32_t trigram = tools::HouseTrigram(year, male);
    std::string text = lv::ToUtf8(lines[0]) + "\n";
    // lines[0] is the trigram, so direction d is at d + 1. FortuneOf must number directions in the
    // same order as the lines, or a direction would get another's meaning: for 1984 nam, d = 0
    // joins "Tây Bắc: +Sinh Khí" with "tài lộc, thăng tiến".
    for (int d = 0; d < tools::kDirectionCount; ++d)
        text += lv::ToUtf8(lines[static_cast<size_t>(d) + 1]) + " (" +
                Utf8(tools::kFortuneMeanings[tools::FortuneOf(trigram, d)]) + ")\n";
    out.Write(text);
    return kExitOk;
}

struct CuuDieuOptions {
    std::optional<int> birth;
    std::optional<bool> male;
    std::optional<int> viewYear;
    std::optional<std::string> dataDir;
};

int RunCuuDieu(const CuuDieuOptions& o, const Environment& env, Output& out) {
    const int birth = *o.birth;
    const bool male = *o.male;
    const int view = o.viewYear ? *o.viewYear : CurrentYear(env.unixTime);
    // Equal years pass and give age 1. The check stands before the folder is looked at, so a wrong
    // year is reported even when the data is missing too.
    if (view < birth)
        throw UsageError{"năm xem " + std::to_string(view) + " trước năm sinh " + std::to_string(birth) +
                         ": chưa có sao hạn"};
    const std::string dir = DataDir(o.dataDir, env);
    const int32_t key = tools::NineStarKey(birth, view);
    const tools::NineStarSearch search = tools::FindNineStar(dir + "/cuudieu.dat", key, male);
    DataFile(dir, "cuudieu.dat", search.result.status);
    // A readable file can still lack an entry for this key and sex. That is tested after the read
    // status, so that a missing file is not reported as a missing star.
    if (!search.found)
        throw UsageError{"cuudieu.dat trong " + dir + " không có sao nào cho " + (male ? "nam" : "nữ") +
                         " ở khóa " + std::to_string(key)};
    std::string text = Utf8(search.star.szText);
    // Erases the CR of each pair and keeps the LF, so "a\r\nb" becomes "a\nb". Each pass removes
    // one character, so the loop ends; a CR not followed by LF stays.
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    out.Write("Năm sinh " + std::to_string(birth) + ", năm xem " + std::to_string(view) + ", " +
              (male ? "nam" : "nữ") + ", tuổi " + std::to_string(tools::CountedAge(birth, view)) + ": sao " +
              Utf8(search.star.szName) + "\n" + text + "\n");
    return kExitOk;
}

// The length stays as typed text, because ReadLength tells negative, too large and malformed input
// apart and the messages quote what was typed.
struct LoBanOptions {
    std::optional<std::string> length;
    std::optional<int> ruler;
};

int RunLoBan(const LoBanOptions& o, Output& out) {
    const std::string& typed = *o.length;
    const tools::LengthReading length = tools::ReadLength(lv::ToUtf16(typed));
    switch (length.status) {
    case tools::LengthStatus::kNumber: break;
    case tools::LengthStatus::kNegative: throw UsageError{"số đo không được âm: " + QuoteArgument(typed)};
    case tools::LengthStatus::kTooLarge: throw UsageError{"số đo quá lớn (tối đa 999999999 mm): " + QuoteArgument(typed)};
    case tools::LengthStatus::kNotANumber:
    case tools::LengthStatus::kMalformed:
        throw UsageError{"số đo phải là số milimét, dấu chấm thập phân (ví dụ 1250.5), không phải " +
                         QuoteArgument(typed)};
    }
    // The option counts rulers from 1 and the library from 0; without the option the first ruler
    // is used.
    const int ruler = o.ruler ? *o.ruler - 1 : 0;
    const tools::LoBanRuler& r = tools::LoBanRulerAt(ruler);
    const double mm = length.millimetres;
    const int32_t sub = tools::SubSectionAt(mm, ruler);
    // Four sub-sections make one section, so dividing by 4 gives the section. 1250.5 mm on the
    // second ruler has sub-section index 9, hence section index 2, VƯỢNG.
    const char16_t* section = r.sectionNames[sub / 4];
    char line[128];
    // Prints without trailing zeros, so 430 stays "430" and 1250.5 keeps its fraction. Ten
    // significant digits hold the largest accepted whole number without an exponent.
    std::snprintf(line, sizeof line, "%.10g", mm);
    // The section name begins with its sign, which is both printed and used to choose between
    // "tốt" and "xấu".
    std::string text = Utf8(r.listText) + ": " + line + " mm ở cung " + Utf8(section) + " (" + Utf8(r.subNames[sub]) +
                       "), " + (section[0] == u'+' ? "tốt" : "xấu") + "\n";
    const double start = tools::ScaleStart(mm);
    std::snprintf(line, sizeof line, "Các vạch cung từ %.0f đến %.0f mm:\n", start, start + tools::kScaleMillimetres);
    text += line;
    for (const tools::LoBanMark& m : tools::LoBanMarks(mm, ruler, 96, 96)) {
        std::snprintf(line, sizeof line, "%.1f\t", m.at);
        text += line + lv::ToUtf8(m.text) + "\n";
    }
    out.Write(text);
    return kExitOk;
}

}  // namespace

// The options live in a shared_ptr because they must outlast this function: the parser writes into
// them later and the closure reads them after that. ctx is captured by reference, so the caller
// must keep it alive until the verb has run.
VerbRun DeclareNapAm(CLI::App& cmd, const Context& ctx) {
    auto o = std::make_shared<NapAmOptions>();
    AddArgument(cmd, "YEAR", o->year, ReadYear("năm"));
    AddOption(cmd, "--data", o->dataDir, ReadText(), "DIR");
    return [o, &ctx] { return RunNapAm(*o, ctx.env, ctx.out); };
}

VerbRun DeclareBatTrach(CLI::App& cmd, const Context& ctx) {
    auto o = std::make_shared<BatTrachOptions>();
    AddArgument(cmd, "YEAR", o->year, ReadYear("năm sinh"));
    AddArgument(cmd, "nam|nu", o->male, ReadSex());
    return [o, &ctx] { return RunBatTrach(*o, ctx.out); };
}

VerbRun DeclareCuuDieu(CLI::App& cmd, const Context& ctx) {
    auto o = std::make_shared<CuuDieuOptions>();
    AddArgument(cmd, "YEAR", o->birth, ReadYear("năm sinh"));
    AddArgument(cmd, "nam|nu", o->male, ReadSex());
    // Left empty when not given, so that the present year is worked out at run time from the
    // environment's clock.
    AddOption(cmd, "--age-year", o->viewYear, ReadYear("năm xem"), "Y");
    AddOption(cmd, "--data", o->dataDir, ReadText(), "DIR");
    return [o, &ctx] { return RunCuuDieu(*o, ctx.env, ctx.out); };
}

VerbRun DeclareLoBan(CLI::App& cmd, const Context& ctx) {
    auto o = std::make_shared<LoBanOptions>();
    AddArgument(cmd, "MM", o->length, ReadText());
    // The range 1 to 2 keeps the ruler index in RunLoBan at 0 or 1.
    AddOption(cmd, "--ruler", o->ruler, ReadInt(1, 2, "thước"), "1|2");
    return [o, &ctx] { return RunLoBan(*o, ctx.out); };
}

}  // namespace cli
