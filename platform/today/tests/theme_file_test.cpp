// The theme file: what is written reads back, and a file changed in any
// field, cut off or grown is refused with the reason.
#include <gtest/gtest.h>

#include <cstring>

#include "theme_file.h"

namespace today {
namespace {

// A valid theme that the tests below then damage. Its 3 x 2 picture takes 3 bytes a pixel, 18 in
// all, and the values i * 13 end at 221, so they differ from each other and none wraps in a byte.
Theme SmallTheme() {
    Theme t;
    t.text = 0x00102030;
    t.highlight = 0x00A05010;
    t.highlightedText = 0x00FFFFFF;
    t.background = 0x00E0F0F8;
    t.name = "T\xC3\xBD";  // "Tý"
    t.width = 3;
    t.height = 2;
    for (int i = 0; i < 3 * 2 * 3; ++i) t.pixels.push_back(static_cast<uint8_t>(i * 13));
    return t;
}

// Rewrites the checksum after a change, so that the field's own check is
// the one that refuses it.
void Reseal(std::vector<uint8_t>& bytes) {
    // The checksum covers everything before the last four bytes, where it is stored with the low
    // byte first. The buffer must hold at least those four bytes, or the subtraction wraps.
    const uint32_t crc = Crc32(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
}

TEST(ThemeFile, ReadsBackWhatWasWritten) {
    const Theme in = SmallTheme();
    const std::vector<uint8_t> bytes = EncodeTheme(in);
    ASSERT_EQ(bytes.size(), kThemeHeaderSize + 18 + 4);
    EXPECT_EQ(0, std::memcmp(bytes.data(), "VTSK", 4));
    // Colours are little-endian COLORREFs at fixed places.
    EXPECT_EQ(bytes[8], 0x30);
    // The text colour 0x00102030 fills bytes 8 to 11 as 30 20 10 00, and the highlight colour
    // 0x00A05010 starts with its low byte 0x10 at 12.
    EXPECT_EQ(bytes[11], 0x00);
    EXPECT_EQ(bytes[12], 0x10);

    Theme out;
    ASSERT_EQ(ParseTheme(bytes.data(), bytes.size(), out), ThemeStatus::kOk);
    EXPECT_EQ(out.text, in.text);
    EXPECT_EQ(out.highlight, in.highlight);
    EXPECT_EQ(out.highlightedText, in.highlightedText);
    EXPECT_EQ(out.background, in.background);
    EXPECT_EQ(out.name, in.name);
    EXPECT_EQ(out.width, 3);
    EXPECT_EQ(out.height, 2);
    EXPECT_EQ(out.pixels, in.pixels);
}

TEST(ThemeFile, Crc32IsTheStandardOne) {
    const char* check = "123456789";
    // 0xCBF43926 is the published check value of CRC-32 for these nine digits.
    EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(check), 9), 0xCBF43926u);
    // No bytes give 0, and a null pointer is accepted with length 0.
    EXPECT_EQ(Crc32(nullptr, 0), 0u);
}

TEST(ThemeFile, RefusesDamagedFiles) {
    struct Case {
        const char* why;
        void (*damage)(std::vector<uint8_t>&);
        ThemeStatus want;
    };
    // Rows that call Reseal have a correct checksum, so only the changed field can refuse them.
    // The cut, grown and foreign files are not resealed yet report size or magic, which shows that
    // those checks come before the checksum. Fields are little-endian: 0x01 and 0x04 at bytes 24
    // and 25 make a width of 1025, and a height of 3 at byte 26 asks for 27 pixel bytes where 18
    // exist. The lambdas capture nothing, which lets them convert to plain function pointers.
    const Case kCases[] = {
        {"a pixel changed", [](std::vector<uint8_t>& b) { b[kThemeHeaderSize + 5] ^= 0x40; },
         ThemeStatus::kBadChecksum},
        {"a colour changed without resealing", [](std::vector<uint8_t>& b) { b[9] ^= 1; }, ThemeStatus::kBadChecksum},
        {"the checksum itself changed", [](std::vector<uint8_t>& b) { b.back() ^= 0x80; }, ThemeStatus::kBadChecksum},
        {"cut off by one byte", [](std::vector<uint8_t>& b) { b.pop_back(); }, ThemeStatus::kBadSize},
        {"one byte too many", [](std::vector<uint8_t>& b) { b.push_back(0); }, ThemeStatus::kBadSize},
        {"cut to the header", [](std::vector<uint8_t>& b) { b.resize(kThemeHeaderSize); }, ThemeStatus::kTooShort},
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }, ThemeStatus::kTooShort},
        {"another format", [](std::vector<uint8_t>& b) { std::memcpy(b.data(), "BM6\0", 4); }, ThemeStatus::kBadMagic},
        {"a later version", [](std::vector<uint8_t>& b) { b[4] = 2; Reseal(b); }, ThemeStatus::kBadVersion},
        {"the reserved field set", [](std::vector<uint8_t>& b) { b[6] = 1; Reseal(b); }, ThemeStatus::kBadVersion},
        {"a colour with a top byte", [](std::vector<uint8_t>& b) { b[23] = 0x01; Reseal(b); },
         ThemeStatus::kBadColour},
        {"width 0", [](std::vector<uint8_t>& b) { b[24] = 0; Reseal(b); }, ThemeStatus::kBadSize},
        {"height larger than the pixels", [](std::vector<uint8_t>& b) { b[26] = 3; Reseal(b); },
         ThemeStatus::kBadSize},
        {"side beyond the limit", [](std::vector<uint8_t>& b) { b[24] = 0x01; b[25] = 0x04; Reseal(b); },
         ThemeStatus::kBadSize},
        {"name without a terminator", [](std::vector<uint8_t>& b) { std::memset(b.data() + 28, 'a', 32); Reseal(b); },
         ThemeStatus::kBadName},
        {"name not UTF-8", [](std::vector<uint8_t>& b) { b[28] = 0xC3; b[29] = 0x28; Reseal(b); },
         ThemeStatus::kBadName},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        std::vector<uint8_t> bytes = EncodeTheme(SmallTheme());
        c.damage(bytes);
        Theme out;
        // A mark that must survive: a refused file leaves the caller's theme as it was.
        out.name = "untouched";
        EXPECT_EQ(ParseTheme(bytes.data(), bytes.size(), out), c.want);
        EXPECT_EQ(out.name, "untouched");
    }
}

