// The astronomical calendar's window, created from the program's resources
// and driven with messages: its header, pickers, keys, menu and layouts.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "astro_view.h"
#include "astro_window.h"
#include "dib_canvas.h"
#include "resource.h"
#include "state.h"

namespace {

class AstroWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_hInstance = ::GetModuleHandleW(nullptr);
        window_ = ::CreateDialogParamW(g_hInstance, MAKEINTRESOURCEW(IDD_EMPTY), nullptr, AstroWindowProc, 0);
        opened_ = g_AstroView;
        if (window_) ::ShowWindow(window_, SW_SHOW);  // as the modal run shows it: the panes are laid out
        openedFocus_ = ::GetFocus();
    }
    static void TearDownTestSuite() { ::DestroyWindow(window_); }

    void SetUp() override {
        ASSERT_NE(window_, nullptr);
        ASSERT_NE(g_hWndAstroHeader, nullptr);
        ASSERT_NE(g_hWndHtml, nullptr);
        if (HWND list = List()) ::DestroyWindow(list);
        g_AstroView = {2027, 3, astro::Page::kPhases};
        RefreshAstro();
    }

    static HWND List() { return ::GetDlgItem(window_, IDC_PICKLIST); }
    static void Key(HWND h, UINT vk) { ::SendMessageW(h, WM_KEYDOWN, vk, 0); }
    static void Tap(int region) {
        RECT client;
        ::GetClientRect(g_hWndAstroHeader, &client);
        const astro::Rect r = astro::HeaderRegionRect(region, client.right, ScreenDpiX(), ScreenDpiY());
        ::SendMessageW(g_hWndAstroHeader, WM_LBUTTONUP, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
    static void Command(UINT id) { ::SendMessageW(window_, WM_COMMAND, id, 0); }
    static HMENU Menu() {
        if (!g_hWndAstroBar) return nullptr;
        TBBUTTONINFOW info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_LPARAM;
        ::SendMessageW(g_hWndAstroBar, TB_GETBUTTONINFOW, IDM_MENUKEY, reinterpret_cast<LPARAM>(&info));
        return reinterpret_cast<HMENU>(info.lParam);
    }
    static RECT ChildRect(HWND child) {
        RECT r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    static HWND window_;
    static astro::ViewState opened_;
    static HWND openedFocus_;
};

HWND AstroWindowTest::window_ = nullptr;
astro::ViewState AstroWindowTest::opened_;
HWND AstroWindowTest::openedFocus_ = nullptr;

TEST_F(AstroWindowTest, OpensOnTheCurrentYearWithTheHeaderFocused) {
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    EXPECT_EQ(opened_.year, now.wYear);
    EXPECT_EQ(opened_.month, now.wMonth);
    EXPECT_EQ(opened_.page, astro::Page::kPhases);
    EXPECT_EQ(openedFocus_, g_hWndAstroHeader);
    wchar_t title[64] = {};
    ::GetWindowTextW(window_, title, 64);
    EXPECT_STREQ(title, L"Lịch thiên văn");
}

TEST_F(AstroWindowTest, KeysStepThePeriodAndChooseThePages) {
    Key(g_hWndAstroHeader, VK_RIGHT);
    EXPECT_EQ(g_AstroView.year, 2028) << "the year pages step the year";
    Key(g_hWndAstroHeader, '3');
    EXPECT_EQ(g_AstroView.page, astro::Page::kMonth);
    Key(g_hWndAstroHeader, VK_LEFT);
    Key(g_hWndAstroHeader, VK_LEFT);
    Key(g_hWndAstroHeader, VK_LEFT);
    EXPECT_EQ(g_AstroView.year, 2027);
    EXPECT_EQ(g_AstroView.month, 12) << "the month page steps the month, into the year before";
    Key(g_hWndAstroHeader, '2');
    EXPECT_EQ(g_AstroView.page, astro::Page::kTerms);
}

TEST_F(AstroWindowTest, ReturnOpensTheListAndAChosenLineApplies) {
    Key(g_hWndAstroHeader, VK_RETURN);
    HWND list = List();
    ASSERT_NE(list, nullptr) << "the year list";
    EXPECT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), 100);
    EXPECT_EQ(::SendMessageW(list, LB_GETCURSEL, 0, 0), 50);
    EXPECT_EQ(::GetFocus(), list);
    ::SendMessageW(list, LB_SETCURSEL, 53, 0);
    Key(list, VK_RETURN);
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(g_AstroView.year, 2030);
    EXPECT_EQ(::GetFocus(), g_hWndAstroHeader);

    Command(IDM_AS_PICK_MONTH);
    list = List();
    ASSERT_NE(list, nullptr) << "the month list";
    EXPECT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), 12);
    EXPECT_EQ(::SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
    Key(list, VK_ESCAPE);
    EXPECT_EQ(List(), nullptr) << "Escape closes without a change";
    EXPECT_EQ(g_AstroView.month, 3);
    EXPECT_EQ(g_AstroView.page, astro::Page::kPhases);
}

