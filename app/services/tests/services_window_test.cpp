// The confirmation dialog of the service requests and the profile dialog,
// created from the program's resources and driven with messages; a request
// confirmed in the almanac window followed to the device's SMS outbox.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "almanac_window.h"
#include "main_window.h"
#include "resource.h"
#include "service_request_win.h"
#include "spool_support.h"
#include "state.h"
#include "user_info_dialog.h"
#include "user_profile.h"

namespace {

namespace fs = std::filesystem;

// What the user saw and did while a modal dialog ran: the confirmation
// dialog is read and answered by the test's choice, message boxes are read
// and closed with OK.
struct SeenBox {
    std::wstring caption, text;
};
struct SeenConfirmation {
    std::wstring caption, text;
    bool rangeShown = false;
    std::wstring fromText, toText;  // the pickers as displayed
    SYSTEMTIME from{}, to{};        // and their dates when it came up
    RECT textRect{}, fromRect{};    // client coordinates
};

// Filled by WatchDialogs in the order the boxes come up and emptied in SetUp. The records, the
// answer and the two callbacks are globals because a hook procedure is a plain function that gets
// no pointer of the test's own.
std::vector<SeenBox> g_boxes;
std::vector<SeenConfirmation> g_confirmations;
// Posted as the command id of a WM_COMMAND, so IDOK accepts and IDCANCEL declines. SetUp puts back
// IDCANCEL, and a test that wants a message sent has to set IDOK before making the request.
UINT g_answer = IDCANCEL;              // what the user presses in the confirmation dialog
// Called after ReadConfirmation and before the answer is posted: dates set here do not show in
// g_confirmations, but they are the ones the request is sent with.
std::function<void(HWND)> g_onConfirm;  // what the user does there first
// While this is empty WatchDialogs leaves an activated profile dialog alone. When set, it has to
// post the closing command itself, because the hook posts none for this dialog.
std::function<void(HWND)> g_onProfile;  // what the user does in a modal profile dialog
HHOOK g_hook = nullptr;

// Joins the texts of a message box's static controls into the string behind lp, with nothing
// between them. A static without text, such as the one holding the icon, gives length 0 and is
// passed over. Class names are compared without regard to case, as Windows treats them.
BOOL CALLBACK AppendStaticText(HWND child, LPARAM lp) {
    wchar_t cls[32], text[512];
    ::GetClassNameW(child, cls, 32);
    if (lstrcmpiW(cls, L"Static") == 0 && ::GetWindowTextW(child, text, 512) > 0)
        *reinterpret_cast<std::wstring*>(lp) += text;
    // TRUE keeps the enumeration going; FALSE would stop it at this child.
    return TRUE;
}

std::wstring WindowText(HWND w) {
    wchar_t text[600] = L"";
    ::GetWindowTextW(w, text, 600);
    return text;
}

// The child's rectangle in the dialog's client coordinates. GetWindowRect gives screen
// coordinates; a null source window tells MapWindowPoints so, and the RECT is passed as its two
// corner points, hence the count of 2.
RECT ClientRectOf(HWND dialog, HWND child) {
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Runs inside the activation hook, before the test or the posted answer has touched the dialog, so
// the dates and texts kept are the ones the dialog came up with.
void ReadConfirmation(HWND dialog) {
    SeenConfirmation seen;
    seen.caption = WindowText(dialog);
    seen.text = WindowText(::GetDlgItem(dialog, IDC_SV_TEXT));
    // The dialog itself may not be shown yet when it is activated: the
    // controls' own visibility.
    seen.rangeShown = true;
    // One hidden control among the four is enough to make the result false. The style bit is read
    // because IsWindowVisible would also ask for a visible parent.
    for (int id : {IDC_SV_FROM, IDC_SV_TO, IDC_SV_FROM_LABEL, IDC_SV_TO_LABEL})
        seen.rangeShown = seen.rangeShown && (::GetWindowLongW(::GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE);
    seen.fromText = WindowText(::GetDlgItem(dialog, IDC_SV_FROM));
    seen.toText = WindowText(::GetDlgItem(dialog, IDC_SV_TO));
    ::SendDlgItemMessageW(dialog, IDC_SV_FROM, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&seen.from));
    ::SendDlgItemMessageW(dialog, IDC_SV_TO, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&seen.to));
    seen.textRect = ClientRectOf(dialog, ::GetDlgItem(dialog, IDC_SV_TEXT));
    seen.fromRect = ClientRectOf(dialog, ::GetDlgItem(dialog, IDC_SV_FROM));
    g_confirmations.push_back(seen);
}

// Stands in for the user while a modal dialog blocks the test. It sorts an activated dialog by the
// controls it holds: first the confirmation, then the profile, and what is left counts as a
// message box. Answers are posted, not sent, because the hook runs during activation; the dialog's
// own message loop takes them up afterwards.
LRESULT CALLBACK WatchDialogs(int code, WPARAM wp, LPARAM lp) {
    HWND box = reinterpret_cast<HWND>(wp);
    // Stays empty for hook codes other than HCBT_ACTIVATE, so none of the branches below applies
    // and the call is only passed on. The order matters, since wp is a window handle only for some
    // of the codes.
    wchar_t cls[16] = L"";
    if (code == HCBT_ACTIVATE && box) ::GetClassNameW(box, cls, 16);
    if (lstrcmpW(cls, L"#32770") == 0 && ::GetDlgItem(box, IDC_SV_TEXT)) {
        // A dialog can be activated again, for example when a box above it closes. The property on
        // the window marks it as handled, so it is neither recorded nor answered a second time.
        if (::GetPropW(box, L"VantorServiceSeen") == nullptr) {  // activated once per run
            ::SetPropW(box, L"VantorServiceSeen", reinterpret_cast<HANDLE>(1));
            ReadConfirmation(box);
            if (g_onConfirm) g_onConfirm(box);
            ::PostMessageW(box, WM_COMMAND, g_answer, 0);
        }
    } else if (lstrcmpW(cls, L"#32770") == 0 && ::GetDlgItem(box, IDC_UI_NAME) && g_onProfile) {
        // Marked before the callback runs, so that an activation caused by the callback's own work
        // does not call it again.
        if (::GetPropW(box, L"VantorProfileSeen") == nullptr) {
            ::SetPropW(box, L"VantorProfileSeen", reinterpret_cast<HANDLE>(1));
            g_onProfile(box);
        }
    } else if (lstrcmpW(cls, L"#32770") == 0 && ::GetPropW(box, L"VantorDoneButton") == nullptr) {
        // Message boxes share the class #32770 with the other dialogs, so this branch comes last.
        // Windows carrying the VantorDoneButton property are passed over: they are neither
        // recorded nor closed with OK.
        SeenBox seen;
        seen.caption = WindowText(box);
        ::EnumChildWindows(box, AppendStaticText, reinterpret_cast<LPARAM>(&seen.text));
        g_boxes.push_back(seen);
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    return ::CallNextHookEx(g_hook, code, wp, lp);
}

// A SYSTEMTIME for the date, at noon unless a time is given. The weekday, seconds and milliseconds
// stay 0.
SYSTEMTIME Moment(int y, int mo, int d, int h = 12, int mi = 0) {
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(y);
    t.wMonth = static_cast<WORD>(mo);
    t.wDay = static_cast<WORD>(d);
    t.wHour = static_cast<WORD>(h);
    t.wMinute = static_cast<WORD>(mi);
    return t;
}

// Compares the calendar date alone, so two readings of the clock taken at different times of the
// same day are equal.
bool SameDay(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

// The date has to be set first: DoiAmDuong then works on g_CurDay as it stands.
void SetCurDay(int y, int m, int d) {
    SetCurDayTo(Moment(y, m, d));
    DoiAmDuong(&g_CurDay, DA_RECOMPUTE_ALL);
}

// Possible because wchar_t is 16 bits wide on Windows, the same as char16_t. The length is passed
// along, so the text is not cut at a zero inside it.
std::wstring W(const std::u16string& s) { return std::wstring(reinterpret_cast<const wchar_t*>(s.c_str()), s.size()); }

class ServicesTest : public ::testing::Test {
protected:
    // Done once for all tests of the suite. A folder under the temporary path plays the system
    // drive and the program's folder, and the profile is then looked for below it, so the tests do
    // not write to the user's own documents.
    static void SetUpTestSuite() {
        g_hInstance = ::GetModuleHandleW(nullptr);
        g_nLayout = GetScreenLayout();
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        drive_ = fs::path(temp) / "lv_services_test";
        // Clears what an earlier run may have left. The two data files below are then created
        // empty.
        fs::remove_all(drive_);
        fs::create_directories(drive_ / "Data");
        for (const char* name : {"vansutot.dat", "vansuxau.dat"}) std::ofstream(drive_ / "Data" / name).flush();
        lstrcpynW(g_szProgramDir, drive_.wstring().c_str(), MAX_PATH);
        ::SetEnvironmentVariableW(L"SystemDrive", drive_.wstring().c_str());
    }

    // Brings the shared globals back to a known state before each test: no records, no callbacks,
    // no saved profile, an empty profile in memory and 10/01/2007 as the current day. The expected
    // texts and messages depend on these values.
    void SetUp() override {
        g_boxes.clear();
        g_confirmations.clear();
        g_answer = IDCANCEL;
        g_onConfirm = nullptr;
        g_onProfile = nullptr;
        // Limited to this thread, which is also why no module handle is needed: the procedure lies
        // in the same process. Dialogs of other threads are not seen by it.
        g_hook = ::SetWindowsHookExW(WH_CBT, WatchDialogs, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(g_hook, nullptr);
        fs::remove_all(drive_ / "My Documents");
        std::memset(&g_UserInfo, 0, sizeof g_UserInfo);
        g_szServiceText[0] = 0;
        // The line identifier that an account request carries, seen as 0000 in the expected
        // message "VTS DK 0000 1 ...".
        lstrcpyW(g_TextRelay.szSubscriber, L"0000");
        SetCurDay(2007, 1, 10);
    }
    // Also runs when an ASSERT has left the test early, so a dialog still open is destroyed here.
    // The hook has to go as well, or the next SetUp would add a second one and each message box
    // would be recorded twice.
    void TearDown() override {
        if (dialog_) ::DestroyWindow(dialog_);
        dialog_ = nullptr;
        ::UnhookWindowsHookEx(g_hook);
    }

    static fs::path ProfileFile() { return drive_ / "My Documents" / "LichVantor" / "userinfo.dat"; }

    // The profile dialog as its modal run shows it.
    void OpenProfile() {
        // Created modeless, so the test keeps control and can send commands and read controls
        // between them. The handle has to be in dialog_, because the helpers below all work on it.
        dialog_ = ::CreateDialogParamW(g_hInstance, MAKEINTRESOURCEW(IDD_USERINFO), nullptr, UserInfoDlgProc, 0);
        ASSERT_NE(dialog_, nullptr);
        ::ShowWindow(dialog_, SW_SHOW);
    }
    HWND Item(int id) const { return ::GetDlgItem(dialog_, id); }
    std::wstring Text(int id) const { return WindowText(Item(id)); }
    // Replaces the whole text at once. An edit control's limit holds for typing and pasting but
    // not for this, which lets a test put in more than the field takes.
    void Type(int id, const std::wstring& text) const { ::SetWindowTextW(Item(id), text.c_str()); }
    // Sent, not posted: the call returns only when the dialog has dealt with the command,
    // including any confirmation or message box it ran meanwhile. Results can be checked right
    // after it.
    void Command(UINT id) const { ::SendMessageW(dialog_, WM_COMMAND, id, 0); }
    // Expects the picker to hold a date; if it does not, the check fails and a zero date may be
    // returned.
    SYSTEMTIME Birth() const {
        SYSTEMTIME t{};
        EXPECT_EQ(::SendMessageW(Item(IDC_UI_BIRTH), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)), GDT_VALID);
        return t;
    }
    void SetBirth(const SYSTEMTIME& t) const {
        SYSTEMTIME copy = t;
        ::SendMessageW(Item(IDC_UI_BIRTH), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&copy));
    }
    // A profile the account request can be sent with.
    void TypeProfile(const std::wstring& name, const std::wstring& email, const SYSTEMTIME& birth, bool male) const {
        Type(IDC_UI_NAME, name);
        Type(IDC_UI_COMPANY, L"Công ty Gốm Bát Tràng");
        Type(IDC_UI_ADDRESS, L"Gia Lâm, Hà Nội");
        Type(IDC_UI_PHONE, L"024 3874 0000");
        Type(IDC_UI_EMAIL, email);
        SetBirth(birth);
        ::CheckDlgButton(dialog_, IDC_UI_MALE, male ? BST_CHECKED : BST_UNCHECKED);
    }
    // A dialog that was only hidden counts as closed, as does one already destroyed. Tests
    // therefore still destroy the window themselves or leave it to TearDown.
    static bool IsOpen(HWND w) { return ::IsWindow(w) && ::IsWindowVisible(w); }

    static fs::path drive_;
    HWND dialog_ = nullptr;
    // The test framework builds a new fixture object for each test, so this starts before SetUp
    // with a fresh outbox and restores the phone's settings after TearDown.
    SpoolSupport spool_;  // for each test afresh
};

fs::path ServicesTest::drive_;

// ---- The confirmation dialog ----

const wchar_t kCommentaryText[] =
    L"Bạn đã chọn dịch vụ BÌNH GIẢI SAO VẠN SỰ của ngày 10/01/2007 qua tin nhắn dịch vụ, giá trị dịch vụ là 1000 "
    L"VNĐ. Nếu bạn đồng ý thì bấm [Chọn] Nếu bạn không đồng ý thì bấm [Không] để trở về";
const wchar_t kThanks[] = L"Thông tin đã được gửi đến VantorSoft, vui lòng chờ thông tin phản hồi.";
const wchar_t kRadioOff[] =
    L"Không mở được hệ thống SMS, có thể đang tắt Phone hoặc phần mềm không tương thích";

// Goes through the account request, the commentary and the seven day searches with the answer left
// at IDCANCEL. The outbox and the boxes are checked once after the loop, since they add up over
// all nine.
TEST_F(ServicesTest, CancellingAnyRequestSendsNothingAndKeepsTheConfirmation) {
    const UINT commands[] = {IDM_UI_REGISTER, IDM_AL_COMMENTARY, IDM_AL_BUILDING, IDM_AL_MARRIAGE, IDM_AL_OPENING,
                             IDM_AL_BURIAL,   IDM_AL_TRAVEL,     IDM_AL_WORSHIP,  IDM_AL_TRADE};
    for (UINT command : commands) {
        SCOPED_TRACE(command);
        // Emptied for each command, so exactly one confirmation is expected per round, and the
        // count after the loop is that of the last round alone.
        g_confirmations.clear();
        ServiceRequest(nullptr, command);
        ASSERT_EQ(g_confirmations.size(), 1u);
        const services::ServiceInfo& s = *services::ServiceOfCommand(command);
        const std::wstring expected = W(services::ConfirmationText(s, {2007, 1, 10}));
        EXPECT_EQ(g_confirmations[0].caption, L"Thông báo");
        EXPECT_EQ(g_confirmations[0].text, expected);
        EXPECT_EQ(g_confirmations[0].rangeShown, command != IDM_UI_REGISTER && command != IDM_AL_COMMENTARY)
            << "the range only for the day searches";
        EXPECT_EQ(std::wstring(g_szServiceText), expected) << "left until the next request";
        EXPECT_EQ(g_nServiceCommand, static_cast<int>(command));
    }
    EXPECT_EQ(g_confirmations.size(), 1u);
    EXPECT_TRUE(spool_.Messages().empty()) << "nothing reaches the outbox";
    EXPECT_TRUE(g_boxes.empty()) << "and the relay told nothing";
}

TEST_F(ServicesTest, CommentaryNamesTheCurrentDayAndGoesToTheDefaultNumber) {
    g_answer = IDOK;
    ServiceRequest(nullptr, IDM_AL_COMMENTARY);
    ASSERT_EQ(g_confirmations.size(), 1u);
    EXPECT_EQ(g_confirmations[0].text, kCommentaryText);
    EXPECT_FALSE(g_confirmations[0].rangeShown);
    const std::vector<SpooledMessage> sent = spool_.Messages();
    ASSERT_EQ(sent.size(), 1u);
    // SpoolSupport knows tiers for 2000, 3000, 4000, 5000 and 15000. A price of 1000 matches none
    // of them, so the row with price 0 applies and the number is "s8076".
    EXPECT_EQ(sent[0].number, spool_.DefaultNumber()) << "1000 has no tier of its own";
    EXPECT_EQ(sent[0].text, L"VTS XEMNGAY 10/01/2007");
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].caption, L"Cảm ơn");
    EXPECT_EQ(g_boxes[0].text, kThanks);
    EXPECT_EQ(g_szServiceText[0], L'\0') << "emptied after sending";
}