TEST(ThemeFile, WritesNothingForAnInvalidTheme) {
    struct Case {
        const char* why;
        void (*spoil)(Theme&);
    };
    // EncodeTheme reports an invalid theme by returning no bytes. A name of kThemeNameSize
    // characters is one too long because the field also holds a terminator, and 0xFF can't occur
    // anywhere in UTF-8.
    const Case kCases[] = {
        {"colour with a top byte", [](Theme& t) { t.highlight = 0x01000000; }},
        {"pixels missing", [](Theme& t) { t.pixels.pop_back(); }},
        {"no width", [](Theme& t) { t.width = 0; }},
        {"too wide", [](Theme& t) { t.width = kMaxThemeSide + 1; }},
        {"name too long", [](Theme& t) { t.name.assign(kThemeNameSize, 'x'); }},
        {"name not UTF-8", [](Theme& t) { t.name = "\xFF"; }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        Theme t = SmallTheme();
        c.spoil(t);
        EXPECT_TRUE(EncodeTheme(t).empty());
    }
}

TEST(ThemeFile, PictureCoversTheAreaCentred) {
    struct Case {
        const char* why;
        int aw, ah, pw, ph;
        PictureRect want;
    };
    // The picture is scaled by the larger of the two side ratios, so it fills the area and the
    // excess is cut equally on both sides. For a 320 x 214 area and a 240 x 320 picture the ratio
    // is 320 / 240, the height 426.67 rounds to 427, and the top is (214 - 427) / 2 = -106,
    // rounded toward zero. For a 480 x 160 picture the height decides: 214 / 160 gives a width of
    // 642 and a left of (320 - 642) / 2 = -161. An empty area or picture gives an all-zero
    // rectangle.
    const Case kCases[] = {
        {"same shape and size", 240, 320, 240, 320, {0, 0, 240, 320}},
        {"twice as large", 480, 640, 240, 320, {0, 0, 480, 640}},
        {"taller picture: top and bottom cut", 240, 268, 240, 320, {0, -26, 240, 320}},
        {"landscape: scaled to the width", 320, 214, 240, 320, {0, -106, 320, 427}},
        {"wide picture: scaled to the height, sides cut", 320, 214, 480, 160, {-161, 0, 642, 214}},
        {"no area", 0, 100, 10, 10, {0, 0, 0, 0}},
        {"no picture", 240, 320, 0, 10, {0, 0, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        const PictureRect r = CoverArea(c.aw, c.ah, c.pw, c.ph);
        EXPECT_EQ(r.left, c.want.left);
        EXPECT_EQ(r.top, c.want.top);
        EXPECT_EQ(r.width, c.want.width);
        EXPECT_EQ(r.height, c.want.height);
    }
}

}  // namespace
}  // namespace today
