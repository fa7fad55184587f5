// Drawing and sizing the Today item: the date line, the time, the lunar
// line, the week strip or the month grid, the reminder lines and the
// profile line with its three bars. Everything is composed off screen and
// copied once.
#include <windows.h>

#include <cmath>

#include "device_paths.h"
#include "format.h"
#include "gdi.h"
#include "reminder_lines.h"
#include "text.h"
#include "today_lunar.h"
#include "today_state.h"
#include "utf.h"

namespace {

// Fallbacks for colours the user left at their default, in blue-green-red order: red for Sundays
// and dark grey for the days of neighbouring months. ShownColor in the options uses the same two
// values for its buttons.
constexpr COLORREF kDefaultSunday = 0x0000FF;
constexpr COLORREF kDefaultOther = 0x333333;
constexpr wchar_t kReminderFile[] = L"\\My Documents\\LichVantor\\lichnhan.dat";
constexpr wchar_t kBackdrop[] = L"\\My Documents\\backdrop.bmp";

// Vertical dots per inch of the screen, the factor between point sizes and font heights in the
// functions below.
int ScreenLogPixelsY() {
    win::WindowDC screen(nullptr);
    return ::GetDeviceCaps(screen.Dc(), LOGPIXELSY);
}

// Character height of p points, formed in single precision and truncated.
LONG PointHeight(int logPixelsY, float numerator, float denominator) {
    // A negative lfHeight asks for the character height without internal leading. At 96 dots per
    // inch 7/72 gives 9.33, truncated to -9, and 6/72 gives exactly -8.
    return -static_cast<LONG>(static_cast<float>(logPixelsY) * numerator / denominator);
}

LOGFONTW BaseDescription() {
    LOGFONTW lf{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    // The device's system face.
    ::lstrcpynW(lf.lfFaceName, L"Tahoma", LF_FACESIZE);
    // Zero lets the font mapper choose the width that suits the height; a width left over from the
    // stock font would distort other sizes.
    lf.lfWidth = 0;
    lf.lfQuality = DEFAULT_QUALITY;
    return lf;
}

// Changes the height of the main font and keeps its other properties, such as the bold weight, by
// starting from the current font's own description. The old font is deleted here, so it must not
// be selected in a DC during the call.
void ReplaceMainFont(LONG height) {
    LOGFONTW lf{};
    if (!g_hFontMain || ::GetObjectW(g_hFontMain, sizeof lf, &lf) == 0) lf = BaseDescription();
    // This runs at each painting when a fixed size is set, so an unchanged height returns before a
    // new font is made.
    if (lf.lfHeight == height && g_hFontMain) return;
    lf.lfHeight = height;
    HFONT font = ::CreateFontIndirectW(&lf);
    // The old font is deleted after the new one exists. If creation fails, the item goes on with
    // the font it has.
    if (!font) return;
    if (g_hFontMain) ::DeleteObject(g_hFontMain);
    g_hFontMain = font;
}

// The Today font size setting 1-3 (any other non-zero value: 8.25 points).
void RefitMainFontAtPaint() {
    const uint8_t size = g_Settings.nTodayFontSize;
    if (size == 0) return;
    // Fractions of an inch: 7.5, 8 and 8.5 points for settings 1 to 3. At 192 dots per inch they
    // give 20, 21.33 and 22.67, truncated to 20, 21 and 22.
    const double f = size == 1 ? 10.0 / 96.0 : size == 2 ? 1.0 / 9.0 : size == 3 ? 17.0 / 144.0 : 11.0 / 96.0;
    // Narrowing to float before the truncation brings a product that falls a hair short of a whole
    // number back to it, so 9.999999999 does not become 9.
    const float height = static_cast<float>(ScreenLogPixelsY() * f);
    ReplaceMainFont(-static_cast<LONG>(height));
}

// Asks the Today window for one of its colours. The call waits for the answer, and without a
// window the fallback is used.
COLORREF TodayColor(WPARAM which, COLORREF fallback) {
    if (!g_hWndToday) return fallback;
    return static_cast<COLORREF>(::SendMessageW(g_hWndToday, TODAYM_GETCOLOR, which, 0));
}

struct Palette {
    COLORREF text;
    COLORREF sunday;
    COLORREF other;
};

// Selection changes the text colour alone, so that it stands out on the highlight; Sundays and
// neighbouring months keep their colours. The colour set for normal text is ignored while the item
// is selected.
Palette ResolvePalette(bool selected) {
    Palette p;
    const COLORREF todayText = TodayColor(TODAYCOLOR_TEXT, 0x000000);
    p.text = selected ? TodayColor(TODAYCOLOR_HIGHLIGHTEDTEXT, 0xFFFFFF)
                      : today::ResolveColor(g_Settings.crNormal, todayText);
    p.sunday = today::ResolveColor(g_Settings.crSunday, kDefaultSunday);
    p.other = today::ResolveColor(g_Settings.crOther, kDefaultOther);
    return p;
}

// The length is passed explicitly in UTF-16 units, which match wchar_t on Windows. DT_NOPREFIX
// keeps an ampersand in a name or reminder visible instead of turning it into an underline.
void Text(HDC dc, const std::u16string& text, int left, int top, int right, int bottom, UINT format) {
    RECT r{left, top, right, bottom};
    ::DrawTextW(dc, win::Wide(text), static_cast<int>(text.size()), &r, format | DT_NOPREFIX);
}

const char16_t* Stem(int i) { return today::kStemNames[i]; }
const char16_t* Branch(int i) { return today::kBranchNames[i]; }

// The solar date k days after (d, m, y) within the next month: the item's
// strips never reach further.
void NextDays(int d, int m, int y, int k, int& dd, int& mm, int& yy) {
    // With 29 December and k = 4 the sum is 33, two more than the month has: the result is day 2,
    // and month 13 wraps to January of the next year.
    dd = d + k;
    mm = m;
    yy = y;
    const int days = DaysInMonth(m, y);
    if (dd > days) {
        dd -= days;
        if (++mm == 13) {
            mm = 1;
            ++yy;
        }
    }
}

// Draws the lunar day, or the month where a label is wanted. Its box begins at x + 40, next to the
// solar number, which ends at x + 41.
void DrawLunarNumber(HDC dc, const tagLUNARDATE& l, bool monthLabel, int x, int top, int bottom) {
    if (!monthLabel) {
        Text(dc, lv::FormatText(u"%.d", {l.nLunarDay}), x + ScaleDpi(40), top, x + ScaleDpi(50), bottom,
             DT_SINGLELINE | DT_RIGHT);
        return;
    }
    // A leap month is stored as its number plus 20, so 24 is the leap fourth month and is written
    // T4n.
    const bool leap = l.nLunarMonth > 20;
    Text(dc, lv::FormatText(leap ? u"T%.dn" : u"T%.d", {leap ? l.nLunarMonth - 20 : l.nLunarMonth}), x + ScaleDpi(40),
         top, x + ScaleDpi(55), bottom, DT_SINGLELINE | DT_CENTER);
}

// Seven days starting with today, 30 units apart. There is one pass for the solar and one for the
// lunar numbers, so each font is selected once.
void DrawWeekStrip(HDC dc, const SYSTEMTIME& now, const Palette& p) {
    const bool lunar = g_Settings.bShowLunar;
    // The lunar line in the header takes 6 units more, and the strip moves down by the same 6 that
    // ComputeItemHeight adds.
    const int top = ScaleDpi(lunar ? 26 : 20), bottom = ScaleDpi(lunar ? 40 : 34);
    {
        win::SelectGuard font(dc, g_hFontMain);
        for (int k = 0; k < 7; ++k) {
            int d, m, y;
            NextDays(now.wDay, now.wMonth, now.wYear, k, d, m, y);
            ::SetTextColor(dc, (k + now.wDayOfWeek) % 7 == 0 ? p.sunday : p.text);
            const int x = k * ScaleDpi(30);
            Text(dc, lv::FormatText(u"%.d", {d}), x + ScaleDpi(26), top, x + ScaleDpi(41), bottom,
                 DT_SINGLELINE | DT_RIGHT);
        }
    }
    if (lunar) {
        win::SelectGuard font(dc, g_hFontSmall);
        for (int k = 0; k < 7; ++k) {
            int d, m, y;
            NextDays(now.wDay, now.wMonth, now.wYear, k, d, m, y);
            const tagLUNARDATE l = SolarToLunar(d, m, y);
            ::SetTextColor(dc, (k + now.wDayOfWeek) % 7 == 0 ? p.sunday : p.text);
            // The first cell shows the month so that the reader knows where the strip starts, and
            // so does a cell where a new lunar month begins.
            DrawLunarNumber(dc, l, l.nLunarDay == 1 || k == 0, k * ScaleDpi(30), ScaleDpi(29), ScaleDpi(40));
        }
    }
    // Today is the first cell of the strip, so the frame has a fixed place.
    RECT focus{ScaleDpi(26), top, ScaleDpi(56), bottom};
    ::DrawFocusRect(dc, &focus);
}

void DrawMonthGrid(HDC dc, const SYSTEMTIME& now, const Palette& p) {
    const bool lunar = g_Settings.bShowLunar;
    const int day = now.wDay, month = now.wMonth, year = now.wYear;
    // Column of the first of the month, with Monday as 0. Adding 35, a multiple of 7, keeps the
    // value positive even for Sunday the 31st. If the 15th is a Wednesday: 3 - 15 + 35 = 23, and
    // 23 % 7 = 2, the Wednesday column.
    const int s = (now.wDayOfWeek - day + 35) % 7;
    const int days = DaysInMonth(month, year);
    const int prevMonth = month == 1 ? 12 : month - 1, prevYear = month == 1 ? year - 1 : year;
    const int nextMonth = month == 12 ? 1 : month + 1, nextYear = month == 12 ? year + 1 : year;
    const int prevDays = month == 1 ? 31 : DaysInMonth(prevMonth, year);
    const int topOffset = ScaleDpi(lunar ? 26 : 20), bottomOffset = ScaleDpi(lunar ? 40 : 34);

    struct Cell {
        int d, m, y;
        COLORREF colour;
    };
    // Date and colour of cell i in a grid of six weeks. With s = 2 after a month of 30 days, cells
    // 0 and 1 are the 29th and 30th and cell 2 is the 1st. The longest case needs 6 + 31 = 37 of
    // the 42 cells, so the last part is reached in every month.
    auto cellAt = [&](int i) {
        if (i < s) return Cell{prevDays - s + i + 1, prevMonth, prevYear, p.other};
        if (i < s + days) return Cell{i - s + 1, month, year, i % 7 == 6 ? p.sunday : p.text};
        return Cell{i - s - days + 1, nextMonth, nextYear, p.other};
    };
    {
        win::SelectGuard font(dc, g_hFontMain);
        for (int i = 0; i < 42; ++i) {
            const Cell c = cellAt(i);
            const int x = (i % 7) * ScaleDpi(30), y = (i / 7) * ScaleDpi(10);
            ::SetTextColor(dc, c.colour);
            Text(dc, lv::FormatText(u"%.d", {c.d}), x + ScaleDpi(26), y + topOffset, x + ScaleDpi(41), y + bottomOffset,
                 DT_SINGLELINE | DT_RIGHT);
        }
    }
    if (lunar) {
        win::SelectGuard font(dc, g_hFontSmall);
        for (int i = 0; i < 42; ++i) {
            const Cell c = cellAt(i);
            const tagLUNARDATE l = SolarToLunar(c.d, c.m, c.y);
            const int x = (i % 7) * ScaleDpi(30), y = (i / 7) * ScaleDpi(10);
            ::SetTextColor(dc, c.colour);
            DrawLunarNumber(dc, l, l.nLunarDay == 1 || i == 0, x, y + ScaleDpi(29), y + ScaleDpi(40));
        }
    }
    // Cell of today, the inverse of cellAt for the current month. With s = 2 and the 15th it is
    // 16: row 2, column 2.
    const int t = s + day - 1;
    const int fx = (t % 7) * ScaleDpi(30), fy = (t / 7) * ScaleDpi(10);
    RECT focus{fx + ScaleDpi(26), fy + ScaleDpi(lunar ? 27 : 21), fx + ScaleDpi(56), fy + ScaleDpi(lunar ? 39 : 35)};
    ::DrawFocusRect(dc, &focus);
}

void DrawReminderLines(HDC dc, const RECT& client, const Palette& p) {
    const int mode = g_Settings.nMode;
    const int top = ScaleDpi(mode == today::kModeWeek ? 40 : mode == today::kModeMonth ? 90 : 26);
    win::SelectGuard font(dc, g_hFontLunar);
    ::SetTextColor(dc, p.text);
    for (size_t k = 0; k < g_ReminderLines.size(); ++k) {
        // The step of 15 units is the height ComputeItemHeight adds for a line, so the two must
        // change together.
        const int y = top + static_cast<int>(k) * ScaleDpi(15);
        Text(dc, g_ReminderLines[k], client.left + ScaleDpi(26), y, client.right, y + ScaleDpi(15), DT_SINGLELINE);
    }
}

// Bar height in segments of a cycle of P days after t days lived: 0 to 4.
int BarSegments(int t, int period) {
    // A sine wave from 0 to 4 that starts at 2 on day 0. For a period of 28, day 7 is the top with
    // 4 and day 21 the bottom with 0.
    const double v = 2.0 * (1.0 + std::sin(t * 3.14159265358979 / (period / 2.0)));
    const double fraction = v - std::floor(v);
    // Rounds up from a fraction slightly below one half. On day 1 of a 28-day period the value is
    // 2.4450, which gives 3 where ordinary rounding would give 2.
    return static_cast<int>(fraction > 0.4445 ? std::ceil(v) : std::floor(v));
}

void DrawProfileLine(HDC dc, const SYSTEMTIME& now, const Palette& p) {
    // The line is placed from the bottom edge, using the height that QueryItemHeight stored last,
    // so it stays below whatever the mode and the reminders take.
    const int h = g_nItemHeight;
    const int lived = DayNumber(now.wDay, now.wMonth, now.wYear) -
                      DayNumber(g_TodayUser.stBirth.wDay, g_TodayUser.stBirth.wMonth, g_TodayUser.stBirth.wYear);
    // Period in days, colour, and left and right edge. In blue-green-red order the bars are red,
    // green and blue.
    struct Bar {
        int period;
        COLORREF colour;
        int from, to;
    } const bars[] = {{28, 0x0000FF, 2, 5}, {23, 0x00FF00, 8, 11}, {33, 0xFF0000, 14, 17}};
    for (const Bar& bar : bars) {
        win::OwnedBrush brush(::CreateSolidBrush(bar.colour));
        const int n = BarSegments(lived, bar.period);
        // Includes n, so a bar at 0 still shows one block. Blocks are 2 units high and 3 apart,
        // from 5 above the bottom; the fifth reaches 19, within the 20 units ComputeItemHeight
        // reserves.
        for (int j = 0; j <= n; ++j) {
            RECT r{ScaleDpi(bar.from), h - ScaleDpi(5 + 3 * j + 2), ScaleDpi(bar.to), h - ScaleDpi(5 + 3 * j)};
            ::FillRect(dc, &r, brush.get());
        }
    }
    win::SelectGuard font(dc, g_hFontMain);
    ::SetTextColor(dc, p.text);
    const std::u16string name = today::UserName(g_TodayUser);
    Text(dc, lv::FormatText(g_TodayUser.bMale ? u"Mr: %.20s" : u"Ms: %.20s", {name}), ScaleDpi(26), h - ScaleDpi(18),
         ScaleDpi(220), h - ScaleDpi(5), DT_SINGLELINE | DT_VCENTER);
}

void DrawPicture(HDC dc) {
    const std::wstring path = win::DevicePath(kBackdrop);
    HBITMAP bitmap =
        static_cast<HBITMAP>(::LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    // Without a readable picture the item shows just its background.
    if (!bitmap) return;
    win::OwnedBitmap owned(bitmap);
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof info, &info);
    // The order of these declarations matters. Locals are destroyed in reverse, so the selection
    // guard goes first, then the DC and then the bitmap, which cannot be deleted while it is
    // selected.
    win::OwnedDC source(::CreateCompatibleDC(dc));
    win::SelectGuard select(source.get(), bitmap);
    ::SetStretchBltMode(dc, HALFTONE);
    ::StretchBlt(dc, ScaleDpi(3), ScaleDpi(5), ScaleDpi(30), ScaleDpi(40), source.get(), 0, 0, info.bmWidth,
                 info.bmHeight, SRCCOPY);
}

void DrawHeader(HDC dc, const RECT& client, const SYSTEMTIME& now, const Palette& p) {
    const bool lunar = g_Settings.bShowLunar, time = g_Settings.bShowTime;
    const int w = client.right;
    const int iconSize = ScaleDpi(16);
    if (g_hItemIcon) {
        ::DrawIconEx(dc, ScaleDpi(2), ScaleDpi(lunar ? 5 : 2), g_hItemIcon, iconSize, iconSize, 0, nullptr, DI_NORMAL);
    }
    // With the lunar line the date is confined to the upper 14 units and the second row starts at
    // 13; otherwise it is centred in the full 20.
    const int top = lunar ? 1 : 0, bottom = ScaleDpi(lunar ? 14 : 20);
    ::SetTextColor(dc, p.text);
    {
        win::SelectGuard font(dc, g_hFontMain);
        // The time is right-aligned in the same row, so on a narrow screen the long date is used
        // only when the time is hidden.
        const bool longForm = IsWideScreen() || !time;
        const std::u16string date =
            lv::FormatText(longForm ? u"%.10s, ngày %02d tháng %02d năm %04d" : u"%.10s, %02d/%02d/%02d",
                           {today::kWeekdayNames[now.wDayOfWeek % 7], static_cast<int>(now.wDay),
                            static_cast<int>(now.wMonth), static_cast<int>(now.wYear)});
        Text(dc, date, ScaleDpi(26), top, ScaleDpi(240), bottom, DT_SINGLELINE | DT_VCENTER);
        if (time) {
            wchar_t buffer[50] = {};
            // Without its AM/PM marker a 12-hour time is ambiguous: 24 hours.
            const DWORD flags =
                TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT | (g_Settings.bShowSeconds ? 0 : TIME_NOSECONDS);
            ::GetTimeFormatW(LOCALE_USER_DEFAULT, flags, &now, nullptr, buffer, 50);
            Text(dc, win::Utf16(buffer), ScaleDpi(26), top, w - ScaleDpi(15), bottom,
                 DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        }
    }
    if (!lunar) return;
    win::SelectGuard font(dc, g_hFontLunar);
    const tagLUNARDATE l = SolarToLunar(now.wDay, now.wMonth, now.wYear);
    const bool leap = l.nLunarMonth > 20;
    const char16_t* format;
    // The same rule as for the date: the hour name shares this row when the time is shown, so a
    // narrow screen then gets the short form.
    if (IsWideScreen() || !time) {
        format = leap ? u"(Ngày %.10s %.10s , %.d tháng %.d n năm %.10s %.10s)"
                      : u"(Ngày %.10s %.10s , %.d tháng %.d năm %.10s %.10s)";
    } else {
        format = leap ? u"(%.10s %.10s, %02d/%02dn/%.10s %.10s)" : u"(%.10s %.10s, %02d/%02d/%.10s %.10s)";
    }
    const std::u16string line = lv::FormatText(format, {Stem(l.nDayStem), Branch(l.nDayBranch), l.nLunarDay,
                                                        leap ? l.nLunarMonth - 20 : l.nLunarMonth,
                                                        Stem(l.nYearStem), Branch(l.nYearBranch)});
    Text(dc, line, ScaleDpi(26), ScaleDpi(13), ScaleDpi(240), ScaleDpi(26), DT_SINGLELINE | DT_VCENTER);
    if (time) {
        // The twelve double hours start at odd hours, the first at 23. Adding 1 before halving
        // maps 23 and 0 to 0, 1 and 2 to 1, and 21 and 22 to 11.
        const std::u16string hour = lv::FormatText(u"Giờ %.10s", {Branch(((now.wHour + 1) % 24) / 2)});
        Text(dc, hour, ScaleDpi(26), ScaleDpi(13), w - ScaleDpi(15), ScaleDpi(26), DT_SINGLELINE | DT_TOP | DT_RIGHT);
    }
}

}  // namespace

void CreateItemFonts() {
    const int logPixelsY = ScreenLogPixelsY();
    LOGFONTW lf = BaseDescription();
    lf.lfWeight = FW_BOLD;
    lf.lfHeight = PointHeight(logPixelsY, 11.0f, 96.0f);
    g_hFontMain = ::CreateFontIndirectW(&lf);
    // Runs while the main font exists, so that ReplaceMainFont can take over its bold weight. The
    // description in lf is untouched by this and serves for the two smaller fonts.
    FitMainFont();
    lf.lfWeight = FW_NORMAL;
    lf.lfHeight = PointHeight(logPixelsY, 7.0f, 72.0f);
    g_hFontLunar = ::CreateFontIndirectW(&lf);
    lf.lfHeight = PointHeight(logPixelsY, 6.0f, 72.0f);
    g_hFontSmall = ::CreateFontIndirectW(&lf);
}

// Clearing the handles lets a second call pass without effect, and ReplaceMainFont sees that there
// is no font to copy from.
void DeleteItemFonts() {
    for (HFONT* font : {&g_hFontMain, &g_hFontLunar, &g_hFontSmall}) {
        if (*font) ::DeleteObject(*font);
        *font = nullptr;
    }
}

// Applies the system's font size when the setting is 0. If the library or its function is not
// there, the main font keeps its present height.
void FitMainFont() {
    if (g_Settings.nTodayFontSize != 0) return;
    HMODULE shell = ::LoadLibraryW(L"aygshell.dll");
    if (!shell) return;
    using GetUIMetrics = HRESULT(WINAPI*)(int, PVOID, DWORD, DWORD*);
    auto get = reinterpret_cast<GetUIMetrics>(reinterpret_cast<void*>(::GetProcAddress(shell, "SHGetUIMetrics")));
    DWORD hundredths = 0;
    constexpr int kFontSizePoint = 1;
    if (get && SUCCEEDED(get(kFontSizePoint, &hundredths, sizeof hundredths, nullptr))) {
        // The shell reports hundredths of a point. 875 at 96 dots per inch gives 8.75 * 96 / 72 =
        // 11.67.
        const float product = static_cast<float>(hundredths) * 0.01f * static_cast<float>(ScreenLogPixelsY());
        const double x = static_cast<double>(product) / 72.0;
        // Rounds to the nearest whole height, with a half going up, so 11.67 becomes 12. The other
        // font heights are truncated.
        const double height = x - std::floor(x) < 0.5 ? std::floor(x) : std::ceil(x);
        ReplaceMainFont(-static_cast<LONG>(height));
    }
    ::FreeLibrary(shell);
}

// Adds up the parts that PaintItemInto will draw, so a change in the layout there has to be
// repeated here. Week mode with the lunar line, two reminders and the profile takes 34 + 6 + 30 +
// 20 = 90 units.
int ComputeItemHeight() {
    const today::TodaySettings& s = g_Settings;
    const int base[] = {20, 34, 84, 50};
    // The mask keeps the index within the four entries whatever value the settings hold.
    int h = ScaleDpi(base[s.nMode & 3]);
    if (s.nMode != today::kModePicture) {
        if (s.bShowLunar) h += ScaleDpi(6);
        if (s.bShowReminders) h += static_cast<int>(g_ReminderLines.size()) * ScaleDpi(15);
        if (s.bShowProfile) h += ScaleDpi(20);
    }
    return h;
}

// Returns 1 when the height differs and has been written to the item, otherwise 0. The stored
// height is updated even without an item, because DrawProfileLine measures from it.
int QueryItemHeight(TODAYLISTITEM* item) {
    const int h = ComputeItemHeight();
    g_nItemHeight = h;
    if (!item || item->cyp == static_cast<DWORD>(h)) return 0;
    item->cyp = static_cast<DWORD>(h);
    return 1;
}

void LoadReminderLines() {
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    const tagLUNARDATE l = SolarToLunar(now.wDay, now.wMonth, now.wYear);
    // Carries both the solar and the lunar date of today. The lunar month goes in as SolarToLunar
    // gives it, with 20 added for a leap month.
    const today::LineDay day{now.wDay, now.wMonth, l.nLunarDay, l.nLunarMonth};
    const std::string path = lv::ToUtf8(win::Utf16(win::DevicePath(kReminderFile).c_str()));
    (void)today::LoadReminderLines(path, day, g_ReminderLines);
}

// Paints from back to front: background, then header, calendar and extra lines. The background
// mode is set to transparent in between, so that text does not cover the highlight or the
// watermark.
void PaintItemInto(HDC dc, const RECT& client, HWND hwnd, bool selected, const SYSTEMTIME& now) {
    if (selected) {
        win::OwnedBrush brush(::CreateSolidBrush(TodayColor(TODAYCOLOR_HIGHLIGHT, ::GetSysColor(COLOR_HIGHLIGHT))));
        ::FillRect(dc, &client, brush.get());
    } else {
        ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
        // The Today window draws its own background picture over the plain fill. The fill remains
        // as the background when there is no such window.
        TODAYDRAWWATERMARKINFO info{dc, client, hwnd};
        if (g_hWndToday) ::SendMessageW(g_hWndToday, TODAYM_DRAWWATERMARK, 0, reinterpret_cast<LPARAM>(&info));
    }
    ::SetBkMode(dc, TRANSPARENT);
    // Has to come before the drawing functions select the main font, since it may delete that font
    // and put another in its place.
    RefitMainFontAtPaint();
    // The picture takes the place of everything else, including the header, in line with
    // ComputeItemHeight, which adds no extras in this mode.
    if (g_Settings.nMode == today::kModePicture) {
        DrawPicture(dc);
        return;
    }
    const Palette p = ResolvePalette(selected);
    DrawHeader(dc, client, now, p);
    if (g_Settings.nMode == today::kModeWeek) DrawWeekStrip(dc, now, p);
    if (g_Settings.nMode == today::kModeMonth) DrawMonthGrid(dc, now, p);
    if (g_Settings.bShowReminders) DrawReminderLines(dc, client, p);
    if (g_Settings.bShowProfile) DrawProfileLine(dc, now, p);
}

void PaintTodayItem(HWND hwnd, bool selected) {
    // The time is read once for the whole painting, so date, clock and calendar agree even if
    // midnight passes meanwhile.
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    win::PaintBuffered(hwnd, [&](HDC dc, const RECT& client) { PaintItemInto(dc, client, hwnd, selected, now); });
}
