// The entry dialog "Nhập lá số": name, sex and birth time and date of a
// chart, and the list of saved charts of "\Data\lasotuvi.dat".
#ifndef LV_HOROSCOPE_CHART_ENTRY_H
#define LV_HOROSCOPE_CHART_ENTRY_H

#include <windows.h>

#include <string>

extern HWND g_hWndTuViEntryBar;

INT_PTR CALLBACK ChartEntryProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The saved-charts file of the program's Data folder.
std::wstring SavedChartsPath();

#endif  // LV_HOROSCOPE_CHART_ENTRY_H
