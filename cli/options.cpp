#include "options.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "lunisol.h"

namespace cli {

namespace {

bool AllDigits(const std::string& s, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

int Digits(const std::string& s, size_t from, size_t to) {
    return std::atoi(s.substr(from, to - from).c_str());
}

// [+-]?digits[.digits]
bool IsPlainDecimal(const std::string& s) {
    const size_t start = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    const size_t dot = s.find('.', start);
    if (dot == std::string::npos) return AllDigits(s, start, s.size());
    return AllDigits(s, start, dot) && AllDigits(s, dot + 1, s.size());
}

// Length of the well-formed UTF-8 sequence at s[i] and its code point, or
// length 0 when the byte there begins none.
size_t Utf8Sequence(const std::string& s, size_t i, uint32_t& codePoint) {
    const auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    size_t length;
    uint32_t lowest;
    if (b < 0x80) {
        codePoint = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        length = 2, lowest = 0x80, codePoint = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, lowest = 0x800, codePoint = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, lowest = 0x10000, codePoint = b & 0x07;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < lowest || codePoint > 0x10FFFF || surrogate) return 0;
    return length;
}

// "\xNN" for a byte, "\u00NN" for a C1 control character.
std::string Escaped(bool codePoint, unsigned value) {
    const char hex[] = "0123456789abcdef";
    std::string e = codePoint ? "\\u00" : "\\x";
    e += hex[(value >> 4) & 0xF];
    e += hex[value & 0xF];
    return e;
}

std::string Limit(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

std::string QuoteArgument(const std::string& text) {
    constexpr size_t kShown = 40;
    std::string out = "\"";
    size_t i = 0;
    for (size_t shown = 0; i < text.size() && shown < kShown; ++shown) {
        uint32_t c = 0;
        const size_t length = Utf8Sequence(text, i, c);
        if (length == 0) {
            out += Escaped(false, static_cast<unsigned char>(text[i]));
            i += 1;
            continue;
        }
        if (c < 0x20 || c == 0x7F)
            out += Escaped(false, c);
        else if (c >= 0x80 && c <= 0x9F)
            out += Escaped(true, c);
        else if (c == '"' || c == '\\')
            out += std::string("\\") + static_cast<char>(c);
        else
            out.append(text, i, length);
        i += length;
    }
    out += "\"";
    if (i < text.size()) out += "…";
    return out;
}

Date ParseDate(const std::string& text) {
    const bool shape = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                       AllDigits(text, 0, 4) && AllDigits(text, 5, 7) && AllDigits(text, 8, 10);
    if (!shape) throw UsageError{"ngày không hợp lệ: " + QuoteArgument(text) + " (cần dạng YYYY-MM-DD)"};
    const Date d{Digits(text, 0, 4), Digits(text, 5, 7), Digits(text, 8, 10)};
    if (d.year < 1) throw UsageError{"năm không hợp lệ (từ 1 đến 9999): " + QuoteArgument(text)};
    if (d.month < 1 || d.month > 12) throw UsageError{"tháng không hợp lệ: " + QuoteArgument(text)};
    const int length = SoNgayCuaThang(d.month, d.year);
    if (d.day < 1 || d.day > length)
        throw UsageError{"ngày không có thật: " + QuoteArgument(text) + " (tháng " + std::to_string(d.month) +
                         " năm " + std::to_string(d.year) + " có " + std::to_string(length) +
                         " ngày)"};
    return d;
}

void ParseYearMonth(const std::string& text, int& year, int& month) {
    const bool shape = text.size() == 7 && text[4] == '-' && AllDigits(text, 0, 4) &&
                       AllDigits(text, 5, 7);
    if (!shape) throw UsageError{"tháng không hợp lệ: " + QuoteArgument(text) + " (cần dạng YYYY-MM)"};
    year = Digits(text, 0, 4);
    month = Digits(text, 5, 7);
    if (year < 1 || month < 1 || month > 12) throw UsageError{"tháng không hợp lệ: " + QuoteArgument(text)};
}

int ParseInt(const std::string& text, int lo, int hi, const char* what) {
    size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (!AllDigits(text, start, text.size()) || text.size() - start > 9)
        throw UsageError{std::string(what) + " không hợp lệ: " + QuoteArgument(text)};
    const int v = std::atoi(text.c_str());
    if (v < lo || v > hi)
        throw UsageError{std::string(what) + " phải từ " + std::to_string(lo) + " đến " +
                         std::to_string(hi) + ": " + QuoteArgument(text)};
    return v;
}

double ParseNumber(const std::string& text, double lo, double hi, const char* what) {
    // strtod alone would also take " 21", "0x10", "1e1", "inf" and "nan".
    if (!IsPlainDecimal(text))
        throw UsageError{std::string(what) + " không hợp lệ: " + QuoteArgument(text) +
                         " (cần một số thập phân, ví dụ 21.3)"};
    const double v = std::strtod(text.c_str(), nullptr);  // digits too many to fit give inf
    if (!(v >= lo && v <= hi))
        throw UsageError{std::string(what) + " nằm ngoài khoảng cho phép (từ " + Limit(lo) +
                         " đến " + Limit(hi) + "): " + QuoteArgument(text)};
    return v;
}

int ParseTimeZone(const std::string& text) {
    const char* what = "múi giờ";
    const size_t dot = text.find('.');
    if (IsPlainDecimal(text) && dot != std::string::npos &&
        text.find_first_not_of('0', dot + 1) != std::string::npos)
        throw UsageError{std::string(what) + " phải là số giờ nguyên (từ -12 đến 14): " +
                         QuoteArgument(text)};
    return static_cast<int>(ParseNumber(text, -12, 14, what));
}

void ParseTime(const std::string& text, int& hour, int& minute) {
    const bool shape = text.size() == 5 && text[2] == ':' && AllDigits(text, 0, 2) &&
                       AllDigits(text, 3, 5);
    if (!shape) throw UsageError{"giờ không hợp lệ: " + QuoteArgument(text) + " (cần dạng HH:MM)"};
    hour = Digits(text, 0, 2);
    minute = Digits(text, 3, 5);
    if (hour > 23 || minute > 59) throw UsageError{"giờ không có thật: " + QuoteArgument(text)};
}

}  // namespace cli
