#include "verb.h"

namespace cli {

CLI::Option* AddFlag(CLI::App& cmd, const std::string& name, bool& value) {
    // "--name=VALUE" is refused before CLI11 reads the line (see RunVerb).
    return cmd.add_flag(name, value)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

Read<std::string> ReadText() {
    return [](const std::string& text) { return text; };
}

// CLI11's own conversions take "0x10", "010" (as octal), "1e1", " 21",
// "inf" and "nan"; the readers of options.h take plain decimals only.
Read<int> ReadInt(int lo, int hi, const char* what) {
    return [lo, hi, what](const std::string& text) { return ParseInt(text, lo, hi, what); };
}

Read<double> ReadNumber(double lo, double hi, const char* what) {
    return [lo, hi, what](const std::string& text) { return ParseNumber(text, lo, hi, what); };
}

Read<Date> ReadDate() {
    return [](const std::string& text) { return ParseDate(text); };
}

Read<int> ReadTimeZone() {
    return [](const std::string& text) { return ParseTimeZone(text); };
}

Read<TimeOfDay> ReadTime() {
    return [](const std::string& text) {
        TimeOfDay t{};
        ParseTime(text, t.hour, t.minute);
        return t;
    };
}

Read<YearMonth> ReadYearMonth() {
    return [](const std::string& text) {
        YearMonth m{};
        ParseYearMonth(text, m.year, m.month);
        return m;
    };
}

Place PlaceOptions::Get() const {
    Place p;
    if (latitude) p.latitude = *latitude;
    if (longitude) p.longitude = *longitude;
    if (timeZone) p.timeZone = *timeZone;
    return p;
}

void AddPlaceOptions(CLI::App& cmd, PlaceOptions& place) {
    AddOption(cmd, "--lat", place.latitude, ReadNumber(-90, 90, "vĩ độ"), "V");
    AddOption(cmd, "--lon", place.longitude, ReadNumber(-180, 180, "kinh độ"), "K");
    AddTimeZoneOption(cmd, place.timeZone);
}

void AddTimeZoneOption(CLI::App& cmd, std::optional<int>& timeZone) {
    AddOption(cmd, "--tz", timeZone, ReadTimeZone(), "Z");
}

ZoneChoice ZoneChoiceOf(const std::optional<int>& timeZone, bool historical) {
    if (historical && timeZone)
        throw UsageError{"--historical và --tz không dùng cùng nhau: --historical tự chọn múi giờ của lịch"};
    ZoneChoice zones;
    zones.historical = historical;
    if (timeZone) zones.timeZone = *timeZone;
    return zones;
}

}  // namespace cli
