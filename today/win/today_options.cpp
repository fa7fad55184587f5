// The item's options: a tab control with four pages (general, format,
// display, information) and the colour dialog with its fixed palette.
// The pages start from the settings in memory; Done applies them and
// writes the settings and the personal file.
#include <windows.h>
#include <commctrl.h>

#include "text.h"
#include "today_resource.h"
#include "today_state.h"

namespace {

// Private message from the options dialog to its pages, sent on WM_SIZE once the tab control has
// its new size, so that PageProc runs RefitPage again.
constexpr UINT WM_PAGE_REFIT = WM_USER + 1;
// Sizes the three order tables, g_hPages and the tab names in InitOptions, so a new page needs an
// entry in each of them.
constexpr int kPages = 4;
// Pages in tab order, and the order Done applies them in.
constexpr int kTabPages[kPages] = {IDD_PAGE_GENERAL, IDD_PAGE_FORMAT, IDD_PAGE_DISPLAY, IDD_PAGE_INFO};
// Each step works on its own page handle, found through Page(), so this order is independent of
// both the tab order and the position of a handle in g_hPages.
constexpr int kApplyOrder[kPages] = {IDD_PAGE_GENERAL, IDD_PAGE_DISPLAY, IDD_PAGE_FORMAT, IDD_PAGE_INFO};
// The position of an id here is its index in g_hPages: InitOptions fills the array in this order
// and PageIndex searches it. The format page is tab 1 but handle 2.
constexpr int kCreateOrder[kPages] = {IDD_PAGE_GENERAL, IDD_PAGE_DISPLAY, IDD_PAGE_FORMAT, IDD_PAGE_INFO};

// A COLORREF holds blue, green, red from the high byte down, so 0x0000FF is pure red and 0xFF0000
// pure blue. The 48 entries make eight rows of six in PaletteCell; PaintPalette and the IDOK
// branch repeat the 48 as a literal, so a change of size must reach them too.
constexpr COLORREF kPalette[48] = {
    0x000000, 0x000040, 0x000080, 0x404080, 0x0000FF, 0x8080FF, 0x80FFFF, 0x00FFFF, 0x4080FF, 0x0080FF,
    0x004080, 0x008080, 0x408080, 0x004000, 0x008000, 0x00FF00, 0x00FF80, 0x80FF80, 0x80FF00, 0x40FF00,
    0x808000, 0x408000, 0x404000, 0x808080, 0x808040, 0x800000, 0xFF0000, 0x804000, 0xFFFF00, 0xFFFF80,
    0xFF8000, 0xC08000, 0xFF8080, 0xA00000, 0x400000, 0xC0C0C0, 0x400040, 0x400040, 0x800080, 0x400080,
    0xC08080, 0xC080FF, 0xFF80FF, 0xFF00FF, 0x8000FF, 0xFF0080, 0x800040, 0xFFFFFF};

// The colour dialog's selected cell, kept between openings.
int g_nColorCell = 0;

// Handles in kCreateOrder order, null while the options are closed. The pages are children of the
// tab control and go away with it, so WM_DESTROY clears the array and the next opening starts
// without stale handles.
HWND g_hPages[kPages] = {};

// Linear search through kCreateOrder. An id that is not a page gives 0, the general page, instead
// of an index outside g_hPages.
int PageIndex(int id) {
    for (int i = 0; i < kPages; ++i) {
        if (kCreateOrder[i] == id) return i;
    }
    return 0;
}

HWND Page(int id) { return g_hPages[PageIndex(id)]; }

// An indeterminate box counts as not checked, because the state is compared with BST_CHECKED and
// not with zero.
bool Checked(HWND page, int id) { return ::IsDlgButtonChecked(page, id) == BST_CHECKED; }
void Check(HWND page, int id, bool on) { ::CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }

// The strings go in one by one in the given order. InitPage then selects by line number, so the
// order of the ids has to follow the numeric values of the setting.
void AddStrings(HWND page, int list, std::initializer_list<UINT> ids) {
    for (UINT id : ids) {
        const std::wstring text = win::LoadText(g_hInstance, id);
        ::SendDlgItemMessageW(page, list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

// Maps a colour button to the setting behind it. The pointer leads into g_Settings itself, so a
// write through it changes the setting in memory at once. Null means the control is not a colour
// button; PageProc uses that as its test.
uint32_t* ColorOfButton(int id) {
    switch (id) {
        case IDC_FORMAT_TASK_COLOR:
            return &g_Settings.crTask;
        case IDC_FORMAT_NORMAL_COLOR:
            return &g_Settings.crNormal;
        case IDC_FORMAT_SUNDAY_COLOR:
            return &g_Settings.crSunday;
        case IDC_FORMAT_OTHER_COLOR:
            return &g_Settings.crOther;
        default:
            return nullptr;
    }
}

// The colour to paint on a button, with the fallback that belongs to that setting passed to
// ResolveColor. The id must be one of the four colour buttons, since the pointer is dereferenced
// unchecked; PageProc tests this before it draws.
COLORREF ShownColor(int id) {
    const uint32_t value = *ColorOfButton(id);
    switch (id) {
        case IDC_FORMAT_TASK_COLOR:
            return today::ResolveColor(value, ::GetSysColor(COLOR_CAPTIONTEXT));
        case IDC_FORMAT_NORMAL_COLOR:
            // The fallback for normal text is the Today screen's own text colour, asked for with a
            // message. Without a Today window it is black, the same choice ResolvePalette makes
            // when the item is painted.
            return today::ResolveColor(
                value, g_hWndToday ? static_cast<COLORREF>(::SendMessageW(g_hWndToday, TODAYM_GETCOLOR, TODAYCOLOR_TEXT, 0))
                                   : 0x000000);
        case IDC_FORMAT_SUNDAY_COLOR:
            return today::ResolveColor(value, 0x0000FF);
        default:
            return today::ResolveColor(value, 0x333333);
    }
}

// Paints in layers: background, frame, arrow, then the swatch on top. The pen and brush that were
// in the DC are put back before the pen is deleted, because a GDI object must not be deleted while
// it is selected.
void DrawColorButton(const DRAWITEMSTRUCT& di) {
    const bool pressed = (di.itemState & ODS_SELECTED) != 0;
    const bool focused = (di.itemState & ODS_FOCUS) != 0;
    RECT r = di.rcItem;
    ::FillRect(di.hDC, &r, ::GetSysColorBrush(pressed ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // Focus doubles the frame width from 2 to 4 units, and the focus rectangle round the swatch is
    // added at the end.
    HPEN pen = ::CreatePen(PS_SOLID, ScaleDpi(focused ? 4 : 2), ::GetSysColor(COLOR_3DDKSHADOW));
    HGDIOBJ oldPen = ::SelectObject(di.hDC, pen);
    // The hollow brush makes Rectangle draw the frame alone and keeps the background filled just
    // before.
    HGDIOBJ oldBrush = ::SelectObject(di.hDC, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(di.hDC, r.left, r.top, r.right, r.bottom);
    ::SelectObject(di.hDC, oldBrush);
    ::SelectObject(di.hDC, oldPen);
    ::DeleteObject(pen);
    const int arrow = ScaleDpi(8);
    if (HICON icon = static_cast<HICON>(
            ::LoadImageW(g_hInstance, MAKEINTRESOURCEW(IDI_COLOR_ARROW), IMAGE_ICON, arrow, arrow, LR_DEFAULTCOLOR))) {
        ::DrawIconEx(di.hDC, r.right - ScaleDpi(12), ScaleDpi(6), icon, arrow, arrow, 0, nullptr, DI_NORMAL);
        ::DestroyIcon(icon);
    }
    // The 16 units left free on the right hold the arrow, which starts 12 units from the edge and
    // is 8 wide, so it ends 4 units short of the edge.
    RECT swatch{r.left + ScaleDpi(2), r.top + ScaleDpi(2), r.right - ScaleDpi(16), r.bottom - ScaleDpi(2)};
    HBRUSH brush = ::CreateSolidBrush(ShownColor(static_cast<int>(di.CtlID)));
    ::FillRect(di.hDC, &swatch, brush);
    ::DeleteObject(brush);
    if (focused) ::DrawFocusRect(di.hDC, &swatch);
}

// Rectangle of palette entry i, six to a row, in the dialog's client coordinates. Unscaled, entry
// 13 is row 2, column 1: left 40, top 34, right 68, bottom 48. Cells are 28 by 14 with a gap of 2,
// and the last row ends at 128, just above the buttons at 132.
RECT PaletteCell(int i) {
    const int r = i / 6, c = i % 6;
    return RECT{c * ScaleDpi(30) + ScaleDpi(10), ScaleDpi(2) + r * ScaleDpi(16), c * ScaleDpi(30) + ScaleDpi(38),
                (r + 1) * ScaleDpi(16)};
}

// Two marks are independent here: the thicker outline shows the value the setting has now, the
// focus rectangle shows the cell that OK would take.
void PaintPalette(HWND dlg, const uint32_t* colour) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(dlg, &ps);
    for (int i = 0; i < 48; ++i) {
        const RECT cell = PaletteCell(i);
        HBRUSH brush = ::CreateSolidBrush(kPalette[i]);
        HPEN pen = ::CreatePen(PS_SOLID, ScaleDpi(kPalette[i] == *colour ? 2 : 1), 0x000000);
        HGDIOBJ oldPen = ::SelectObject(dc, pen);
        // The filled brush and the outline pen are both selected, so one Rectangle call paints the
        // cell and its border. Both are made anew for the next cell and have to be deselected
        // first to be deleted.
        HGDIOBJ oldBrush = ::SelectObject(dc, brush);
        ::Rectangle(dc, cell.left, cell.top, cell.right, cell.bottom);
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
        ::DeleteObject(brush);
        if (i == g_nColorCell) {
            RECT focus = cell;
            ::InflateRect(&focus, -ScaleDpi(3), -ScaleDpi(3));
            ::DrawFocusRect(dc, &focus);
        }
    }
    ::EndPaint(dlg, &ps);
}

INT_PTR CALLBACK ColorDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    // The setting being edited, handed over as the dialog parameter and kept in DWLP_USER. It is
    // read before the switch, so it is still null during WM_INITDIALOG and in messages that come
    // earlier; hence the test in WM_PAINT.
    auto* colour = reinterpret_cast<uint32_t*>(::GetWindowLongPtrW(dlg, DWLP_USER));
    switch (msg) {
        case WM_INITDIALOG: {
            ::SetWindowLongPtrW(dlg, DWLP_USER, lp);
            ::MoveWindow(dlg, ScaleDpi(IsWideScreen() ? 60 : 20), ScaleDpi(30), ScaleDpi(200), ScaleDpi(180), FALSE);
            // Left edge and width of the three buttons in unscaled units. They share one row at
            // 132, below the last palette row.
            const struct {
                int id, x, w;
            } buttons[] = {{IDOK, 10, 45}, {IDC_COLOR_DEFAULT, 70, 58}, {IDCANCEL, 143, 45}};
            for (const auto& b : buttons) {
                ::MoveWindow(::GetDlgItem(dlg, b.id), ScaleDpi(b.x), ScaleDpi(132), ScaleDpi(b.w), ScaleDpi(20), FALSE);
            }
            return TRUE;
        }
        case WM_PAINT:
            if (!colour) break;
            PaintPalette(dlg, colour);
            return TRUE;
        case WM_LBUTTONUP: {
            // The coordinates are signed 16-bit values. Without the cast to short, a position left
            // of or above the client area would turn into a large positive number.
            const int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
            // Integer division rounds toward zero, so a small negative coordinate such as -5 would
            // otherwise count as the first row or column.
            if (x < 0 || y < 0) return TRUE;
            g_nColorCell = (y / ScaleDpi(16)) * 6 + x / ScaleDpi(30);
            ::InvalidateRect(dlg, nullptr, TRUE);
            return TRUE;
        }
        case WM_COMMAND:
            switch (LOWORD(wp)) {
                case IDOK:
                    // A click below the last row leaves an index of 48 or more in g_nColorCell:
                    // row 8 starts at 48. The test keeps the palette read inside its bounds, and
                    // the setting then stays as it was.
                    if (g_nColorCell >= 0 && g_nColorCell < 48) *colour = kPalette[g_nColorCell];
                    ::EndDialog(dlg, IDOK);
                    return TRUE;
                // Stores today::kDefaultColor in place of a palette entry and closes like OK. The
                // button is then repainted with what ShownColor resolves for it.
                case IDC_COLOR_DEFAULT:
                    *colour = today::kDefaultColor;
                    ::EndDialog(dlg, IDOK);
                    return TRUE;
                case IDCANCEL:
                    ::EndDialog(dlg, IDCANCEL);
                    return TRUE;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return FALSE;
}

// Fits a page to the tab control that is its parent, so the coordinates are relative to the tab
// control. AdjustRect with FALSE turns the control's rectangle into the area left for a page; its
// right and bottom edges set the page's size.
void RefitPage(HWND page) {
    HWND tab = ::GetParent(page);
    RECT area;
    ::GetClientRect(tab, &area);
    TabCtrl_AdjustRect(tab, FALSE, &area);
    ::MoveWindow(page, ScaleDpi(2), 0, area.right - ScaleDpi(2), area.bottom, TRUE);
}

// Fills the controls of one page from g_Settings or g_TodayUser. ApplyPage is its counterpart, and
// a new control needs a line in both. The colour buttons have none, because they draw straight
// from g_Settings.
void InitPage(HWND page, int id) {
    const today::TodaySettings& s = g_Settings;
    switch (id) {
        case IDD_PAGE_GENERAL:
            Check(page, IDC_GENERAL_AUTOTHEME, s.bAutoTheme);
            break;
        case IDD_PAGE_FORMAT:
            // Both lists get the same four lines, and the line number is the stored value: 0
            // default, 1 small, 2 medium, 3 large.
            for (int list : {IDC_FORMAT_TASK_FONT, IDC_FORMAT_TODAY_FONT}) {
                AddStrings(page, list, {IDS_FONT_DEFAULT, IDS_FONT_SMALL, IDS_FONT_MEDIUM, IDS_FONT_LARGE});
            }
            ::SendDlgItemMessageW(page, IDC_FORMAT_TASK_FONT, CB_SETCURSEL, s.nTaskFontSize, 0);
            ::SendDlgItemMessageW(page, IDC_FORMAT_TODAY_FONT, CB_SETCURSEL, s.nTodayFontSize, 0);
            break;
        case IDD_PAGE_DISPLAY:
            Check(page, IDC_DISPLAY_LUNAR, s.bShowLunar);
            Check(page, IDC_DISPLAY_REMINDERS, s.bShowReminders);
            Check(page, IDC_DISPLAY_TIME, s.bShowTime);
            Check(page, IDC_DISPLAY_SECONDS, s.bShowSeconds);
            Check(page, IDC_DISPLAY_PROFILE, s.bShowProfile);
            AddStrings(page, IDC_DISPLAY_MODE, {IDS_MODE_DAY, IDS_MODE_WEEK, IDS_MODE_MONTH});
            // The picture mode has no line: nothing is selected then.
            ::SendDlgItemMessageW(page, IDC_DISPLAY_MODE, CB_SETCURSEL, s.nMode <= 2 ? s.nMode : -1, 0);
            break;
        case IDD_PAGE_INFO: {
            ::SendDlgItemMessageW(page, IDC_INFO_BIRTH, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"dd/MM/yyyy"));
            const std::u16string name = today::UserName(g_TodayUser);
            ::SetDlgItemTextW(page, IDC_INFO_NAME, win::Wide(name));
            const today::UserDate& b = g_TodayUser.stBirth;
            // SYSTEMTIME years start at 1601, and an empty or damaged birth date has no valid
            // month or day. In those cases nothing is sent, and the control keeps the date it
            // started with.
            if (b.wYear >= 1601 && b.wMonth >= 1 && b.wMonth <= 12 && b.wDay >= 1) {
                SYSTEMTIME st{b.wYear, b.wMonth, b.wDayOfWeek, b.wDay, b.wHour, b.wMinute, b.wSecond, b.wMilliseconds};
                ::SendDlgItemMessageW(page, IDC_INFO_BIRTH, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
            }
            Check(page, IDC_INFO_MALE, g_TodayUser.bMale != 0);
            break;
        }
        default:
            break;
    }
}

// Reads one page back into g_Settings or g_TodayUser, in memory only. The dialog procedure writes
// the files after the last page has been applied.
void ApplyPage(HWND page, int id) {
    today::TodaySettings& s = g_Settings;
    switch (id) {
        case IDD_PAGE_GENERAL:
            s.bAutoTheme = Checked(page, IDC_GENERAL_AUTOTHEME);
            break;
        case IDD_PAGE_FORMAT: {
            const LRESULT task = ::SendDlgItemMessageW(page, IDC_FORMAT_TASK_FONT, CB_GETCURSEL, 0, 0);
            const LRESULT size = ::SendDlgItemMessageW(page, IDC_FORMAT_TODAY_FONT, CB_GETCURSEL, 0, 0);
            // CB_GETCURSEL gives -1 when no line is selected. The old value is kept then; the cast
            // would otherwise turn -1 into 255.
            if (task >= 0) s.nTaskFontSize = static_cast<uint8_t>(task);
            if (size >= 0) s.nTodayFontSize = static_cast<uint8_t>(size);
            // Size 0 means the system's own font size, which FitMainFont applies right away. For
            // other values it would return at once; those are applied by RefitMainFontAtPaint at
            // the next painting.
            if (s.nTodayFontSize == 0) FitMainFont();
            break;
        }
        case IDD_PAGE_DISPLAY: {
            s.bShowLunar = Checked(page, IDC_DISPLAY_LUNAR);
            s.bShowReminders = Checked(page, IDC_DISPLAY_REMINDERS);
            s.bShowTime = Checked(page, IDC_DISPLAY_TIME);
            s.bShowSeconds = Checked(page, IDC_DISPLAY_SECONDS);
            s.bShowProfile = Checked(page, IDC_DISPLAY_PROFILE);
            const LRESULT mode = ::SendDlgItemMessageW(page, IDC_DISPLAY_MODE, CB_GETCURSEL, 0, 0);
            // With the picture mode InitPage selects no line, so -1 comes back here and the
            // picture mode survives Done unless the user picks another.
            if (mode >= 0 && mode <= 2) s.nMode = static_cast<int32_t>(mode);
            break;
        }
        case IDD_PAGE_INFO: {
            // One more than the longest name, for the closing zero; GetDlgItemText cuts longer
            // input to fit.
            wchar_t name[today::kUserNameMaxChars + 1] = {};
            ::GetDlgItemTextW(page, IDC_INFO_NAME, name, static_cast<int>(today::kUserNameMaxChars + 1));
            today::SetUserName(g_TodayUser, win::Utf16(name));
            g_TodayUser.bMale = Checked(page, IDC_INFO_MALE) ? 1 : 0;
            SYSTEMTIME st{};
            if (::SendDlgItemMessageW(page, IDC_INFO_BIRTH, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) ==
                GDT_VALID) {
                // Only the date part is taken, and the time of day is set to zero. If the control
                // reports no valid date, the old birth date stays.
                g_TodayUser.stBirth = {st.wYear, st.wMonth, st.wDayOfWeek, st.wDay, 0, 0, 0, 0};
            }
            break;
        }
        default:
            break;
    }
}

INT_PTR CALLBACK PageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp) {
    // The page's own dialog id, stored by WM_INITDIALOG. It is 0 in the messages before that, and
    // WM_INITDIALOG itself must use lp because this copy was read too early.
    const int id = static_cast<int>(::GetWindowLongPtrW(page, DWLP_USER));
    switch (msg) {
        case WM_INITDIALOG:
            ::SetWindowLongPtrW(page, DWLP_USER, lp);
            InitPage(page, static_cast<int>(lp));
            RefitPage(page);
            return TRUE;
        case WM_PAGE_REFIT:
            RefitPage(page);
            return TRUE;
        case WM_DRAWITEM: {
            const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            // Controls that are not colour buttons are left to the default handling. The test also
            // meets the precondition of ShownColor.
            if (id != IDD_PAGE_FORMAT || !ColorOfButton(static_cast<int>(di->CtlID))) break;
            DrawColorButton(*di);
            ::SetWindowLongPtrW(page, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        case WM_COMMAND: {
            const int control = LOWORD(wp);
            // Combo boxes and edit fields send their notifications through WM_COMMAND as well,
            // with codes other than BN_CLICKED, which is 0.
            if (HIWORD(wp) != BN_CLICKED) break;
            if (id == IDD_PAGE_FORMAT) {
                // The colour dialog writes through this pointer into g_Settings, so ApplyPage has
                // no colours to read. Afterwards the button just needs a repaint.
                if (uint32_t* colour = ColorOfButton(control)) {
                    ::DialogBoxParamW(g_hInstance, MAKEINTRESOURCEW(IDD_COLOR), page, ColorDlgProc,
                                      reinterpret_cast<LPARAM>(colour));
                    ::InvalidateRect(::GetDlgItem(page, control), nullptr, TRUE);
                    return TRUE;
                }
            }
            // Seconds make sense with the time alone, so their box follows the time box. Switching
            // the time off also switches the lunar line on if it was off.
            if (id == IDD_PAGE_DISPLAY && control == IDC_DISPLAY_TIME) {
                if (Checked(page, IDC_DISPLAY_TIME)) {
                    ::EnableWindow(::GetDlgItem(page, IDC_DISPLAY_SECONDS), TRUE);
                } else {
                    if (!Checked(page, IDC_DISPLAY_LUNAR)) Check(page, IDC_DISPLAY_LUNAR, true);
                    ::EnableWindow(::GetDlgItem(page, IDC_DISPLAY_SECONDS), FALSE);
                }
                return TRUE;
            }
            break;
        }
        default:
            break;
    }
    return FALSE;
}

// Starts the tab control 2 units left of the client area and widens it by the same amount, so its
// right edge still meets the client's.
void PlaceTab(HWND dlg) {
    RECT client;
    ::GetClientRect(dlg, &client);
    ::MoveWindow(::GetDlgItem(dlg, IDC_OPTIONS_TAB), -ScaleDpi(2), 0, client.right + ScaleDpi(2), client.bottom, TRUE);
}

// The Pocket PC dialog set-up (Done button, sized to the work area) where
// the device's shell has it.
void InitPocketDialog(HWND dlg) {
    // On a desktop Windows without this library the function leaves the dialog as the template
    // made it.
    HMODULE shell = ::LoadLibraryW(L"aygshell.dll");
    if (!shell) return;
    // SHInitDialog reads this by layout, so the order and types of the fields must stay as they
    // are.
    struct InitInfo {
        DWORD dwMask;
        HWND hDlg;
        DWORD dwFlags;
    };
    using InitDialog = BOOL(WINAPI*)(InitInfo*);
    if (auto init = reinterpret_cast<InitDialog>(reinterpret_cast<void*>(::GetProcAddress(shell, "SHInitDialog")))) {
        constexpr DWORD kFlagsValid = 0x0001, kDoneButton = 0x0001, kSizeDialog = 0x0002;
        InitInfo info{kFlagsValid, dlg, kDoneButton | kSizeDialog};
        init(&info);
    }
    // The library stays loaded: the dialog's Done button is its window.
}

void InitOptions(HWND dlg) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_DATE_CLASSES | ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&icc);
    // Must come before the pages are created, because the information page is filled from
    // g_TodayUser while it is being created.
    ReadTodayUser();
    // May resize the dialog and so bring in WM_SIZE while g_hPages is still empty; the handler
    // skips null entries for that reason.
    InitPocketDialog(dlg);
    HWND tab = ::GetDlgItem(dlg, IDC_OPTIONS_TAB);
    ::SendMessageW(tab, CCM_SETVERSION, 0x020C, 0);
    PlaceTab(dlg);
    const UINT names[kPages] = {IDS_TAB_GENERAL, IDS_TAB_FORMAT, IDS_TAB_DISPLAY, IDS_TAB_INFO};
    for (int i = 0; i < kPages; ++i) {
        // Not const, because TCITEMW wants a writable pointer. The tab control keeps its own copy,
        // so the string may end with the loop pass.
        std::wstring text = win::LoadText(g_hInstance, names[i]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        TabCtrl_InsertItem(tab, i, &item);
    }
    for (int i = 0; i < kPages; ++i) {
        const int id = kCreateOrder[i];
        // The page id travels as the dialog parameter, from which PageProc learns which page it
        // serves. The general page alone is shown, matching the first tab.
        g_hPages[i] = ::CreateDialogParamW(g_hInstance, MAKEINTRESOURCEW(id), tab, PageProc, id);
        ::ShowWindow(g_hPages[i], id == IDD_PAGE_GENERAL ? SW_SHOW : SW_HIDE);
    }
}

// Goes from tab to page id to handle: tab 1 is the format page, and Page() finds it at index 2.
// With no tab selected the index is -1 and the four pages are hidden.
void ShowTabPage(HWND dlg) {
    const int selected = TabCtrl_GetCurSel(::GetDlgItem(dlg, IDC_OPTIONS_TAB));
    for (int i = 0; i < kPages; ++i) {
        ::ShowWindow(Page(kTabPages[i]), i == selected ? SW_SHOW : SW_HIDE);
    }
}

}  // namespace

// Ordinal 241.
extern "C" INT_PTR CALLBACK CustomItemOptionsDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_INITDIALOG:
            InitOptions(dlg);
            return TRUE;
        case WM_SIZE:
            PlaceTab(dlg);
            for (HWND page : g_hPages) {
                if (page) ::SendMessageW(page, WM_PAGE_REFIT, 0, 0);
            }
            return TRUE;
        case WM_NOTIFY: {
            const auto* nm = reinterpret_cast<const NMHDR*>(lp);
            if (nm->idFrom == IDC_OPTIONS_TAB && nm->code == TCN_SELCHANGE) {
                ShowTabPage(dlg);
                return TRUE;
            }
            break;
        }
        case WM_COMMAND:
            if (LOWORD(wp) == IDOK) {
                // The pages are read while their controls still exist, and both writes follow the
                // last one, so the files get the complete new state.
                for (int id : kApplyOrder) ApplyPage(Page(id), id);
                WriteTodayUser();
                WriteTodaySettings();
                ::EndDialog(dlg, 1);
                return TRUE;
            }
            // Closes without reading the pages or writing either file.
            if (LOWORD(wp) == IDCANCEL) {
                ::EndDialog(dlg, 0);
                return TRUE;
            }
            break;
        case WM_DESTROY:
            for (HWND& page : g_hPages) page = nullptr;
            break;
        default:
            break;
    }
    return FALSE;
}
