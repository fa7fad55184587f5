// The Tử vi chart window: the twelve palaces drawn around an HTML pane that
// shows the chart's summary or the selected palace's stars; soft keys "Trở
// về" and "Mục chọn". It opens the entry dialog "Nhập lá số", which hands
// the birth data back with WM_LASO_NEW.
#ifndef LV_HOROSCOPE_CHART_WINDOW_H
#define LV_HOROSCOPE_CHART_WINDOW_H

#include <windows.h>

#include "la_so.h"

constexpr UINT WM_LASO_REDRAW = WM_USER + 51;  // repaint the whole grid, no erase
constexpr UINT WM_LASO_NEW = WM_USER + 52;     // lParam: the tagNHAPLASO of a new chart

// The birth data the entry dialog sends with WM_LASO_NEW.
struct tagNHAPLASO {
    char16_t szName[30];  // NUL-terminated, at most 29 characters
    tagLUNISOL stBirth;   // converted with DoiAmDuong
    uint8_t bMale;        // 1 male, 0 female
};

// The program's one chart, kept across openings of the window.
extern horoscope::tagLASO g_LaSo;
extern HWND g_hWndTuViBar;

INT_PTR CALLBACK ChartWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// Opens the chart window over the owner (command 40016) and returns when it closes.
void RunHoroscope(HWND owner);

// Computes g_LaSo from the data files of the program's Data folder, telling
// the user of a file that cannot be read.
void ComputeChart(const tagNHAPLASO& birth, int32_t viewYear);

// Paints the chart for a client area into a DC (WM_PAINT off screen, WM_PRINTCLIENT).
void PaintChart(HDC dc, const RECT& client, const horoscope::tagLASO& chart, int dpiX, int dpiY);

#endif  // LV_HOROSCOPE_CHART_WINDOW_H
