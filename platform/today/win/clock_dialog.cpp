/*
 * Runs the clock settings dialog, modal or modeless, through one message handler. WM_INITDIALOG
 * builds a state object, fills the controls from the registry key and attaches the state to the
 * window, where later messages look it up until WM_DESTROY frees it. The pickers themselves hold
 * the edited time, and a zone change rewrites them at once. OK stores the difference between the
 * shown time and the local clock together with the zone; Cancel writes nothing.
 */
#include "clock_dialog.h"

#include <commctrl.h>

#include <memory>

#include "clock_resource.h"
#include "clock_settings.h"
#include "design_scale.h"
#include "device_clock.h"
#include "device_protocol.h"
#include "dialog.h"
#include "handles.h"
#include "message_box.h"
#include "text.h"

namespace today {

namespace {

constexpr wchar_t kStateProp[] = L"VantorClockDialog";

// Allocated in OnInit and owned by the window through kStateProp until WM_DESTROY.
struct ClockState {
    std::wstring key;
    // The zone the pickers' time is currently expressed in, as an index for TimeZoneAt.
    int zone = 0;
    bool modal = false;
    bool ended = false;
    // Meaningful only once ended is set.
    INT_PTR result = IDCANCEL;
};

// Null until OnInit has attached the state, and again after WM_DESTROY.
ClockState* StateOf(HWND dialog) { return static_cast<ClockState*>(::GetPropW(dialog, kStateProp)); }

DateTime ShownTime(HWND dialog) {
    SYSTEMTIME date{}, time{};
    ::SendDlgItemMessageW(dialog, IDC_CLOCK_DATE, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date));
    ::SendDlgItemMessageW(dialog, IDC_CLOCK_TIME, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
    return {date.wYear, date.wMonth, date.wDay, time.wHour, time.wMinute, time.wSecond};
}

void ShowTime(HWND dialog, const DateTime& t) {
    SYSTEMTIME st = ToSystemTime(t);
    ::SendDlgItemMessageW(dialog, IDC_CLOCK_DATE, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    ::SendDlgItemMessageW(dialog, IDC_CLOCK_TIME, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

// EndDialog is only for modal dialogs. A modeless one is hidden instead and keeps its state, so
// ClockDialogEnded can still read the result until the owner destroys the window.
void End(HWND dialog, ClockState& state, INT_PTR result) {
    state.ended = true;
    state.result = result;
    if (state.modal) ::EndDialog(dialog, result);
    else ::ShowWindow(dialog, SW_HIDE);
}

bool Save(HWND dialog, const ClockState& state) {
    // No offset means the chosen time is too far from the local clock for 32 bits; this is found
    // before the key is opened, so nothing is written.
    const std::optional<int32_t> offset = OffsetFor(ShownTime(dialog), LocalNow());
    if (!offset) return false;
    win::OwnedKey key = win::CreateKey(HKEY_CURRENT_USER, state.key.c_str(), KEY_SET_VALUE);
    if (!key) return false;
    const DWORD value = static_cast<DWORD>(*offset);
    // REG_SZ data is sized in bytes with its terminator: "UTC+07" is 6 characters and takes 14
    // bytes.
    const std::u16string zone = TimeZoneAt(state.zone).id;
    return ::RegSetValueExW(key.get(), device::kClockOffsetValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                            sizeof value) == ERROR_SUCCESS &&
           ::RegSetValueExW(key.get(), kTimeZoneValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(zone.c_str()),
                            static_cast<DWORD>((zone.size() + 1) * sizeof(char16_t))) == ERROR_SUCCESS;
}

// A device tool covers the screen below the taskbar, which shows its title
// (the template's caption) instead of a caption bar of its own.
void FillWorkArea(HWND dialog) {
    // Windows caches the frame, so the style change shows only through the SWP_FRAMECHANGED in the
    // call below.
    const LONG_PTR style = ::GetWindowLongPtrW(dialog, GWL_STYLE);
    ::SetWindowLongPtrW(dialog, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CAPTION | WS_SYSMENU));
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ::ReleaseDC(nullptr, screen);
    const int top = lv::ScaleDesign(device::kTaskbarHeight, dpi);
    ::SetWindowPos(dialog, nullptr, 0, top, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) - top,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The zones are added in index order, and the code relies on the list keeping it: a list position
// is used directly as a zone index here and in Handle.
win::DialogResult OnInit(HWND dialog, const ClockDialogOptions* options, bool modal) {
    auto state = std::make_unique<ClockState>();
    state->key = options && !options->deviceKey.empty() ? options->deviceKey : device::kDeviceKey;
    state->modal = modal;
    state->zone = TimeZoneIndex(std::u16string(win::Utf16(ReadDeviceString(state->key, kTimeZoneValue).c_str())));
    HWND zones = ::GetDlgItem(dialog, IDC_CLOCK_ZONE);
    for (int i = 0; i < TimeZoneCount(); ++i)
        ::SendMessageW(zones, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win::Wide(TimeZoneAt(i).label)));
    ::SendMessageW(zones, CB_SETCURSEL, state->zone, 0);
    ::SendDlgItemMessageW(dialog, IDC_CLOCK_DATE, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"dd/MM/yyyy"));
    ::SendDlgItemMessageW(dialog, IDC_CLOCK_TIME, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"HH:mm:ss"));
    // The stored offset is added to the local clock, so the dialog opens on the time the device
    // shows.
    ShowTime(dialog, DeviceTime(LocalNow(), ReadClockOffset(state->key)));
    FillWorkArea(dialog);
    ::SetPropW(dialog, kStateProp, state.release());
    return win::Handled(TRUE);
}

win::DialogResult Handle(HWND dialog, UINT msg, WPARAM wp, LPARAM lp, bool modal) {
    if (msg == WM_INITDIALOG) return OnInit(dialog, reinterpret_cast<const ClockDialogOptions*>(lp), modal);
    ClockState* state = StateOf(dialog);
    // Some messages arrive before WM_INITDIALOG or after WM_DESTROY, when there is no state to
    // work on.
    if (!state) return win::DefaultProcessing();
    switch (msg) {
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK:
            // When saving fails the dialog stays open with the entered time, so the user can
            // correct it.
            if (Save(dialog, *state)) End(dialog, *state, IDOK);
            else win::ShowError(dialog, IDS_CLOCK_BAD_TIME);
            return win::Handled();
        case IDCANCEL:
            End(dialog, *state, IDCANCEL);
            return win::Handled();
        case IDC_CLOCK_ZONE:
            if (HIWORD(wp) == CBN_SELCHANGE) {
                const int zone = static_cast<int>(::SendDlgItemMessageW(dialog, IDC_CLOCK_ZONE, CB_GETCURSEL, 0, 0));
                // CB_GETCURSEL gives -1 when nothing is selected.
                if (zone >= 0 && zone < TimeZoneCount()) {
                    // The conversion needs the old zone, so state->zone may change only
                    // afterwards. Going from UTC+07 to UTC+09 turns a shown 23:00 into 01:00 of
                    // the next day.
                    ShowTime(dialog, ChangeZone(ShownTime(dialog), state->zone, zone));
                    state->zone = zone;
                }
            }
            return win::Handled();
        }
        break;
    case WM_DESTROY:
        delete state;
        ::RemovePropW(dialog, kStateProp);
        return win::DefaultProcessing();
    }
    return win::DefaultProcessing();
}

// The handler is a template argument of DialogProc and can't carry data, so these two wrappers
// supply the modal flag.
win::DialogResult HandleModal(HWND d, UINT m, WPARAM w, LPARAM l) { return Handle(d, m, w, l, true); }
win::DialogResult HandleModeless(HWND d, UINT m, WPARAM w, LPARAM l) { return Handle(d, m, w, l, false); }

// Registers the date and time picker class. It must run before the dialog is created, since a
// template with a control of an unknown class fails to open.
void InitControls() {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&icc);
}

}  // namespace

// The caller has to destroy the window, even after the dialog has ended. The options may be null
// and are read only during WM_INITDIALOG, so they need not outlive this call.
HWND CreateClockDialog(HINSTANCE resources, HWND owner, const ClockDialogOptions* options) {
    InitControls();
    return ::CreateDialogParamW(resources, MAKEINTRESOURCEW(IDD_CLOCK), owner, win::DialogProc<HandleModeless>,
                                reinterpret_cast<LPARAM>(options));
}

// Returns only once End has passed IDOK or IDCANCEL to EndDialog, or if the dialog could not be
// created.
INT_PTR RunClockDialog(HINSTANCE resources, HWND owner, const ClockDialogOptions* options) {
    InitControls();
    return ::DialogBoxParamW(resources, MAKEINTRESOURCEW(IDD_CLOCK), owner, win::DialogProc<HandleModal>,
                             reinterpret_cast<LPARAM>(options));
}

// Leaves result untouched while the dialog is still open; result may be null when only the answer
// matters.
bool ClockDialogEnded(HWND dialog, INT_PTR* result) {
    ClockState* state = StateOf(dialog);
    if (!state || !state->ended) return false;
    if (result) *result = state->result;
    return true;
}

}  // namespace today