// The record and the message differ on purpose: the pickers are read first, still on today, and
// then set to February, which is what the message must carry.
TEST_F(ServicesTest, DaySearchShowsTheRangeOnTodayAndSendsItAsChosen) {
    g_answer = IDOK;
    g_onConfirm = [](HWND dialog) {
        SYSTEMTIME from = Moment(2007, 2, 1), to = Moment(2007, 2, 28);
        ::SendDlgItemMessageW(dialog, IDC_SV_FROM, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&from));
        ::SendDlgItemMessageW(dialog, IDC_SV_TO, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&to));
    };
    ServiceRequest(nullptr, IDM_AL_TRAVEL);
    ASSERT_EQ(g_confirmations.size(), 1u);
    const SeenConfirmation& c = g_confirmations[0];
    EXPECT_TRUE(c.rangeShown);
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    EXPECT_TRUE(SameDay(c.from, now) && SameDay(c.to, now)) << "both start at the current date";
    wchar_t today[16];
    // Day and month are padded to two digits, so 5 March 2007 would give 05/03/2007. The text is
    // built by hand to check the picker's format apart from its date.
    wsprintfW(today, L"%02d/%02d/%04d", now.wDay, now.wMonth, now.wYear);
    EXPECT_EQ(c.fromText, today) << "dd/MM/yyyy";
    EXPECT_EQ(c.toText, today);
    // Placed in design units: the text at (10, 10), the first picker at (110, 130).
    EXPECT_EQ(c.textRect.left, ScaleX(10));
    EXPECT_EQ(c.textRect.top, ScaleY(10));
    EXPECT_EQ(c.textRect.bottom - c.textRect.top, ScaleY(110));
    EXPECT_EQ(c.fromRect.left, ScaleX(110));
    EXPECT_EQ(c.fromRect.top, ScaleY(130));

    const std::vector<SpooledMessage> sent = spool_.Messages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].number, spool_.TierNumber(2000));
    EXPECT_EQ(sent[0].text, L"VTS XUATHANH 01/02/2007 28/02/2007");
    EXPECT_EQ(g_szServiceText[0], L'\0');
}

