#include "theme_source.h"

#include <cctype>
#include <map>

namespace mkdata {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The next token of a PPM header: skips white space and '#' comments.
bool NextNumber(const std::string& b, size_t& pos, int& value) {
    for (;;) {
        while (pos < b.size() && std::isspace(static_cast<unsigned char>(b[pos]))) ++pos;
        if (pos < b.size() && b[pos] == '#') {
            while (pos < b.size() && b[pos] != '\n') ++pos;
            continue;
        }
        break;
    }
    const size_t start = pos;
    long v = 0;
    while (pos < b.size() && std::isdigit(static_cast<unsigned char>(b[pos])) && pos - start < 6)
        v = v * 10 + (b[pos++] - '0');
    if (pos == start) return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace

bool ParseColour(const std::string& text, uint32_t& colour) {
    if (text.size() != 7 || text[0] != '#') return false;
    int v[6];
    for (int i = 0; i < 6; ++i)
        if ((v[i] = HexDigit(text[1 + i])) < 0) return false;
    const uint32_t r = static_cast<uint32_t>(v[0] * 16 + v[1]);
    const uint32_t g = static_cast<uint32_t>(v[2] * 16 + v[3]);
    const uint32_t b = static_cast<uint32_t>(v[4] * 16 + v[5]);
    colour = r | (g << 8) | (b << 16);
    return true;
}

ThemeSource CompileThemeSource(const std::string& text) {
    ThemeSource out;
    const std::map<std::string, uint32_t*> colours = {
        {"text", &out.theme.text},
        {"highlight", &out.theme.highlight},
        {"highlighted_text", &out.theme.highlightedText},
        {"background", &out.theme.background},
    };
    std::map<std::string, int> seen;
    const std::vector<std::string> lines = Split(text, '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        std::string line = lines[i];
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        const std::vector<std::string> fields = Split(line, '\t');
        const std::string fault = LineFault(line, {"key", "value"}, false);
        if (!fault.empty()) {
            out.errors.push_back({lineNo, fault});
            continue;
        }
        if (fields.size() != 2) {
            out.errors.push_back({lineNo, "want \"key<TAB>value\""});
            continue;
        }
        const std::string key = Trim(fields[0]), value = Trim(fields[1]);
        if (++seen[key] > 1) {
            out.errors.push_back({lineNo, "\"" + key + "\" given twice"});
            continue;
        }
        if (key == "name") {
            if (value.empty() || value.size() >= today::kThemeNameSize)
                out.errors.push_back({lineNo, "the name must have 1 to 31 bytes"});
            out.theme.name = value;
        } else if (auto c = colours.find(key); c != colours.end()) {
            if (!ParseColour(value, *c->second))
                out.errors.push_back({lineNo, "\"" + key + "\" must be a colour #rrggbb, not \"" + value + "\""});
        } else if (key != "accent" && key != "motif") {
            out.errors.push_back({lineNo, "unknown key \"" + key + "\""});
        }
    }
    for (const char* required : {"name", "text", "highlight", "highlighted_text", "background"})
        if (seen[required] == 0) out.errors.push_back({0, std::string("\"") + required + "\" is missing"});
    return out;
}

std::string ReadPpm(const std::string& bytes, uint16_t& width, uint16_t& height, std::vector<uint8_t>& bgr) {
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6') return "not a binary PPM (P6)";
    size_t pos = 2;
    int w = 0, h = 0, maxval = 0;
    if (!NextNumber(bytes, pos, w) || !NextNumber(bytes, pos, h) || !NextNumber(bytes, pos, maxval))
        return "damaged PPM header";
    if (maxval != 255) return "the PPM must have 8-bit samples (maxval 255)";
    if (w < 1 || h < 1 || w > today::kMaxThemeSide || h > today::kMaxThemeSide)
        return "the picture's sides must be 1 to 1024";
    if (pos >= bytes.size() || !std::isspace(static_cast<unsigned char>(bytes[pos]))) return "damaged PPM header";
    ++pos;
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h) * 3;
    if (bytes.size() - pos != count) return "the PPM's pixels do not match its size";
    bgr.resize(count);
    for (size_t i = 0; i < count; i += 3) {
        bgr[i] = static_cast<uint8_t>(bytes[pos + i + 2]);
        bgr[i + 1] = static_cast<uint8_t>(bytes[pos + i + 1]);
        bgr[i + 2] = static_cast<uint8_t>(bytes[pos + i]);
    }
    width = static_cast<uint16_t>(w);
    height = static_cast<uint16_t>(h);
    return "";
}

}  // namespace mkdata
