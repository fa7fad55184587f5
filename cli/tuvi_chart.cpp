/*
 * Renders a finished Tử vi chart as plain text or as JSON, computing no star positions itself.
 * Both forms read the same chart through shared helpers that turn cycle indices and UTF-16 names
 * into UTF-8. They differ in order: the text walks the palaces from Mệnh, while the JSON lists
 * them by branch from Tý, so that an element's position is its branch number. Both rely on each
 * palace keeping its major stars ahead of the others in the star array.
 */
#include "tuvi_chart.h"

#include <cstdio>

#include "lunisol.h"
#include "utf.h"

namespace cli {

namespace {

std::string Utf8(const char16_t* text) { return lv::ToUtf8(text); }

// Names a year of the sixty-year cycle from its index: 16 gives stem 6 and branch 4, Canh Thìn.
// The index must not be negative, since % would then give a negative subscript.
std::string CanChi(int index) { return Utf8(g_sCan[index % 10]) + " " + Utf8(g_sChi[index % 12]); }

// Wraps in both directions, so callers may pass the branch after the last one: 12 gives Tý, and -1
// gives the twelfth branch.
std::string Branch(int b) { return Utf8(g_sChi[((b % 12) + 12) % 12]); }

std::string Two(int a, int b) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", a, b);
    return buf;
}

std::string SolarDate(const tagLUNISOL& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.nYear, d.nMonth, d.nDay);
    return buf;
}

// The star's name without the brightness suffix the chart appends.
std::string StarName(const horoscope::tagSAOCUNG& e) {
    std::u16string name = e.szName;
    // The suffix is four UTF-16 units: a space, a bracket, the letter and a bracket. It is cut
    // before conversion because a letter such as Đ takes two bytes in UTF-8. "Vũ Khúc (V)" becomes
    // "Vũ Khúc"; a name of four units or fewer, or one without brightness, is left whole.
    if (e.chBrightness != 0 && name.size() > 4 && name.compare(name.size() - 4, 2, u" (") == 0)
        name.resize(name.size() - 4);
    return lv::ToUtf8(name);
}

// A star without brightness has a zero character, which becomes an empty string and not a NUL
// inside the text.
std::string Letter(char16_t c) { return c == 0 ? "" : lv::ToUtf8(std::u16string(1, c)); }

// Indexed by a palace's role number, which counts from Mệnh in the order of the branches. It
// serves the heading line about Thân; palace headings and the JSON take their titles from
// RoleName.
const char* kRoleTitles[12] = {"Mệnh",    "Phụ mẫu", "Phúc đức", "Điền trạch", "Quan lộc", "Nô bộc",
                               "Thiên di", "Tật ách", "Tài bạch", "Tử tức",     "Phu thê",  "Huynh đệ"};

std::string RoleOf(const horoscope::tagLASO& chart, int branch) {
    return Utf8(horoscope::RoleName(chart.cung[branch].nRole, chart.bMale != 0));
}

std::string SexWords(const horoscope::tagLASO& chart) {
    // Even years of the cycle are Dương and odd ones Âm: Canh Thìn, index 16, gives "Dương Nam"
    // for a man.
    return std::string(chart.stBirth.nYearCanChi % 2 == 0 ? "Dương " : "Âm ") + (chart.bMale ? "Nam" : "Nữ");
}

// Joins the stars at positions from up to, but not including, to. With any set, good is ignored;
// otherwise just the stars matching good are listed. Names keep their brightness suffix, and an
// empty result is a dash.
std::string StarList(const horoscope::tagCUNG& cung, int from, int to, bool good, bool any) {
    std::string list;
    for (int k = from; k < to; ++k) {
        const horoscope::tagSAOCUNG& e = cung.sao[k];
        if (!any && (e.bGood != 0) != good) continue;
        list += (list.empty() ? "" : ", ") + Utf8(e.szName);
    }
    return list.empty() ? "-" : list;
}

}  // namespace

