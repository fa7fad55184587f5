// The Start menu: start the installed program, or end the device.
#ifndef LV_SHELL_START_MENU_H
#define LV_SHELL_START_MENU_H

#include <windows.h>

#include <string>

#include "handles.h"

namespace shell {

// InstallDir\LichVantor.exe from the InstallDir value under programKey
// (HKCU); empty when the value is missing or empty.
std::wstring InstalledProgramPath(const std::wstring& programKey);

bool FileExists(const std::wstring& path);

// "Lịch Vantor" (IDM_START_PROGRAM, greyed when the program is not
// installed) and "Tắt máy" (IDM_SHUTDOWN), texts from the string table.
win::OwnedMenu BuildStartMenu(HINSTANCE instance, bool programInstalled);

// Makes the Windows folder the shell's current folder, so that the device's
// paths without a drive ("\Windows\Clock.exe", as the Today items start
// programs) name the device's drive, in the shell and in the programs it
// starts, wherever the shell itself was started. False when it failed.
bool EnterDeviceDrive();

// Starts the program in its own folder; false when it could not be started.
bool StartProgram(const std::wstring& path);

// Starts InstallDir\LichVantor.exe; false when it is not installed or
// could not be started.
bool StartInstalledProgram(const std::wstring& programKey);

// Ends the device's other programs: asks each visible top-level window of
// another process (not the desktop's) to close, waits up to waitMs for
// those processes while serving messages sent to us, and ends the ones
// still running. Returns the number of processes it had to end.
int CloseOtherPrograms(DWORD waitMs);

}  // namespace shell

#endif  // LV_SHELL_START_MENU_H
