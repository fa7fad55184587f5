#include "source_text.h"

#include <algorithm>
#include <iterator>

namespace mkdata {

namespace {

// Name of the column that holds byte `at` of a row (columns are counted by
// the tabs before it).
std::string ColumnAt(const std::string& line, size_t at, const std::vector<std::string>& columns, bool header) {
    if (header) return "the header";
    const auto tabs = static_cast<size_t>(std::count(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(at), '\t'));
    return tabs < columns.size() ? columns[tabs] : "column " + std::to_string(tabs + 1);
}

std::string HexByte(unsigned char b) {
    static const char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[b >> 4] + kDigits[b & 15];
}

std::string CodePoint(char32_t c) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (int shift = 12; shift >= 0; shift -= 4) hex += kDigits[(c >> shift) & 15];
    return "U+" + hex;
}

}  // namespace

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::string LineFault(const std::string& line, const std::vector<std::string>& columns, bool header) {
    const auto* s = reinterpret_cast<const unsigned char*>(line.data());
    for (size_t i = 0; i < line.size();) {
        const unsigned char b = s[i];
        const size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t c = len == 1 ? b : len > 1 ? static_cast<char32_t>(b & (0x7F >> len)) : 0;
        bool valid = len > 0 && i + len <= line.size();
        for (size_t k = 1; valid && k < len; ++k) {
            valid = (s[i + k] & 0xC0) == 0x80;
            c = (c << 6) | (s[i + k] & 0x3F);
        }
        static const char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && c >= kMinimum[len] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        const std::string where = " at byte " + std::to_string(i + 1) + " of the line";
        if (!valid) return ColumnAt(line, i, columns, header) + " is not valid UTF-8 (byte " + HexByte(b) + where + ")";
        if (c == '\r')
            return ColumnAt(line, i, columns, header) + " holds a carriage return" + where +
                   " (only one right before the line feed is allowed)";
        if ((c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F))
            return ColumnAt(line, i, columns, header) + " holds the control character " + CodePoint(c) + where;
        i += len;
    }
    return {};
}

std::vector<Row> ReadRows(const std::string& input, const char* header, size_t columns,
                          std::vector<SourceError>& errors) {
    std::string text = input;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    std::vector<std::string> lines = Split(text, '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::vector<Row> rows;
    const std::vector<std::string> names = Split(header, ' ');
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string& l = lines[i];
        if (!l.empty() && l.back() == '\r') l.pop_back();
        const int number = static_cast<int>(i) + 1;
        if (const std::string fault = LineFault(l, names, i == 0); !fault.empty()) {
            errors.push_back({number, fault});
            continue;
        }
        if (i == 0) {
            std::vector<std::string> found = Split(l, '\t');
            for (std::string& n : found) n = Trim(n);
            std::string joined;
            for (const std::string& n : found) joined += (joined.empty() ? "" : " ") + n;
            if (joined != header) errors.push_back({1, std::string("the header must be \"") + header + "\" (tab-separated)"});
            continue;
        }
        if (Trim(l).empty()) continue;
        std::vector<std::string> fields = Split(l, '\t');
        if (fields.size() != columns) {
            errors.push_back({number, "expected " + std::to_string(columns) + " tab-separated columns, found " +
                                          std::to_string(fields.size())});
            continue;
        }
        for (std::string& f : fields) f = Trim(f);
        rows.push_back({number, std::move(fields)});
    }
    if (lines.empty()) errors.push_back({1, std::string("the table is empty; the header is \"") + header + "\""});
    return rows;
}

bool ReadNumber(const std::string& text, int lo, int hi, int& value) {
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    value = std::stoi(text);
    return value >= lo && value <= hi;
}

bool FieldText(const std::string& utf8, size_t maxUnits, const char* what, std::u16string& out, std::string& error) {
    out = lv::ToUtf16(utf8);
    if (out.empty()) {
        error = std::string(what) + " is empty";
        return false;
    }
    if (out.size() > maxUnits) {
        error = std::string(what) + " has " + std::to_string(out.size()) + " UTF-16 units, at most " +
                std::to_string(maxUnits) + " fit";
        return false;
    }
    return true;
}

}  // namespace mkdata
