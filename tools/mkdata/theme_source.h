// The readable source of a Today theme (data/themes/NN.theme) and its
// picture (a binary PPM drawn by tools/artwork/make_theme_artwork.sh),
// compiled into the theme file of platform/today/core/theme_file.h.
//
// Source: one "key<TAB>value" per line; blank lines and lines starting with
// '#' are comments. Keys:
//   name              the theme's name (UTF-8, at most 31 bytes)
//   text              colour of the items' text            #rrggbb
//   highlight         background of the selected item      #rrggbb
//   highlighted_text  text of the selected item            #rrggbb
//   background        where the picture does not reach     #rrggbb
//   accent, motif     read by the artwork script only
// Each of the first five once, all required.
#ifndef LV_MKDATA_THEME_SOURCE_H
#define LV_MKDATA_THEME_SOURCE_H

#include <cstdint>
#include <string>
#include <vector>

#include "source_text.h"
#include "star_source.h"  // SourceError
#include "theme_file.h"

namespace mkdata {

struct ThemeSource {
    today::Theme theme;  // without its picture
    std::vector<SourceError> errors;
};

ThemeSource CompileThemeSource(const std::string& text);

// A binary PPM ("P6", maxval 255) as blue-green-red pixels, top row first.
// Empty error on success.
std::string ReadPpm(const std::string& bytes, uint16_t& width, uint16_t& height, std::vector<uint8_t>& bgr);

// "#rrggbb" as a COLORREF (0x00bbggrr); false when malformed.
bool ParseColour(const std::string& text, uint32_t& colour);

}  // namespace mkdata

#endif  // LV_MKDATA_THEME_SOURCE_H
