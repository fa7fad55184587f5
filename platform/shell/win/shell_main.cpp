// shell.exe: the device's desktop. It puts the taskbar across the top and
// the desktop under it, starts the notification service and optionally the
// installed program, and runs until "Tắt máy" in the Start menu.
//
//   shell.exe [--start-program]
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "desktop_window.h"
#include "device_protocol.h"
#include "start_menu.h"
#include "taskbar_window.h"

namespace {

void QuitShell() { ::PostQuitMessage(0); }

bool HasArgument(const wchar_t* commandLine, const wchar_t* argument) {
    return commandLine && std::wcsstr(commandLine, argument) != nullptr;
}

// The device's notification service, notify.exe, lies beside the shell; the
// device runs without it when it is not installed.
void StartNotifyService() {
    wchar_t path[MAX_PATH] = L"";
    const DWORD n = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return;
    std::wstring service(path);
    service = service.substr(0, service.find_last_of(L'\\') + 1) + L"notify.exe";
    if (shell::FileExists(service)) shell::StartProgram(service);
}

int RunMessageLoop() {
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    // One desktop per device: a second start leaves the running one alone.
    if (::FindWindowW(device::kTaskbarClass, nullptr)) return 0;
    shell::EnterDeviceDrive();
    if (!shell::RegisterDesktopClass(instance) || !shell::RegisterTaskbarClass(instance)) return 1;

    HWND desktop = shell::CreateDesktop(instance, shell::TaskbarHeight(shell::ScreenDpi()));
    if (!desktop) return 1;
    shell::TaskbarOptions options;
    options.fallback = desktop;
    options.programKey = device::kProgramKey;
    options.onShutdown = QuitShell;
    HWND taskbar = shell::CreateTaskbar(instance, options);
    if (!taskbar) return 1;

    ::SetForegroundWindow(desktop);
    StartNotifyService();

    // The device keeps running without the program; the message is for the
    // script that asked.
    if (HasArgument(commandLine, L"--start-program") && !shell::StartInstalledProgram(options.programKey)) {
        std::fprintf(stderr, "shell: the installed program could not be started\n");
    }
    const int code = RunMessageLoop();
    ::DestroyWindow(taskbar);
    ::DestroyWindow(desktop);
    return code;
}