TEST_F(AstroWindowTest, TapsOnTheHeader) {
    Tap(astro::kYearNext);
    EXPECT_EQ(g_AstroView.year, 2028);
    Tap(astro::kYearPrev);
    Tap(astro::kYearPrev);
    EXPECT_EQ(g_AstroView.year, 2026);
    Tap(astro::kTabTerms);
    EXPECT_EQ(g_AstroView.page, astro::Page::kTerms);
    Tap(astro::kMonthNext);
    EXPECT_EQ(g_AstroView.page, astro::Page::kMonth);
    EXPECT_EQ(g_AstroView.month, 3);
    Tap(astro::kMonthNext);
    EXPECT_EQ(g_AstroView.month, 4);
    Tap(astro::kMonthTitle);
    HWND list = List();
    ASSERT_NE(list, nullptr);
    // A tap on a line chooses it.
    RECT item;
    ::SendMessageW(list, LB_GETITEMRECT, 7, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(list, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(g_AstroView.month, 8);
    Tap(astro::kYearTitle);
    ASSERT_NE(List(), nullptr);
    const RECT r = ChildRect(List());
    EXPECT_EQ(r.top, ChildRect(g_hWndAstroHeader).top + ScaleY(astro::kPickerRowHeight)) << "under the year";
    // A tab tapped while the list is open shows its page and closes the list.
    Tap(astro::kTabPhases);
    EXPECT_EQ(g_AstroView.page, astro::Page::kPhases);
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(::GetFocus(), g_hWndAstroHeader);
}

TEST_F(AstroWindowTest, MenuCommandsShowThePagesAndCheckThem) {
    HMENU menu = Menu();
    if (!menu) GTEST_SKIP() << "no soft-key bar";
    const UINT items[3] = {IDM_AS_PHASES, IDM_AS_TERMS, IDM_AS_MONTH};
    for (int k = 0; k < 3; ++k) {
        Command(items[k]);
        EXPECT_EQ(static_cast<int>(g_AstroView.page), k);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ((::GetMenuState(menu, items[j], MF_BYCOMMAND) & MF_CHECKED) != 0, j == k) << k << " " << j;
    }
    g_AstroView = {1999, 9, astro::Page::kMonth};
    Command(IDM_AS_TODAY);
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    EXPECT_EQ(g_AstroView.year, now.wYear);
    EXPECT_EQ(g_AstroView.month, now.wMonth);
    EXPECT_EQ(g_AstroView.page, astro::Page::kMonth) << "today keeps the page";
}

// The header's pixels: the caption gradient behind the pickers, the shown
// page's tab in the highlight colour.
TEST_F(AstroWindowTest, PaintedHeader) {
    RECT client;
    ::GetClientRect(g_hWndAstroHeader, &client);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    for (int k = 0; k < 3; ++k) {
        g_AstroView.page = static_cast<astro::Page>(k);
        DibCanvas canvas(client.right, client.bottom);
        PaintAstroHeader(canvas.Dc(), client, g_AstroView);
        for (int j = 0; j < 3; ++j) {
            const astro::Rect t =
                astro::HeaderRegionRect(astro::kTabPhases + j, client.right, ScreenDpiX(), ScreenDpiY());
            // Inside the outline, which is drawn in the caption colour (the
            // device's caption and highlight are the same navy).
            const int inset = ScaleX(1) + 1;
            const RECT inner{t.left + inset, t.top + inset, t.right - inset, t.bottom - inset};
            const int area = (inner.right - inner.left) * (inner.bottom - inner.top);
            const int lit = canvas.Count(inner, highlight);
            if (j == k)
                EXPECT_GT(lit, area / 2) << "tab " << j;
            else
                EXPECT_EQ(lit, 0) << "tab " << j;
        }
        // The gradient darkens the caption colour towards the top.
        const COLORREF caption = ::GetSysColor(COLOR_ACTIVECAPTION);
        const COLORREF top = canvas.At(client.right / 2, 0);
        const COLORREF bottom = canvas.At(client.right / 2, ScaleY(astro::kPickerRowHeight) - 1);
        EXPECT_NEAR(GetBValue(bottom), GetBValue(caption), 16);
        EXPECT_NEAR(GetBValue(top), GetBValue(caption) * 0.3, 16);
        EXPECT_LT(GetRValue(top) + GetGValue(top) + GetBValue(top), GetRValue(bottom) + GetGValue(bottom) + GetBValue(bottom));
    }
}

// An open list stays on the screen when the pane under it repaints.
TEST_F(AstroWindowTest, TheListStaysAboveThePane) {
    ::SetForegroundWindow(window_);
    Tap(astro::kYearTitle);
    HWND list = List();
    ASSERT_NE(list, nullptr);
    ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ::RedrawWindow(g_hWndHtml, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // Whatever the repaints posted (the pane's own late paints among them)
    // is delivered before the screen is read.
    for (MSG m; ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE);) ::DispatchMessageW(&m);
    ::UpdateWindow(list);
    ::GdiFlush();
    RECT r;
    ::GetWindowRect(list, &r);
    // The selected line, in the highlight colour, read from the screen.
    RECT item;
    ::SendMessageW(list, LB_GETITEMRECT, ::SendMessageW(list, LB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(&item));
    ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&item), 2);
    HDC screen = ::GetDC(nullptr);
    int lit = 0;
    for (int y = item.top; y < item.bottom; ++y)
        for (int x = item.left; x < item.right; ++x) lit += ::GetPixel(screen, x, y) == ::GetSysColor(COLOR_HIGHLIGHT);
    ::ReleaseDC(nullptr, screen);
    EXPECT_GT(lit, (item.right - item.left) * (item.bottom - item.top) / 3);
}

// The report pane shows the page: its table's heading band is drawn.
TEST_F(AstroWindowTest, ThePaneShowsThePage) {
    DibCanvas canvas(g_hWndHtml);
    const int heading = canvas.Count(RECT{0, 0, canvas.Width(), canvas.Height()}, RGB(0, 0, 0x80));
    EXPECT_GT(heading, canvas.Width() * 5) << "the table's heading row";
}

TEST_F(AstroWindowTest, EveryLayoutPlacesTheHeaderAndThePane) {
    // Portrait, landscape, square and VGA work areas (less the soft-key bar).
    const SIZE sizes[] = {{240, 268}, {320, 188}, {240, 188}, {480, 588}};
    for (const SIZE& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.cx << "x" << s.cy);
        ::MoveWindow(window_, 0, 0, s.cx, s.cy, TRUE);
        RECT client;
        ::GetClientRect(window_, &client);
        const astro::AstroPanes panes = astro::AstroPaneRects(client.right, client.bottom, ScreenDpiX(), ScreenDpiY());
        const RECT header = ChildRect(g_hWndAstroHeader);
        const RECT pane = ChildRect(g_hWndHtml);
        EXPECT_EQ(header.right - header.left, client.right);
        EXPECT_EQ(header.bottom, panes.header.bottom);
        EXPECT_EQ(pane.top, panes.html.top);
        EXPECT_EQ(pane.bottom, client.bottom);
        EXPECT_EQ(pane.right - pane.left, client.right - 2 * ScaleX(1));
        // The month's right arrow is at the new right edge.
        g_AstroView = {2027, 3, astro::Page::kMonth};
        ::SendMessageW(g_hWndAstroHeader, WM_LBUTTONUP, 0, MAKELPARAM(client.right - 2, 2));
        EXPECT_EQ(g_AstroView.month, 4);
    }
}

}  // namespace

