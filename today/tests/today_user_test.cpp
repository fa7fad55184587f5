/*
 * Checks the user record as bytes, as a file and as a name. The fixture gives each test its own
 * temporary folder and a sample record with something in each part. That lets the tests tell apart
 * what a read replaced, what it left alone and where each field lies. The name rules are tested in
 * memory at the end, without a file.
 */
#include "today_user.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Each test gets a new fixture object, so no file or path is shared between tests.
class TodayUserFile : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X characters, so the pattern must be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/today_user_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/user.dat";
    }
    // rmdir removes only an empty folder, so the file and the subfolder go first. Most tests make
    // only one of them or neither, and the failed calls for the others are ignored.
    void TearDown() override {
        std::remove(path_.c_str());
        rmdir((dir_ + "/sub").c_str());
        rmdir(dir_.c_str());
    }
    // Reads the raw bytes without the code under test. A file that cannot be opened gives an empty
    // vector.
    std::vector<uint8_t> FileBytes() const {
        std::ifstream f(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    void WriteBytes(const std::vector<uint8_t>& bytes) const {
        std::ofstream f(path_, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static tagTODAYUSER Sample() {
        tagTODAYUSER u{};
        today::SetUserName(u, u"Nguyễn Văn An");
        // The third value is the day of the week, so the 17 in fourth place is the day of the
        // month.
        u.stBirth = {1980, 5, 0, 17, 0, 0, 0, 0};
        u.bMale = 1;
        // The pattern makes a shifted or lost byte show up. It wraps at 256: index 3 holds 21, and
        // index 37 holds 259 - 256 = 3.
        for (size_t i = 0; i < sizeof u.reserved; ++i) u.reserved[i] = static_cast<uint8_t>(i * 7);
        return u;
    }
    std::string dir_, path_;
};

TEST_F(TodayUserFile, LayoutIsLittleEndianAtTheFieldOffsets) {
    const tagTODAYUSER u = Sample();
    // Sized by the record constant, which the file test shows to be 958 bytes.
    uint8_t bytes[today::kUserRecordSize];
    today::EncodeTodayUser(u, bytes);
    EXPECT_EQ(bytes[0], 'N');
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2 * 1], 'g');
    // "ễ" U+1EC5 at unit 4.
    EXPECT_EQ(bytes[8], 0xC5);
    // The low byte comes first, so 0x1EC5 is stored as C5 1E.
    EXPECT_EQ(bytes[9], 0x1E);
    // The name field takes 370 units of two bytes, so the reserved bytes start at 740, and the one
    // at index 3 holds 3 * 7.
    EXPECT_EQ(bytes[740 + 3], 21);
    // 1980 is 0x07BC, stored as BC 07. The date is eight 16-bit fields from 940 to 955, with the
    // day of the week at 944 between month and day, and bMale follows at 956.
    EXPECT_EQ(bytes[940], 1980 & 0xFF);
    EXPECT_EQ(bytes[941], 1980 >> 8);
    EXPECT_EQ(bytes[942], 5);
    EXPECT_EQ(bytes[946], 17);
    EXPECT_EQ(bytes[956], 1);
}

TEST_F(TodayUserFile, RoundTripThroughTheFile) {
    const tagTODAYUSER u = Sample();
    ASSERT_EQ(today::WriteTodayUser(path_, u), lv::SaveStatus::kOk);
    EXPECT_EQ(FileBytes().size(), 958u);
    tagTODAYUSER back{};
    ASSERT_EQ(today::ReadTodayUser(path_, back), lv::ReadStatus::kOk);
    EXPECT_EQ(today::UserName(back), u"Nguyễn Văn An");
    EXPECT_EQ(back.stBirth.wYear, 1980);
    EXPECT_EQ(back.stBirth.wMonth, 5);
    EXPECT_EQ(back.stBirth.wDay, 17);
    EXPECT_EQ(back.bMale, 1);
    EXPECT_EQ(std::vector<uint8_t>(back.reserved, back.reserved + 200),
              std::vector<uint8_t>(u.reserved, u.reserved + 200));
}

// Reading a missing path counts as success and has a side effect: an empty file is left behind.
// With no bytes to copy, the record keeps its zeros.
TEST_F(TodayUserFile, MissingFileIsCreatedEmptyAndTheRecordStays) {
    tagTODAYUSER u{};
    ASSERT_EQ(today::ReadTodayUser(path_, u), lv::ReadStatus::kOk);
    EXPECT_TRUE(today::UserName(u).empty());
    EXPECT_EQ(u.stBirth.wYear, 0);
    struct stat st{};
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
}

// A short file fills only the leading part; the rest of the record keeps
// what it held. A longer file gives its first 958 bytes.
TEST_F(TodayUserFile, ShortAndLongFiles) {
    tagTODAYUSER u = Sample();
    // Six bytes cover two letters and a terminator. The tail of the longer sample name still lies
    // behind that terminator but is no longer part of the name.
    WriteBytes({'B', 0, 'a', 0, 0, 0});
    ASSERT_EQ(today::ReadTodayUser(path_, u), lv::ReadStatus::kOk);
    EXPECT_EQ(today::UserName(u), u"Ba");
    EXPECT_EQ(u.stBirth.wYear, 1980);
    EXPECT_EQ(u.bMale, 1);

    std::vector<uint8_t> bytes(2000, 0);
    bytes[0] = 'C';
    // 0xD0 + 0x07 * 256 = 208 + 1792 = 2000. The byte set at 1500 lies past the record and must
    // have no effect.
    bytes[940] = 0xD0;
    bytes[941] = 0x07;  // 2000
    bytes[956] = 0;
    bytes[1500] = 0xEE;
    WriteBytes(bytes);
    ASSERT_EQ(today::ReadTodayUser(path_, u), lv::ReadStatus::kOk);
    EXPECT_EQ(today::UserName(u), u"C");
    EXPECT_EQ(u.stBirth.wYear, 2000);
    EXPECT_EQ(u.bMale, 0);
}

// A name without a terminator in the file reads as the whole field, not
// beyond it.
TEST_F(TodayUserFile, UnterminatedNameStopsAtTheField) {
    std::vector<uint8_t> bytes(958, 0);
    // Only the low byte of each unit is set, giving 370 letters that fill all 740 bytes of the
    // field and leave no room for a zero unit.
    for (size_t i = 0; i < 370; ++i) bytes[2 * i] = 'x';
    WriteBytes(bytes);
    tagTODAYUSER u{};
    ASSERT_EQ(today::ReadTodayUser(path_, u), lv::ReadStatus::kOk);
    EXPECT_EQ(today::UserName(u).size(), 370u);
}

TEST_F(TodayUserFile, DirectoryInPlaceOfTheFileIsRefusedAndTheRecordKept) {
    ASSERT_EQ(mkdir((dir_ + "/sub").c_str(), 0700), 0);
    tagTODAYUSER u = Sample();
    // The refusal must come before the record is touched, so the sample name is still there
    // afterwards.
    EXPECT_EQ(today::ReadTodayUser(dir_ + "/sub", u), lv::ReadStatus::kNotRegular);
    EXPECT_EQ(today::UserName(u), u"Nguyễn Văn An");
    EXPECT_EQ(today::WriteTodayUser(dir_ + "/sub", u), lv::SaveStatus::kNotRegular);
    // Writing does not create missing folders, and it reports this with a status of its own.
    EXPECT_EQ(today::WriteTodayUser(dir_ + "/nofolder/user.dat", u), lv::SaveStatus::kMissingFolder);
}

TEST(TodayUserName, CutAt259UnitsNeverInsideASurrogatePair) {
    tagTODAYUSER u{};
    // The stored name is limited to 259 units although the field has room for 370.
    today::SetUserName(u, std::u16string(400, u'a'));
    EXPECT_EQ(today::UserName(u).size(), 259u);
    std::u16string name(258, u'b');
    // The character needs two units, at indexes 258 and 259. A plain cut after 259 units would
    // keep only its first half, so the whole character goes and 258 units remain.
    name += u"\U0001F600";  // units 258 and 259
    today::SetUserName(u, name);
    EXPECT_EQ(today::UserName(u), std::u16string(258, u'b'));
}

}  // namespace