// The dialog neither swaps the dates nor refuses them: 31/12/2008 to 01/01/2008 goes out in that
// order, with one message as for any other range.
TEST_F(ServicesTest, AnEndBeforeTheStartIsSentAsChosen) {
    g_answer = IDOK;
    g_onConfirm = [](HWND dialog) {
        SYSTEMTIME from = Moment(2008, 12, 31), to = Moment(2008, 1, 1);
        ::SendDlgItemMessageW(dialog, IDC_SV_FROM, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&from));
        ::SendDlgItemMessageW(dialog, IDC_SV_TO, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&to));
    };
    ServiceRequest(nullptr, IDM_AL_MARRIAGE);
    const std::vector<SpooledMessage> sent = spool_.Messages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, L"VTS HONNHAN 31/12/2008 01/01/2008");
}

// ---- From the almanac window's menu to the outbox ----

TEST_F(ServicesTest, RequestConfirmedInTheAlmanacWindowSpoolsExactlyOneMessage) {
    HWND almanac = ::CreateDialogParamW(g_hInstance, MAKEINTRESOURCEW(IDD_EMPTY), nullptr, AlmanacWindowProc, 0);
    ASSERT_NE(almanac, nullptr);
    ::ShowWindow(almanac, SW_SHOW);
    // The commands are the items of the window's "Mục chọn" menu.
    TBBUTTONINFOW info{};
    // The control goes by this size to tell which form of the structure it was given, so it is set
    // before the call.
    info.cbSize = sizeof info;
    // Asks for the button's own value, where the window keeps the menu handle. Without
    // TBIF_BYINDEX the IDM_MENUKEY passed below is taken as a command id, not as a position.
    info.dwMask = TBIF_LPARAM;
    ::SendMessageW(g_hWndAlmanacBar, TB_GETBUTTONINFOW, IDM_MENUKEY, reinterpret_cast<LPARAM>(&info));
    HMENU menu = reinterpret_cast<HMENU>(info.lParam);
    ASSERT_NE(menu, nullptr);
    // GetMenuState gives -1 for a command the menu does not have; any other value means the item
    // is there.
    for (UINT command : {IDM_AL_COMMENTARY, IDM_AL_TRADE})
        EXPECT_NE(::GetMenuState(menu, command, MF_BYCOMMAND), static_cast<UINT>(-1)) << command;

    g_answer = IDOK;
    g_onConfirm = [](HWND dialog) {
        SYSTEMTIME from = Moment(2007, 3, 5), to = Moment(2007, 4, 30);
        ::SendDlgItemMessageW(dialog, IDC_SV_FROM, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&from));
        ::SendDlgItemMessageW(dialog, IDC_SV_TO, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&to));
    };
    ::SendMessageW(almanac, WM_COMMAND, IDM_AL_TRADE, 0);
    EXPECT_TRUE(::IsWindowVisible(almanac)) << "the window stays";
    const std::vector<SpooledMessage> sent = spool_.Messages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].number, spool_.TierNumber(2000));
    EXPECT_EQ(sent[0].text, L"VTS GIAODICH 05/03/2007 30/04/2007");
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].caption, L"Cảm ơn");

    // "Không" on the next request adds nothing.
    g_answer = IDCANCEL;
    // The commentary has no date range, so there is nothing to set in its confirmation.
    g_onConfirm = nullptr;
    ::SendMessageW(almanac, WM_COMMAND, IDM_AL_COMMENTARY, 0);
    // Both counts cover the whole test: the second confirmation was shown and declined, and the
    // one message is still that of the first request.
    EXPECT_EQ(g_confirmations.size(), 2u);
    EXPECT_EQ(spool_.Messages().size(), 1u);
    ::DestroyWindow(almanac);
}

