// Painting the chart: the palace cells with their names, major stars and
// ages, the body's mark, and the void labels on the borders between palaces.
#include <string>

#include "chart_grid.h"
#include "chart_pages.h"
#include "chart_window.h"
#include "format.h"
#include "gdi.h"
#include "text.h"

namespace {

using horoscope::GridMetrics;
using horoscope::Rect;

RECT ToRect(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// DT_NOPREFIX draws an '&' as it stands instead of underlining the next letter. The rectangle is
// copied because DrawTextW takes one it may change.
void DrawLine(HDC dc, const std::u16string& text, const Rect& r, UINT align) {
    RECT box = ToRect(r);
    ::DrawTextW(dc, win::Wide(text), -1, &box, align | DT_SINGLELINE | DT_NOPREFIX);
}

// A role above 11 is treated as 11, and a lookup that gives no name becomes an empty text, so the
// caller can draw the result without a check.
const char16_t* RoleText(const horoscope::tagCUNG& c, bool male, bool longForm) {
    const int32_t role = c.nRole > 11 ? 11 : c.nRole;
    const char16_t* name = longForm ? horoscope::RoleName(role, male) : horoscope::RoleShortName(role, male);
    return name ? name : u"";
}

// Draws back to front: the filled cell, the selection frame, the names, the stars and last the
// ages. The cell's fill covers what lies under it, so it has to come first.
void PaintPalace(HDC dc, const GridMetrics& g, const horoscope::tagLASO& chart, int32_t b, HFONT bold, HFONT normal) {
    const horoscope::tagCUNG& c = chart.cung[b];
    const Rect cell = horoscope::PalaceCell(g, b);
    ::Rectangle(dc, cell.left, cell.top, cell.right, cell.bottom);
    if (chart.nSelected == b) {
        // The hollow brush makes Rectangle draw the frame's outline alone. It is scoped to this
        // block so that the next palace is filled with white again.
        const win::SelectGuard hollow(dc, ::GetStockObject(NULL_BRUSH));
        const Rect f = horoscope::SelectionFrame(g, b);
        ::Rectangle(dc, f.left, f.top, f.right, f.bottom);
    }
    const bool male = chart.bMale != 0;
    {
        const win::SelectGuard font(dc, bold);
        ::SetTextColor(dc, horoscope::BranchColour(b));
        DrawLine(dc, RoleText(c, male, g.longNames), horoscope::PalaceNameRect(g, b), DT_CENTER);
        if (chart.nThan == b) DrawLine(dc, horoscope::BodyMark(g.longNames), horoscope::BodyMarkRect(g, b), DT_CENTER);
    }
    const win::SelectGuard font(dc, normal);
    if (g.showStars && c.nMajor > 0) {
        // Both counts are limited before c.sao is indexed. With nStars 25 and nMajor 22 both
        // become 20 and k ends at 19; a negative nStars gives no stars at all.
        const int32_t stars = c.nStars < 0 ? 0 : c.nStars > 20 ? 20 : c.nStars;
        const int32_t majors = c.nMajor > stars ? stars : c.nMajor;
        for (int32_t k = 0; k < majors; ++k) {
            const horoscope::tagSAOCUNG& s = c.sao[k];
            // A colour index of no colour keeps the colour before it.
            if (horoscope::IsStarColour(s.nColour)) ::SetTextColor(dc, horoscope::ColourOfStar(s.nColour));
            const std::u16string name = g.longNames ? horoscope::FieldText(s.szName, horoscope::kDisplayNameUnits)
                                                    : horoscope::FieldText(s.szShort, horoscope::kShortDisplayUnits);
            DrawLine(dc, name, horoscope::MajorStarRect(g, b, k), DT_CENTER);
        }
    }
    ::SetTextColor(dc, horoscope::kAgeColour);
    const Rect ages = horoscope::AgeRect(g, b);
    DrawLine(dc, lv::FormatText(u"%d", {static_cast<int>(c.nDaiHan)}), ages, DT_RIGHT);
    // The two ages share one rectangle, this one at its left edge and the other at its right. The
    // remainder picks one of twelve names, so 14 gives entry 2.
    DrawLine(dc, g_sChi[c.nTieuHan % 12], ages, DT_LEFT);
}

// Fills its box with grey and writes in white. The text colour stays white afterwards, so whatever
// is drawn next has to set its own.
void PaintVoidLabel(HDC dc, const GridMetrics& g, int32_t first, const char16_t* text, int32_t designWidth) {
    const Rect r = horoscope::VoidLabelRect(g, first, horoscope::ScaleX(g, designWidth));
    RECT box = ToRect(r);
    const win::OwnedBrush grey(::CreateSolidBrush(horoscope::kVoidFill));
    ::FillRect(dc, &box, grey.get());
    ::SetTextColor(dc, RGB(255, 255, 255));
    DrawLine(dc, text, r, DT_CENTER | DT_VCENTER);
}

}  // namespace

void PaintChart(HDC dc, const RECT& client, const horoscope::tagLASO& chart, int dpiX, int dpiY) {
    const win::DcStateGuard state(dc);
    ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // The grid is measured from the size alone, so it matches the grid used for taps as long as
    // both get the same client area and resolution.
    const GridMetrics g = horoscope::MeasureGrid(client.right - client.left, client.bottom - client.top, dpiX, dpiY);
    // The pen and fonts are declared before the guards that select them. C++ destroys in reverse
    // order, so the guards end first and nothing is deleted while still selected into the device
    // context.
    const win::OwnedPen pen(::CreatePen(PS_SOLID, horoscope::ScaleX(g, 1), RGB(0, 0, 0)));
    const win::OwnedFont bold = win::CreateUiFont(horoscope::ScaleX(g, 9), FW_BOLD);
    const win::OwnedFont normal = win::CreateUiFont(horoscope::ScaleX(g, 9), FW_NORMAL);
    const win::SelectGuard penGuard(dc, pen.get());
    const win::SelectGuard brushGuard(dc, ::GetStockObject(WHITE_BRUSH));
    ::SetBkMode(dc, TRANSPARENT);
    // The palaces come before the void labels, since a label lies across a border and a cell
    // painted later would cover part of it.
    for (int32_t b = 0; b < 12; ++b) PaintPalace(dc, g, chart, b, bold.get(), normal.get());

    const win::SelectGuard font(dc, normal.get());
    // The double remainder brings negative values into 0 to 11 as well: -1 becomes 11 and 14
    // becomes 2.
    const int32_t tuan = ((chart.nTuan % 12) + 12) % 12, triet = ((chart.nTriet % 12) + 12) % 12;
    // Equal values mean the same border, where two single labels would cover each other, so one
    // wider label carries both names.
    if (tuan == triet) {
        PaintVoidLabel(dc, g, tuan, u"Tuần-Triệt", horoscope::kJointVoidWidth);
    } else {
        PaintVoidLabel(dc, g, tuan, u"Tuần", horoscope::kSingleVoidWidth);
        PaintVoidLabel(dc, g, triet, u"Triệt", horoscope::kSingleVoidWidth);
    }
}
