/*
 * Checks the conversion between the raw values stored for the item and its settings, in both
 * directions and without touching the registry. Reading must supply a default for what is absent
 * and replace what is out of range, and writing must give back only what the settings can express.
 * Two kinds of absence are kept apart: no key at all, and a key whose values are missing.
 */
#include "today_settings.h"

#include <gtest/gtest.h>

namespace {

using today::SettingsFromValues;
using today::StoredValues;
using today::TodaySettings;
using today::ValuesFromSettings;

// Passes true for a key that exists and fills in only the flags, so the other settings come from
// their defaults.
TodaySettings FromFlags(uint32_t flags) {
    StoredValues v;
    v.showFlags = flags;
    return SettingsFromValues(true, v);
}

// The cases show the layout: the two lowest bits hold the mode, 0x10 lunar, 0x20 reminders, 0x40
// time, 0x80 seconds, 0x100 profile, 0x200 theme, 0x1000 and 0x2000 the two extras. So 0x102 is
// mode 2 with the profile. Time and seconds are independent bits, and neither one switches the
// other on.
TEST(TodaySettings, ShowFlagsMeaningAndWriteBack) {
    struct Case {
        // The written value differs from the stored one only where unused bits were set. With all
        // 32 bits set, what remains is 0x3000 + 0x300 + 0xF0 + 3 = 0x33F3.
        uint32_t stored;
        int mode;
        bool lunar, reminders, time, seconds, profile, theme, extra1, extra2;
        uint32_t written;
    } const cases[] = {
        {0x2F1, 1, true, true, true, true, false, true, false, false, 0x2F1},
        {0x2F5, 1, true, true, true, true, false, true, false, false, 0x2F1},  // bit 2 dropped
        {0x2F9, 1, true, true, true, true, false, true, false, false, 0x2F1},  // bit 3 dropped
        {0x0, 0, false, false, false, false, false, false, false, false, 0x0},
        {0x102, 2, false, false, false, false, true, false, false, false, 0x102},
        {0x3013, 3, true, false, false, false, false, false, true, true, 0x3013},
        {0xFFFFFFFF, 3, true, true, true, true, true, true, true, true, 0x33F3},
        {0x051, 1, true, false, true, false, false, false, false, false, 0x051},   // time without seconds
        {0x0A2, 2, false, true, false, true, false, false, false, false, 0x0A2},   // seconds without time
        {0x1000, 0, false, false, false, false, false, false, true, false, 0x1000},
        {0x2C00, 0, false, false, false, false, false, false, false, true, 0x2000},  // bits 10, 11 dropped
    };
    for (const Case& c : cases) {
        // Prints the stored flags in hex with a failure, since all the rows share the same checks.
        SCOPED_TRACE(testing::Message() << std::hex << c.stored);
        const TodaySettings s = FromFlags(c.stored);
        EXPECT_EQ(s.nMode, c.mode);
        EXPECT_EQ(s.bShowLunar, c.lunar);
        EXPECT_EQ(s.bShowReminders, c.reminders);
        EXPECT_EQ(s.bShowTime, c.time);
        EXPECT_EQ(s.bShowSeconds, c.seconds);
        EXPECT_EQ(s.bShowProfile, c.profile);
        EXPECT_EQ(s.bAutoTheme, c.theme);
        EXPECT_EQ(s.bExtra1, c.extra1);
        EXPECT_EQ(s.bExtra2, c.extra2);
        EXPECT_EQ(*ValuesFromSettings(s).showFlags, c.written);
    }
}

// A key that was never written is not the same as one holding zero flags: here lunar and reminders
// come on, and writing the result back gives 0x10 + 0x20 = 0x30.
TEST(TodaySettings, MissingKeyShowsLunarAndReminders) {
    const TodaySettings s = SettingsFromValues(false, StoredValues{});
    TodaySettings expected;
    expected.bShowLunar = true;
    expected.bShowReminders = true;
    EXPECT_EQ(s, expected);
    EXPECT_EQ(*ValuesFromSettings(s).showFlags, 0x30u);
}

// Once the key exists, missing flags mean everything is off, lunar included, and the colours and
// blink counts keep the values the structure starts with.
TEST(TodaySettings, MissingValuesKeepTheirDefaults) {
    const TodaySettings s = SettingsFromValues(true, StoredValues{});
    EXPECT_EQ(s, TodaySettings{});
    EXPECT_FALSE(s.bShowLunar);
    EXPECT_EQ(s.crTask, 0xFFFFFFu);
    EXPECT_EQ(s.crNormal, 0xFFFFFFu);
    EXPECT_EQ(s.crSunday, 0x0000FFu);
    EXPECT_EQ(s.crOther, 0x808080u);
    EXPECT_EQ(s.blinkTimes[0], 1);
    EXPECT_EQ(s.blinkTimes[1], 1);
}

TEST(TodaySettings, BlinkCountsOutsideOneToNinetyNineBecomeOne) {
    // Each row is the two stored counts, then the two expected ones. Each count is judged by
    // itself, and a bad one becomes 1 and is not pulled to the nearest limit: 99 stays, while 100
    // turns into 1 beside it.
    const uint8_t cases[][4] = {{0, 150, 1, 1}, {99, 100, 99, 1}, {1, 42, 1, 42}, {255, 0, 1, 1}};
    for (const auto& c : cases) {
        StoredValues v;
        v.blinkTimes = std::array<uint8_t, 2>{c[0], c[1]};
        const TodaySettings s = SettingsFromValues(true, v);
        EXPECT_EQ(s.blinkTimes[0], c[2]);
        EXPECT_EQ(s.blinkTimes[1], c[3]);
        EXPECT_EQ((*ValuesFromSettings(s).blinkTimes)[0], c[2]);
        EXPECT_EQ((*ValuesFromSettings(s).blinkTimes)[1], c[3]);
    }
}

TEST(TodaySettings, EveryValueRoundTrips) {
    StoredValues v;
    // This is mode 2 with lunar, seconds, profile, theme and the first extra. It has no unused
    // bits, which would be dropped and break the comparison below.
    v.showFlags = 0x1392;
    v.blinkTimes = std::array<uint8_t, 2>{7, 12};
    v.fontSize = std::array<uint8_t, 2>{2, 3};
    v.taskColor = 0x123456;
    // The default marker must come back as the marker. If reading replaced it with a real colour,
    // writing would fix that colour for good.
    v.normalColor = today::kDefaultColor;
    v.sundayColor = 0x00FF00;
    v.otherColor = 0x333333;
    const TodaySettings s = SettingsFromValues(true, v);
    EXPECT_EQ(s.nTaskFontSize, 2);
    EXPECT_EQ(s.nTodayFontSize, 3);
    EXPECT_EQ(s.crTask, 0x123456u);
    const StoredValues back = ValuesFromSettings(s);
    EXPECT_EQ(back.showFlags, v.showFlags);
    EXPECT_EQ(back.blinkTimes, v.blinkTimes);
    EXPECT_EQ(back.fontSize, v.fontSize);
    EXPECT_EQ(back.taskColor, v.taskColor);
    EXPECT_EQ(back.normalColor, v.normalColor);
    EXPECT_EQ(back.sundayColor, v.sundayColor);
    EXPECT_EQ(back.otherColor, v.otherColor);
    // Reading the written values again must give equal settings, which also covers fields that
    // have no check of their own above.
    EXPECT_EQ(SettingsFromValues(true, back), s);
}

// Only the marker is replaced by the fallback. Colour 0 is a real choice and must pass through
// unchanged.
TEST(TodaySettings, DefaultMarkerResolves) {
    EXPECT_EQ(today::ResolveColor(today::kDefaultColor, 0x0000FF), 0x0000FFu);
    EXPECT_EQ(today::ResolveColor(0x00FF00, 0x0000FF), 0x00FF00u);
    EXPECT_EQ(today::ResolveColor(0, 0x0000FF), 0u);
}

}  // namespace
