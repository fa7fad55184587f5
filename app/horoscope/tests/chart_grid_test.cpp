// The chart window's grid: where each palace sits, what a tap or an arrow
// key selects, where the texts, the pane and the void labels go.
#include <gtest/gtest.h>

#include "chart_grid.h"

namespace {

using horoscope::Arrow;
using horoscope::Cell;
using horoscope::GridMetrics;
using horoscope::Rect;

// Client areas of the chart window on the device's four screens (the work
// area less the soft-key bar), with their densities.
struct Screen {
    // The client size is in pixels; the one density serves for both axes.
    int w, h, dpi;
    const char* name;
};
constexpr Screen kScreens[] = {
    {240, 268, 96, "portrait"}, {320, 188, 96, "landscape"}, {240, 188, 96, "square"}, {480, 536, 192, "vga"}};

// Six known cells fix the orientation of the ring. The round trip and the count then cover the
// other branches, which a consistent but rotated layout could otherwise pass.
TEST(ChartGrid, EveryBranchHasItsOwnRingCellAndTheCentreHasNone) {
    struct Row { int branch, column, row; const char* why; };
    constexpr Row kRows[] = {
        {0, 2, 3, "Tý at the bottom, right of centre"},  {2, 0, 3, "Dần at the bottom left"},
        {5, 0, 0, "Tỵ at the top left"},                 {8, 3, 0, "Thân at the top right"},
        {11, 3, 3, "Hợi at the bottom right"},           {6, 1, 0, "Ngọ at the top, left of centre"},
    };
    for (const Row& r : kRows) {
        const Cell c = horoscope::CellOfBranch(r.branch);
        EXPECT_EQ(c.column, r.column) << r.why;
        EXPECT_EQ(c.row, r.row) << r.why;
    }
    // Counts how many branches land on each cell. Twelve ring cells must be hit once and the four
    // centre cells not at all, so two branches sharing a cell would show up twice over, as a 2 and
    // as a 0.
    int seen[4][4] = {};
    for (int b = 0; b < 12; ++b) {
        const Cell c = horoscope::CellOfBranch(b);
        EXPECT_EQ(horoscope::BranchOfCell(c), b);
        ++seen[c.column][c.row];
    }
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            const bool centre = col >= 1 && col <= 2 && row >= 1 && row <= 2;
            EXPECT_EQ(seen[col][row], centre ? 0 : 1) << col << "," << row;
            if (centre) EXPECT_EQ(horoscope::BranchOfCell({col, row}), -1);
        }
}

TEST(ChartGrid, CellsTileTheClientFromTheMargin) {
    // At 96 dpi a design unit is one pixel. The margin is 2 pixels on each side, hence the 4 taken
    // off the client size before dividing by four columns and four rows.
    const GridMetrics g = horoscope::MeasureGrid(240, 268, 96, 96);
    EXPECT_EQ(g.cellWidth, 59);   // (240 - 4) / 4
    EXPECT_EQ(g.cellHeight, 66);  // (268 - 4) / 4
    EXPECT_EQ(horoscope::PalaceCell(g, 5), (Rect{2, 2, 61, 68}));
    // Hợi is in column 3, row 3, so its cell runs from (179, 200) to (238, 266) and leaves the
    // 2-pixel margin free at the right and bottom.
    EXPECT_EQ(horoscope::PalaceCell(g, 11), (Rect{2 + 3 * 59, 2 + 3 * 66, 2 + 4 * 59, 2 + 4 * 66}));
    EXPECT_EQ(horoscope::SelectionFrame(g, 5), (Rect{3, 3, 60, 67}));
    // At 192 dpi every design unit is two pixels.
    const GridMetrics v = horoscope::MeasureGrid(480, 536, 192, 192);
    // The margin doubles to 4, so cells are (480 - 8) / 4 = 118 wide and (536 - 8) / 4 = 132 high.
    // The rectangles below are written as margin plus inset, in pixels, so each inset is twice its
    // design value.
    EXPECT_EQ(v.origin, 4);
    EXPECT_EQ(v.cellWidth, 118);
    EXPECT_EQ(horoscope::PalaceNameRect(v, 5), (Rect{4 + 4, 4 + 10, 4 + 118 - 4, 4 + 10 + 28}));
    EXPECT_EQ(horoscope::MajorStarRect(v, 5, 2), (Rect{8, 4 + 36 + 40, 4 + 118 - 4, 4 + 36 + 40 + 24}));
    // Ages and the body mark are measured up from the cell's bottom edge, unlike the names and
    // stars, which are measured down from its top. With cells 132 high the age runs from 100 to
    // 124.
    EXPECT_EQ(horoscope::AgeRect(v, 5), (Rect{12, 4 + v.cellHeight - 36, 4 + 118 - 8, 4 + v.cellHeight - 12}));
    EXPECT_EQ(horoscope::BodyMarkRect(v, 5), (Rect{44, 4 + v.cellHeight - 38, 4 + 118 - 40, 4 + v.cellHeight - 10}));
}

