#include "chart_pages.h"

#include "format.h"
#include "report.h"

namespace horoscope {

namespace {

constexpr int32_t kColourOpenings = 5;

int32_t Mod(int32_t n, int32_t m) { return ((n % m) + m) % m; }

// Stem and branch of a stem-branch index, as the name tables spell them.
std::u16string CanChi(int32_t n) {
    return almanac::EscapeHtml(g_sCan[Mod(n, 10)]) + u" " + almanac::EscapeHtml(g_sChi[Mod(n, 12)]);
}

// The colour openings by star colour index; none for another index.
const char16_t* BoldColour(int32_t index) {
    static const char16_t* const kOpen[kColourOpenings] = {
        u"<font color = #000000><b>", u"<font color = #009900><b>", u"<font color = #FF0000><b>",
        u"<font color = #FF8C00><b>", u"<font color = #A9A9A9><b>"};
    return index >= 0 && index < kColourOpenings ? kOpen[index] : u"";
}

const char16_t* PlainColour(int32_t index) {
    static const char16_t* const kOpen[kColourOpenings] = {
        u"<font color = #000000>", u"<font color = #009900>", u"<font color = #FF0000>", u"<font color = #FF8C00>",
        u"<font color = #A9A9A9>"};
    return index >= 0 && index < kColourOpenings ? kOpen[index] : u"";
}

std::u16string StarName(const tagSAOCUNG& s) {
    return almanac::EscapeHtml(FieldText(s.szName, kDisplayNameUnits));
}

// Entries of the palace as far as its counts can be trusted.
int32_t StarCount(const tagCUNG& c) {
    return c.nStars < 0 ? 0 : c.nStars > static_cast<int32_t>(kMaxStarsPerPalace) ? kMaxStarsPerPalace : c.nStars;
}

int32_t MajorCount(const tagCUNG& c) {
    const int32_t stars = StarCount(c);
    return c.nMajor < 0 ? 0 : c.nMajor > stars ? stars : c.nMajor;
}

// The later entries of one kind, one per line with its sign.
std::u16string MinorStars(const tagCUNG& c, bool good) {
    std::u16string out;
    for (int32_t k = MajorCount(c); k < StarCount(c); ++k) {
        const tagSAOCUNG& s = c.sao[k];
        if ((s.bGood != 0) != good) continue;
        out += good ? u"<font size = 1>+" : u"<font size = 1>-";
        out += PlainColour(s.nColour);
        out += StarName(s) + u"<br></font></font>";
    }
    return out;
}

}  // namespace

std::u16string FieldText(const char16_t* field, size_t units) {
    size_t n = 0;
    while (n < units && field[n] != 0) ++n;
    return std::u16string(field, n);
}

std::u16string SummaryPage(const tagLASO& chart) {
    const tagLUNISOL& b = chart.stBirth;
    std::u16string out = u"<HTML><HEAD></HEAD><BODY bottommargin=0 leftmargin=5 rightmargin=0 topmargin=0>";
    out += u"<table width = 100% cellpadding=0>";
    out += u"<tr><td><font size = 1>Tên:";
    out += u"</td><td colspan=2><font size = 1><b>";
    out += almanac::EscapeHtml(FieldText(chart.szName, kPersonNameUnits));
    out += u"</font></b></td></tr>";
    const std::u16string year = CanChi(b.nYearCanChi), month = CanChi(b.nMonthCanChi), day = CanChi(b.nDayCanChi),
                         hour = CanChi(b.nHourCanChi);
    out += lv::FormatText(
        u"<tr><td><font size = 1>Năm:</font></td><td><font size = 1>%04d</font></td><td><font size = 1>%s</font></td></tr>",
        {b.nYear, year});
    out += lv::FormatText(
        u"<tr><td><font size = 1>Tháng:</font></td><td><font size = 1>%02d (%d)</font></td><td><font size = 1>%s</font></td></tr>",
        {b.nMonth, b.nLunarMonth, month});
    out += lv::FormatText(
        u"<tr><td><font size = 1>Ngày:</font></td><td><font size = 1>%02d (%d)</font></td><td><font size = 1>%s</font></td></tr>",
        {b.nDay, b.nLunarDay, day});
    out += lv::FormatText(
        u"<tr><td><font size = 1>Giờ:</font></td><td><font size = 1>%02d:%02d</font></td><td><font size = 1>%s</font></td></tr>",
        {b.nHour, b.nMinute, hour});
    out += u"<tr><td><font size = 1>Tuổi:";
    out += u"</td><td colspan=2><font size = 1><b>";
    out += b.nYearCanChi % 2 == 0 ? u"Dương " : u"Âm ";
    out += chart.bMale ? u"Nam" : u"Nữ";
    out += u"</font></b></td></tr>";
    out += u"<tr><td><font size = 1>Mệnh:</font></td><td colspan=2><font size = 1><b>";
    out += almanac::EscapeHtml(FieldText(chart.szMenh, kMenhTextUnits));
    out += u"</b></font></td></tr>";
    out += u"<tr><td><font size = 1>Cục:</font></td><td colspan=2><font size = 1><b>";
    out += CucName(chart.nCuc);
    out += u"</b></font></td></tr>";
    out += u"</table>";
    out += u"</BODY></HTML>";
    return out;
}

std::u16string PalacePage(const tagLASO& chart, int32_t branch) {
    if (branch < 0 || branch >= static_cast<int32_t>(kPalaceCount)) return SummaryPage(chart);
    const tagCUNG& c = chart.cung[branch];
    std::u16string out = u"<HTML><HEAD></HEAD><BODY  bottommargin=0 leftmargin=0 rightmargin=0 topmargin=0>";
    out += u"<table width = 100% >";
    out += u"<tr>";
    out += u"<td style=\"text-align: center; height: 10px;\" colspan=\"2\">";
    for (int32_t k = 0; k < MajorCount(c); ++k) {
        out += u"<font size = 1>";
        out += BoldColour(c.sao[k].nColour);
        out += StarName(c.sao[k]) + u"</b><br></font></font>";
    }
    out += u"</td></tr>";
    out += u"<tr>";
    out += u"<td valign=top>";
    out += MinorStars(c, true);
    out += u"</td>";
    out += u"<td valign=top>";
    out += MinorStars(c, false);
    out += u"</td>";
    out += u"</tr>";
    out += u"</table>";
    out += u"</BODY></HTML>";
    return out;
}

std::u16string SelectionPage(const tagLASO& chart) { return PalacePage(chart, chart.nSelected); }

}  // namespace horoscope