TEST_F(ServicesTest, WithTheRadioOffTheUserIsToldAndNothingIsSpooled) {
    HWND almanac = ::CreateDialogParamW(g_hInstance, MAKEINTRESOURCEW(IDD_EMPTY), nullptr, AlmanacWindowProc, 0);
    ASSERT_NE(almanac, nullptr);
    ::ShowWindow(almanac, SW_SHOW);
    spool_.SetRadioOff(true);
    g_answer = IDOK;
    ::SendMessageW(almanac, WM_COMMAND, IDM_AL_COMMENTARY, 0);
    // The radio is put back and the window destroyed before the first ASSERT below, because a
    // failing ASSERT leaves the test at once and would skip them.
    spool_.SetRadioOff(false);
    ::DestroyWindow(almanac);
    // The confirmation still comes up with the radio off; the user learns of the failure only
    // after accepting.
    ASSERT_EQ(g_confirmations.size(), 1u);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].caption, L"Có lỗi");
    EXPECT_EQ(g_boxes[0].text, kRadioOff);
    EXPECT_TRUE(spool_.Messages().empty());
}

// ---- The profile dialog ----

TEST_F(ServicesTest, ProfileMakesTheRoundTripThroughItsFile) {
    OpenProfile();
    TypeProfile(L"Nguyễn Thị Ánh Tuyết", L"tuyet@example.vn", Moment(1987, 11, 23, 5, 40), false);
    Command(IDOK);  // the Done button saves and closes
    EXPECT_FALSE(IsOpen(dialog_));
    ASSERT_TRUE(fs::exists(ProfileFile()));
    // Fixes the size of the stored record. Writing and reading back would still agree after a
    // change of layout, but files saved earlier would no longer fit, and this line shows it.
    EXPECT_EQ(fs::file_size(ProfileFile()), 490u);
    ::DestroyWindow(dialog_);
    dialog_ = nullptr;

    // A new start of the program reads the file; the dialog shows it.
    std::memset(&g_UserInfo, 0, sizeof g_UserInfo);
    // The record in memory was zeroed just before, so what the dialog shows next can only have
    // come from the file.
    ReadUserInfoAtStart();
    OpenProfile();
    EXPECT_EQ(Text(IDC_UI_NAME), L"Nguyễn Thị Ánh Tuyết");
    EXPECT_EQ(Text(IDC_UI_COMPANY), L"Công ty Gốm Bát Tràng");
    EXPECT_EQ(Text(IDC_UI_ADDRESS), L"Gia Lâm, Hà Nội");
    EXPECT_EQ(Text(IDC_UI_PHONE), L"024 3874 0000");
    EXPECT_EQ(Text(IDC_UI_EMAIL), L"tuyet@example.vn");
    EXPECT_EQ(Text(IDC_UI_BIRTH), L"05:40  23/11/1987") << "HH:mm, two spaces, dd/MM/yyyy";
    EXPECT_EQ(::IsDlgButtonChecked(dialog_, IDC_UI_MALE), static_cast<UINT>(BST_UNCHECKED));
    ::CheckDlgButton(dialog_, IDC_UI_MALE, BST_CHECKED);
    Command(IDOK);
    EXPECT_EQ(g_UserInfo.bMale, 1);
    // The time of birth is not touched in the second run. It has to survive being loaded into the
    // picker and saved again along with the changed check box.
    EXPECT_EQ(g_UserInfo.stBirth.wHour, 5);
    EXPECT_EQ(g_UserInfo.stBirth.wMinute, 40);
}

