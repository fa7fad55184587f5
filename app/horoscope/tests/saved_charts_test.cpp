// The saved charts file: its 84-byte records, reading and replacing it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "saved_charts.h"

namespace {

namespace fs = std::filesystem;

// Stream-buffer iterators read raw bytes and skip no whitespace. A file that cannot be opened
// gives an empty vector.
std::vector<uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives each test that uses it an empty folder of its own, made before the test and removed after
// it. The charts file itself is not created, so a test starts from the missing-file state unless
// it saves or writes first.
class SavedChartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, which keeps the tests of this fixture apart
        // even under the same seed.
        dir_ = fs::temp_directory_path() / ("lv_saved_charts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same seed may have left; otherwise an old charts
        // file could be read as this test's own.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string File() const { return (dir_ / "lasotuvi.dat").string(); }
    fs::path dir_;
};

TEST(SavedChartRecord, FieldsLieAtTheirOffsetsLittleEndian) {
    // The name takes 30 units, bytes 0 to 59, and six four-byte numbers follow from 60 to 83. The
    // year 1984 is 0x07C0, so byte 60 holds C0 and byte 61 holds 07.
    const tagLASOLUU r = horoscope::MakeSavedChart(u"Lê Ánh", 1984, 2, 29, 23, 5, true);
    uint8_t b[horoscope::kSavedChartSize];
    horoscope::EncodeSavedChart(r, b);
    EXPECT_EQ(b[0], 0x4C);  // 'L'
    EXPECT_EQ(b[2], 0xEA);  // 'ê' U+00EA
    EXPECT_EQ(b[3], 0x00);
    EXPECT_EQ(b[10], 0x68);  // 'h'
    EXPECT_EQ(b[12], 0);     // the terminator
    EXPECT_EQ(b[60], 1984 & 0xFF);
    EXPECT_EQ(b[61], 1984 >> 8);
    EXPECT_EQ(b[64], 2);
    EXPECT_EQ(b[68], 29);
    EXPECT_EQ(b[72], 23);
    EXPECT_EQ(b[76], 5);
    EXPECT_EQ(b[80], 1);
    const tagLASOLUU back = horoscope::DecodeSavedChart(b);
    EXPECT_EQ(std::u16string(back.szName), u"Lê Ánh");
    EXPECT_EQ(back.nYear, 1984);
    EXPECT_EQ(back.nMonth, 2);
    EXPECT_EQ(back.nDay, 29);
    EXPECT_EQ(back.nHour, 23);
    EXPECT_EQ(back.nMinute, 5);
    EXPECT_EQ(back.bMale, 1);
    // The list's text puts the time before the date and pads to two digits, so minute 5 and month
    // 2 appear as 05 and 02.
    EXPECT_EQ(horoscope::BirthColumnText(back), u"23:05 29/02/1984");
}

TEST(SavedChartRecord, NamesKeepAtMost29UnitsAndATerminator) {
    // Forty units are more than the field holds; the copy must stop at 29 so that the thirtieth
    // stays zero.
    const std::u16string longName(40, u'x');
    const tagLASOLUU r = horoscope::MakeSavedChart(longName, 2000, 1, 1, 0, 0, false);
    EXPECT_EQ(std::u16string(r.szName), std::u16string(29, u'x'));
    // A field of 30 units without a terminator reads as its first 29.
    uint8_t b[horoscope::kSavedChartSize] = {};
    // Only the low bytes are set. The high bytes are zero from the initialiser, which makes each
    // pair one 'y', and the thirty pairs fill bytes 0 to 59 completely.
    for (int i = 0; i < 30; ++i) b[2 * i] = 'y';
    EXPECT_EQ(std::u16string(horoscope::DecodeSavedChart(b).szName), std::u16string(29, u'y'));
}

TEST_F(SavedChartsTest, SavedChartsReadBackInOrderAndASmallerListShrinksTheFile) {
    const std::vector<tagLASOLUU> three = {horoscope::MakeSavedChart(u"An", 1990, 5, 17, 7, 30, true),
                                           horoscope::MakeSavedChart(u"Bình", 1975, 12, 1, 23, 59, false),
                                           horoscope::MakeSavedChart(u"Chi", 2001, 8, 9, 0, 0, false)};
    // Asserted rather than expected, because the reads and indexing that follow make no sense
    // without the file.
    ASSERT_EQ(horoscope::SaveSavedCharts(File(), three), lv::SaveStatus::kOk);
    EXPECT_EQ(fs::file_size(File()), 3 * 84u);
    horoscope::SavedChartsRead read = horoscope::ReadSavedCharts(File());
    ASSERT_EQ(read.status, lv::ReadStatus::kOk);
    ASSERT_EQ(read.charts.size(), 3u);
    EXPECT_EQ(std::u16string(read.charts[1].szName), u"Bình");
    EXPECT_EQ(read.charts[1].nMinute, 59);
    EXPECT_EQ(read.charts[1].bMale, 0);
    EXPECT_EQ(std::u16string(read.charts[2].szName), u"Chi");

    // One deleted: the file holds exactly the two rows left.
    const std::vector<tagLASOLUU> two = {three[0], three[2]};
    // The shorter list goes over a longer file, 252 bytes down to 168. If the old length were
    // kept, the former third record would come back as an extra row.
    ASSERT_EQ(horoscope::SaveSavedCharts(File(), two), lv::SaveStatus::kOk);
    EXPECT_EQ(fs::file_size(File()), 2 * 84u);
    read = horoscope::ReadSavedCharts(File());
    ASSERT_EQ(read.charts.size(), 2u);
    EXPECT_EQ(std::u16string(read.charts[1].szName), u"Chi");

    // An empty list is a valid save. It leaves a file of no bytes, which is how the deletion of
    // the last chart is kept.
    ASSERT_EQ(horoscope::SaveSavedCharts(File(), {}), lv::SaveStatus::kOk);
    EXPECT_EQ(fs::file_size(File()), 0u);
}

TEST_F(SavedChartsTest, AMissingFileIsCreatedEmptyAndAFragmentIsNoChart) {
    // SetUp made the folder but no file, so this read has to create it and still report success
    // with no charts.
    horoscope::SavedChartsRead read = horoscope::ReadSavedCharts(File());
    EXPECT_EQ(read.status, lv::ReadStatus::kOk);
    EXPECT_TRUE(read.charts.empty());
    EXPECT_TRUE(fs::exists(File()));

    uint8_t one[horoscope::kSavedChartSize];
    horoscope::EncodeSavedChart(horoscope::MakeSavedChart(u"An", 1990, 5, 17, 7, 30, true), one);
    std::vector<uint8_t> bytes(one, one + sizeof one);
    // One whole record and 40 bytes of a second make 124. The filler is the letter 'A' rather than
    // zero, so a fragment wrongly taken for a chart would show up as one.
    bytes.resize(84 + 40, 0x41);
    Write(File(), bytes);
    read = horoscope::ReadSavedCharts(File());
    EXPECT_EQ(read.status, lv::ReadStatus::kOk);
    ASSERT_EQ(read.charts.size(), 1u);
    EXPECT_EQ(std::u16string(read.charts[0].szName), u"An");
}

TEST_F(SavedChartsTest, AFailedSaveSaysSoAndLeavesTheOldFileWhole) {
    const std::vector<tagLASOLUU> one = {horoscope::MakeSavedChart(u"An", 1990, 5, 17, 7, 30, true)};
    ASSERT_EQ(horoscope::SaveSavedCharts(File(), one), lv::SaveStatus::kOk);
    // The bytes are kept for the comparison at the end, after two refused saves and a refused read
    // on other paths in the folder.
    const std::vector<uint8_t> before = Bytes(File());
    // The parent folder does not exist, and saving must report that instead of creating it.
    EXPECT_EQ(horoscope::SaveSavedCharts((dir_ / "no folder" / "lasotuvi.dat").string(), one),
              lv::SaveStatus::kMissingFolder);
    // A folder in the file's place is refused, never replaced.
    const fs::path folder = dir_ / "folder.dat";
    fs::create_directories(folder);
    EXPECT_EQ(horoscope::SaveSavedCharts(folder.string(), one), lv::SaveStatus::kNotRegular);
    EXPECT_TRUE(fs::is_directory(folder));
    // Reading refuses a folder with the same kind of status as saving, so callers can tell it from
    // a missing file.
    EXPECT_EQ(horoscope::ReadSavedCharts(folder.string()).status, lv::ReadStatus::kNotRegular);
    EXPECT_EQ(Bytes(File()), before);
}

}  // namespace
