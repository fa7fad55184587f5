// The twelve Today themes as the build made them, and the source compiler
// that made them: each theme is valid, named after its branch, readable
// (text against the picture where the items stand, and the selection's own
// colours) and unlike the others; damaged sources and pictures are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "file_io.h"
#include "lunisol.h"
#include "theme_file.h"
#include "theme_source.h"
#include "utf.h"

namespace {

today::Theme LoadBuiltTheme(int branch) {
    char name[16];
    std::snprintf(name, sizeof name, "/%02d.tsk", branch);
    std::vector<uint8_t> bytes(today::kMaxThemeFileSize + 1);
    size_t filled = 0;
    lv::ReadOptions read;
    read.maxSize = today::kMaxThemeFileSize;
    EXPECT_EQ(lv::ReadFileStart(std::string(LV_THEME_DIR) + name, bytes.data(), bytes.size(), filled, read),
              lv::ReadStatus::kOk);
    today::Theme theme;
    EXPECT_EQ(today::ParseTheme(bytes.data(), filled, theme), today::ThemeStatus::kOk) << name;
    return theme;
}

// WCAG relative luminance and contrast ratio of two 0x00bbggrr colours.
double Luminance(uint32_t c) {
    auto channel = [](uint32_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel((c >> 16) & 0xFF);
}
double Contrast(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lightest and the darkest pixel of the picture's top `rows` rows.
void TopRange(const today::Theme& t, int rows, uint32_t& lightest, uint32_t& darkest) {
    double lo = 2, hi = -1;
    for (int y = 0; y < rows && y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            const uint8_t* p = &t.pixels[(static_cast<size_t>(y) * t.width + x) * 3];
            const uint32_t c = p[2] | (p[1] << 8) | (static_cast<uint32_t>(p[0]) << 16);
            const double l = Luminance(c);
            if (l > hi) hi = l, lightest = c;
            if (l < lo) lo = l, darkest = c;
        }
}

TEST(ThemeData, EachBranchHasAReadableThemeOfItsOwn) {
    std::set<std::vector<uint8_t>> pictures;
    std::set<uint32_t> highlights;
    for (int branch = 0; branch < 12; ++branch) {
        SCOPED_TRACE(branch);
        const today::Theme t = LoadBuiltTheme(branch);
        EXPECT_EQ(t.name, lv::ToUtf8(g_sChi[branch]));
        EXPECT_EQ(t.width, 240);
        EXPECT_EQ(t.height, 320);
        // The items stand on the top half: their text must read on every
        // pixel of it, and the selected item's text on the highlight.
        uint32_t lightest = 0, darkest = 0;
        TopRange(t, t.height / 2, lightest, darkest);
        EXPECT_GE(Contrast(t.text, darkest), 4.5);
        EXPECT_GE(Contrast(t.text, lightest), 4.5);
        EXPECT_GE(Contrast(t.text, t.background), 4.5);
        // Items that keep their own default text colour draw in white.
        EXPECT_GE(Contrast(0xFFFFFF, lightest), 4.5);
        EXPECT_GE(Contrast(t.highlightedText, t.highlight), 4.5);
        pictures.insert(t.pixels);
        highlights.insert(t.highlight);
    }
    EXPECT_EQ(pictures.size(), 12u);
    EXPECT_EQ(highlights.size(), 12u);
}

TEST(ThemeSource, CompilesTheColoursAndTheName) {
    const mkdata::ThemeSource s = mkdata::CompileThemeSource(
        "# comment\n\nname\tTý\ntext\t#102030\nhighlight\t#A0b0C0\nhighlighted_text\t#ffffff\r\n"
        "background\t#000001\naccent\t#123456\nmotif\tmoon\n");
    ASSERT_TRUE(s.errors.empty()) << s.errors[0].message;
    EXPECT_EQ(s.theme.name, "T\xC3\xBD");
    EXPECT_EQ(s.theme.text, 0x00302010u);
    EXPECT_EQ(s.theme.highlight, 0x00C0B0A0u);
    EXPECT_EQ(s.theme.highlightedText, 0x00FFFFFFu);
    EXPECT_EQ(s.theme.background, 0x00010000u);
}

TEST(ThemeSource, RefusesBrokenSources) {
    const std::string good = "text\t#000000\nhighlight\t#000000\nhighlighted_text\t#ffffff\nbackground\t#ffffff\n";
    struct Case {
        const char* why;
        std::string text;
        int line;
    };
    const Case kCases[] = {
        {"no name", good, 0},
        {"name twice", "name\tA\nname\tB\n" + good, 2},
        {"a colour without #", "name\tA\n" + good + "text\t000000\n", 6},
        {"a colour with a bad digit", "name\tA\nhighlight\t#00000g\ntext\t#000000\nhighlighted_text\t#ffffff\n"
                                      "background\t#ffffff\n", 2},
        {"an unknown key", "name\tA\n" + good + "colour\t#000000\n", 6},
        {"no tab", "name A\n" + good, 1},
        {"a name too long", "name\t" + std::string(32, 'x') + "\n" + good, 1},
        {"not UTF-8", "name\t\xC3\x28\n" + good, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        const mkdata::ThemeSource s = mkdata::CompileThemeSource(c.text);
        ASSERT_FALSE(s.errors.empty());
        EXPECT_EQ(s.errors[0].line, c.line) << s.errors[0].message;
    }
}

TEST(ThemeSource, ReadsBinaryPpmAndRefusesOthers) {
    uint16_t w = 0, h = 0;
    std::vector<uint8_t> bgr;
    const std::string ok = std::string("P6\n# drawn\n2 1\n255\n") + "\x01\x02\x03\x04\x05\x06";
    ASSERT_EQ(mkdata::ReadPpm(ok, w, h, bgr), "");
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(bgr, (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));
    const std::string kBad[] = {
        "P3\n2 1\n255\n1 2 3 4 5 6",                         // text PPM
        std::string("P6\n2 1\n65535\n") + std::string(12, 'a'),  // 16-bit samples
        std::string("P6\n2 1\n255\n") + "\x01\x02\x03",      // pixels missing
        std::string("P6\n2 1\n255\n") + std::string(7, 'a'), // one byte too many
        std::string("P6\n0 1\n255\n"),                       // no width
        "P6\n2",                                             // cut in the header
    };
    for (const std::string& bad : kBad) {
        SCOPED_TRACE(bad.substr(0, 12));
        EXPECT_NE(mkdata::ReadPpm(bad, w, h, bgr), "");
    }
}

}  // namespace
