// The Tử vi chart window and its entry dialog, created from the program's
// resources and driven with messages: selection by keys, taps and menu
// commands, the pages handed to the HTML pane, the painted grid, full
// screen, and the entry dialog's saved charts.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart_entry.h"
#include "chart_grid.h"
#include "chart_pages.h"
#include "chart_window.h"
#include "dib_canvas.h"
#include "htmlview.h"
#include "resource.h"
#include "saved_charts.h"
#include "state.h"
#include "utf.h"

namespace {

namespace fs = std::filesystem;

// Message boxes are read as they are activated and closed with OK; the
// entry dialog, when it comes up modal, is cancelled.
struct SeenBox {
    // The text joins the captions of the box's non-empty static controls in enumeration order, so
    // a message box's single text control gives exactly its message.
    std::wstring caption, text;
};
// Boxes in the order they were activated. Two neighbouring entries never match in both caption and
// text, because WatchDialogs folds repeats into one.
std::vector<SeenBox> g_boxes;
// Set this before the command that opens the entry dialog modally. That command returns only once
// the dialog has closed, so the cancelling has to be arranged in advance.
bool g_cancelEntry = false;
bool g_entryOpened = false;
HHOOK g_hook = nullptr;

// EnumChildWindows passes the address of the target string through lp. Returning TRUE keeps the
// enumeration going, so each static control is visited and not just the first.
BOOL CALLBACK AppendStaticText(HWND child, LPARAM lp) {
    wchar_t cls[32], text[512];
    ::GetClassNameW(child, cls, 32);
    // A control with empty text returns a length of 0 and adds nothing.
    if (lstrcmpiW(cls, L"Static") == 0 && ::GetWindowTextW(child, text, 512) > 0)
        *reinterpret_cast<std::wstring*>(lp) += text;
    return TRUE;
}

// A CBT hook for the test's own thread. On HCBT_ACTIVATE, wp is the window about to be activated.
// The closing command is posted rather than sent: the box is still being activated, and its own
// message loop picks the command up afterwards.
LRESULT CALLBACK WatchDialogs(int code, WPARAM wp, LPARAM lp) {
    HWND box = reinterpret_cast<HWND>(wp);
    wchar_t cls[16] = L"", title[128] = L"";
    // For other hook codes both strings stay empty, so neither class comparison below matches and
    // the event goes straight on to the next hook.
    if (code == HCBT_ACTIVATE && box) {
        ::GetClassNameW(box, cls, 16);
        ::GetWindowTextW(box, title, 128);
    }
    // Message boxes and dialogs built from templates share the class #32770, so the name field is
    // what tells the entry dialog apart. With g_cancelEntry off, a dialog of this class reaches
    // the second branch unless it carries the window property tested there.
    if (lstrcmpW(cls, L"#32770") == 0 && ::GetDlgItem(box, IDC_TV_NAME) && g_cancelEntry) {
        g_entryOpened = true;
        ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    } else if (lstrcmpW(cls, L"#32770") == 0 && ::GetPropW(box, L"VantorDoneButton") == nullptr) {
        SeenBox seen;
        seen.caption = title;
        ::EnumChildWindows(box, AppendStaticText, reinterpret_cast<LPARAM>(&seen.text));
        // A box can be activated more than once before the posted IDOK closes it, so a repeat of
        // the last entry is dropped. Only the last entry is compared: A, B, A gives three entries,
        // but A, A gives one.
        if (g_boxes.empty() || g_boxes.back().text != seen.text || g_boxes.back().caption != seen.caption)
            g_boxes.push_back(seen);
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    return ::CallNextHookEx(g_hook, code, wp, lp);
}

// What the window hands the HTML pane: every page it appends, in order.
std::vector<std::wstring> g_pages;
// The subclass copies the text before passing the message on, so the recorded page doesn't depend
// on how long the sender keeps its buffer. Each message is still forwarded, and the pane behaves
// as it would without the recorder.
LRESULT CALLBACK RecordPages(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    if (msg == DTM_ADDTEXTW && lp) g_pages.emplace_back(reinterpret_cast<const wchar_t*>(lp));
    return ::DefSubclassProc(hwnd, msg, wp, lp);
}

// Both character types are 16 bits wide on Windows, so the units can be read in place. The copy
// ends at the first NUL.
std::wstring W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

// Clearing the whole field first leaves NULs after the text, and the loop stops one unit short so
// that a terminator remains. A field of 6 units takes at most 5 units of text.
void SetText(char16_t* field, size_t units, const std::u16string& text) {
    std::memset(field, 0, units * sizeof(char16_t));
    for (size_t i = 0; i < text.size() && i + 1 < units; ++i) field[i] = text[i];
}

// Appends at nStars and raises it; the caller must leave room in the palace's array. Ids below 15
// also count as major: after the three calls for Thìn in HandChart, with ids 0, 50 and 51, nStars
// is 3 and nMajor is 1.
void AddStar(horoscope::tagCUNG& c, const std::u16string& name, int8_t id, int8_t colour, bool good) {
    horoscope::tagSAOCUNG& s = c.sao[c.nStars++];
    SetText(s.szName, horoscope::kDisplayNameUnits, name);
    SetText(s.szShort, horoscope::kShortDisplayUnits, name.substr(0, 6));
    s.nId = id;
    s.nColour = colour;
    s.bGood = good ? 1 : 0;
    if (id < 15) ++c.nMajor;
}

// A chart filled by hand: mệnh at Thìn (4), thân at Thân (8), Tuần at
// Tuất-Hợi, Triệt at Thân-Dậu; stars in Thìn and Hợi.
horoscope::tagLASO HandChart() {
    // Value initialisation zeroes the counts that AddStar increments, and leaves the palaces that
    // get no stars empty.
    horoscope::tagLASO c{};
    SetText(c.szName, horoscope::kPersonNameUnits, u"Trần <Thị> & Hà");
    c.bMale = 0;
    c.stBirth.nYear = 1984;
    c.stBirth.nYearCanChi = 0;
    c.nMenh = 4;
    c.nThan = 8;
    // Tuần and Triệt are each given by the first branch of their pair: 10 stands for 10 and 11,
    // and 8 for 8 and 9.
    c.nTuan = 10;
    c.nTriet = 8;
    c.nCuc = horoscope::kCucKim;
    for (int b = 0; b < 12; ++b) {
        // The role is the distance forward from mệnh around the ring of twelve. Adding 12 keeps
        // the value from going negative before the remainder is taken: branch 2 gives (2 - 4 + 12)
        // % 12 = 10.
        c.cung[b].nRole = static_cast<uint8_t>((b - c.nMenh + 12) % 12);
        // Ten years a role, starting at 4 in the mệnh palace. The largest value is at branch 3,
        // role 11: 4 + 110 = 114, which fits the byte.
        c.cung[b].nDaiHan = static_cast<uint8_t>(4 + 10 * ((b - c.nMenh + 12) % 12));
        c.cung[b].nTieuHan = static_cast<uint8_t>(b);
    }
    AddStar(c.cung[4], u"Tử Vi (M)", 0, horoscope::kRed, true);
    AddStar(c.cung[4], u"Hóa Lộc", 50, horoscope::kGreen, true);
    AddStar(c.cung[4], u"Địa Kiếp", 51, horoscope::kRed, false);
    AddStar(c.cung[11], u"Thái Âm (V)", 8, horoscope::kGreen, true);
    c.nSelected = -1;
    return c;
}

std::vector<uint8_t> FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the chart window as a modeless dialog, so the test keeps control and drives it by sending
// messages. The window works on the global g_LaSo, which the tests read to see the effect of each
// message, while g_pages tells what was shown. Changes to g_LaSo that are meant to apply at
// opening must come before Open.
class ChartWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_hInstance = ::GetModuleHandleW(nullptr);
        // The dialogs contain a date picker and a list view. Their window classes have to be
        // registered first, or creating a dialog from its template fails.
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_DATE_CLASSES | ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&icc);
        dir_ = fs::temp_directory_path() / "lv_chart_window_test";
        g_nLayout = GetScreenLayout();
        SetUpProgramDir(dir_);
    }
    // lstrcpynW cuts the path to MAX_PATH units, terminator included.
    static void SetUpProgramDir(const fs::path& dir) { lstrcpynW(g_szProgramDir, dir.wstring().c_str(), MAX_PATH); }

    void SetUp() override {
        // Removes what the previous test saved, so each test starts with an existing but empty
        // Data folder and no saved charts.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Data");
        // Set again for each test, because one of them points the program directory at the
        // installed files.
        SetUpProgramDir(dir_);
        g_boxes.clear();
        g_pages.clear();
        g_cancelEntry = false;
        g_entryOpened = false;
        // Installed before any window of the test exists, so boxes raised while a dialog is being
        // created are caught as well. The hook covers this thread only.
        g_hook = ::SetWindowsHookExW(WH_CBT, WatchDialogs, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(g_hook, nullptr);
        // The window changes the chart in place, so each test gets a fresh copy.
        g_LaSo = HandChart();
    }
    // Destroying an owner also destroys the windows it owns, so the entry dialog goes before its
    // owner. A null handle means there is nothing to destroy, which is why tests whose dialog has
    // ended itself set entry_ to null.
    void TearDown() override {
        if (entry_) ::DestroyWindow(entry_);
        if (window_) ::DestroyWindow(window_);
        if (owner_) ::DestroyWindow(owner_);
        entry_ = window_ = owner_ = nullptr;
        ::UnhookWindowsHookEx(g_hook);
    }

    // The chart window as its modal run shows it, its pane's pages recorded.
    void Open() {
        // No message loop runs here. Messages sent with SendMessageW are handled before the call
        // returns, so a test can check the result on the next line.
        window_ = ::CreateDialogParamW(g_hInstance, MAKEINTRESOURCEW(IDD_EMPTY), nullptr, ChartWindowProc, 0);
        ASSERT_NE(window_, nullptr);
        ::ShowWindow(window_, SW_SHOW);
        // The pane must exist before it can be subclassed. Recording starts only here, so g_pages
        // says nothing about text appended while the dialog was being created.
        ASSERT_NE(g_hWndHtml, nullptr);
        ::SetWindowSubclass(g_hWndHtml, RecordPages, 1, 0);
    }
    // Goes straight to the window procedure, so neither the focus nor the dialog manager's own key
    // handling has a part in it.
    void Key(UINT vk) const { ::SendMessageW(window_, WM_KEYDOWN, vk, 0); }
    void Command(UINT id) const { ::SendMessageW(window_, WM_COMMAND, id, 0); }
    // Measured afresh from the current client area on each call. A result taken before a resize or
    // a switch to full screen no longer matches what is on the screen.
    horoscope::GridMetrics Grid() const {
        RECT client;
        ::GetClientRect(window_, &client);
        return horoscope::MeasureGrid(client.right, client.bottom, ScreenDpiX(), ScreenDpiY());
    }
    // Takes client coordinates. Press and release are both sent, so the tap has been dealt with
    // when this returns.
    void TapAt(int x, int y) const {
        ::SendMessageW(window_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        ::SendMessageW(window_, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // Aims at the middle of the cell, so that borders and rounding in the layout can't put the tap
    // in a neighbouring palace.
    void TapBranch(int b) const {
        const horoscope::Rect r = horoscope::PalaceCell(Grid(), b);
        TapAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // An empty string means that nothing has been shown since recording began.
    static std::wstring LastPage() { return g_pages.empty() ? L"" : g_pages.back(); }

    // Static because the suite's setup and the static file helpers of the entry tests use it
    // without a fixture object.
    static fs::path dir_;
    HWND window_ = nullptr;
    HWND entry_ = nullptr;
    HWND owner_ = nullptr;
};

fs::path ChartWindowTest::dir_;

TEST_F(ChartWindowTest, OpensWithNoSelectionAnEmptyPaneAndThePanePlacedInTheCentre) {
    // A leftover selection, placed before opening, so that the -1 below has to come from the
    // opening itself and not from HandChart.
    g_LaSo.nSelected = 7;
    Open();
    EXPECT_EQ(g_LaSo.nSelected, -1) << "each opening starts on the summary";
    EXPECT_TRUE(g_pages.empty());
    EXPECT_EQ(::GetFocus(), window_);
    wchar_t title[64] = L"";
    ::GetWindowTextW(window_, title, 64);
    EXPECT_STREQ(title, L"Lá số tử vi");
    ASSERT_NE(g_hWndTuViBar, nullptr);
    RECT client, pane;
    ::GetClientRect(window_, &client);
    EXPECT_EQ(g_LaSo.nViewWidth, client.right);
    EXPECT_EQ(g_LaSo.nViewHeight, client.bottom);
    ::GetWindowRect(g_hWndHtml, &pane);
    ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&pane), 2);
    // The pane's rectangle was converted from screen to client coordinates, the system in which
    // the layout functions give theirs.
    const horoscope::Rect want = horoscope::PaneRect(Grid());
    EXPECT_EQ(pane.left, want.left);
    EXPECT_EQ(pane.top, want.top);
    EXPECT_EQ(pane.right, want.right);
    EXPECT_EQ(pane.bottom, want.bottom);
    // Without this answer the dialog manager would use the arrows and Enter for focus and the
    // default button, and the window would not get them as key messages.
    EXPECT_EQ(::SendMessageW(window_, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
}

TEST_F(ChartWindowTest, KeysMoveAroundTheRingAndEnterTogglesDestinyAndSummary) {
    Open();
    Key(VK_LEFT);
    EXPECT_TRUE(g_pages.empty()) << "no selection does not move";
    Key(VK_RETURN);
    EXPECT_EQ(g_LaSo.nSelected, 4) << "Enter: the mệnh palace";
    EXPECT_EQ(LastPage(), W(horoscope::PalacePage(g_LaSo, 4)));
    EXPECT_NE(LastPage().find(L"<b>Tử Vi (M)</b>"), std::wstring::npos);
    EXPECT_NE(LastPage().find(L"+<font color = #009900>Hóa Lộc"), std::wstring::npos);
    EXPECT_NE(LastPage().find(L"-<font color = #FF0000>Địa Kiếp"), std::wstring::npos);
    Key(VK_RETURN);
    EXPECT_EQ(g_LaSo.nSelected, -1) << "Enter again: the summary";
    EXPECT_EQ(LastPage(), W(horoscope::SummaryPage(g_LaSo)));

    struct Step { UINT key; int to; const char* why; };
    // The palaces form a ring, so an arrow's effect on the index depends on the side: right adds
    // one along the top, from 5 to 8, and takes one away along the bottom, from 1 to 0. Left from
    // 11 wraps to 0.
    const Step kSteps[] = {
        {VK_RETURN, 4, "Thìn"}, {VK_UP, 5, "up to Tỵ"}, {VK_RIGHT, 6, "right to Ngọ"}, {VK_RIGHT, 7, "Mùi"},
        {VK_RIGHT, 8, "Thân"}, {VK_DOWN, 9, "down to Dậu"}, {VK_DOWN, 10, "Tuất"}, {VK_DOWN, 11, "Hợi"},
        {VK_LEFT, 0, "Hợi: left to Tý"}, {VK_LEFT, 1, "Sửu"}, {VK_RIGHT, 0, "Sửu: right to Tý"},
    };
    // The steps build on each other: each starts from the palace the one before it reached, so
    // their order matters.
    for (const Step& s : kSteps) {
        Key(s.key);
        EXPECT_EQ(g_LaSo.nSelected, s.to) << s.why;
    }
    EXPECT_EQ(LastPage(), W(horoscope::PalacePage(g_LaSo, 0)));
    // The first press goes from Tý to Hợi at the right edge; the second already has nowhere to go.
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    ASSERT_EQ(g_LaSo.nSelected, 11);
    // The count is compared, not the last page, since showing the same palace again would leave
    // the last page equal.
    const size_t shown = g_pages.size();
    Key(VK_RIGHT);
    EXPECT_EQ(g_LaSo.nSelected, 11);
    EXPECT_EQ(g_pages.size(), shown) << "Hợi: right moves to nothing new and shows nothing new";
    EXPECT_NE(LastPage().find(L"Thái Âm (V)"), std::wstring::npos);
}

TEST_F(ChartWindowTest, ATapSelectsThePalaceUnderItAndTheCentreShowsTheSummary) {
    Open();
    // Neighbouring branches follow one another, so every tap asks for a change of selection and
    // must produce a new page.
    for (int b = 0; b < 12; ++b) {
        TapBranch(b);
        EXPECT_EQ(g_LaSo.nSelected, b);
        EXPECT_EQ(LastPage(), W(horoscope::PalacePage(g_LaSo, b))) << b;
    }
    RECT client;
    ::GetClientRect(window_, &client);
    // The middle of the client area lies in the centre block, outside all twelve palace cells.
    TapAt(client.right / 2, client.bottom / 2);
    EXPECT_EQ(g_LaSo.nSelected, -1);
    EXPECT_EQ(LastPage(), W(horoscope::SummaryPage(g_LaSo))) << "the centre block shows the summary";
    EXPECT_EQ(::GetFocus(), window_);
}

TEST_F(ChartWindowTest, TheSummaryShowsTheNameAsTyped) {
    Open();
    Command(IDM_TV_VIEW_SUMMARY);
    const std::wstring page = LastPage();
    EXPECT_NE(page.find(L"<b>Trần &lt;Thị&gt; &amp; Hà</font></b>"), std::wstring::npos);
    EXPECT_EQ(page.find(L"<Thị>"), std::wstring::npos);
    // Year index 0 is even, which gives Dương, and bMale 0 gives Nữ.
    EXPECT_NE(page.find(L"<b>Dương Nữ</font></b>"), std::wstring::npos) << "Giáp Tý, a woman";
    EXPECT_NE(page.find(L"<b>Kim Tứ Cục</b>"), std::wstring::npos);
}

TEST_F(ChartWindowTest, MenuCommandsSelectByRoleAndShowTheSummary) {
    Open();
    struct Row { UINT command; int branch; const char* why; };
    // The role commands run on from 40101, and the branch is mệnh plus the role around the ring.
    // With mệnh at 4, command 40112 is role 11: (4 + 11) % 12 = 3.
    constexpr Row kRows[] = {
        {40101, 4, "Cung mệnh: the mệnh palace"}, {40102, 5, "Phụ mẫu, one forward"},
        {40111, 2, "Phu thê: mệnh + 10"},          {40112, 3, "Huynh đệ: mệnh + 11"},
        {IDM_TV_VIEW_SUMMARY, -1, "Xem tổng thể"},
    };
    for (const Row& r : kRows) {
        Command(r.command);
        EXPECT_EQ(g_LaSo.nSelected, r.branch) << r.why;
        // SelectionPage follows nSelected, so one comparison serves both the palace rows and the
        // summary row, where it is -1.
        EXPECT_EQ(LastPage(), W(horoscope::SelectionPage(g_LaSo))) << r.why;
    }
    const size_t shown = g_pages.size();
    Command(40113);
    Command(40126);
    EXPECT_EQ(g_pages.size(), shown) << "Bình giải does nothing";
    Command(IDM_TV_FOCUS_HTML);
    EXPECT_EQ(::GetFocus(), g_hWndHtml);
    Command(IDM_TV_FOCUS_GRID);
    EXPECT_EQ(::GetFocus(), window_);
}

TEST_F(ChartWindowTest, TheGridIsPaintedWithItsFrameNamesStarsAndVoidLabels) {
    Open();
    // A client tall enough for the stars.
    ::MoveWindow(window_, 0, 0, 240, 300, TRUE);
    // Selects the mệnh palace, branch 4, whose second outline is looked for below.
    Command(40101);
    // Taken after the resize, so that the rectangles match the grid as it is now laid out.
    const horoscope::GridMetrics g = Grid();
    ASSERT_TRUE(g.showStars);
    DibCanvas canvas(window_);
    // The tests ask for more than a handful of pixels of a colour and not for an exact number, so
    // they don't depend on the shapes of the font's letters.
    auto count = [&](const horoscope::Rect& r, COLORREF c) { return canvas.Count({r.left, r.top, r.right, r.bottom}, c); };
    const COLORREF black = RGB(0, 0, 0), red = RGB(255, 0, 0), green = RGB(0, 0x99, 0), grey = RGB(0xA9, 0xA9, 0xA9),
                   orange = RGB(0xFF, 0x8C, 0), brown = RGB(0x80, 0, 0);
    // The selected palace's second outline, one pixel in.
    const horoscope::Rect sel = horoscope::SelectionFrame(g, 4);
    // Palace 2 is not selected and serves as the counterexample for the same spot in the frame.
    const horoscope::Rect other = horoscope::SelectionFrame(g, 2);
    EXPECT_EQ(canvas.At(sel.left, (sel.top + sel.bottom) / 2), black);
    EXPECT_NE(canvas.At(other.left, (other.top + other.bottom) / 2), black) << "an unselected palace has one outline";
    // Names in the branch's colour: Thìn orange, Tỵ red, Dần green, Thân grey.
    EXPECT_GT(count(horoscope::PalaceNameRect(g, 4), orange), 5);
    EXPECT_GT(count(horoscope::PalaceNameRect(g, 5), red), 5);
    EXPECT_GT(count(horoscope::PalaceNameRect(g, 2), green), 5);
    EXPECT_GT(count(horoscope::PalaceNameRect(g, 8), grey), 5);
    EXPECT_GT(count(horoscope::BodyMarkRect(g, 8), grey), 5) << "THÂN in the body's palace";
    EXPECT_EQ(count(horoscope::BodyMarkRect(g, 9), grey), 0);
    // Major stars in their colours; minor stars are not drawn in the grid.
    EXPECT_GT(count(horoscope::MajorStarRect(g, 4, 0), red), 5);
    // Slot 1 would be the place of the green Hóa Lộc, the second star of Thìn, if minor stars were
    // drawn.
    EXPECT_EQ(count(horoscope::MajorStarRect(g, 4, 1), green), 0);
    EXPECT_GT(count(horoscope::MajorStarRect(g, 11, 0), green), 5);
    // Ages and branches in brown.
    EXPECT_GT(count(horoscope::AgeRect(g, 7), brown), 5);
    // Tuần at Tuất-Hợi and Triệt at Thân-Dậu: two grey labels.
    const horoscope::Rect tuan = horoscope::VoidLabelRect(g, 10, horoscope::ScaleX(g, 24));
    // Each label stands on the first branch of its pair and is 24 design units wide. The text
    // covers only part of the grey ground, so grey must fill more than half of the rectangle.
    const horoscope::Rect triet = horoscope::VoidLabelRect(g, 8, horoscope::ScaleX(g, 24));
    EXPECT_GT(count(tuan, grey), tuan.Width() * tuan.Height() / 2);
    EXPECT_GT(count(triet, grey), triet.Width() * triet.Height() / 2);
}

TEST_F(ChartWindowTest, TuanAndTrietOnOnePairShareOneWideLabel) {
    // Both on the pair starting at Tý, set before opening so that the first painting already has
    // them together.
    g_LaSo.nTuan = g_LaSo.nTriet = 0;
    Open();
    const horoscope::GridMetrics g = Grid();
    DibCanvas canvas(window_);
    // Twice the width of a single label: 48 design units in place of 24.
    const horoscope::Rect joint = horoscope::VoidLabelRect(g, 0, horoscope::ScaleX(g, 48));
    const COLORREF grey = RGB(0xA9, 0xA9, 0xA9);
    EXPECT_GT(canvas.Count({joint.left, joint.top, joint.right, joint.bottom}, grey), joint.Width() * joint.Height() / 2);
    // The place where HandChart puts Tuần must now be free of grey, which shows that the label
    // moved and was not merely added.
    const horoscope::Rect tuan = horoscope::VoidLabelRect(g, 10, horoscope::ScaleX(g, 24));
    EXPECT_EQ(canvas.Count({tuan.left, tuan.top, tuan.right, tuan.bottom}, grey), 0);
}

TEST_F(ChartWindowTest, LowCellsShowNoStars) {
    Open();
    ::MoveWindow(window_, 0, 0, 320, 210, TRUE);
    const horoscope::GridMetrics g = Grid();
    ASSERT_FALSE(g.showStars);
    DibCanvas canvas(window_);
    // Hợi holds the green Thái Âm, so a cell without any green means that its star was left out.
    const horoscope::Rect cell = horoscope::PalaceCell(g, 11);
    EXPECT_EQ(canvas.Count({cell.left, cell.top, cell.right, cell.bottom}, RGB(0, 0x99, 0)), 0);
}

TEST_F(ChartWindowTest, FullScreenCoversTheScreenAndBackLeavesIt) {
    Open();
    RECT before;
    ::GetWindowRect(window_, &before);
    // Escape, the 0 key and the menu command each switch full screen. The test enters by Escape
    // and by 0, and leaves by Trở về and by the menu command.
    Key(VK_ESCAPE);
    EXPECT_EQ(g_LaSo.bFullScreen, 1);
    RECT full;
    ::GetWindowRect(window_, &full);
    EXPECT_EQ(full.right - full.left, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(full.bottom - full.top, ::GetSystemMetrics(SM_CYSCREEN));
    EXPECT_FALSE(::IsWindowVisible(g_hWndTuViBar));
    // Outside full screen the same command would be the one to close the dialog, hence the check
    // that the window still exists.
    Command(IDCANCEL);
    ASSERT_TRUE(::IsWindow(window_)) << "Trở về leaves full screen first";
    EXPECT_EQ(g_LaSo.bFullScreen, 0);
    RECT back;
    ::GetWindowRect(window_, &back);
    EXPECT_EQ(back.top, before.top);
    EXPECT_EQ(back.bottom, before.bottom);
    Key('0');
    EXPECT_EQ(g_LaSo.bFullScreen, 1);
    Command(IDM_TV_FULLSCREEN);
    EXPECT_EQ(g_LaSo.bFullScreen, 0);
    EXPECT_EQ(g_LaSo.nSelected, -1) << "full screen leaves the selection alone";
}

// The menu a tap-and-hold pops up, closed as soon as it shows.
HMENU g_popped = nullptr;
HHOOK g_menuHook = nullptr;
// WM_INITMENUPOPUP is sent, not posted, so a WH_CALLWNDPROC hook sees it before the window does,
// with the menu's handle in wParam. The cancel is posted so that the menu's own loop handles it
// once the menu is up.
LRESULT CALLBACK WatchMenus(int code, WPARAM wp, LPARAM lp) {
    const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    // Only the first menu is kept and cancelled. g_popped must be null again before another can be
    // caught.
    if (code == HC_ACTION && m->message == WM_INITMENUPOPUP && !g_popped) {
        g_popped = reinterpret_cast<HMENU>(m->wParam);
        ::PostMessageW(m->hwnd, WM_CANCELMODE, 0, 0);
    }
    return ::CallNextHookEx(g_menuHook, code, wp, lp);
}
// Timer callback for a menu that stayed open. The menu's modal loop dispatches timer messages too,
// so the callback gets its turn even while the test is waiting inside SendMessageW.
void CALLBACK EndAnyMenu(HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); }

// Delivers what is queued (the moves and repaints of a window change), so
// the recogniser sees only the stylus.
void Pump() {
    MSG m;
    // PeekMessageW doesn't wait, so the loop ends as soon as the queue is empty.
    while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&m);
        ::DispatchMessageW(&m);
    }
}

TEST_F(ChartWindowTest, TapAndHoldPopsTheMenuUpInFullScreenOnly) {
    Open();
    g_popped = nullptr;
    g_menuHook = ::SetWindowsHookExW(WH_CALLWNDPROC, WatchMenus, nullptr, ::GetCurrentThreadId());
    // A timer without a window gets its identifier from the system, so the returned value has to
    // be kept for KillTimer.
    const UINT_PTR guard = ::SetTimer(nullptr, 0, 3000, EndAnyMenu);  // never left hanging
    const horoscope::Rect cell = horoscope::PalaceCell(Grid(), 8);
    const POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    // The real cursor is moved under the simulated press, so that the cursor position agrees with
    // the coordinates in the message.
    POINT screen = at;
    ::ClientToScreen(window_, &screen);
    ::SetCursorPos(screen.x, screen.y);
    ::SendMessageW(window_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(g_popped, nullptr) << "outside full screen a hold is a tap";

    Key('0');
    ASSERT_EQ(g_LaSo.bFullScreen, 1);
    // Full screen changes the size of the cells, so the middle of palace 8 has to be worked out
    // again.
    const horoscope::Rect full = horoscope::PalaceCell(Grid(), 8);
    const POINT held{(full.left + full.right) / 2, (full.top + full.bottom) / 2};
    screen = held;
    ::ClientToScreen(window_, &screen);
    ::SetCursorPos(screen.x, screen.y);
    Pump();
    ::SendMessageW(window_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(held.x, held.y));
    ::KillTimer(nullptr, guard);
    ::UnhookWindowsHookEx(g_menuHook);
    // The press was sent, and the menu ran inside that call, so by now it has opened and closed.
    ASSERT_NE(g_popped, nullptr) << "held still in full screen: the menu";
    // GetMenuState returns -1 for a command the menu doesn't contain.
    EXPECT_NE(::GetMenuState(g_popped, IDM_TV_ENTRY, MF_BYCOMMAND), static_cast<UINT>(-1)) << "the Mục chọn menu";
    ::SendMessageW(window_, WM_LBUTTONUP, 0, MAKELPARAM(held.x, held.y));
    // The first release is used up by the hold; only the second one selects.
    EXPECT_EQ(g_LaSo.nSelected, -1) << "the release that ends the hold selects nothing";
    ::SendMessageW(window_, WM_LBUTTONUP, 0, MAKELPARAM(held.x, held.y));
    EXPECT_EQ(g_LaSo.nSelected, 8) << "the next tap does";
    Command(IDCANCEL);
    EXPECT_EQ(g_LaSo.bFullScreen, 0);
}

TEST_F(ChartWindowTest, LayOfTheEntryOpensTheEntryDialog) {
    Open();
    // Must come before the command: the modal dialog would otherwise wait for input that no one
    // gives.
    g_cancelEntry = true;
    Command(IDM_TV_ENTRY);
    EXPECT_TRUE(g_entryOpened);
    EXPECT_TRUE(::IsWindow(window_));
}

// A birth handed over as the entry dialog sends it: the chart computed from
// the installed files beside the test, its summary shown, the selection
// kept.
TEST_F(ChartWindowTest, NewBirthDataComputeTheChartFromTheInstalledFiles) {
    // Replaces the temporary directory set by SetUp, whose Data folder is empty. The next SetUp
    // puts the temporary one back.
    GetProgramDir(g_szProgramDir, MAX_PATH);
    Open();
    // Role 3 from mệnh 4 selects branch 7, so there is a real selection for the new birth to leave
    // alone.
    Command(40104);
    ASSERT_EQ(g_LaSo.nSelected, 7);
    // Zeroed, so the name copied below without its terminator still ends in a NUL.
    tagNHAPLASO birth{};
    const std::u16string name = u"Ngô <Bảo> & Châu";
    std::memcpy(birth.szName, name.c_str(), name.size() * sizeof(char16_t));
    birth.stBirth.nYear = 1990;
    birth.stBirth.nMonth = 5;
    birth.stBirth.nDay = 17;
    birth.stBirth.nHour = 7;
    birth.stBirth.nMinute = 30;
    birth.stBirth.dTimeZone = 7.0;
    // Derives the lunar date and the Can Chi indices from the solar fields, so it has to run after
    // these and the time zone are set and before the birth is sent.
    DoiAmDuong(&birth.stBirth, DA_RECOMPUTE_ALL);
    birth.bMale = 1;
    ::SendMessageW(window_, WM_LASO_NEW, 0, reinterpret_cast<LPARAM>(&birth));
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(std::u16string(g_LaSo.szName), name);
    EXPECT_EQ(g_LaSo.bMale, 1);
    EXPECT_EQ(g_LaSo.nSelected, 7) << "the selection is left as it was";
    // Mệnh and thân from the lunar month and the hour branch.
    const int g = (birth.stBirth.nLunarMonth + 1) % 12, h = birth.stBirth.nHourCanChi % 12;
    // For lunar month 4 and hour index 28, g is 5 and h is 28 % 12 = 4. Mệnh is then (5 - 4 + 12)
    // % 12 = 1 and thân (5 + 4) % 12 = 9; the added 12 covers hours greater than g.
    EXPECT_EQ(g_LaSo.nMenh, (g - h + 12) % 12);
    EXPECT_EQ(g_LaSo.nThan, (g + h) % 12);
    int majors = 0;
    for (const horoscope::tagCUNG& p : g_LaSo.cung) majors += p.nMajor;
    EXPECT_EQ(majors, 14) << "the fourteen major stars placed from saotuvi.dat";
    EXPECT_NE(g_LaSo.szMenh[0], 0) << "the year's element from 60hoagiap.dat";
    EXPECT_EQ(LastPage(), W(horoscope::SummaryPage(g_LaSo))) << "the summary, whatever the selection";
    EXPECT_NE(LastPage().find(L"Ngô &lt;Bảo&gt; &amp; Châu"), std::wstring::npos);
    EXPECT_NE(LastPage().find(L"<font size = 1>Canh Ngọ</font>"), std::wstring::npos) << "born in Canh Ngọ";
}

// Each missing file gets its own box, in the order in which the files are wanted, and the first
// failure doesn't stop the second attempt. The stars stay out, but what needs no file, such as the
// roles, is still computed.
TEST_F(ChartWindowTest, MissingDataFilesAreToldAndTheRestOfTheChartComputed) {
    fs::remove_all(dir_ / "Data");
    Open();
    tagNHAPLASO birth{};
    birth.stBirth.nYear = 1984;
    birth.stBirth.nMonth = 2;
    birth.stBirth.nDay = 2;
    birth.stBirth.nHour = 0;
    birth.stBirth.dTimeZone = 7.0;
    DoiAmDuong(&birth.stBirth, DA_RECOMPUTE_ALL);
    ::SendMessageW(window_, WM_LASO_NEW, 0, reinterpret_cast<LPARAM>(&birth));
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[0].caption, L"ERROR");
    EXPECT_EQ(g_boxes[0].text, L"Không tìm thấy file 60hoagiap.dat");
    EXPECT_EQ(g_boxes[1].caption, L"ERROR");
    EXPECT_EQ(g_boxes[1].text, L"Không tìm thấy file saotuvi.dat");
    int stars = 0;
    for (const horoscope::tagCUNG& p : g_LaSo.cung) stars += p.nStars;
    EXPECT_EQ(stars, 0);
    // The mệnh palace is at distance 0 from itself, so its role is 0 wherever the birth puts it.
    EXPECT_EQ(g_LaSo.cung[g_LaSo.nMenh].nRole, 0) << "roles are computed regardless";
}

// ---- The entry dialog ----

// An owner that keeps what WM_LASO_NEW delivers.
tagNHAPLASO g_delivered{};
// Counts the deliveries, so a test can tell a message that came once from one that came twice or
// not at all. SetUp doesn't reset it; tests that use it set it to 0 first.
int g_deliveries = 0;
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_LASO_NEW) {
        // Copied during the message, because the sender's record may be gone once its dialog has
        // ended.
        std::memcpy(&g_delivered, reinterpret_cast<const void*>(lp), sizeof g_delivered);
        ++g_deliveries;
        return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

// Tests the entry dialog by itself, with a plain window in the chart window's place to receive
// WM_LASO_NEW. The hooks, the empty data folder and the cleanup come from the base fixture.
class ChartEntryTest : public ChartWindowTest {
protected:
    // Can be called again after the dialog has closed; the owner is made once per test and reused.
    // In later tests the class is already registered in the process, so registering it again fails
    // and the window is made from the earlier registration.
    void OpenEntry() {
        if (!owner_) {
            WNDCLASSW wc{};
            wc.lpfnWndProc = OwnerProc;
            wc.hInstance = g_hInstance;
            wc.lpszClassName = L"LvChartEntryOwner";
            ::RegisterClassW(&wc);
            owner_ = ::CreateWindowExW(0, L"LvChartEntryOwner", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       g_hInstance, nullptr);
        }
        entry_ = ::CreateDialogParamW(g_hInstance, MAKEINTRESOURCEW(IDD_TUVI_ENTRY), owner_, ChartEntryProc, 0);
        ASSERT_NE(entry_, nullptr);
        ::ShowWindow(entry_, SW_SHOW);
    }
    void CloseEntry() {
        ::DestroyWindow(entry_);
        // Cleared so that TearDown doesn't destroy the same handle again.
        entry_ = nullptr;
    }
    HWND Item(int id) const { return ::GetDlgItem(entry_, id); }
    HWND List() const { return Item(IDC_TV_LIST); }
    int Rows() const { return static_cast<int>(ListView_GetItemCount(List())); }
    std::wstring Cell(int row, int column) const {
        wchar_t text[64] = L"";
        ListView_GetItemText(List(), row, column, text, 64);
        return text;
    }
    // Changing the state makes the list view notify its parent as a tap on the row would, and
    // through that the dialog fills its inputs.
    void SelectRow(int row) const { ListView_SetItemState(List(), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); }
    bool Checked(int id) const { return ::SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // BM_CLICK makes the button notify its parent, so the dialog's pairing of the boxes runs.
    // BM_SETCHECK changes only the mark, which is how a test can leave both boxes empty.
    void Click(int id) const { ::SendMessageW(Item(id), BM_CLICK, 0, 0); }
    // Hides the base fixture's Command, so in these tests the commands go to the entry dialog and
    // not to the chart window.
    void Command(UINT id) const { ::SendMessageW(entry_, WM_COMMAND, id, 0); }
    SYSTEMTIME Picker() const {
        SYSTEMTIME t{};
        ::SendMessageW(Item(IDC_TV_BIRTH), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t));
        return t;
    }
    // Fields not given here, the seconds among them, are 0. The control accepts only a date that
    // exists.
    void SetPicker(int y, int mo, int d, int h, int mi) const {
        SYSTEMTIME t{};
        t.wYear = static_cast<WORD>(y);
        t.wMonth = static_cast<WORD>(mo);
        t.wDay = static_cast<WORD>(d);
        t.wHour = static_cast<WORD>(h);
        t.wMinute = static_cast<WORD>(mi);
        ::SendMessageW(Item(IDC_TV_BIRTH), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
    }
    std::wstring Name() const {
        wchar_t text[64] = L"";
        ::GetWindowTextW(Item(IDC_TV_NAME), text, 64);
        return text;
    }
    static fs::path File() { return dir_ / "Data" / "lasotuvi.dat"; }
    // Uses the program's own writer, so the file has the layout the dialog expects. It needs the
    // Data folder that SetUp creates.
    static void WriteCharts(const std::vector<tagLASOLUU>& charts) {
        ASSERT_EQ(horoscope::SaveSavedCharts(File().string(), charts), lv::SaveStatus::kOk);
    }
    // Reads the file and not the list, so comparing it with Rows tells what was saved from what is
    // only shown.
    static std::vector<tagLASOLUU> Saved() { return horoscope::ReadSavedCharts(File().string()).charts; }
};

TEST_F(ChartEntryTest, TheSavedChartsAreListedAndARowFillsTheInputs) {
    WriteCharts({horoscope::MakeSavedChart(u"Nguyễn Văn An", 1990, 5, 17, 7, 30, true),
                 horoscope::MakeSavedChart(u"Lê Thị Bình", 1975, 12, 1, 23, 59, false)});
    OpenEntry();
    EXPECT_TRUE(g_boxes.empty());
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Cell(0, 0), L"Nguyễn Văn An");
    EXPECT_EQ(Cell(0, 1), L"07:30 17/05/1990");
    EXPECT_EQ(Cell(1, 1), L"23:59 01/12/1975");
    // Opening selects no row, so neither sex is marked until a row is chosen or a box is clicked.
    EXPECT_FALSE(Checked(IDC_TV_MALE));
    EXPECT_FALSE(Checked(IDC_TV_FEMALE));
    RECT list, client;
    ::GetWindowRect(List(), &list);
    ::MapWindowPoints(nullptr, entry_, reinterpret_cast<POINT*>(&list), 2);
    ::GetClientRect(entry_, &client);
    // The list starts below the inputs and takes the rest of the client area, over its full width.
    EXPECT_EQ(list.top, ScaleY(70));
    EXPECT_EQ(list.right - list.left, client.right);
    EXPECT_EQ(list.bottom, client.bottom);

    SelectRow(1);
    EXPECT_EQ(Name(), L"Lê Thị Bình");
    EXPECT_FALSE(Checked(IDC_TV_MALE));
    EXPECT_TRUE(Checked(IDC_TV_FEMALE));
    SYSTEMTIME t = Picker();
    EXPECT_EQ(t.wYear, 1975);
    EXPECT_EQ(t.wMonth, 12);
    EXPECT_EQ(t.wDay, 1);
    EXPECT_EQ(t.wHour, 23);
    EXPECT_EQ(t.wMinute, 59);
    wchar_t shown[64] = L"";
    ::GetWindowTextW(Item(IDC_TV_BIRTH), shown, 64);
    // The picker puts two spaces between time and date where the list's cell has one.
    EXPECT_STREQ(shown, L"23:59  01/12/1975");
    SelectRow(0);
    EXPECT_TRUE(Checked(IDC_TV_MALE));
    EXPECT_FALSE(Checked(IDC_TV_FEMALE));
}

TEST_F(ChartEntryTest, ChooseSendsTheConvertedBirthOfTheSelectedRow) {
    WriteCharts({horoscope::MakeSavedChart(u"Lê Thị Bình", 1975, 12, 1, 23, 59, false),
                 horoscope::MakeSavedChart(u"Nguyễn Văn An", 1990, 5, 17, 7, 31, true)});
    OpenEntry();
    // The second row, so that taking the first one regardless of the selection would show in the
    // name and the date.
    SelectRow(1);
    g_deliveries = 0;
    Command(IDOK);
    ASSERT_EQ(g_deliveries, 1);
    entry_ = nullptr;  // the dialog ended itself
    EXPECT_EQ(std::u16string(g_delivered.szName), u"Nguyễn Văn An");
    EXPECT_EQ(g_delivered.bMale, 1);
    // The expected birth goes through the same conversion from the same solar fields in zone 7, so
    // the lunar and Can Chi fields need no hand-written values.
    tagLUNISOL want{};
    want.nYear = 1990;
    want.nMonth = 5;
    want.nDay = 17;
    want.nHour = 7;
    want.nMinute = 31;
    want.dTimeZone = 7.0;
    DoiAmDuong(&want, DA_RECOMPUTE_ALL);
    EXPECT_EQ(g_delivered.stBirth.nMinute, 31) << "the stored minute, not the current one";
    EXPECT_EQ(g_delivered.stBirth.nLunarDay, want.nLunarDay);
    EXPECT_EQ(g_delivered.stBirth.nLunarMonth, want.nLunarMonth);
    EXPECT_EQ(g_delivered.stBirth.nYearCanChi, want.nYearCanChi);
    EXPECT_EQ(g_delivered.stBirth.nHourCanChi, want.nHourCanChi);
    EXPECT_EQ(g_delivered.stBirth.dTimeZone, 7.0);
}

TEST_F(ChartEntryTest, TheSexBoxesAreAPairAndNeitherGivesAFemaleChart) {
    OpenEntry();
    Click(IDC_TV_MALE);
    EXPECT_TRUE(Checked(IDC_TV_MALE));
    EXPECT_FALSE(Checked(IDC_TV_FEMALE));
    Click(IDC_TV_FEMALE);
    EXPECT_TRUE(Checked(IDC_TV_FEMALE));
    EXPECT_FALSE(Checked(IDC_TV_MALE));
    Click(IDC_TV_FEMALE);
    EXPECT_FALSE(Checked(IDC_TV_FEMALE));
    EXPECT_TRUE(Checked(IDC_TV_MALE)) << "unchecking one checks the other";
    ::SendMessageW(Item(IDC_TV_MALE), BM_SETCHECK, BST_UNCHECKED, 0);
    g_deliveries = 0;
    // Starts as male, so that the 0 checked below must have come with the delivery.
    g_delivered.bMale = 1;
    Command(IDOK);
    entry_ = nullptr;
    ASSERT_EQ(g_deliveries, 1);
    EXPECT_EQ(g_delivered.bMale, 0) << "neither box checked: female";
}

TEST_F(ChartEntryTest, AddDeleteAndSaveWriteExactlyTheListedRows) {
    WriteCharts({horoscope::MakeSavedChart(u"An", 1990, 5, 17, 7, 30, true),
                 horoscope::MakeSavedChart(u"Bình", 1975, 12, 1, 23, 59, false),
                 horoscope::MakeSavedChart(u"Chi", 2001, 8, 9, 0, 5, false)});
    OpenEntry();
    ::SetWindowTextW(Item(IDC_TV_NAME), L"Đặng Văn Dũng, a name of more than 29 units");
    Click(IDC_TV_MALE);
    // A leap day, which checks that the date passes unchanged from the picker to the list.
    SetPicker(1968, 2, 29, 14, 45);
    Command(IDM_TV_ADD);
    ASSERT_EQ(Rows(), 4);
    EXPECT_EQ(Cell(3, 1), L"14:45 29/02/1968");
    EXPECT_EQ(Saved().size(), 3u) << "Thêm leaves the file alone";
    SelectRow(1);
    Command(IDM_TV_DELETE);
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(Saved().size(), 3u) << "Xóa leaves the file alone";
    Command(IDM_TV_SAVE);
    EXPECT_TRUE(g_boxes.empty());
    // The file is the records alone, 84 bytes each with nothing before or after: three rows make
    // 252 bytes.
    EXPECT_EQ(fs::file_size(File()), 3 * 84u);
    const std::vector<tagLASOLUU> saved = Saved();
    ASSERT_EQ(saved.size(), 3u);
    // The remaining rows keep their order and the added one comes last: Bình, the deleted row,
    // leaves An, Chi and the new name.
    EXPECT_EQ(std::u16string(saved[0].szName), u"An");
    EXPECT_EQ(std::u16string(saved[1].szName), u"Chi");
    EXPECT_EQ(std::u16string(saved[2].szName), u"Đặng Văn Dũng, a name of more");
    // The name is cut to the 29 units that fit before the terminator.
    EXPECT_EQ(std::u16string(saved[2].szName).size(), 29u);
    EXPECT_EQ(saved[2].bMale, 1);
    EXPECT_EQ(saved[2].nMinute, 45);
    CloseEntry();

    // Reopened: exactly the saved rows, in order; a row added and not saved is gone.
    OpenEntry();
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(Cell(1, 0), L"Chi");
    Command(IDM_TV_ADD);
    EXPECT_EQ(Rows(), 4);
    // Closes the dialog with the added row unsaved; the next opening reads the file again and
    // finds the three saved rows.
    Command(IDCANCEL);
    entry_ = nullptr;
    OpenEntry();
    EXPECT_EQ(Rows(), 3);
}

TEST_F(ChartEntryTest, NewClearsTheInputsForANewChart) {
    WriteCharts({horoscope::MakeSavedChart(u"Bình", 1975, 12, 1, 23, 59, false)});
    OpenEntry();
    SelectRow(0);
    ASSERT_EQ(Name(), L"Bình");
    // Taken just before the command, since the picker is expected to show the time at which it was
    // cleared.
    SYSTEMTIME before;
    ::GetLocalTime(&before);
    Command(IDM_TV_NEW);
    EXPECT_EQ(Name(), L"");
    EXPECT_FALSE(Checked(IDC_TV_MALE));
    EXPECT_FALSE(Checked(IDC_TV_FEMALE));
    const SYSTEMTIME t = Picker();
    EXPECT_EQ(t.wYear, before.wYear) << "the picker back at the present";
    EXPECT_EQ(t.wMonth, before.wMonth);
    EXPECT_EQ(t.wSecond, 0);
    // The search starts before the first row, and -1 means that no selected row was found.
    EXPECT_EQ(ListView_GetNextItem(List(), -1, LVNI_SELECTED), -1) << "no row stays selected";
    EXPECT_EQ(Rows(), 1) << "the list is kept";
    EXPECT_EQ(Saved().size(), 1u);
}

// The missing file is created during opening and is not an error as long as the Data folder
// exists.
TEST_F(ChartEntryTest, AnEmptyOrAbsentFileGivesAnEmptyListAndNoMessage) {
    OpenEntry();
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_TRUE(fs::exists(File())) << "created empty";
}

TEST_F(ChartEntryTest, AFileThatCannotBeOpenedOrSavedIsToldAndTheListKept) {
    // No Data folder: neither the load nor the save can open the file.
    fs::remove_all(dir_ / "Data");
    OpenEntry();
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].caption, L"Có lỗi");
    EXPECT_EQ(g_boxes[0].text, L"Không tìm thấy file lasotuvi.dat");
    // After a failed load the dialog still opens and accepts new rows, starting from an empty
    // list.
    EXPECT_EQ(Rows(), 0);
    ::SetWindowTextW(Item(IDC_TV_NAME), L"An");
    Command(IDM_TV_ADD);
    g_boxes.clear();  // the same box again: the hook tells boxes apart by their texts
    Command(IDM_TV_SAVE);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, L"Không tìm thấy file lasotuvi.dat");
    // The failed save takes nothing from the list, so the row can still be saved later.
    EXPECT_EQ(Rows(), 1);
    CloseEntry();

    // A folder where the file should be: refused, never replaced.
    fs::create_directories(File());
    g_boxes.clear();
    OpenEntry();
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, L"lasotuvi.dat không phải là file");
    Command(IDM_TV_ADD);
    Command(IDM_TV_SAVE);
    // One box from the load and one from the save. Their texts differ, so the hook records both
    // without clearing in between.
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[1].caption, L"Có lỗi");
    EXPECT_EQ(g_boxes[1].text, L"Không tìm thấy file lasotuvi.dat");
    EXPECT_TRUE(fs::is_directory(File()));
}

}  // namespace
