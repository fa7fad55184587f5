// The Today screen's theme file (.tsk): four colours, a name and a picture,
// in one small binary file. Little-endian throughout:
//
//   offset  size  field
//   0       4     magic "VTSK"
//   4       2     version (1)
//   6       2     reserved, 0
//   8       4     text colour            COLORREF 0x00BBGGRR, top byte 0
//   12      4     highlight colour       (background of the selected item)
//   16      4     highlighted-text colour
//   20      4     background colour      (where the picture does not reach)
//   24      2     picture width  (1 ... kMaxThemeSide)
//   26      2     picture height (1 ... kMaxThemeSide)
//   28      32    name, UTF-8, NUL-padded (at least one NUL)
//   60      w*h*3 picture: rows top to bottom, each pixel blue, green, red
//   end-4   4     CRC-32 (IEEE 802.3) of every byte before it
//
// The file's length must be exactly 64 + w*h*3. Anything else is refused,
// so a cut-off or damaged file never becomes a theme.
#ifndef LV_TODAY_THEME_FILE_H
#define LV_TODAY_THEME_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace today {

constexpr uint16_t kThemeVersion = 1;
constexpr size_t kThemeHeaderSize = 60;
constexpr size_t kThemeNameSize = 32;
constexpr uint16_t kMaxThemeSide = 1024;
constexpr size_t kMaxThemeFileSize = kThemeHeaderSize + size_t{kMaxThemeSide} * kMaxThemeSide * 3 + 4;

struct Theme {
    uint32_t text = 0;
    uint32_t highlight = 0;
    uint32_t highlightedText = 0;
    uint32_t background = 0;
    std::string name;  // UTF-8, at most kThemeNameSize - 1 bytes
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<uint8_t> pixels;  // width * height * 3, blue green red, top row first
};

enum class ThemeStatus {
    kOk,
    kTooShort,     // shorter than an empty picture's file
    kBadMagic,     // not a theme file
    kBadVersion,   // a version this reader does not know
    kBadColour,    // a colour with a non-zero top byte
    kBadSize,      // picture side 0 or too large, or the length does not match it
    kBadName,      // no terminating NUL, or not UTF-8
    kBadChecksum,  // the contents were changed or damaged
};

// A short English phrase for a status (tools' messages).
const char* ThemeStatusText(ThemeStatus status);

// Reads a theme from the whole file's bytes; `theme` is set only on kOk.
ThemeStatus ParseTheme(const uint8_t* data, size_t size, Theme& theme);

// The file bytes of a theme. The theme must be valid: colours with top
// byte 0, sides 1 ... kMaxThemeSide, pixels of the right count, a name
// shorter than kThemeNameSize; otherwise the result is empty.
std::vector<uint8_t> EncodeTheme(const Theme& theme);

// CRC-32 (IEEE 802.3, reflected, initial and final value 0xFFFFFFFF).
uint32_t Crc32(const uint8_t* data, size_t size);

// Where the picture goes on an area of the screen: scaled to cover the
// whole area with its proportions kept, centred, the overflow cut off.
struct PictureRect {
    int left = 0, top = 0, width = 0, height = 0;
};
PictureRect CoverArea(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);

}  // namespace today

#endif  // LV_TODAY_THEME_FILE_H