TEST_F(ServicesTest, BackDiscardsTheEditsAndLamLaiBringsBackTheSavedProfile) {
    OpenProfile();
    TypeProfile(L"Lê Văn Hưng", L"hung@example.vn", Moment(1975, 4, 30, 11, 30), true);
    Command(IDM_UI_SAVE);
    EXPECT_TRUE(IsOpen(dialog_)) << "Lưu thông tin keeps the dialog";
    ASSERT_TRUE(fs::exists(ProfileFile()));
    const uintmax_t savedSize = fs::file_size(ProfileFile());
    const auto savedTime = fs::last_write_time(ProfileFile());

    // Changes a text, empties another and alters the date and the check box, so a field that is
    // not restored stands out. Used twice: before reloading and before leaving with "Trở về".
    const auto edit = [&] {
        Type(IDC_UI_NAME, L"Người khác");
        Type(IDC_UI_EMAIL, L"khac@example.vn");
        Type(IDC_UI_PHONE, L"");
        SetBirth(Moment(2001, 1, 2, 3, 4));
        ::CheckDlgButton(dialog_, IDC_UI_MALE, BST_UNCHECKED);
    };
    edit();
    Command(IDM_UI_RELOAD);
    EXPECT_TRUE(IsOpen(dialog_));
    EXPECT_EQ(Text(IDC_UI_NAME), L"Lê Văn Hưng");
    EXPECT_EQ(Text(IDC_UI_EMAIL), L"hung@example.vn");
    EXPECT_EQ(Text(IDC_UI_PHONE), L"024 3874 0000");
    EXPECT_EQ(Text(IDC_UI_BIRTH), L"11:30  30/04/1975");
    EXPECT_EQ(::IsDlgButtonChecked(dialog_, IDC_UI_MALE), static_cast<UINT>(BST_CHECKED));

    edit();
    Command(IDCANCEL);  // "Trở về"
    EXPECT_FALSE(IsOpen(dialog_));
    EXPECT_EQ(W(services::ValuesOf(g_UserInfo).name), L"Lê Văn Hưng");
    EXPECT_EQ(g_UserInfo.bMale, 1);
    EXPECT_EQ(fs::file_size(ProfileFile()), savedSize);
    // A record written again would have the same size, so the time of the last write is compared
    // too.
    EXPECT_EQ(fs::last_write_time(ProfileFile()), savedTime) << "nothing written";
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(ServicesTest, EmptyProfileOpensOnNowAndEachBoxHoldsItsField) {
    OpenProfile();
    for (int id : {IDC_UI_NAME, IDC_UI_COMPANY, IDC_UI_ADDRESS, IDC_UI_PHONE, IDC_UI_EMAIL}) EXPECT_EQ(Text(id), L"");
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    EXPECT_TRUE(SameDay(Birth(), now)) << "a zero record leaves the picker on the current date";
    EXPECT_EQ(::IsDlgButtonChecked(dialog_, IDC_UI_MALE), static_cast<UINT>(BST_UNCHECKED));
    // The limits count characters without the closing zero.
    const struct {
        int id;
        LRESULT limit;
    } limits[] = {{IDC_UI_NAME, 49}, {IDC_UI_COMPANY, 49}, {IDC_UI_ADDRESS, 49}, {IDC_UI_PHONE, 19}, {IDC_UI_EMAIL, 49}};
    for (const auto& l : limits) EXPECT_EQ(::SendMessageW(Item(l.id), EM_GETLIMITTEXT, 0, 0), l.limit) << l.id;
    // A text put in whole (as a paste can) is cut to the field on saving.
    Type(IDC_UI_NAME, std::wstring(60, L'ư'));
    // 25 digits, of which the first 19 must remain; the name above goes from 60 letters to 49 in
    // the same way.
    Type(IDC_UI_PHONE, L"0123456789012345678901234");
    Command(IDOK);
    EXPECT_EQ(W(services::ValuesOf(g_UserInfo).name), std::wstring(49, L'ư'));
    EXPECT_EQ(W(services::ValuesOf(g_UserInfo).phone), L"0123456789012345678");
}

TEST_F(ServicesTest, AFailedSaveIsToldAndTheEditsStayInTheDialog) {
    // A file cannot be opened for writing where a folder of the same name stands, so each save in
    // this test fails.
    fs::create_directories(ProfileFile());  // a folder where the file should be
    OpenProfile();
    TypeProfile(L"Lê Văn Hưng", L"hung@example.vn", Moment(1975, 4, 30, 11, 30), true);
    Command(IDOK);
    EXPECT_TRUE(IsOpen(dialog_)) << "closing would lose the edits";
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].caption, L"Có lỗi");
    EXPECT_EQ(g_boxes[0].text, L"Không lưu được thông tin cá nhân vào file \\My Documents\\LichVantor\\userinfo.dat");
    // The record in memory is replaced only after the file has been written, so a failed save
    // leaves it as SetUp zeroed it.
    EXPECT_EQ(g_UserInfo.szName[0], 0) << "g_UserInfo keeps what it held";
    EXPECT_EQ(Text(IDC_UI_NAME), L"Lê Văn Hưng");

    Command(IDM_UI_REGISTER);  // nor is a request sent with a profile that was not saved
    // One box for each failed save. The register command saves first as well and stops there,
    // before any confirmation.
    EXPECT_EQ(g_boxes.size(), 2u);
    EXPECT_TRUE(g_confirmations.empty());
    EXPECT_TRUE(spool_.Messages().empty());
}

