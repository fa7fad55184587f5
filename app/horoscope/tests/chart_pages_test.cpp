// The chart window's pages: the summary of a chart and the star list of a
// palace, for a chart filled by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart_pages.h"
#include "report.h"
#include "utf.h"

namespace {

using horoscope::tagLASO;

void SetText(char16_t* field, size_t units, const std::u16string& text) {
    std::memset(field, 0, units * sizeof(char16_t));
    for (size_t i = 0; i < text.size() && i + 1 < units; ++i) field[i] = text[i];
}

void AddStar(horoscope::tagCUNG& c, const std::u16string& name, int8_t id, int8_t colour, bool good) {
    horoscope::tagSAOCUNG& s = c.sao[c.nStars++];
    SetText(s.szName, horoscope::kDisplayNameUnits, name);
    SetText(s.szShort, horoscope::kShortDisplayUnits, name.substr(0, 6));
    s.nId = id;
    s.nColour = colour;
    s.bGood = good ? 1 : 0;
    if (id < 15) ++c.nMajor;
}

// A man born 17/05/1990 07:30, on lunar day 23 of month 4 of the year Canh
// Ngọ: the birth record's fields and the chart's set by hand, as the page
// reads them.
tagLASO Chart() {
    tagLASO c{};
    SetText(c.szName, horoscope::kPersonNameUnits, u"Nguyễn Văn An");
    c.bMale = 1;
    c.stBirth.nYear = 1990;
    c.stBirth.nMonth = 5;
    c.stBirth.nDay = 17;
    c.stBirth.nHour = 7;
    c.stBirth.nMinute = 30;
    c.stBirth.nLunarMonth = 4;
    c.stBirth.nLunarDay = 23;
    c.stBirth.nYearCanChi = 6;    // Canh Ngọ
    c.stBirth.nMonthCanChi = 17;  // Tân Tị, as the engine spells it
    c.stBirth.nDayCanChi = 20;    // Giáp Thân
    c.stBirth.nHourCanChi = 28;   // Nhâm Thìn
    c.nCuc = horoscope::kCucTho;
    SetText(c.szMenh, horoscope::kMenhTextUnits, u"Lộ Bàng Thổ (Đất ven đường)");
    c.nSelected = -1;
    horoscope::tagCUNG& p = c.cung[4];
    AddStar(p, u"Tử Vi (M)", 0, 3, true);
    AddStar(p, u"Thiên Phủ (V)", 7, 3, true);
    AddStar(p, u"Văn Xương", 30, 4, true);
    AddStar(p, u"Kình Dương", 40, 2, false);
    AddStar(p, u"Thiên Khốc", 41, 9, false);  // an index of no colour: no colour opening
    AddStar(p, u"Tuần", 99, 4, false);
    return c;
}

TEST(ChartPages, TheSummaryNamesThePersonTheBirthAndTheFrame) {
    const std::u16string expected =
        u"<HTML><HEAD></HEAD><BODY bottommargin=0 leftmargin=5 rightmargin=0 topmargin=0>"
        u"<table width = 100% cellpadding=0>"
        u"<tr><td><font size = 1>Tên:</td><td colspan=2><font size = 1><b>Nguyễn Văn An</font></b></td></tr>"
        u"<tr><td><font size = 1>Năm:</font></td><td><font size = 1>1990</font></td><td><font size = 1>Canh Ngọ</font></td></tr>"
        u"<tr><td><font size = 1>Tháng:</font></td><td><font size = 1>05 (4)</font></td><td><font size = 1>Tân Tị</font></td></tr>"
        u"<tr><td><font size = 1>Ngày:</font></td><td><font size = 1>17 (23)</font></td><td><font size = 1>Giáp Thân</font></td></tr>"
        u"<tr><td><font size = 1>Giờ:</font></td><td><font size = 1>07:30</font></td><td><font size = 1>Nhâm Thìn</font></td></tr>"
        u"<tr><td><font size = 1>Tuổi:</td><td colspan=2><font size = 1><b>Dương Nam</font></b></td></tr>"
        u"<tr><td><font size = 1>Mệnh:</font></td><td colspan=2><font size = 1><b>Lộ Bàng Thổ (Đất ven đường)</b></font></td></tr>"
        u"<tr><td><font size = 1>Cục:</font></td><td colspan=2><font size = 1><b>Thổ Ngũ Cục</b></font></td></tr>"
        u"</table></BODY></HTML>";
    EXPECT_EQ(lv::ToUtf8(horoscope::SummaryPage(Chart())), lv::ToUtf8(expected));
}

TEST(ChartPages, AgeAndFrameFollowTheYearSexAndIndex) {
    struct Row { int32_t year; uint8_t male; int32_t cuc; const char16_t* age; const char16_t* frame; };
    constexpr Row kRows[] = {
        {7, 1, 0, u"Âm Nam", u"Thuỷ Nhị Cục"}, {8, 0, 1, u"Dương Nữ", u"Mộc Tam Cục"},
        {59, 0, 2, u"Âm Nữ", u"Hoả Lục Cục"}, {0, 1, 4, u"Dương Nam", u"Kim Tứ Cục"},
        {0, 1, 9, u"Dương Nam", u"Kim Tứ Cục"},
    };
    for (const Row& r : kRows) {
        tagLASO c = Chart();
        c.stBirth.nYearCanChi = r.year;
        c.bMale = r.male;
        c.nCuc = r.cuc;
        const std::u16string page = horoscope::SummaryPage(c);
        EXPECT_NE(page.find(std::u16string(u"<b>") + r.age + u"</font>"), std::u16string::npos) << lv::ToUtf8(r.age);
        EXPECT_NE(page.find(std::u16string(u"<b>") + r.frame + u"</b>"), std::u16string::npos) << lv::ToUtf8(r.frame);
    }
}

// A name is shown as typed: what would be markup reaches the page as
// character references, so the page's own markup is the same as for a
// plain name.
TEST(ChartPages, ANameOfMarkupShowsAsTypedAndCannotChangeThePage) {
    const std::u16string typed = u"<b>An & \"Bình\"</td></table><script>";
    tagLASO c = Chart();
    SetText(c.szName, horoscope::kPersonNameUnits, typed.substr(0, 29));
    const std::u16string page = horoscope::SummaryPage(c);
    EXPECT_NE(page.find(u"&lt;b&gt;An &amp; &quot;Bình&quot;&lt;/td&gt;&lt;/table&gt;&lt;"), std::u16string::npos);
    EXPECT_EQ(page.find(u"<script"), std::u16string::npos);
    EXPECT_EQ(page.find(u"<b>An"), std::u16string::npos);
    // As the viewer reads it: the text of the name cell is the name.
    const std::u16string text = almanac::ReportToText(page);
    EXPECT_NE(text.find(typed.substr(0, 29)), std::u16string::npos) << lv::ToUtf8(text);
    // The markup is that of a plain name's page.
    tagLASO plain = Chart();
    SetText(plain.szName, horoscope::kPersonNameUnits, u"X");
    std::u16string withName = page, withX = horoscope::SummaryPage(plain);
    withName.replace(withName.find(u"&lt;b&gt;"), almanac::EscapeHtml(typed.substr(0, 29)).size(), u"X");
    EXPECT_EQ(lv::ToUtf8(withName), lv::ToUtf8(withX));
}

TEST(ChartPages, APalacePageShowsItsMajorStarsThenGoodAndBadColumns) {
    tagLASO c = Chart();
    const std::u16string expected =
        u"<HTML><HEAD></HEAD><BODY  bottommargin=0 leftmargin=0 rightmargin=0 topmargin=0>"
        u"<table width = 100% ><tr><td style=\"text-align: center; height: 10px;\" colspan=\"2\">"
        u"<font size = 1><font color = #FF8C00><b>Tử Vi (M)</b><br></font></font>"
        u"<font size = 1><font color = #FF8C00><b>Thiên Phủ (V)</b><br></font></font>"
        u"</td></tr><tr><td valign=top>"
        u"<font size = 1>+<font color = #A9A9A9>Văn Xương<br></font></font>"
        u"</td><td valign=top>"
        u"<font size = 1>-<font color = #FF0000>Kình Dương<br></font></font>"
        u"<font size = 1>-Thiên Khốc<br></font></font>"
        u"<font size = 1>-<font color = #A9A9A9>Tuần<br></font></font>"
        u"</td></tr></table></BODY></HTML>";
    EXPECT_EQ(lv::ToUtf8(horoscope::PalacePage(c, 4)), lv::ToUtf8(expected));
    c.nSelected = 4;
    EXPECT_EQ(horoscope::SelectionPage(c), horoscope::PalacePage(c, 4));
    c.nSelected = -1;
    EXPECT_EQ(horoscope::SelectionPage(c), horoscope::SummaryPage(c));
}

TEST(ChartPages, APalaceOfOnlyMajorStarsHasEmptyColumnsAndStarNamesAreEscaped) {
    tagLASO c = Chart();
    AddStar(c.cung[9], u"Thái <Âm> & (H)", 8, 0, true);
    const std::u16string page = horoscope::PalacePage(c, 9);
    EXPECT_NE(page.find(u"<b>Thái &lt;Âm&gt; &amp; (H)</b>"), std::u16string::npos);
    EXPECT_NE(page.find(u"<td valign=top></td><td valign=top></td>"), std::u16string::npos);
    // An empty palace has no stars at all.
    EXPECT_NE(horoscope::PalacePage(c, 0).find(u"colspan=\"2\"></td></tr>"), std::u16string::npos);
    // Counts past the palace's room are read as the room's 20 entries.
    c.cung[9].nStars = 100;
    c.cung[9].nMajor = 100;
    const std::u16string full = horoscope::PalacePage(c, 9);
    size_t entries = 0;
    for (size_t at = full.find(u"</b><br>"); at != std::u16string::npos; at = full.find(u"</b><br>", at + 1)) ++entries;
    EXPECT_EQ(entries, horoscope::kMaxStarsPerPalace);
    EXPECT_EQ(horoscope::PalacePage(c, 12), horoscope::SummaryPage(c));
}

}  // namespace
