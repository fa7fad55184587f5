/*
 * Converts the item's stored values to its settings struct and back. Reading starts from the
 * struct's defaults and lays over them the values that are present, so each value can be missing
 * by itself; writing fills all of them. The flag word has one decoder and one encoder that must
 * stay mirror images, since a bit known to one side alone would be lost on a save.
 */
#include "today_settings.h"

namespace today {

// Compares the fields without effect as well, so a change in one of them still counts as a
// difference. A new field has to be added here too.
bool TodaySettings::operator==(const TodaySettings& o) const {
    return nMode == o.nMode && bShowLunar == o.bShowLunar && bShowReminders == o.bShowReminders &&
           bShowTime == o.bShowTime && bShowSeconds == o.bShowSeconds && bShowProfile == o.bShowProfile &&
           bAutoTheme == o.bAutoTheme && bExtra1 == o.bExtra1 && bExtra2 == o.bExtra2 &&
           blinkTimes == o.blinkTimes && nTaskFontSize == o.nTaskFontSize && nTodayFontSize == o.nTodayFontSize &&
           crTask == o.crTask && crNormal == o.crNormal && crSunday == o.crSunday && crOther == o.crOther;
}

// Sets each flag-backed field, clearing those whose bit is 0, so nothing of their earlier state
// survives.
void DecodeShowFlags(uint32_t flags, TodaySettings& s) {
    s.nMode = static_cast<int32_t>(flags & kModeMask);
    s.bShowLunar = (flags & kShowLunar) != 0;
    s.bShowReminders = (flags & kShowReminders) != 0;
    s.bShowTime = (flags & kShowTime) != 0;
    s.bShowSeconds = (flags & kShowSeconds) != 0;
    s.bShowProfile = (flags & kShowProfile) != 0;
    s.bAutoTheme = (flags & kAutoTheme) != 0;
    s.bExtra1 = (flags & kExtraFlag1) != 0;
    s.bExtra2 = (flags & kExtraFlag2) != 0;
}

uint32_t EncodeShowFlags(const TodaySettings& s) {
    // The mask keeps an odd mode out of the show bits: a mode of 5 is stored as 1.
    uint32_t flags = static_cast<uint32_t>(s.nMode) & kModeMask;
    if (s.bShowLunar) flags |= kShowLunar;
    if (s.bShowReminders) flags |= kShowReminders;
    if (s.bShowTime) flags |= kShowTime;
    if (s.bShowSeconds) flags |= kShowSeconds;
    if (s.bShowProfile) flags |= kShowProfile;
    if (s.bAutoTheme) flags |= kAutoTheme;
    if (s.bExtra1) flags |= kExtraFlag1;
    if (s.bExtra2) flags |= kExtraFlag2;
    return flags;
}

TodaySettings SettingsFromValues(bool keyPresent, const StoredValues& v) {
    TodaySettings s;
    if (!keyPresent) {
        s.bShowLunar = true;
        s.bShowReminders = true;
        return s;
    }
    if (v.showFlags) DecodeShowFlags(*v.showFlags, s);
    if (v.blinkTimes) s.blinkTimes = *v.blinkTimes;
    if (v.fontSize) {
        s.nTaskFontSize = (*v.fontSize)[0];
        s.nTodayFontSize = (*v.fontSize)[1];
    }
    if (v.taskColor) s.crTask = *v.taskColor;
    if (v.normalColor) s.crNormal = *v.normalColor;
    if (v.sundayColor) s.crSunday = *v.sundayColor;
    if (v.otherColor) s.crOther = *v.otherColor;
    // Runs after the stored counts are in place: 99 stays, 0 and 100 become 1.
    for (uint8_t& count : s.blinkTimes) {
        if (count == 0 || count >= 100) count = 1;
    }
    return s;
}

StoredValues ValuesFromSettings(const TodaySettings& s) {
    StoredValues v;
    v.showFlags = EncodeShowFlags(s);
    v.taskColor = s.crTask;
    v.normalColor = s.crNormal;
    v.sundayColor = s.crSunday;
    v.otherColor = s.crOther;
    v.blinkTimes = s.blinkTimes;
    v.fontSize = std::array<uint8_t, 2>{s.nTaskFontSize, s.nTodayFontSize};
    return v;
}

}  // namespace today