// A name made of blanks counts as missing, and an e-mail needs an @ and no blank. Each refused
// case gives one message and leaves the dialog open for correction.
TEST_F(ServicesTest, AccountRequestRefusesAProfileTheOperatorCannotAnswer) {
    const struct {
        const wchar_t* name;
        const wchar_t* email;
        const wchar_t* told;
    } cases[] = {
        {L"", L"binh@example.vn", L"Hãy nhập Họ tên trước khi gửi đăng ký."},
        {L"  ", L"binh@example.vn", L"Hãy nhập Họ tên trước khi gửi đăng ký."},
        {L"Trần Văn Bình", L"", L"Hãy nhập E-mail trước khi gửi đăng ký."},
        {L"Trần Văn Bình", L"binh @example.vn", L"E-mail không hợp lệ: cần có dạng ten@mien, không có dấu cách."},
        {L"Trần Văn Bình", L"binh.example.vn", L"E-mail không hợp lệ: cần có dạng ten@mien, không có dấu cách."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "name " << c.name << " e-mail " << c.email);
        g_boxes.clear();
        OpenProfile();
        TypeProfile(c.name, c.email, Moment(1980, 5, 20, 8, 30), true);
        Command(IDM_UI_REGISTER);
        EXPECT_TRUE(IsOpen(dialog_));
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_EQ(g_boxes[0].caption, L"Có lỗi");
        EXPECT_EQ(g_boxes[0].text, c.told);
        // The profile is stored before it is checked for the request, so even a refused e-mail is
        // found in g_UserInfo.
        EXPECT_EQ(W(services::ValuesOf(g_UserInfo).email), c.email) << "saved first";
        ::DestroyWindow(dialog_);
        dialog_ = nullptr;
    }
    EXPECT_TRUE(g_confirmations.empty()) << "no price is offered";
    EXPECT_TRUE(spool_.Messages().empty());
}

