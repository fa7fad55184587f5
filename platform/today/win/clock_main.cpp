// Clock.exe: the device's clock settings (date, time, time zone).
#include <windows.h>

#include "clock_dialog.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    today::ClockDialogOptions options;
    return today::RunClockDialog(instance, nullptr, &options) == IDOK ? 0 : 1;
}
