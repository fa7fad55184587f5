// Clock.exe's window: the device's date, time and time zone. OK stores the
// offset that makes the device's clock show the chosen date and time, and
// the chosen zone; Cancel changes nothing.
#ifndef LV_TODAY_CLOCK_DIALOG_H
#define LV_TODAY_CLOCK_DIALOG_H

#include <windows.h>

#include <string>

namespace today {

struct ClockDialogOptions {
    // The HKCU key of "ClockOffset" and "TimeZone".
    std::wstring deviceKey;
};

// Creates the modeless dialog (tests drive it with messages) ...
HWND CreateClockDialog(HINSTANCE resources, HWND owner, const ClockDialogOptions* options);
// ... or runs it modally; the result is IDOK or IDCANCEL.
INT_PTR RunClockDialog(HINSTANCE resources, HWND owner, const ClockDialogOptions* options);

// Whether the dialog has ended (modeless form) and with which button.
bool ClockDialogEnded(HWND dialog, INT_PTR* result);

}  // namespace today

#endif  // LV_TODAY_CLOCK_DIALOG_H