TEST_F(ServicesTest, AccountRequestCarriesTheValuesJustTyped) {
    g_answer = IDOK;
    OpenProfile();
    TypeProfile(L"Trần Văn Bình", L"binh@example.vn", Moment(1980, 5, 20, 8, 30), true);
    Command(IDM_UI_REGISTER);
    EXPECT_TRUE(IsOpen(dialog_)) << "the dialog stays";
    ASSERT_EQ(g_confirmations.size(), 1u);
    EXPECT_FALSE(g_confirmations[0].rangeShown);
    EXPECT_NE(g_confirmations[0].text.find(L"ĐĂNG KÝ TÀI KHOẢN"), std::wstring::npos);
    EXPECT_NE(g_confirmations[0].text.find(L"500 VNĐ"), std::wstring::npos);
    const std::vector<SpooledMessage> sent = spool_.Messages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].number, spool_.DefaultNumber()) << "500 has no tier of its own";
    // After the keyword come the line identifier, 1 for a man or 0 for a woman, the birth as
    // year-month-day#hour:minute, the e-mail and the name. The name stands last, where its blanks
    // cannot be mistaken for separators.
    EXPECT_EQ(sent[0].text, L"VTS DK 0000 1 1980-05-20#08:30 binh@example.vn Trần Văn Bình");
    EXPECT_EQ(W(services::ValuesOf(g_UserInfo).name), L"Trần Văn Bình") << "saved before sending";
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].caption, L"Cảm ơn");

    // The line identifier is the relay's: a woman on a line with its number.
    lstrcpyW(g_TextRelay.szSubscriber, L"84912345678");
    ::CheckDlgButton(dialog_, IDC_UI_MALE, BST_UNCHECKED);
    // The dialog is still open from the first request. Only the sex and the identifier were
    // changed, so the second message must differ in just these two places: "84912345678 0" instead
    // of "0000 1".
    Command(IDM_UI_REGISTER);
    ASSERT_EQ(spool_.Messages().size(), 2u);
    EXPECT_EQ(spool_.Messages()[1].text, L"VTS DK 84912345678 0 1980-05-20#08:30 binh@example.vn Trần Văn Bình");
}

