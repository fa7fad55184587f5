// mkdata's "themes" command: the twelve Today themes, one per earthly
// branch, from their sources and pictures.
#ifndef LV_MKDATA_THEME_COMPILE_H
#define LV_MKDATA_THEME_COMPILE_H

#include <string>

namespace mkdata {

// SOURCES/NN.theme with PICTURES/NN.ppm -> OUT/NN.tsk for NN = 00 ... 11.
// Exit status as the other commands: 0 all written, 1 a source or picture
// has errors (printed "FILE:LINE: message"; nothing of that theme
// written), 2 a file that cannot be read or written.
int CompileThemes(const std::string& sources, const std::string& pictures, const std::string& out);

}  // namespace mkdata

#endif  // LV_MKDATA_THEME_COMPILE_H
