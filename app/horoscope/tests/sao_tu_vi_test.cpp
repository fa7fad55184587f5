// The star file's record: its byte layout, decoding of faulty fields, and
// reading a file record by record.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "la_so.h"
#include "sao_tu_vi.h"

namespace {

namespace fs = std::filesystem;
using horoscope::tagSAOTUVI;

// Builds one star record byte by byte, without using the encoder under test. Bytes 1, 2, 5 and 6
// belong to no checked field and hold distinct non-zero values, so the round trip below shows
// whether they survive.
std::vector<uint8_t> Record() {
    std::vector<uint8_t> b(horoscope::kStarRecordSize, 0);
    b[0] = 0xFE;  // id -2
    b[1] = 0x11;
    b[2] = 0x22;
    b[3] = 1;
    b[4] = 3;
    b[5] = 0x55;
    b[6] = 0x66;
    b[7] = 25;
    // Writes UTF-16 units low byte first, so 'Đ' (U+0110) becomes 10 01. It adds no terminator;
    // the zeros that the vector was filled with serve as one.
    auto put = [&](size_t at, std::u16string text) {
        for (size_t i = 0; i < text.size(); ++i) {
            b[at + 2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
            b[at + 2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
        }
    };
    put(8, u"Tử Vi");
    put(38, u"T.Vi");
    // Twelve units fill bytes 52 to 75, and the zero unit at 76 still ends the text before the
    // next field at 78.
    put(52, u"BĐMBVMMĐMBVB");
    put(78, u"0123456789ABCDE");  // a full placement field without terminator
    return b;
}

TEST(SaoTuViRecord, FieldsAtTheirOffsets) {
    const std::vector<uint8_t> bytes = Record();
    const tagSAOTUVI r = horoscope::DecodeSaoTuVi(bytes.data());
    EXPECT_EQ(r.nId, -2);
    EXPECT_EQ(r.bGood, 1);
    EXPECT_EQ(r.nColour, 3);
    EXPECT_EQ(r.nRule, 25);
    EXPECT_EQ(std::u16string(r.szName), u"Tử Vi");
    EXPECT_EQ(std::u16string(r.szShort), u"T.Vi");
    EXPECT_EQ(std::u16string(r.szBrightness), u"BĐMBVMMĐMBVB");
    // The length is passed because this field has no terminator; building the string from the
    // pointer alone would read on past the field.
    EXPECT_EQ(std::u16string(r.szPlacement, horoscope::kPlacementUnits), u"0123456789ABCDE");

    // The target is pre-filled with 0xEE, so a byte that the encoder skips differs from the source
    // instead of passing as zero.
    std::vector<uint8_t> again(horoscope::kStarRecordSize, 0xEE);
    horoscope::EncodeSaoTuVi(r, again.data());
    EXPECT_EQ(again, bytes) << "the reserved bytes and every field written back as read";
}

TEST(SaoTuViRecord, TextsWithoutTerminatorAreCutAtTheirLastUnit) {
    // With no zero unit anywhere, each text can end only where the decoder itself puts a
    // terminator.
    std::vector<uint8_t> bytes(horoscope::kStarRecordSize, 'A');  // every unit 0x4141
    const tagSAOTUVI r = horoscope::DecodeSaoTuVi(bytes.data());
    EXPECT_EQ(std::u16string(r.szName).size(), horoscope::kStarNameUnits - 1);
    EXPECT_EQ(std::u16string(r.szShort).size(), horoscope::kStarShortUnits - 1);
    EXPECT_EQ(std::u16string(r.szBrightness).size(), horoscope::kBrightnessUnits - 1);
    // The placement field is exempt from the cut. Its last unit is data and must come through
    // unchanged.
    EXPECT_EQ(r.szPlacement[horoscope::kPlacementUnits - 1], 0x4141);
}

TEST(StarFile, ReadsWholeRecordsAndLeavesATrailingFragment) {
    const fs::path path = fs::temp_directory_path() / "saotuvi_reader_test.dat";
    std::vector<uint8_t> bytes = Record();
    bytes.insert(bytes.end(), bytes.begin(), bytes.end());
    // The 50 extra bytes are less than a record, so the reader must count them as trailing and not
    // turn them into a third star.
    bytes.resize(bytes.size() + 50, 0);
    {
        // The inner scope closes the stream, which flushes the bytes to disk before the file is
        // read.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const horoscope::StarFile file = horoscope::ReadStarFile(path.string());
    EXPECT_EQ(file.result.status, lv::ReadStatus::kOk);
    ASSERT_EQ(file.records.size(), 2u);
    EXPECT_EQ(file.result.trailingBytes, 50u);
    EXPECT_EQ(std::u16string(file.records[1].szName), u"Tử Vi");
    fs::remove(path);
}

TEST(ChartFiles, MissingFilesAreCreatedEmptyOrReportedAsMissing) {
    const fs::path folder = fs::temp_directory_path() / "saotuvi_chart_files_test";
    // Files left by an interrupted run would hide the missing case, so the folder starts out
    // empty.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const horoscope::ChartFiles missing = horoscope::ReadChartFiles(folder.string());
    EXPECT_EQ(missing.cycleStatus, lv::ReadStatus::kMissing);
    EXPECT_EQ(missing.starStatus, lv::ReadStatus::kMissing);
    EXPECT_FALSE(missing.data.bCycleOpened);
    EXPECT_FALSE(missing.data.bStarsOpened);

    lv::ReadOptions create;
    create.createIfMissing = true;
    const horoscope::ChartFiles created = horoscope::ReadChartFiles(folder.string(), create);
    EXPECT_TRUE(created.data.bCycleOpened);
    EXPECT_TRUE(created.data.bStarsOpened);
    // A file just created counts as opened although it yields no stars, which is how the flags
    // differ from the first call.
    EXPECT_TRUE(created.data.stars.empty());
    EXPECT_TRUE(fs::exists(folder / "saotuvi.dat"));
    EXPECT_EQ(fs::file_size(folder / "60hoagiap.dat"), 0u);
    fs::remove_all(folder);
}

}  // namespace
