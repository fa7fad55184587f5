#include "tuvi_source.h"

#include <algorithm>
#include <map>
#include <set>

#include "source_text.h"
#include "utf.h"

namespace mkdata {

namespace {

constexpr const char* kHeader = "id name short good element rule placement brightness source";
constexpr size_t kColumns = 9;

int ColourOf(const std::string& element) {
    static const char* const kElements[] = {"Thủy", "Mộc", "Hỏa", "Thổ", "Kim"};
    for (int i = 0; i < 5; ++i)
        if (element == kElements[i]) return i;
    return -1;
}

// What a rule's table must look like: how many code characters, and the
// largest value each may hold (the last one apart for the rings, whose
// final character counts steps).
struct TableShape {
    size_t length;
    int maxValue;
};

bool ShapeOf(int rule, TableShape& shape) {
    switch (rule) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 11: case 12: case 13: case 14: case 25:
        shape = {12, 11};
        return true;
    case 4: case 24: shape = {10, 11}; return true;
    case 8: shape = {10, 20}; return true;
    case 9: shape = {11, 11}; return true;
    case 10: shape = {6, 11}; return true;
    case 15: case 16: case 17: case 18: case 19: case 20: case 21: shape = {0, 0}; return true;
    default: return false;
    }
}

bool ReadPlacement(const std::string& text, int rule, const std::set<int>& earlierIds, std::u16string& out,
                   std::string& error) {
    TableShape shape{};
    ShapeOf(rule, shape);
    if (shape.length == 0) {
        if (text != "-") {
            error = "rule " + std::to_string(rule) + " has no table; the placement must be \"-\"";
            return false;
        }
        out.clear();
        return true;
    }
    out = lv::ToUtf16(text);
    if (out.size() != shape.length) {
        error = "rule " + std::to_string(rule) + " takes " + std::to_string(shape.length) +
                " code characters, the placement \"" + text + "\" has " + std::to_string(out.size());
        return false;
    }
    for (size_t i = 0; i < out.size(); ++i) {
        const int v = horoscope::GiaTriKyTu(out[i]);
        if (v < 0 || v > shape.maxValue) {
            error = "placement character " + std::to_string(i + 1) + " of \"" + text + "\" must stand for 0-" +
                    std::to_string(shape.maxValue);
            return false;
        }
        if (rule == 8 && earlierIds.count(v) == 0) {
            error = "placement character " + std::to_string(i + 1) + " of \"" + text +
                    "\" names star id " + std::to_string(v) + ", which no earlier row has";
            return false;
        }
    }
    return true;
}

bool ReadBrightness(const std::string& text, std::u16string& out, std::string& error) {
    if (text == "-") {
        out.clear();
        return true;
    }
    out = lv::ToUtf16(text);
    const std::u16string letters = u"MVĐBH";
    const bool valid = out.size() == 12 && std::all_of(out.begin(), out.end(), [&](char16_t c) {
                           return letters.find(c) != std::u16string::npos;
                       });
    if (!valid) error = "brightness must be 12 letters of M, V, Đ, B, H (Tý ... Hợi) or \"-\", not \"" + text + "\"";
    return valid;
}

bool CompileRow(const Row& row, const std::set<int>& earlierIds, horoscope::tagSAOTUVI& r, std::string& error) {
    const std::vector<std::string>& f = row.fields;
    int id = 0, rule = 0;
    if (!ReadNumber(f[0], 0, 127, id)) {
        error = "id must be 0-127, not \"" + f[0] + "\"";
        return false;
    }
    if (earlierIds.count(id) != 0) {
        error = "id " + f[0] + " is already used by an earlier row";
        return false;
    }
    std::u16string name, shortName, placement, brightness, source;
    if (!FieldText(f[1], horoscope::kStarNameUnits - 1, "name", name, error)) return false;
    if (!FieldText(f[2], horoscope::kStarShortUnits - 1, "short name", shortName, error)) return false;
    if (f[3] != "+" && f[3] != "-") {
        error = "good must be \"+\" or \"-\", not \"" + f[3] + "\"";
        return false;
    }
    const int colour = ColourOf(f[4]);
    if (colour < 0) {
        error = "element must be Thủy, Mộc, Hỏa, Thổ or Kim, not \"" + f[4] + "\"";
        return false;
    }
    TableShape shape{};
    if (!ReadNumber(f[5], 1, 25, rule) || !ShapeOf(rule, shape)) {
        error = "rule must be 1-21, 24 or 25, not \"" + f[5] + "\"";
        return false;
    }
    if (!ReadPlacement(f[6], rule, earlierIds, placement, error)) return false;
    if (!ReadBrightness(f[7], brightness, error)) return false;
    if (!FieldText(f[8], SIZE_MAX, "source", source, error)) return false;
    r = {};
    r.nId = static_cast<int8_t>(id);
    r.bGood = f[3] == "+" ? 1 : 0;
    r.nColour = static_cast<int8_t>(colour);
    r.nRule = static_cast<int8_t>(rule);
    std::copy(name.begin(), name.end(), r.szName);
    std::copy(shortName.begin(), shortName.end(), r.szShort);
    std::copy(brightness.begin(), brightness.end(), r.szBrightness);
    std::copy(placement.begin(), placement.end(), r.szPlacement);
    return true;
}

}  // namespace

TuViTable CompileTuViTable(const std::string& text) {
    TuViTable table;
    const std::vector<Row> rows = ReadRows(text, kHeader, kColumns, table.errors);
    std::set<int> ids;
    bool minorSeen = false;
    for (const Row& row : rows) {
        horoscope::tagSAOTUVI r{};
        std::string error;
        if (!CompileRow(row, ids, r, error)) {
            table.errors.push_back({row.line, error});
            continue;
        }
        // The chart shows a palace's first entries, as many as its major
        // count, as its major stars: no other star may be placed before one.
        if (r.nId < horoscope::kMajorStarIdLimit && minorSeen) {
            table.errors.push_back({row.line, "major star id " + row.fields[0] + " comes after a star that is not major"});
            continue;
        }
        minorSeen = minorSeen || r.nId >= horoscope::kMajorStarIdLimit;
        ids.insert(r.nId);
        table.records.push_back(r);
    }
    if (rows.empty() && table.errors.empty()) table.errors.push_back({1, "the table has no stars"});
    return table;
}

}  // namespace mkdata
