// lunisol tuvi, run in-process over the data files the build compiled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_test_support.h"
#include "commands.h"

namespace {

namespace fs = std::filesystem;

using clitest::Result;

constexpr int64_t kNow = 1797949380;  // 2026-12-22 21:23 in zone 7: lunar year Bính Ngọ

Result Lunisol(const std::vector<std::string>& args, const std::string& dataDir = LV_TOOL_DATA_DIR) {
    cli::Environment env;
    env.dataDir = dataDir;
    // With no --year option the chart is drawn for the lunar year holding this instant, so the
    // clock is fixed to keep the expected view year stable.
    env.unixTime = kNow;
    return clitest::RunInProcess(args, env);
}

using clitest::Lines;

// 2000-08-17 14:30 in zone 7 is the 18th of the 7th lunar month of Canh
// Thìn, hour Mùi. The peer iztro 2.6.1 (astro.bySolar("2000-8-17", 7,
// "male", false, "vi-VN"), run once) gives the same lunar date, Hỏa Lục
// Cục, mệnh at Sửu, thân at Mão, and the major stars checked below.
TEST(TuViVerb, TextChartOfASolarBirth) {
    const Result r = Lunisol({"tuvi", "2000-08-17", "14:30", "nam", "--name", "Nguyễn Văn A", "--year", "2026"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = Lines(r.out);
    // Eight heading lines, then five for each of the twelve palaces: a blank line, the palace
    // heading and three star lists. The heading of the palace k steps after Mệnh is therefore at
    // index 9 + 5k, and its major stars are on the next line.
    ASSERT_GE(lines.size(), 8u + 12 * 5);
    EXPECT_EQ(lines[0], "Lá số Tử vi: Nguyễn Văn A");
    EXPECT_EQ(lines[1], "Sinh: 14:30 2000-08-17, ngày 18 tháng 7 năm Canh Thìn (âm lịch), giờ Mùi");
    EXPECT_EQ(lines[2], "Tuổi: Dương Nam");
    EXPECT_EQ(lines[3], "Mệnh: Bạch Lạp Kim (Vàng chân đèn)");
    EXPECT_EQ(lines[4], "Cục: Hoả Lục Cục");
    // Thân is two branches after Mệnh, from Sửu to Mão, which makes it the Phúc đức palace. The
    // same palace carries the (THÂN) mark in the list below.
    EXPECT_EQ(lines[5], "Cung Mệnh: Sửu; cung Thân: Mão (Phúc đức)");
    EXPECT_EQ(lines[6], "Tuần: Thân-Dậu; Triệt: Ngọ-Mùi");
    EXPECT_EQ(lines[7], "Năm xem: 2026 (Bính Ngọ)");
    // The palaces follow from Mệnh; a Dương Nam's ten-year periods run
    // forward from 6 (Hỏa Lục Cục).
    EXPECT_EQ(lines[9], "Sửu\tMỆNH\tđại hạn 6\ttiểu hạn Mùi");
    EXPECT_EQ(lines[10], "  chính tinh: Thái Dương (Đ), Thái Âm (Đ)");
    EXPECT_EQ(lines[14], "Dần\tPHỤ MẪU\tđại hạn 16\ttiểu hạn Thân");
    EXPECT_EQ(lines[15], "  chính tinh: Tham Lang (Đ)");
    EXPECT_EQ(lines[19], "Mão\tPHÚC ĐỨC (THÂN)\tđại hạn 26\ttiểu hạn Dậu");
    EXPECT_EQ(lines[20], "  chính tinh: Thiên Cơ (M), Cự Môn (M)");
    // Six steps from Mệnh: index 9 + 5 * 6 = 39, and the period starts at 6 + 10 * 6 = 66.
    EXPECT_EQ(lines[39], "Mùi\tTHIÊN DI\tđại hạn 66\ttiểu hạn Sửu");
    // A palace without major stars prints a dash, so the line is still there and the offsets of
    // later palaces hold.
    EXPECT_EQ(lines[40], "  chính tinh: -");
    // The walk wraps past Hợi to Tý, the twelfth palace, at index 9 + 5 * 11 = 64 with a period
    // from 6 + 10 * 11 = 116.
    EXPECT_EQ(lines[64], "Tý\tHUYNH ĐỆ\tđại hạn 116\ttiểu hạn Ngọ");
    EXPECT_EQ(lines[65], "  chính tinh: Vũ Khúc (V), Thiên Phủ (M)");
    // Index 66 is the list of good stars, two lines below the palace heading.
    EXPECT_NE(lines[66].find("Hóa Quyền"), std::string::npos) << "Canh: Quyền joins Vũ Khúc";
}

TEST(TuViVerb, JsonChart) {
    // The name carries markup characters to check that it comes back unchanged after the JSON is
    // parsed. Leaving out --year also exercises the default view year.
    const Result r = Lunisol({"tuvi", "2000-08-17", "14:30", "nam", "--json", "--name", "<b>A & B</b>"});
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["name"], "<b>A & B</b>");
    EXPECT_EQ(doc["sex"], "nam");
    EXPECT_EQ(doc["birth"]["lunarDay"], 18);
    EXPECT_EQ(doc["birth"]["lunarMonth"], 7);
    EXPECT_EQ(doc["birth"]["year"], "Canh Thìn");
    EXPECT_EQ(doc["birth"]["hour"], "Mùi");
    EXPECT_EQ(doc["viewYear"]["canChi"], "Bính Ngọ") << "the lunar year of 2026-12-22";
    EXPECT_EQ(doc["menh"]["branch"], "Sửu");
    EXPECT_EQ(doc["menh"]["napAm"], "Bạch Lạp Kim (Vàng chân đèn)");
    EXPECT_EQ(doc["than"]["branch"], "Mão");
    EXPECT_EQ(doc["cuc"]["name"], "Hoả Lục Cục");
    EXPECT_EQ(doc["cuc"]["number"], 6);
    EXPECT_EQ(doc["tuan"], nlohmann::json::array({"Thân", "Dậu"}));
    EXPECT_EQ(doc["triet"], nlohmann::json::array({"Ngọ", "Mùi"}));
    const nlohmann::json& palaces = doc["palaces"];
    // The size is asserted before the indexed checks on single palaces below.
    ASSERT_EQ(palaces.size(), 12u);
    int majors = 0;
    for (const nlohmann::json& p : palaces)
        for (const nlohmann::json& s : p["stars"]) majors += s["major"].get<bool>() ? 1 : 0;
    // The major stars are counted over all palaces, so one that was lost, repeated or wrongly
    // flagged would change the total.
    EXPECT_EQ(majors, 14);
    // The JSON lists palaces by branch from Tý, unlike the text, which starts at Mệnh. Tý is thus
    // element 0 here but the last palace in the text chart.
    const nlohmann::json& ty = palaces[0];
    EXPECT_EQ(ty["branch"], "Tý");
    EXPECT_EQ(ty["role"], "HUYNH ĐỆ");
    EXPECT_EQ(ty["daiHan"], 116);
    EXPECT_EQ(ty["tieuHan"], "Ngọ");
    // The name has no brightness suffix: the text chart's "Vũ Khúc (V)" is split into the name and
    // a separate letter. Comparing the whole object also catches extra or missing keys.
    EXPECT_EQ(ty["stars"][0], (nlohmann::json{{"name", "Vũ Khúc"}, {"brightness", "V"}, {"major", true}, {"good", true}}));
    EXPECT_EQ(palaces[3]["than"], true);
    EXPECT_EQ(palaces[3]["branch"], "Mão");
}

// Draws one birth for two view years and compares where stars stand: the L.Thái Tuế star must
// follow the year viewed, while stars fixed by the birth stay in place.
TEST(TuViVerb, ViewYearMovesOnlyTheFlowingStars) {
    auto chart = [](const char* year) {
        const Result r = Lunisol({"tuvi", "1990-01-31", "00:10", "nu", "--json", "--year", year});
        // EXPECT is used because the lambda returns a value; ASSERT would need a function
        // returning void.
        EXPECT_EQ(r.code, 0) << r.err;
        return nlohmann::json::parse(r.out);
    };
    const nlohmann::json a = chart("2024"), b = chart("2025");
    EXPECT_EQ(a["viewYear"]["canChi"], "Giáp Thìn");
    EXPECT_EQ(b["viewYear"]["canChi"], "Ất Tị");
    // Gives the branch of the first palace holding the star, or "-" when no palace has it. Names
    // are compared exactly, so "L.Thái Tuế" and "Thái Tuế" are different stars.
    auto branchOf = [](const nlohmann::json& doc, const char* star) {
        for (const nlohmann::json& p : doc["palaces"])
            for (const nlohmann::json& s : p["stars"])
                if (s["name"] == star) return p["branch"].get<std::string>();
        return std::string("-");
    };
    // The star stands on the branch of the year viewed: Giáp Thìn gives Thìn, and Ất Tị gives Tị.
    EXPECT_EQ(branchOf(a, "L.Thái Tuế"), "Thìn");
    EXPECT_EQ(branchOf(b, "L.Thái Tuế"), "Tị");
    for (const char* star : {"Tử Vi", "Lộc Tồn", "Thái Tuế", "Tràng Sinh", "Hóa Kỵ"})
        EXPECT_EQ(branchOf(a, star), branchOf(b, star)) << star;
}

TEST(TuViVerb, RefusesBadInput) {
    struct Case { std::vector<std::string> args; const char* message; };
    // The rows cover both impossible values, such as 30 February or 24:00, and misplaced ones:
    // without a time, "nam" lands in the time's place and is refused as a time.
    const Case kCases[] = {
        {{"tuvi", "2000-08-17", "14:30", "trai"}, "giới tính phải là nam hoặc nu"},
        {{"tuvi", "2000-02-30", "14:30", "nam"}, "ngày không có thật"},
        {{"tuvi", "2000-08-17", "24:00", "nam"}, "giờ không có thật"},
        {{"tuvi", "2000-08-17", "nam"}, "giờ không hợp lệ"},
        {{"tuvi", "2000-08-17", "14:30", "nam", "x"}, "sai số tham số"},
        {{"tuvi", "2000-08-17", "14:30", "nam", "--name", "Một cái tên dài hơn hai mươi chín ký tự"}, "dài quá 29"},
        {{"tuvi", "2000-08-17", "14:30", "nam", "--year", "0"}, "năm xem phải từ 1 đến 9999"},
    };
    for (const Case& c : kCases) {
        const Result r = Lunisol(c.args);
        // The failure text prints args[1] and args[2], so a new row needs at least three
        // arguments.
        EXPECT_EQ(r.code, 2) << c.args[1] << " " << c.args[2];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(TuViVerb, NeedsBothDataFiles) {
    const fs::path dir = fs::temp_directory_path() / "lunisol_tuvi_data";
    // The folder has a fixed name in the system's temporary directory. Clearing it first matters
    // because copy_file fails on an existing target, and a leftover saotuvi.dat would hide the
    // missing file.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(LV_TOOL_DATA_DIR) / "60hoagiap.dat", dir / "60hoagiap.dat");
    Result r = Lunisol({"tuvi", "2000-08-17", "14:30", "nam"}, dir.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("không tìm thấy file saotuvi.dat"), std::string::npos) << r.err;
    // The two files swap places, so that each in turn is the missing one.
    fs::remove(dir / "60hoagiap.dat");
    fs::copy_file(fs::path(LV_TOOL_DATA_DIR) / "saotuvi.dat", dir / "saotuvi.dat");
    // The default folder is one that does not exist, so reaching the message about 60hoagiap.dat
    // also shows that --data replaced it.
    r = Lunisol({"tuvi", "2000-08-17", "14:30", "nam", "--data", dir.string()}, "/nonexistent");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("không tìm thấy file 60hoagiap.dat"), std::string::npos) << r.err;
    fs::remove_all(dir);
}

}  // namespace
