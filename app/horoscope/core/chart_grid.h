// The chart window's geometry: the twelve palaces in the outer ring of a
// 4 x 4 grid, each on its fixed branch, the HTML pane in the centre block,
// the rectangles of a palace's texts, the void labels on the borders between
// palaces, the names and colours the grid is drawn with, and how taps and
// arrow keys move the selection. All sizes in pixels. Portable.
#ifndef LV_HOROSCOPE_CHART_GRID_H
#define LV_HOROSCOPE_CHART_GRID_H

#include <cstdint>
#include <string>

namespace horoscope {

struct Rect {
    int32_t left, top, right, bottom;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const Rect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

struct Cell {
    int32_t column, row;
};

// The cell of branch b (0 Tý ... 11 Hợi): Tý at the bottom, second column
// from the right, the ring running clockwise through Dần at the bottom left,
// Tỵ at the top left, Thân at the top right.
Cell CellOfBranch(int32_t branch);

// The branch in a cell, or -1 for the centre block (and a cell off the grid).
int32_t BranchOfCell(Cell cell);

// The grid of a client area of W x H pixels at the screen's densities.
struct GridMetrics {
    int32_t width = 0, height = 0;  // client size
    int32_t dpiX = 96, dpiY = 96;
    int32_t cellWidth = 0, cellHeight = 0;
    int32_t origin = 0;      // ScaleX(2): the grid's top left corner, on both axes
    bool longNames = false;  // cells wide enough for the long palace and star names
    bool showStars = false;  // cells high enough for the major stars
};
GridMetrics MeasureGrid(int32_t width, int32_t height, int32_t dpiX, int32_t dpiY);

int32_t ScaleX(const GridMetrics& g, int32_t v);
int32_t ScaleY(const GridMetrics& g, int32_t v);

// The palace cell of a branch.
Rect PalaceCell(const GridMetrics& g, int32_t branch);
// Its second outline, when selected: inset by ScaleX(1) on every side.
Rect SelectionFrame(const GridMetrics& g, int32_t branch);
// The palace's name, centred near its top.
Rect PalaceNameRect(const GridMetrics& g, int32_t branch);
// "THÂN", centred near the bottom of the body's palace.
Rect BodyMarkRect(const GridMetrics& g, int32_t branch);
// Major star k, one per line under the name.
Rect MajorStarRect(const GridMetrics& g, int32_t branch, int32_t k);
// The ten-year age (right-aligned) and the one-year branch (left-aligned).
Rect AgeRect(const GridMetrics& g, int32_t branch);
// The HTML pane inside the centre block, clear of the labels on its edges.
Rect PaneRect(const GridMetrics& g);

// The label of a void pair whose first branch is firstBranch (even), of
// label width lw pixels, on the border between the pair's two palaces.
Rect VoidLabelRect(const GridMetrics& g, int32_t firstBranch, int32_t lw);

// The palace selected by a tap at client pixel (x, y): the cell under it,
// -1 for the centre block.
int32_t BranchAtPoint(const GridMetrics& g, int32_t x, int32_t y);

enum class Arrow { kLeft, kRight, kUp, kDown };

// The selection after an arrow key: the neighbouring palace of the ring in
// the arrow's direction, or the same selection where the ring has none
// there (and -1 stays -1).
int32_t MoveSelection(int32_t selected, Arrow arrow);

// Enter: the destiny palace, or -1 when it is already selected.
int32_t EnterSelection(int32_t selected, int32_t menh);

// The body's mark, long or short.
const char16_t* BodyMark(bool longForm);

// Colours as 0x00BBGGRR. Palace names take the colour of their branch's
// element; star colour index 0-4 names the same five colours.
uint32_t BranchColour(int32_t branch);
constexpr int32_t kStarColourCount = 5;
bool IsStarColour(int32_t index);       // 0-4
uint32_t ColourOfStar(int32_t index);   // black outside 0-4
constexpr uint32_t kAgeColour = 0x00000080;   // #800000
constexpr uint32_t kVoidFill = 0x00A9A9A9;    // #A9A9A9
constexpr int32_t kVoidLabelHeight = 12;      // design units, ScaleX
constexpr int32_t kSingleVoidWidth = 24;      // "Tuần", "Triệt"
constexpr int32_t kJointVoidWidth = 48;       // "Tuần-Triệt"

}  // namespace horoscope

#endif  // LV_HOROSCOPE_CHART_GRID_H
