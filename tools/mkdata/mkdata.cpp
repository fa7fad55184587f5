// mkdata: compiles the readable sources of the installed data files.
//
//   mkdata stars TABLE.tsv OUT.dat      star rule files (vansutot, vansuxau)
//   mkdata reminders TABLE.tsv OUT.dat  the starter reminder file (lichnhan)
//   mkdata hoagiap TABLE.tsv OUT.dat    the sixty-year cycle (60hoagiap)
//   mkdata cuudieu TABLE.tsv OUT.dat    the nine stars (cuudieu)
//   mkdata tuvi TABLE.tsv OUT.dat       the Tử vi star catalogue (saotuvi)
//   mkdata themes SOURCES PICTURES OUT  the twelve Today themes: SOURCES/NN.theme
//                                       with PICTURES/NN.ppm -> OUT/NN.tsk, NN = 00 ... 11
//
// Exit status: 0 written, 1 the source has errors (each printed as
// "TABLE.tsv:LINE: message", nothing written), 2 wrong usage or a file
// that cannot be read or written.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "file_io.h"
#include "reminder_source.h"
#include "star_source.h"
#include "theme_compile.h"
#include "tool_sources.h"
#include "tuvi_source.h"

namespace {

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Why a compiled file could not be written.
const char* SaveProblem(lv::SaveStatus status) {
    switch (status) {
    case lv::SaveStatus::kOk: return "written";
    case lv::SaveStatus::kNotRegular: return "it exists and is not a regular file";
    case lv::SaveStatus::kMissingFolder: return "its folder does not exist";
    case lv::SaveStatus::kNotWritable: return "no file may be created in its folder";
    case lv::SaveStatus::kWriteError: return "writing failed (is the disk full?)";
    case lv::SaveStatus::kReplaceError: return "the new file could not replace it";
    }
    return "unknown failure";
}

int CompileStars(const std::string& source, const std::string& target) {
    std::string text;
    if (!ReadFile(source, text)) {
        std::fprintf(stderr, "mkdata: cannot read %s\n", source.c_str());
        return 2;
    }
    const mkdata::StarTable table = mkdata::CompileStarTable(text);
    for (const mkdata::SourceError& e : table.errors)
        std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), e.line, e.message.c_str());
    if (!table.errors.empty()) return 1;

    std::vector<uint8_t> bytes(table.records.size() * almanac::kStarRecordSize);
    for (size_t i = 0; i < table.records.size(); ++i)
        almanac::EncodeStar(table.records[i], bytes.data() + i * almanac::kStarRecordSize);
    // Replaced atomically, so a failed build never leaves a truncated .dat
    // that a later build would take as up to date.
    const lv::SaveStatus saved = lv::SaveFileAtomically(target, bytes.data(), bytes.size());
    if (saved != lv::SaveStatus::kOk) {
        std::fprintf(stderr, "mkdata: cannot write %s: %s\n", target.c_str(), SaveProblem(saved));
        return 2;
    }
    std::printf("mkdata: %s: %d stars, %zu records -> %s\n", source.c_str(), table.stars,
                table.records.size(), target.c_str());
    return 0;
}

// Writes a table's records, or prints its errors; the exit status as for
// the star tables.
template <typename Table, typename Encode>
int WriteTable(const std::string& source, const std::string& target, const Table& table, size_t recordSize,
               Encode encode, const char* what) {
    for (const mkdata::SourceError& e : table.errors)
        std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), e.line, e.message.c_str());
    if (!table.errors.empty()) return 1;
    std::vector<uint8_t> bytes(table.records.size() * recordSize);
    for (size_t i = 0; i < table.records.size(); ++i) encode(table.records[i], bytes.data() + i * recordSize);
    const lv::SaveStatus saved = lv::SaveFileAtomically(target, bytes.data(), bytes.size());
    if (saved != lv::SaveStatus::kOk) {
        std::fprintf(stderr, "mkdata: cannot write %s: %s\n", target.c_str(), SaveProblem(saved));
        return 2;
    }
    std::printf("mkdata: %s: %zu %s -> %s\n", source.c_str(), table.records.size(), what, target.c_str());
    return 0;
}

int CompileTable(const std::string& kind, const std::string& source, const std::string& target) {
    std::string text;
    if (!ReadFile(source, text)) {
        std::fprintf(stderr, "mkdata: cannot read %s\n", source.c_str());
        return 2;
    }
    if (kind == "reminders")
        return WriteTable(source, target, mkdata::CompileReminderTable(text), reminders::kRecordSize,
                          reminders::EncodeReminder, "reminders");
    if (kind == "hoagiap")
        return WriteTable(source, target, mkdata::CompileSixtyYearTable(text), tools::kHoaGiapRecordSize,
                          tools::EncodeHoaGiap, "years");
    if (kind == "tuvi")
        return WriteTable(source, target, mkdata::CompileTuViTable(text), horoscope::kStarRecordSize,
                          horoscope::EncodeSaoTuVi, "stars");
    return WriteTable(source, target, mkdata::CompileNineStarTable(text), tools::kCuuDieuRecordSize,
                      tools::EncodeCuuDieu, "stars");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "themes") return mkdata::CompileThemes(argv[2], argv[3], argv[4]);
    const std::string kind = argc == 4 ? argv[1] : "";
    if (kind == "stars") return CompileStars(argv[2], argv[3]);
    if (kind == "reminders" || kind == "hoagiap" || kind == "cuudieu" ||
        kind == "tuvi") return CompileTable(kind, argv[2], argv[3]);
    std::fprintf(stderr, "usage: mkdata stars|reminders|hoagiap|cuudieu|tuvi TABLE.tsv OUT.dat\n"
                         "       mkdata themes SOURCES PICTURES OUT\n");
    return 2;
}
