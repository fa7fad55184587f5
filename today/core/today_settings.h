// The Today item's display settings and the form they take in the item's
// registry key: the "ShowFlags" bit field, two 2-byte binary values and four
// colours. The window half reads and writes the key; this half turns the
// values into settings and back.
#ifndef LV_TODAY_TODAY_SETTINGS_H
#define LV_TODAY_TODAY_SETTINGS_H

#include <array>
#include <cstdint>
#include <optional>

namespace today {

// A colour setting with this value is drawn in the role's default colour.
constexpr uint32_t kDefaultColor = 0x01000000;

enum DisplayMode : int32_t { kModeDay = 0, kModeWeek = 1, kModeMonth = 2, kModePicture = 3 };

// "ShowFlags" bits.
constexpr uint32_t kModeMask = 0x3;
constexpr uint32_t kShowLunar = 0x10;
constexpr uint32_t kShowReminders = 0x20;
constexpr uint32_t kShowTime = 0x40;
constexpr uint32_t kShowSeconds = 0x80;
constexpr uint32_t kShowProfile = 0x100;
constexpr uint32_t kAutoTheme = 0x200;
constexpr uint32_t kExtraFlag1 = 0x1000;
constexpr uint32_t kExtraFlag2 = 0x2000;

struct TodaySettings {
    int32_t nMode = kModeDay;
    bool bShowLunar = false;
    bool bShowReminders = false;
    bool bShowTime = false;
    bool bShowSeconds = false;
    bool bShowProfile = false;
    bool bAutoTheme = false;
    bool bExtra1 = false;  // carried through, no effect
    bool bExtra2 = false;
    std::array<uint8_t, 2> blinkTimes{1, 1};  // carried through, no effect
    uint8_t nTaskFontSize = 0;                 // stored only
    uint8_t nTodayFontSize = 0;                // 0 the platform's size, 1-3 small, medium, large
    uint32_t crTask = 0xFFFFFF;                // stored only
    uint32_t crNormal = 0xFFFFFF;
    uint32_t crSunday = 0x0000FF;
    uint32_t crOther = 0x808080;

    bool operator==(const TodaySettings& o) const;
};

// The values of the item key as read: a value that is missing, or larger
// than its type's buffer (4 bytes for a double word, 2 for the binary
// values), is empty.
struct StoredValues {
    std::optional<uint32_t> showFlags;
    std::optional<std::array<uint8_t, 2>> blinkTimes;
    std::optional<std::array<uint8_t, 2>> fontSize;
    std::optional<uint32_t> taskColor;
    std::optional<uint32_t> normalColor;
    std::optional<uint32_t> sundayColor;
    std::optional<uint32_t> otherColor;
};

// The settings from the key's values. Without the key (keyPresent false)
// the defaults with the lunar line and the reminders shown. A blink count
// of 0 or of 100 or more becomes 1.
TodaySettings SettingsFromValues(bool keyPresent, const StoredValues& values);

// The values written back: every one of them, "ShowFlags" with only the
// bits it defines.
StoredValues ValuesFromSettings(const TodaySettings& settings);

uint32_t EncodeShowFlags(const TodaySettings& settings);
void DecodeShowFlags(uint32_t flags, TodaySettings& settings);

// The colour a setting stands for: the setting, or `fallback` for the
// default marker.
inline uint32_t ResolveColor(uint32_t setting, uint32_t fallback) {
    return setting == kDefaultColor ? fallback : setting;
}

}  // namespace today

#endif  // LV_TODAY_TODAY_SETTINGS_H
