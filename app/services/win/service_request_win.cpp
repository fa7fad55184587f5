#include "service_request_win.h"

#include <commctrl.h>

#include <cstring>
#include <string>

#include "dialog.h"
#include "resource.h"
#include "soft_keys.h"
#include "state.h"
#include "text.h"

CTextRelay g_TextRelay;
int g_nServiceCommand = 0;
wchar_t g_szServiceText[services::kServiceTextUnits] = L"";

namespace {

constexpr wchar_t kPickerFormat[] = L"dd/MM/yyyy";

HWND g_hWndServiceBar = nullptr;

HWND Item(HWND dialog, int id) { return ::GetDlgItem(dialog, id); }

// Text into a fixed buffer of the program, cut to its size.
void CopyInto(wchar_t* buffer, size_t size, const std::u16string& text) {
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n * sizeof(wchar_t));
    buffer[n] = 0;
}

services::CivilDay CurrentDay() { return {g_CurDay.nYear, g_CurDay.nMonth, g_CurDay.nDay}; }

services::CivilDay PickerDay(HWND dialog, int id) {
    SYSTEMTIME t{};
    ::SendMessageW(Item(dialog, id), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t));
    return {t.wYear, t.wMonth, t.wDay};
}

void MoveTo(HWND dialog, int id, const services::PixelRect& r) {
    ::MoveWindow(Item(dialog, id), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void LayOut(HWND dialog) {
    RECT client;
    ::GetClientRect(dialog, &client);
    const services::ConfirmLayout c = services::LayOutConfirmation(client.right, ScreenDpiX(), ScreenDpiY());
    MoveTo(dialog, IDC_SV_TEXT, c.text);
    MoveTo(dialog, IDC_SV_FROM_LABEL, c.fromLabel);
    MoveTo(dialog, IDC_SV_TO_LABEL, c.toLabel);
    MoveTo(dialog, IDC_SV_FROM, c.from);
    MoveTo(dialog, IDC_SV_TO, c.to);
}

void OnInitDialog(HWND dialog) {
    InitFullScreenDialog(dialog);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&icc);
    g_hWndServiceBar = CreateSoftKeyBar(dialog, IDR_SERVICEBAR);
    for (int id : {IDC_SV_FROM, IDC_SV_TO})
        ::SendMessageW(Item(dialog, id), DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(kPickerFormat));
    ::SetDlgItemTextW(dialog, IDC_SV_TEXT, g_szServiceText);
    LayOut(dialog);
    const services::ServiceInfo* service = services::ServiceOfCommand(static_cast<uint32_t>(g_nServiceCommand));
    if (service && services::AsksForRange(*service)) {
        for (int id : {IDC_SV_FROM_LABEL, IDC_SV_TO_LABEL, IDC_SV_FROM, IDC_SV_TO})
            ::ShowWindow(Item(dialog, id), SW_SHOW);
    }
    // The text is read from its start: the caret at the beginning, nothing
    // selected.
    HWND text = Item(dialog, IDC_SV_TEXT);
    ::SetFocus(text);
    ::SendMessageW(text, EM_SETSEL, 0, 0);
    ::SendMessageW(text, EM_SCROLLCARET, 0, 0);
}

// "Chọn": the parameters of the request in progress replace the
// confirmation text.
void OnChoose(HWND dialog) {
    const services::ServiceInfo* service = services::ServiceOfCommand(static_cast<uint32_t>(g_nServiceCommand));
    if (!service) {
        ::EndDialog(dialog, IDCANCEL);
        return;
    }
    std::u16string parameters;
    switch (service->params) {
    case services::ServiceParams::kAccount:
        parameters = services::AccountParameters(win::Utf16(g_TextRelay.szSubscriber), g_UserInfo);
        break;
    case services::ServiceParams::kDay: parameters = services::DayParameters(CurrentDay()); break;
    case services::ServiceParams::kRange:
        parameters = services::RangeParameters(PickerDay(dialog, IDC_SV_FROM), PickerDay(dialog, IDC_SV_TO));
        break;
    }
    CopyInto(g_szServiceText, services::kServiceTextUnits, parameters);
    ::EndDialog(dialog, IDOK);
}

void OnDestroy() {
    if (g_hWndServiceBar) ::DestroyWindow(g_hWndServiceBar);
    g_hWndServiceBar = nullptr;
}

win::DialogResult HandleServiceConfirm(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: OnInitDialog(dialog); return win::Handled(FALSE);  // the focus was set
    case WM_SIZE: LayOut(dialog); return win::DefaultProcessing();
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: OnChoose(dialog); break;
        case IDCANCEL: ::EndDialog(dialog, IDCANCEL); break;
        default: break;
        }
        return win::Handled();
    case WM_DESTROY: OnDestroy(); return win::DefaultProcessing();
    default: return win::DefaultProcessing();
    }
}

}  // namespace

INT_PTR CALLBACK ServiceConfirmProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    return win::DialogProc<HandleServiceConfirm>(dialog, msg, wp, lp);
}

void ServiceRequest(HWND owner, UINT command) {
    const services::ServiceInfo* service = services::ServiceOfCommand(command);
    if (!service) return;
    g_nServiceCommand = static_cast<int>(command);
    CopyInto(g_szServiceText, services::kServiceTextUnits, services::ConfirmationText(*service, CurrentDay()));
    if (::DialogBoxParamW(g_hInstance, MAKEINTRESOURCEW(IDD_SERVICE_CONFIRM), owner, ServiceConfirmProc, 0) != IDOK)
        return;
    wchar_t text[services::kSmsTextUnits];
    CopyInto(text, services::kSmsTextUnits,
             services::RequestText(*service, std::u16string(win::Utf16(g_szServiceText))));
    g_TextRelay.SendServicesCode(service->price, command, text);
    g_szServiceText[0] = 0;
}
