#include "theme_compile.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "file_io.h"
#include "theme_source.h"

namespace mkdata {

namespace {

bool Slurp(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

int CompileOne(const std::string& source, const std::string& picture, const std::string& target) {
    std::string text, ppm;
    if (!Slurp(source, text)) {
        std::fprintf(stderr, "mkdata: cannot read %s\n", source.c_str());
        return 2;
    }
    if (!Slurp(picture, ppm)) {
        std::fprintf(stderr, "mkdata: cannot read %s\n", picture.c_str());
        return 2;
    }
    ThemeSource compiled = CompileThemeSource(text);
    for (const SourceError& e : compiled.errors)
        std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), e.line, e.message.c_str());
    const std::string bad = ReadPpm(ppm, compiled.theme.width, compiled.theme.height, compiled.theme.pixels);
    if (!bad.empty()) std::fprintf(stderr, "%s:0: %s\n", picture.c_str(), bad.c_str());
    if (!compiled.errors.empty() || !bad.empty()) return 1;
    const std::vector<uint8_t> bytes = today::EncodeTheme(compiled.theme);
    if (bytes.empty()) {
        std::fprintf(stderr, "%s:0: the theme cannot be encoded\n", source.c_str());
        return 1;
    }
    if (lv::SaveFileAtomically(target, bytes.data(), bytes.size()) != lv::SaveStatus::kOk) {
        std::fprintf(stderr, "mkdata: cannot write %s\n", target.c_str());
        return 2;
    }
    return 0;
}

}  // namespace

int CompileThemes(const std::string& sources, const std::string& pictures, const std::string& out) {
    int worst = 0;
    for (int branch = 0; branch < 12; ++branch) {
        char nn[3];
        std::snprintf(nn, sizeof nn, "%02d", branch);
        const int status = CompileOne(sources + "/" + nn + ".theme", pictures + "/" + nn + ".ppm",
                                      out + "/" + nn + ".tsk");
        if (status > worst) worst = status;
    }
    if (worst == 0) std::printf("mkdata: 12 themes -> %s\n", out.c_str());
    return worst;
}

}  // namespace mkdata
