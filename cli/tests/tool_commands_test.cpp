// The divination tools' verbs of the lunisol tool, run in-process over the
// data files the build compiled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "commands.h"
#include "sixty_years.h"

namespace {

namespace fs = std::filesystem;

using clitest::Result;

// In UTC this is 14:23 of the same day, well clear of a year boundary, so the year is 2026 in
// either zone.
constexpr int64_t kNow = 1797949380;  // 2026-12-22 21:23 in zone 7

// Runs one command line against a fixed environment. Passing another dataDir stands in for a
// different installed data folder, while a --data argument inside args takes precedence over it.
Result Lunisol(const std::vector<std::string>& args, const std::string& dataDir = LV_TOOL_DATA_DIR) {
    cli::Environment env;
    env.dataDir = dataDir;
    // The fixed clock keeps the default view year at 2026; the cuudieu checks without --age-year
    // depend on it.
    env.unixTime = kNow;
    return clitest::RunInProcess(args, env);
}

using clitest::Lines;

TEST(ToolVerbs, BatTrachGivesTheTrigramAndTheEightDirections) {
    const Result man = Lunisol({"battrach", "1984", "nam"});
    ASSERT_EQ(man.code, 0) << man.err;
    const auto lines = Lines(man.out);
    // One line for the trigram and one for each of the eight directions. The count is asserted
    // first because the checks below index into the vector.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Trạch: ĐOÀI");
    EXPECT_EQ(lines[1], "Tây Bắc: +Sinh Khí (tài lộc, thăng tiến)");
    EXPECT_EQ(lines[4], "Chính Đông: -Tuyệt Mệnh (tổn hại nặng nhất)");
    EXPECT_EQ(Lines(Lunisol({"battrach", "1984", "nu"}).out)[0], "Trạch: CẤN");
    // The accented spelling must be read as female too: the second line differs from the male
    // chart's Sinh Khí.
    EXPECT_EQ(Lines(Lunisol({"battrach", "1984", "nữ"}).out)[1], "Tây Bắc: +Thiên Y (sức khỏe, quý nhân)");
}

TEST(ToolVerbs, CuuDieuGivesTheStarAndItsDescription) {
    const Result r = Lunisol({"cuudieu", "1984", "nam", "--age-year", "2024"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_GE(lines.size(), 3u);
    // The age counts the birth year as one: 2024 - 1984 + 1 = 41. By the same count a birth in the
    // year viewed gives 1, as the last check shows.
    EXPECT_EQ(lines[0], "Năm sinh 1984, năm xem 2024, nam, tuổi 41: sao Thái Dương");
    EXPECT_EQ(lines[1].rfind("Thái Dương là cát tinh", 0), 0u) << lines[1];
    // The star's text can hold CR LF pairs, which RunCuuDieu reduces to LF before writing.
    EXPECT_EQ(r.out.find('\r'), std::string::npos) << "lines end in LF on the terminal";
    EXPECT_EQ(Lines(Lunisol({"cuudieu", "1984", "nu", "--age-year", "2024"}).out)[0],
              "Năm sinh 1984, năm xem 2024, nữ, tuổi 41: sao Thổ Tú");
    EXPECT_EQ(Lines(Lunisol({"cuudieu", "1998", "nu"}).out)[0], "Năm sinh 1998, năm xem 2026, nữ, tuổi 29: sao Vân Hớn")
        << "the year viewed defaults to the present";
    EXPECT_EQ(Lines(Lunisol({"cuudieu", "2026", "nam"}).out)[0], "Năm sinh 2026, năm xem 2026, nam, tuổi 1: sao La Hầu");
}

TEST(ToolVerbs, NapAmGivesTheYearsElement) {
    EXPECT_EQ(Lunisol({"napam", "1984"}).out, "Năm 1984: Giáp Tý\nNạp âm: Hải Trung Kim (Vàng trong biển)\nNgũ hành: Kim\n");
    // 1984 opens a cycle of sixty, so 2043 (1984 + 59) is its last year and reads the last record
    // of the table.
    EXPECT_EQ(Lines(Lunisol({"napam", "2043"}).out)[1], "Nạp âm: Đại Hải Thủy (Nước biển lớn)");
    EXPECT_EQ(Lines(Lunisol({"napam", "1924"}).out)[0], "Năm 1924: Giáp Tý") << "the cycle's other year";
    EXPECT_EQ(Lines(Lunisol({"napam", "2024"}).out)[2], "Ngũ hành: Hỏa");
}

// A data folder holding only the first three years of the cycle.
std::string ShortCycleDir() {
    const fs::path dir = fs::path(::testing::TempDir()) / "tool_verbs_short";
    fs::create_directories(dir);
    // Three whole records, so the file is well formed but short: a lookup past the third year has
    // to fail on the record count and not on reading the file.
    std::vector<uint8_t> bytes(3 * tools::kHoaGiapRecordSize);
    std::ifstream(std::string(LV_TOOL_DATA_DIR) + "/60hoagiap.dat", std::ios::binary)
        .read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream is a temporary that closes at the end of the statement, so the copy is complete
    // before the path is returned. Opening it truncates an earlier copy, so the helper can be
    // called repeatedly.
    std::ofstream((dir / "60hoagiap.dat").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return dir.string();
}

TEST(ToolVerbs, LoBanNamesTheSectionAndTheMarksOfTheStretch) {
    const Result r = Lunisol({"loban", "430"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = Lines(r.out);
    // Two heading lines and six marks. Sub-sections are 429.3 / 32 = 13.4 mm wide, so the marks
    // run 429.3, 442.7 and so on to 496.4, the last one before 500.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Thước 8 (429.3): 430 mm ở cung +TÀI (Tài Đức), tốt");
    EXPECT_EQ(lines[1], "Các vạch cung từ 430 đến 500 mm:");
    // The first mark lies before the stretch: it is the start of the sub-section that holds 430,
    // without which the reader could not tell what the stretch begins in.
    EXPECT_EQ(lines[2], "429.3\t+TÀI (Tài Đức)");
    EXPECT_EQ(lines[7], "496.4\t-BỆNH (Công Sự)");
    EXPECT_EQ(Lines(Lunisol({"loban", "1250.5", "--ruler", "2"}).out)[0],
              "Thước 10 (387.5): 1250.5 mm ở cung +VƯỢNG (Hỷ Sự), tốt")
        << "sub-section 129 (from 1249.7 mm), the tenth of the ruler";
    // 20 / 13.4 falls in the second sub-section, still within the first section, TÀI. Naming ruler
    // 1 gives the same ruler as leaving the option out.
    EXPECT_EQ(Lines(Lunisol({"loban", "20", "--ruler", "1"}).out)[0], "Thước 8 (429.3): 20 mm ở cung +TÀI (Bảo Khố), tốt");
}

// Each case pairs a command line and a data folder with a fragment of the expected message.
// Fragments are used so that the quoted argument or path around them does not have to match.
TEST(ToolVerbs, BadInputExitsWithTwoAndSaysWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string dataDir;
        const char* says;
    };
    const std::string noStars = (fs::path(::testing::TempDir()) / "tool_verbs_empty").string();
    // The folder exists but holds no data files, which separates a missing file from the missing
    // folder tested through "/nowhere".
    fs::create_directories(noStars);
    const Case cases[] = {
        {{"battrach", "1984", "trai"}, LV_TOOL_DATA_DIR, "giới tính phải là nam hoặc nu"},
        {{"battrach", "0", "nam"}, LV_TOOL_DATA_DIR, "năm sinh"},
        {{"battrach", "1984"}, LV_TOOL_DATA_DIR, "lunisol battrach YEAR nam|nu"},
        {{"cuudieu", "1984", "nam", "--age-year", "1975"}, LV_TOOL_DATA_DIR, "năm xem 1975 trước năm sinh 1984"},
        {{"cuudieu", "1984", "nam", "--age-year", "x"}, LV_TOOL_DATA_DIR, "năm xem"},
        {{"cuudieu", "1984", "nam"}, noStars, "không tìm thấy file cuudieu.dat"},
        {{"cuudieu", "1984", "nam", "--data", noStars + "/nowhere"}, LV_TOOL_DATA_DIR, "không có thư mục dữ liệu"},
        {{"napam", "1984"}, noStars, "không tìm thấy file 60hoagiap.dat"},
        {{"napam", "1990"}, ShortCycleDir(), "chỉ có 3 năm"},
        {{"napam", "10000"}, LV_TOOL_DATA_DIR, "năm"},
        {{"loban", "-5"}, LV_TOOL_DATA_DIR, "số đo không được âm"},
        {{"loban", "12,5"}, LV_TOOL_DATA_DIR, "dấu chấm thập phân"},
        {{"loban", "1e3"}, LV_TOOL_DATA_DIR, "dấu chấm thập phân"},
        {{"loban", "abc"}, LV_TOOL_DATA_DIR, "dấu chấm thập phân"},
        {{"loban", "1000000000"}, LV_TOOL_DATA_DIR, "số đo quá lớn"},
        {{"loban", "100", "--ruler", "3"}, LV_TOOL_DATA_DIR, "thước"},
    };
    for (const Case& c : cases) {
        const Result r = Lunisol(c.args, c.dataDir);
        EXPECT_EQ(r.code, 2) << c.says;
        // Standard output has to stay empty on failure, so a script reading it never takes a
        // partial answer for a result.
        EXPECT_TRUE(r.out.empty()) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The bound is checked from both sides: 1926 is the third year and succeeds with three
    // records, while 1990, the seventh, is refused above.
    EXPECT_EQ(Lunisol({"napam", "1926"}, ShortCycleDir()).code, 0) << "the third year is there";
}

}  // namespace
