#include "tool_sources.h"

#include <algorithm>
#include <set>

#include "lunisol.h"
#include "source_text.h"
#include "utf.h"

namespace mkdata {

namespace {

int ElementIndex(const std::string& word) {
    for (int e = 0; e < tools::kElementCount; ++e)
        if (lv::ToUtf16(word) == tools::ElementWord(e)) return e;
    return -1;
}

// The element word of a nạp âm name: its last word before the gloss in
// parentheses ("Hải Trung Kim (Vàng trong biển)" -> "Kim").
std::string ElementWordOf(const std::string& name) {
    const std::string head = Trim(name.substr(0, name.find('(')));
    const size_t space = head.rfind(' ');
    return space == std::string::npos ? head : head.substr(space + 1);
}

bool CompileYear(const Row& row, int n, tools::tagHOAGIAP& r, std::string& error) {
    const std::vector<std::string>& f = row.fields;
    int year = 0;
    if (!ReadNumber(f[0], 0, 999999, year) || year != tools::kCycleFirstYear + n) {
        error = "row " + std::to_string(n + 1) + " must be the year " + std::to_string(tools::kCycleFirstYear + n) +
                ", not \"" + f[0] + "\"";
        return false;
    }
    const std::string canChi = lv::ToUtf8(g_sCan[n % 10]) + " " + lv::ToUtf8(g_sChi[n % 12]);
    if (f[1] != canChi) {
        error = std::to_string(year) + " is " + canChi + ", not \"" + f[1] + "\"";
        return false;
    }
    std::u16string name;
    if (!FieldText(f[2], tools::kElementNameUnits - 1, "name", name, error)) return false;
    const int element = ElementIndex(f[3]);
    if (element < 0) {
        error = "element must be Thủy, Mộc, Hỏa, Thổ or Kim, not \"" + f[3] + "\"";
        return false;
    }
    if (ElementWordOf(f[2]) != f[3]) {
        error = "the name \"" + f[2] + "\" does not end in its element " + f[3];
        return false;
    }
    const int trigram = IndexIn(f[4], g_sBatQuai);
    if (trigram < 0) {
        error = "trigram \"" + f[4] + "\" is not one of Càn, Khảm, Cấn, Chấn, Tốn, Ly, Khôn, Đoài";
        return false;
    }
    std::u16string source;
    if (!FieldText(f[5], SIZE_MAX, "source", source, error)) return false;
    r = {};
    r.nIndex = n;
    r.nElement = element;
    r.nTrigram = trigram;
    std::copy(name.begin(), name.end(), r.szElement);
    return true;
}

// The description's "\n" as CR LF.
std::u16string WithLineBreaks(const std::u16string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'n') {
            out += u"\r\n";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool CompileStar(const Row& row, tools::tagCUUDIEU& s, std::string& error) {
    const std::vector<std::string>& f = row.fields;
    int number = 0, male = 0, female = 0;
    if (!ReadNumber(f[0], 0, tools::kNineStarCount - 1, number)) {
        error = "number must be 0-8, not \"" + f[0] + "\"";
        return false;
    }
    std::u16string name, text, source;
    if (!FieldText(f[1], tools::kStarNameUnits - 1, "name", name, error)) return false;
    if (!ReadNumber(f[2], 1, 9, male) || !ReadNumber(f[3], 1, 9, female)) {
        error = "the keys must be 1-9, not \"" + f[2] + "\" and \"" + f[3] + "\"";
        return false;
    }
    if (!FieldText(f[4], SIZE_MAX, "text", text, error)) return false;
    text = WithLineBreaks(text);
    if (text.size() > tools::kStarTextUnits - 1) {
        error = "text has " + std::to_string(text.size()) + " UTF-16 units with its line breaks, at most " +
                std::to_string(tools::kStarTextUnits - 1) + " fit";
        return false;
    }
    if (!FieldText(f[5], SIZE_MAX, "source", source, error)) return false;
    s = {};
    s.nStar = number;
    s.nMaleKey = male;
    s.nFemaleKey = female;
    std::copy(name.begin(), name.end(), s.szName);
    std::copy(text.begin(), text.end(), s.szText);
    return true;
}

}  // namespace

SixtyYearTable CompileSixtyYearTable(const std::string& text) {
    SixtyYearTable table;
    const std::vector<Row> rows = ReadRows(text, "year canchi name element trigram source", 6, table.errors);
    for (size_t i = 0; i < rows.size(); ++i) {
        tools::tagHOAGIAP r{};
        std::string error;
        if (CompileYear(rows[i], static_cast<int>(i), r, error))
            table.records.push_back(r);
        else
            table.errors.push_back({rows[i].line, error});
    }
    if (rows.size() != tools::kCycleYears)
        table.errors.push_back({rows.empty() ? 1 : rows.back().line,
                                "the table has " + std::to_string(rows.size()) + " years, the cycle 60"});
    return table;
}

NineStarTable CompileNineStarTable(const std::string& text) {
    NineStarTable table;
    const std::vector<Row> rows = ReadRows(text, "number name male female text source", 6, table.errors);
    std::set<int> numbers, maleKeys, femaleKeys;
    for (const Row& row : rows) {
        tools::tagCUUDIEU s{};
        std::string error;
        if (!CompileStar(row, s, error)) {
            table.errors.push_back({row.line, error});
            continue;
        }
        if (!numbers.insert(s.nStar).second) error = "star number " + std::to_string(s.nStar) + " appears twice";
        else if (!maleKeys.insert(s.nMaleKey).second) error = "the male key " + std::to_string(s.nMaleKey) + " appears twice";
        else if (!femaleKeys.insert(s.nFemaleKey).second)
            error = "the female key " + std::to_string(s.nFemaleKey) + " appears twice";
        if (!error.empty()) {
            table.errors.push_back({row.line, error});
            continue;
        }
        table.records.push_back(s);
    }
    if (rows.size() != static_cast<size_t>(tools::kNineStarCount))
        table.errors.push_back({rows.empty() ? 1 : rows.back().line,
                                "the table has " + std::to_string(rows.size()) + " stars, not 9"});
    return table;
}

}  // namespace mkdata
