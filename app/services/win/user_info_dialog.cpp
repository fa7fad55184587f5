#include "user_info_dialog.h"

#include <commctrl.h>

#include <iterator>
#include <string>

#include "dialog.h"
#include "message_box.h"
#include "resource.h"
#include "service_request_win.h"
#include "soft_keys.h"
#include "state.h"
#include "text.h"
#include "user_profile.h"

namespace {

constexpr wchar_t kBirthFormat[] = L"HH:mm  dd/MM/yyyy";
constexpr wchar_t kUserInfoFile[] = L"\\My Documents\\LichVantor\\userinfo.dat";

HWND g_hWndUserInfoBar = nullptr;

// Each edit box with the field of the record it shows.
struct TextField {
    int id;
    size_t units;  // terminator included
};
constexpr TextField kTextFields[] = {
    {IDC_UI_NAME, kNameUnits},   {IDC_UI_COMPANY, kCompanyUnits}, {IDC_UI_ADDRESS, kAddressUnits},
    {IDC_UI_PHONE, kPhoneUnits}, {IDC_UI_EMAIL, kEmailUnits},
};

HWND Item(HWND dialog, int id) { return ::GetDlgItem(dialog, id); }

std::wstring FieldText(const char16_t* field, size_t units) {
    size_t n = 0;
    while (n < units && field[n] != 0) ++n;
    return std::wstring(win::Wide(field), n);
}

// Read with the field's capacity, as the record keeps it.
std::u16string EditText(HWND dialog, const TextField& f) {
    std::wstring text(f.units, L'\0');
    text.resize(static_cast<size_t>(::GetDlgItemTextW(dialog, f.id, text.data(), static_cast<int>(f.units))));
    return std::u16string(win::Utf16(text.c_str()), text.size());
}

bool IsValidMoment(const tagSOLARTIME& t) {
    if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 || t.wHour > 23 ||
        t.wMinute > 59 || t.wSecond > 59)
        return false;
    return t.wDay <= static_cast<uint16_t>(SoNgayCuaThang(t.wMonth, t.wYear));
}

services::UserInfoValues ReadDialog(HWND dialog) {
    services::UserInfoValues v;
    v.name = EditText(dialog, kTextFields[0]);
    v.company = EditText(dialog, kTextFields[1]);
    v.address = EditText(dialog, kTextFields[2]);
    v.phone = EditText(dialog, kTextFields[3]);
    v.email = EditText(dialog, kTextFields[4]);
    SYSTEMTIME t{};
    if (::SendMessageW(Item(dialog, IDC_UI_BIRTH), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)) == GDT_VALID)
        v.birth = {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
    v.male = ::IsDlgButtonChecked(dialog, IDC_UI_MALE) == BST_CHECKED;
    return v;
}

// A save that could not be written is told, so that the edits still in the
// dialog are not taken for saved.
bool SaveFromDialog(HWND dialog) {
    if (SaveUserInfo(ReadDialog(dialog))) return true;
    win::ShowError(dialog, IDS_UI_NOT_SAVED, kUserInfoFile, MB_ICONERROR);
    return false;
}

// The account request carries the profile just saved; one the operator
// could not answer is not sent (nor paid for).
void SendAccountRequest(HWND dialog) {
    if (!SaveFromDialog(dialog)) return;
    UINT problem = 0;
    switch (services::CheckAccountProfile(g_UserInfo)) {
    case services::AccountProblem::kNone: break;
    case services::AccountProblem::kNoName: problem = IDS_UI_NO_NAME; break;
    case services::AccountProblem::kNoEmail: problem = IDS_UI_NO_EMAIL; break;
    case services::AccountProblem::kBadEmail: problem = IDS_UI_BAD_EMAIL; break;
    }
    if (problem) {
        win::ShowError(dialog, problem, nullptr, MB_ICONERROR);
        ::SetFocus(Item(dialog, problem == IDS_UI_NO_NAME ? IDC_UI_NAME : IDC_UI_EMAIL));
        return;
    }
    ServiceRequest(dialog, IDM_UI_REGISTER);
}

void OnInitDialog(HWND dialog) {
    InitFullScreenDialog(dialog);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&icc);
    if (!g_hWndUserInfoBar) {
        g_hWndUserInfoBar = CreateSoftKeyBar(dialog, IDR_USERINFOBAR);
        if (!g_hWndUserInfoBar) win::ShowMessage(dialog, IDS_UI_ERROR_CAPTION, IDS_UI_NO_MENUBAR);
    }
    for (const TextField& f : kTextFields)
        ::SendDlgItemMessageW(dialog, f.id, EM_LIMITTEXT, static_cast<WPARAM>(f.units - 1), 0);
    ShowUserInfo(dialog);
}

void OnCommand(HWND dialog, UINT id) {
    switch (id) {
    case IDOK:
        if (SaveFromDialog(dialog)) ::EndDialog(dialog, IDOK);
        break;
    case IDCANCEL: ::EndDialog(dialog, IDCANCEL); break;
    case IDM_UI_SAVE: (void)SaveFromDialog(dialog); break;
    case IDM_UI_REGISTER: SendAccountRequest(dialog); break;
    case IDM_UI_RELOAD: ShowUserInfo(dialog); break;  // back to the saved profile
    default: break;
    }
}

void OnDestroy() {
    if (g_hWndUserInfoBar) ::DestroyWindow(g_hWndUserInfoBar);
    g_hWndUserInfoBar = nullptr;
}

win::DialogResult HandleUserInfo(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: OnInitDialog(dialog); return win::Handled(TRUE);
    case WM_COMMAND: OnCommand(dialog, LOWORD(wp)); return win::Handled();
    case WM_DESTROY: OnDestroy(); return win::DefaultProcessing();
    default: return win::DefaultProcessing();
    }
}

}  // namespace

void ShowUserInfo(HWND dialog) {
    HWND picker = Item(dialog, IDC_UI_BIRTH);
    ::SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(kBirthFormat));
    const char16_t* texts[] = {g_UserInfo.szName, g_UserInfo.szCompany, g_UserInfo.szAddress, g_UserInfo.szPhone,
                               g_UserInfo.szEmail};
    for (size_t i = 0; i < std::size(kTextFields); ++i)
        ::SetDlgItemTextW(dialog, kTextFields[i].id, FieldText(texts[i], kTextFields[i].units).c_str());
    SYSTEMTIME t{};
    const tagSOLARTIME& b = g_UserInfo.stBirth;
    if (IsValidMoment(b)) {
        t = {b.wYear, b.wMonth, b.wDayOfWeek, b.wDay, b.wHour, b.wMinute, b.wSecond, 0};
    } else {
        ::GetLocalTime(&t);
    }
    ::SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
    ::CheckDlgButton(dialog, IDC_UI_MALE, g_UserInfo.bMale ? BST_CHECKED : BST_UNCHECKED);
}

INT_PTR CALLBACK UserInfoDlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    return win::DialogProc<HandleUserInfo>(dialog, msg, wp, lp);
}

void RunUserInfo(HWND owner) {
    ::DialogBoxParamW(g_hInstance, MAKEINTRESOURCEW(IDD_USERINFO), owner, UserInfoDlgProc, 0);
}
