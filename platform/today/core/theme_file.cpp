#include "theme_file.h"

#include <cstring>

#include "utf.h"

namespace today {

namespace {

constexpr uint8_t kMagic[4] = {'V', 'T', 'S', 'K'};

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

bool ValidColour(uint32_t c) { return (c & 0xFF000000u) == 0; }
bool ValidSide(uint16_t side) { return side >= 1 && side <= kMaxThemeSide; }

// The UTF-8 check: converting to UTF-16 and back gives the same bytes only
// for well-formed text.
bool ValidUtf8(const std::string& s) { return lv::ToUtf8(lv::ToUtf16(s)) == s; }

}  // namespace

const char* ThemeStatusText(ThemeStatus status) {
    switch (status) {
    case ThemeStatus::kOk: return "a valid theme";
    case ThemeStatus::kTooShort: return "too short to be a theme";
    case ThemeStatus::kBadMagic: return "not a theme file";
    case ThemeStatus::kBadVersion: return "a theme version this device does not know";
    case ThemeStatus::kBadColour: return "a colour value is out of range";
    case ThemeStatus::kBadSize: return "the picture's size does not match the file";
    case ThemeStatus::kBadName: return "the theme's name is damaged";
    case ThemeStatus::kBadChecksum: return "the file is damaged (checksum)";
    }
    return "unknown";
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

ThemeStatus ParseTheme(const uint8_t* data, size_t size, Theme& theme) {
    if (!data || size < kThemeHeaderSize + 4) return ThemeStatus::kTooShort;
    if (std::memcmp(data, kMagic, sizeof kMagic) != 0) return ThemeStatus::kBadMagic;
    if (Get16(data + 4) != kThemeVersion || Get16(data + 6) != 0) return ThemeStatus::kBadVersion;
    Theme t;
    t.text = Get32(data + 8);
    t.highlight = Get32(data + 12);
    t.highlightedText = Get32(data + 16);
    t.background = Get32(data + 20);
    for (uint32_t c : {t.text, t.highlight, t.highlightedText, t.background})
        if (!ValidColour(c)) return ThemeStatus::kBadColour;
    t.width = Get16(data + 24);
    t.height = Get16(data + 26);
    if (!ValidSide(t.width) || !ValidSide(t.height)) return ThemeStatus::kBadSize;
    const size_t pixelBytes = size_t{t.width} * t.height * 3;
    if (size != kThemeHeaderSize + pixelBytes + 4) return ThemeStatus::kBadSize;
    const uint8_t* name = data + 28;
    const void* nul = std::memchr(name, 0, kThemeNameSize);
    if (!nul) return ThemeStatus::kBadName;
    t.name.assign(reinterpret_cast<const char*>(name), static_cast<const uint8_t*>(nul) - name);
    if (!ValidUtf8(t.name)) return ThemeStatus::kBadName;
    if (Crc32(data, size - 4) != Get32(data + size - 4)) return ThemeStatus::kBadChecksum;
    t.pixels.assign(data + kThemeHeaderSize, data + kThemeHeaderSize + pixelBytes);
    theme = std::move(t);
    return ThemeStatus::kOk;
}

std::vector<uint8_t> EncodeTheme(const Theme& theme) {
    for (uint32_t c : {theme.text, theme.highlight, theme.highlightedText, theme.background})
        if (!ValidColour(c)) return {};
    if (!ValidSide(theme.width) || !ValidSide(theme.height)) return {};
    const size_t pixelBytes = size_t{theme.width} * theme.height * 3;
    if (theme.pixels.size() != pixelBytes) return {};
    if (theme.name.size() >= kThemeNameSize || theme.name.find('\0') != std::string::npos || !ValidUtf8(theme.name))
        return {};

    std::vector<uint8_t> out(kThemeHeaderSize + pixelBytes + 4, 0);
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    Put16(out, 4, kThemeVersion);
    Put32(out, 8, theme.text);
    Put32(out, 12, theme.highlight);
    Put32(out, 16, theme.highlightedText);
    Put32(out, 20, theme.background);
    Put16(out, 24, theme.width);
    Put16(out, 26, theme.height);
    std::memcpy(out.data() + 28, theme.name.data(), theme.name.size());
    std::memcpy(out.data() + kThemeHeaderSize, theme.pixels.data(), pixelBytes);
    Put32(out, out.size() - 4, Crc32(out.data(), out.size() - 4));
    return out;
}

PictureRect CoverArea(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight) {
    if (areaWidth <= 0 || areaHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
    // Scale by the larger of the two ratios, compared without division:
    // aw/pw >= ah/ph  <=>  aw*ph >= ah*pw.
    const int64_t aw = areaWidth, ah = areaHeight, pw = pictureWidth, ph = pictureHeight;
    PictureRect r;
    if (aw * ph >= ah * pw) {
        r.width = areaWidth;
        r.height = static_cast<int>((ph * aw + pw / 2) / pw);
    } else {
        r.height = areaHeight;
        r.width = static_cast<int>((pw * ah + ph / 2) / ph);
    }
    r.left = (areaWidth - r.width) / 2;
    r.top = (areaHeight - r.height) / 2;
    return r;
}

}  // namespace today