// Both limits are strict and independent of each other: width alone decides the names, height
// alone the stars. A client 244 wide gives (244 - 4) / 4 = 60, which still takes short names,
// while 248 gives 61 and long ones.
TEST(ChartGrid, NarrowCellsTakeShortNamesAndLowCellsNoStars) {
    struct Row { int w, h; bool longNames, stars; const char* why; };
    constexpr Row kRows[] = {
        {248, 268, true, true, "cells of 61 x 66"},
        {244, 268, false, true, "a cell of 60 is not wider than 60: short names"},
        {244, 224, false, false, "a cell of 55 is not higher than 55: no stars"},
        {248, 232, true, true, "cells 56 high"},
        {320, 188, true, false, "landscape: 79 x 46"},
    };
    for (const Row& r : kRows) {
        const GridMetrics g = horoscope::MeasureGrid(r.w, r.h, 96, 96);
        EXPECT_EQ(g.longNames, r.longNames) << r.why;
        EXPECT_EQ(g.showStars, r.stars) << r.why;
    }
}

TEST(ChartGrid, ATapSelectsTheCellUnderItAndTheCentreTheSummary) {
    for (const Screen& s : kScreens) {
        const GridMetrics g = horoscope::MeasureGrid(s.w, s.h, s.dpi, s.dpi);
        for (int b = 0; b < 12; ++b) {
            const Rect r = horoscope::PalaceCell(g, b);
            // The middle of each drawn cell must lead back to its branch, which ties hit testing
            // to the painted layout on all four screens.
            EXPECT_EQ(horoscope::BranchAtPoint(g, (r.left + r.right) / 2, (r.top + r.bottom) / 2), b) << s.name;
        }
        EXPECT_EQ(horoscope::BranchAtPoint(g, s.w / 2, s.h / 2), -1) << s.name;
        // On the 240 by 268 screen this is (61, 68), the first pixel of the centre block, as 2 +
        // 59 = 61 and 2 + 66 = 68.
        EXPECT_EQ(horoscope::BranchAtPoint(g, s.w / 4 + 1, s.h / 4 + 1), -1) << s.name << ": centre's corner";
        // Both corner pixels lie in the margin, outside every palace cell. A tap there must still
        // select the nearest palace instead of being lost.
        EXPECT_EQ(horoscope::BranchAtPoint(g, 0, s.h - 1), 2) << s.name << ": the bottom left pixel is Dần";
        EXPECT_EQ(horoscope::BranchAtPoint(g, s.w - 1, 0), 8) << s.name << ": the top right pixel is Thân";
    }
}

// The ring's neighbour of a branch in the arrow's direction, from the cells.
int Neighbour(int branch, Arrow a) {
    // Works out the expected move from the cell mapping alone, without MoveSelection, so the two
    // can be compared. It relies on BranchOfCell giving a negative value for cells off the grid as
    // well as for the centre: left of Tỵ is column -1, and the branch then stays as it is.
    Cell c = horoscope::CellOfBranch(branch);
    if (a == Arrow::kLeft) --c.column;
    if (a == Arrow::kRight) ++c.column;
    if (a == Arrow::kUp) --c.row;
    if (a == Arrow::kDown) ++c.row;
    const int to = horoscope::BranchOfCell(c);
    return to < 0 ? branch : to;
}

TEST(ChartGrid, ArrowsMoveAlongTheRingAndStopAtItsEdges) {
    struct Row { int from; Arrow arrow; int to; const char* why; };
    constexpr Row kRows[] = {
        {11, Arrow::kRight, 11, "Hợi: right moves to nothing new"},
        {11, Arrow::kLeft, 0, "Hợi: left moves to Tý"},
        {1, Arrow::kRight, 0, "Sửu: right moves to Tý"},
        {2, Arrow::kUp, 3, "Dần up to Mão"},
        {5, Arrow::kDown, 4, "Tỵ down to Thìn"},
        {5, Arrow::kLeft, 5, "Tỵ: nothing left of the top left corner"},
        {3, Arrow::kRight, 3, "Mão: right is the centre block"},
        {-1, Arrow::kDown, -1, "no selection does not move"},
    };
    // The row with no selection can only be tested here, since the loop below covers real branches
    // alone.
    for (const Row& r : kRows) EXPECT_EQ(horoscope::MoveSelection(r.from, r.arrow), r.to) << r.why;
    // Compares all 48 pairs of branch and arrow with the neighbour taken from the cells.
    for (int b = 0; b < 12; ++b)
        for (Arrow a : {Arrow::kLeft, Arrow::kRight, Arrow::kUp, Arrow::kDown})
            EXPECT_EQ(horoscope::MoveSelection(b, a), Neighbour(b, a)) << b << " " << static_cast<int>(a);
}