std::string TuViChartText(const TuViChart& c) {
    const horoscope::tagLASO& chart = c.chart;
    const tagLUNISOL& b = chart.stBirth;
    std::string t = "Lá số Tử vi";
    // An unnamed chart drops the colon as well as the name.
    if (chart.szName[0] != 0) t += ": " + Utf8(chart.szName);
    t += "\n";
    t += "Sinh: " + Two(b.nHour, b.nMinute) + " " + SolarDate(b) + ", ngày " + std::to_string(b.nLunarDay) +
         " tháng " + std::to_string(b.nLunarMonth) + (b.bLeapMonth ? " nhuận" : "") + " năm " +
         CanChi(b.nYearCanChi) + " (âm lịch), giờ " + Branch(b.nHourCanChi) + "\n";
    t += "Tuổi: " + SexWords(chart) + "\n";
    t += "Mệnh: " + Utf8(chart.szMenh) + "\n";
    t += "Cục: " + Utf8(horoscope::CucName(chart.nCuc)) + "\n";
    t += "Cung Mệnh: " + Branch(chart.nMenh) + "; cung Thân: " + Branch(chart.nThan) + " (" +
         kRoleTitles[chart.cung[chart.nThan].nRole % 12] + ")\n";
    t += "Tuần: " + Branch(chart.nTuan) + "-" + Branch(chart.nTuan + 1) + "; Triệt: " + Branch(chart.nTriet) + "-" +
         Branch(chart.nTriet + 1) + "\n";
    t += "Năm xem: " + std::to_string(c.viewYear) + " (" + CanChi(c.viewCanChi) + ")\n";
    for (int step = 0; step < 12; ++step) {
        // Starts at Mệnh and wraps: with Mệnh at Sửu (1), step 11 reaches branch 0, Tý.
        const int branch = (chart.nMenh + step) % 12;
        const horoscope::tagCUNG& cung = chart.cung[branch];
        // The leading line break puts a blank line before each palace, which makes five lines per
        // palace.
        t += "\n" + Branch(branch) + "\t" + RoleOf(chart, branch) + (branch == chart.nThan ? " (THÂN)" : "") +
             "\tđại hạn " + std::to_string(cung.nDaiHan) + "\ttiểu hạn " + Branch(cung.nTieuHan) + "\n";
        // The first nMajor stars are listed together whatever their quality; the two lists below
        // split the remaining ones into good and bad.
        t += "  chính tinh: " + StarList(cung, 0, cung.nMajor, true, true) + "\n";
        t += "  sao tốt: " + StarList(cung, cung.nMajor, cung.nStars, true, false) + "\n";
        t += "  sao xấu: " + StarList(cung, cung.nMajor, cung.nStars, false, false) + "\n";
    }
    return t;
}

Json TuViChartJson(const TuViChart& c) {
    const horoscope::tagLASO& chart = c.chart;
    const tagLUNISOL& b = chart.stBirth;
    Json doc = Json::object();
    // The key is present even for an unnamed chart, with an empty string.
    doc["name"] = Utf8(chart.szName);
    // Written without the accent, in the spelling the command line accepts.
    doc["sex"] = chart.bMale ? "nam" : "nu";
    doc["birth"] = {{"solar", SolarDate(b)},
                    {"time", Two(b.nHour, b.nMinute)},
                    {"lunarDay", b.nLunarDay},
                    {"lunarMonth", b.nLunarMonth},
                    {"leapMonth", b.bLeapMonth != 0},
                    {"year", CanChi(b.nYearCanChi)},
                    {"hour", Branch(b.nHourCanChi)}};
    doc["age"] = SexWords(chart);
    doc["viewYear"] = {{"year", c.viewYear}, {"canChi", CanChi(c.viewCanChi)}};
    doc["menh"] = {{"branch", Branch(chart.nMenh)}, {"napAm", Utf8(chart.szMenh)}};
    doc["than"] = {{"branch", Branch(chart.nThan)}, {"role", RoleOf(chart, chart.nThan)}};
    // The index is the chart's own number for the Cục and looks up the other two values; "number"
    // is the one in its name, such as 6 for Hoả Lục Cục.
    doc["cuc"] = {{"index", chart.nCuc},
                  {"name", Utf8(horoscope::CucName(chart.nCuc))},
                  {"number", horoscope::CucNumber(chart.nCuc)}};
    doc["tuan"] = Json::array({Branch(chart.nTuan), Branch(chart.nTuan + 1)});
    doc["triet"] = Json::array({Branch(chart.nTriet), Branch(chart.nTriet + 1)});
    Json palaces = Json::array();
    for (int branch = 0; branch < 12; ++branch) {
        const horoscope::tagCUNG& cung = chart.cung[branch];
        Json stars = Json::array();
        for (int k = 0; k < cung.nStars; ++k) {
            const horoscope::tagSAOCUNG& e = cung.sao[k];
            stars.push_back({{"name", StarName(e)},
                             {"brightness", Letter(e.chBrightness)},
                             {"major", k < cung.nMajor},
                             {"good", e.bGood != 0}});
        }
        palaces.push_back({{"branch", Branch(branch)},
                           {"role", RoleOf(chart, branch)},
                           {"than", branch == chart.nThan},
                           {"daiHan", cung.nDaiHan},
                           {"tieuHan", Branch(cung.nTieuHan)},
                           {"stars", std::move(stars)}});
    }
    doc["palaces"] = std::move(palaces);
    return doc;
}

}  // namespace cli
