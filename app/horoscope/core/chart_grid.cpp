#include "chart_grid.h"

#include "design_scale.h"

namespace horoscope {

namespace {

constexpr Cell kCells[12] = {{2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}, {0, 0},
                             {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}};

// The element colours: black (water), green (wood), red (fire), orange
// (earth), grey (metal).
constexpr uint32_t kColours[kStarColourCount] = {0x00000000, 0x00009900, 0x000000FF, 0x00008CFF, 0x00A9A9A9};
// The element index of each branch: Hợi, Tý water; Dần, Mão wood; Tỵ, Ngọ
// fire; Thân, Dậu metal; the four others earth.
constexpr int32_t kBranchElement[12] = {0, 3, 1, 1, 3, 2, 2, 3, 4, 4, 3, 0};

// One move per arrow: from -> to, -1 where the ring has no neighbour that way.
constexpr int32_t kLeft[12] = {1, 2, -1, -1, -1, -1, 5, 6, 7, -1, -1, 0};
constexpr int32_t kRight[12] = {11, 0, 1, -1, -1, 6, 7, 8, -1, -1, -1, -1};
constexpr int32_t kUp[12] = {-1, -1, 3, 4, 5, -1, -1, -1, -1, 8, 9, 10};
constexpr int32_t kDown[12] = {-1, -1, -1, 2, 3, 4, -1, -1, 9, 10, 11, -1};

bool IsBranch(int32_t b) { return b >= 0 && b < 12; }

}  // namespace

Cell CellOfBranch(int32_t branch) { return IsBranch(branch) ? kCells[branch] : Cell{1, 1}; }

int32_t BranchOfCell(Cell cell) {
    for (int32_t b = 0; b < 12; ++b) {
        if (kCells[b].column == cell.column && kCells[b].row == cell.row) return b;
    }
    return -1;
}

int32_t ScaleX(const GridMetrics& g, int32_t v) { return lv::ScaleDesign(v, g.dpiX); }
int32_t ScaleY(const GridMetrics& g, int32_t v) { return lv::ScaleDesign(v, g.dpiY); }

GridMetrics MeasureGrid(int32_t width, int32_t height, int32_t dpiX, int32_t dpiY) {
    GridMetrics g;
    g.width = width;
    g.height = height;
    g.dpiX = dpiX;
    g.dpiY = dpiY;
    // Both margins are horizontal design units, as the grid has always been laid out.
    g.cellWidth = (width - ScaleX(g, 4)) / 4;
    g.cellHeight = (height - ScaleX(g, 4)) / 4;
    g.origin = ScaleX(g, 2);
    g.longNames = ScaleX(g, 60) < g.cellWidth;
    g.showStars = ScaleX(g, 55) < g.cellHeight;
    return g;
}

Rect PalaceCell(const GridMetrics& g, int32_t branch) {
    const Cell c = CellOfBranch(branch);
    const int32_t left = g.origin + c.column * g.cellWidth;
    const int32_t top = g.origin + c.row * g.cellHeight;
    return {left, top, left + g.cellWidth, top + g.cellHeight};
}

Rect SelectionFrame(const GridMetrics& g, int32_t branch) {
    const Rect r = PalaceCell(g, branch);
    const int32_t d = ScaleX(g, 1);
    return {r.left + d, r.top + d, r.right - d, r.bottom - d};
}

Rect PalaceNameRect(const GridMetrics& g, int32_t branch) {
    const Rect r = PalaceCell(g, branch);
    const int32_t top = r.top + ScaleY(g, 5);
    return {r.left + ScaleX(g, 2), top, r.right - ScaleX(g, 2), top + ScaleY(g, 14)};
}

Rect BodyMarkRect(const GridMetrics& g, int32_t branch) {
    const Rect r = PalaceCell(g, branch);
    return {r.left + ScaleX(g, 20), r.bottom - ScaleY(g, 19), r.right - ScaleX(g, 20), r.bottom - ScaleY(g, 5)};
}

Rect MajorStarRect(const GridMetrics& g, int32_t branch, int32_t k) {
    const Rect r = PalaceCell(g, branch);
    const int32_t top = r.top + ScaleY(g, 18) + k * ScaleY(g, 10);
    return {r.left + ScaleX(g, 2), top, r.right - ScaleX(g, 2), top + ScaleY(g, 12)};
}

Rect AgeRect(const GridMetrics& g, int32_t branch) {
    const Rect r = PalaceCell(g, branch);
    return {r.left + ScaleX(g, 4), r.bottom - ScaleY(g, 18), r.right - ScaleX(g, 4), r.bottom - ScaleY(g, 6)};
}

Rect PaneRect(const GridMetrics& g) {
    const int32_t x = ScaleX(g, 2) + g.width / 4;
    const int32_t y = ScaleY(g, 7) + g.height / 4;
    return {x, y, x + g.width / 2 - ScaleX(g, 4), y + g.height / 2 - ScaleY(g, 14)};
}

Rect VoidLabelRect(const GridMetrics& g, int32_t firstBranch, int32_t lw) {
    const int32_t p = firstBranch / 2;
    int32_t left = (g.cellWidth - lw) / 2;
    if (p == 0 || p == 3) left += static_cast<int32_t>(1.5 * g.cellWidth);
    if (p == 4 || p == 5) left += 3 * g.cellWidth;
    const int32_t line = (p == 2 || p == 3 || p == 4) ? g.cellHeight : 3 * g.cellHeight;
    return {left, line - ScaleY(g, 4), left + lw, line + ScaleY(g, 12) - ScaleY(g, 4)};
}

int32_t BranchAtPoint(const GridMetrics& g, int32_t x, int32_t y) {
    if (g.width <= 0 || g.height <= 0 || x < 0 || y < 0) return -1;
    return BranchOfCell({(x * 4) / g.width, (y * 4) / g.height});
}

int32_t MoveSelection(int32_t selected, Arrow arrow) {
    if (!IsBranch(selected)) return selected;
    const int32_t* table = arrow == Arrow::kLeft    ? kLeft
                           : arrow == Arrow::kRight ? kRight
                           : arrow == Arrow::kUp    ? kUp
                                                    : kDown;
    const int32_t to = table[selected];
    return to < 0 ? selected : to;
}

int32_t EnterSelection(int32_t selected, int32_t menh) { return selected == menh ? -1 : menh; }

const char16_t* BodyMark(bool longForm) { return longForm ? u"THÂN" : u"TH"; }

uint32_t BranchColour(int32_t branch) { return IsBranch(branch) ? kColours[kBranchElement[branch]] : kColours[0]; }

bool IsStarColour(int32_t index) { return index >= 0 && index < kStarColourCount; }

uint32_t ColourOfStar(int32_t index) { return IsStarColour(index) ? kColours[index] : kColours[0]; }

}  // namespace horoscope
