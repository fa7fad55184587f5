// The Today item library's state and the operations its window, painting
// and options share. One instance per process, as the Today screen loads
// the library once.
#ifndef LV_TODAY_TODAY_STATE_H
#define LV_TODAY_TODAY_STATE_H

#include <windows.h>

#include <string>
#include <vector>

#include "today_item.h"
#include "today_settings.h"
#include "today_user.h"

extern HINSTANCE g_hInstance;
extern UINT g_nDpi;
extern HWND g_hWndToday;
extern HICON g_hItemIcon;
extern HMENU g_hItemMenu;
extern wchar_t g_szInstallDir[MAX_PATH];
extern SYSTEMTIME g_stLast;
extern int g_bSelected;
extern UINT g_uMsgUIMetricChange;
extern UINT g_uMsgLichNhanChange;

extern today::TodaySettings g_Settings;
extern tagTODAYUSER g_TodayUser;
extern HFONT g_hFontMain;
extern HFONT g_hFontLunar;
extern HFONT g_hFontSmall;
extern std::vector<std::u16string> g_ReminderLines;
extern int g_nItemHeight;

constexpr wchar_t kItemClass[] = L"VantorToday";
constexpr wchar_t kSharedKey[] = L"Software\\VantorSoft\\LichVantor\\";
constexpr wchar_t kItemKey[] = L"Software\\Microsoft\\Today\\Items\\VantorToday";
constexpr wchar_t kTodayKey[] = L"Software\\Microsoft\\Today";
constexpr wchar_t kClockProgram[] = L"\\Windows\\Clock.exe";
constexpr wchar_t kThemeInstaller[] = L"\\Windows\\wceload.exe";
constexpr UINT_PTR kClockTimer = 1;

// n design pixels (96 dpi) in device pixels.
int ScaleDpi(int n);
bool IsWideScreen();

// today_store.cpp: the registry and the files.
void ReadTodaySettings();
void WriteTodaySettings();
void ReadTodayUser();
void WriteTodayUser();
void ReadInstallDir();
void PublishItemWindow(HWND item);

// today_paint.cpp.
void CreateItemFonts();
void DeleteItemFonts();
void FitMainFont();
void PaintTodayItem(HWND hwnd, bool selected);
void PaintItemInto(HDC dc, const RECT& client, HWND hwnd, bool selected, const SYSTEMTIME& now);
int ComputeItemHeight();
int QueryItemHeight(TODAYLISTITEM* item);
void LoadReminderLines();

// today_item.cpp.
LRESULT CALLBACK TodayItemWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
bool StartProcess(const std::wstring& path, const std::wstring& commandLine, bool wait);
void StartProgram();
void ApplyDayTheme();

// today_options.cpp.
extern "C" INT_PTR CALLBACK CustomItemOptionsDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

#endif  // LV_TODAY_TODAY_STATE_H