namespace {

// The modal run, as the menu command opens the tool: once it shows, the keys
// reach the header through the dialog manager (Return opens the year list).
HWND g_focusSeen = nullptr;
bool g_listSeen = false;

DWORD g_returnPressedAt = 0;

// Closes the tool once the list shows, or after five seconds without it (a
// loaded machine can take well over the usual few milliseconds).
void CALLBACK CloseTool(HWND, UINT, UINT_PTR id, DWORD) {
    HWND tool = g_hWndAstroHeader ? ::GetParent(g_hWndAstroHeader) : nullptr;
    g_listSeen = tool && ::GetDlgItem(tool, IDC_PICKLIST);
    if (!g_listSeen && tool && ::GetTickCount() - g_returnPressedAt < 5000) return;
    ::KillTimer(nullptr, id);
    if (tool) ::PostMessageW(tool, WM_COMMAND, IDCANCEL, 0);
}

void CALLBACK PressReturn(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    g_focusSeen = ::GetFocus();
    // Posted: it comes through the modal loop and its IsDialogMessage.
    ::PostMessageW(g_focusSeen, WM_KEYDOWN, VK_RETURN, 0);
    g_returnPressedAt = ::GetTickCount();
    ::SetTimer(nullptr, 0, 50, CloseTool);
}

TEST(AstroWindowModal, KeysReachTheHeaderOnceTheToolShows) {
    g_hInstance = ::GetModuleHandleW(nullptr);
    ::SetTimer(nullptr, 0, 500, PressReturn);
    ::DialogBoxParamW(g_hInstance, MAKEINTRESOURCEW(IDD_EMPTY), nullptr, AstroWindowProc, 0);
    EXPECT_NE(g_focusSeen, nullptr);
    EXPECT_TRUE(g_listSeen) << "Return on the shown tool opens the year list";
    EXPECT_EQ(g_hWndAstroHeader, nullptr) << "closed";
}

}  // namespace
