// Stands in for a program the Today item starts: sets the event named after
// its own file name ("LvTodayStarted_<name>") and exits.
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path);
    name = name.substr(name.find_last_of(L"\\/") + 1);
    HANDLE event = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, (L"LvTodayStarted_" + name).c_str());
    if (!event) return 1;
    ::SetEvent(event);
    ::CloseHandle(event);
    return 0;
}