// The main window's "Thông tin đăng ký" opens the dialog on the profile; its
// Done button saves what was typed there.
TEST_F(ServicesTest, TheMainWindowsCommandOpensTheProfile) {
    WNDCLASSW wc{};
    // The real window procedure under a class name of the test's own, so the command takes the
    // same path as in the program.
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = g_hInstance;
    wc.lpszClassName = L"LICHVANTOR_SERVICES_TEST";
    ::RegisterClassW(&wc);
    HWND main = ::CreateWindowExW(0, L"LICHVANTOR_SERVICES_TEST", L"test", WS_POPUP | WS_VISIBLE, 0, 26, 240, 268,
                                  nullptr, nullptr, g_hInstance, nullptr);
    ASSERT_NE(main, nullptr);
    services::UserInfoValues v;
    v.name = u"Phạm Thị Lan";
    // Saved before the command is sent, so the dialog has a name to show. Afterwards only the
    // e-mail is typed in, and Done has to store it.
    ASSERT_TRUE(SaveUserInfo(v));
    std::wstring caption, shown;
    // Runs inside the hook while the SendMessage below is still waiting, so the local strings it
    // captures by reference are alive. It posts IDOK; without that the modal dialog would stay
    // open and the test would not go on.
    g_onProfile = [&](HWND dialog) {
        caption = WindowText(dialog);
        shown = WindowText(::GetDlgItem(dialog, IDC_UI_NAME));
        ::SetDlgItemTextW(dialog, IDC_UI_EMAIL, L"lan@example.vn");
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    };
    ::SendMessageW(main, WM_COMMAND, IDM_PROFILE, 0);  // returns when the modal dialog closes
    EXPECT_EQ(caption, L"Thông tin cá nhân");
    EXPECT_EQ(shown, L"Phạm Thị Lan");
    EXPECT_EQ(W(services::ValuesOf(g_UserInfo).email), L"lan@example.vn");
    ::DestroyWindow(main);
}

// The profile's "Mục chọn": its three items and their commands, in order.
TEST_F(ServicesTest, TheProfileMenuOffersReloadSaveAndRegister) {
    HMENU menu = ::LoadMenuW(g_hInstance, MAKEINTRESOURCEW(IDM_USERINFO_MENU));
    ASSERT_NE(menu, nullptr);
    // The loaded menu is a bar whose first entry is the popup. The popup belongs to it and is
    // destroyed with it at the end.
    HMENU popup = ::GetSubMenu(menu, 0);
    ASSERT_NE(popup, nullptr);
    const struct {
        UINT command;
        const wchar_t* text;
    } items[] = {{IDM_UI_RELOAD, L"Làm lại"}, {IDM_UI_SAVE, L"Lưu thông tin"}, {IDM_UI_REGISTER, L"Gửi đăng ký "}};
    ASSERT_EQ(::GetMenuItemCount(popup), static_cast<int>(std::size(items)));
    // Items are fetched by position, so the order is checked along with the commands. The texts
    // must match exactly, down to the blank at the end of the third.
    for (int i = 0; i < static_cast<int>(std::size(items)); ++i) {
        wchar_t text[64] = L"";
        ::GetMenuStringW(popup, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        EXPECT_EQ(::GetMenuItemID(popup, i), items[i].command) << i;
        EXPECT_STREQ(text, items[i].text) << i;
    }
    ::DestroyMenu(menu);
}

}  // namespace