// The first argument is the current selection, the second the mệnh branch. From another palace,
// such as 9, Enter goes to mệnh first; only Enter on mệnh itself returns to the summary.
TEST(ChartGrid, EnterTogglesBetweenTheDestinyPalaceAndTheSummary) {
    EXPECT_EQ(horoscope::EnterSelection(-1, 4), 4);
    EXPECT_EQ(horoscope::EnterSelection(4, 4), -1);
    EXPECT_EQ(horoscope::EnterSelection(9, 4), 4);
}

TEST(ChartGrid, ThePaneStaysInsideTheCentreBlock) {
    for (const Screen& s : kScreens) {
        const GridMetrics g = horoscope::MeasureGrid(s.w, s.h, s.dpi, s.dpi);
        const Rect p = horoscope::PaneRect(g);
        // The centre block spans columns and rows 1 and 2, so it runs from one cell past the
        // origin to three cells past it.
        EXPECT_GE(p.left, g.origin + g.cellWidth) << s.name;
        EXPECT_GE(p.top, g.origin + g.cellHeight) << s.name;
        EXPECT_LE(p.right, g.origin + 3 * g.cellWidth) << s.name;
        EXPECT_LE(p.bottom, g.origin + 3 * g.cellHeight) << s.name;
        // A lower bound on the width, because an empty rectangle could satisfy the four limits
        // above.
        EXPECT_GT(p.Width(), s.w / 3) << s.name;
    }
}

// Each void label sits on the border between the two palaces of its pair:
// its rectangle reaches into both cells.
TEST(ChartGrid, VoidLabelsSitBetweenThePalacesOfTheirPair) {
    for (const Screen& s : kScreens) {
        const GridMetrics g = horoscope::MeasureGrid(s.w, s.h, s.dpi, s.dpi);
        // Pairs start on even branches, which gives the six pairs 0-1 to 10-11.
        for (int first = 0; first < 12; first += 2) {
            for (int lw : {horoscope::ScaleX(g, horoscope::kSingleVoidWidth),
                           horoscope::ScaleX(g, horoscope::kJointVoidWidth)}) {
                const Rect label = horoscope::VoidLabelRect(g, first, lw);
                EXPECT_EQ(label.Width(), lw);
                EXPECT_EQ(label.Height(), horoscope::ScaleY(g, 12));
                for (int b : {first, first + 1}) {
                    const Rect c = horoscope::PalaceCell(g, b);
                    // The comparisons are strict, so a label that merely touches a cell's edge
                    // does not count; it must cover at least one pixel of both palaces.
                    const bool meets = label.left < c.right && c.left < label.right && label.top < c.bottom &&
                                       c.top < label.bottom;
                    EXPECT_TRUE(meets) << s.name << ": pair " << first << ", palace " << b;
                }
            }
        }
    }
    // Landscape, Tuần at Tuất-Hợi: centred 3.5 cells in, on the line 3 cells down.
    const GridMetrics g = horoscope::MeasureGrid(320, 188, 96, 96);
    // The line between Tuất and Hợi is at 2 + 3 * 46 = 140, and a label 12 high centred on it runs
    // from 134 to 146, which is 3 * 46 - 4 to 3 * 46 + 8. Across, (79 - 24) / 2 rounds down to 27,
    // so it runs from 264 to 288.
    EXPECT_EQ(horoscope::VoidLabelRect(g, 10, 24), (Rect{(79 - 24) / 2 + 3 * 79, 3 * 46 - 4, (79 - 24) / 2 + 3 * 79 + 24, 3 * 46 + 8}));
}

// Colour values hold red in the lowest byte, then green, then blue: 0x0000FF is red, and 0x008CFF
// is full red with some green, an orange.
TEST(ChartGrid, ColoursFollowTheElementOfTheBranch) {
    struct Row { int branch; uint32_t colour; const char* why; };
    constexpr Row kRows[] = {
        {0, 0x000000, "Tý water, black"},     {11, 0x000000, "Hợi water, black"}, {2, 0x009900, "Dần wood, green"},
        {3, 0x009900, "Mão wood, green"},     {5, 0x0000FF, "Tỵ fire, red"},      {6, 0x0000FF, "Ngọ fire, red"},
        {1, 0x008CFF, "Sửu earth, orange"},   {4, 0x008CFF, "Thìn earth"},        {7, 0x008CFF, "Mùi earth"},
        {10, 0x008CFF, "Tuất earth"},         {8, 0xA9A9A9, "Thân metal, grey"},  {9, 0xA9A9A9, "Dậu metal, grey"},
    };
    for (const Row& r : kRows) EXPECT_EQ(horoscope::BranchColour(r.branch), r.colour) << r.why;
    // Star colour indices 2 and 3 give the same values as the fire and earth branches above.
    EXPECT_EQ(horoscope::ColourOfStar(2), 0x0000FFu);
    EXPECT_EQ(horoscope::ColourOfStar(3), 0x008CFFu);
    // 5 and -1 are the first values on either side of the StarColour range 0-4. The index is a
    // signed byte taken from the star file, so both can occur in a record.
    EXPECT_FALSE(horoscope::IsStarColour(5));
    EXPECT_FALSE(horoscope::IsStarColour(-1));
}

}  // namespace
