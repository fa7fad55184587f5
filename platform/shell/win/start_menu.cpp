#include "start_menu.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "device_protocol.h"
#include "shell_resource.h"
#include "shell_text.h"
#include "win_text.h"

namespace shell {

namespace {

std::wstring ReadString(HKEY root, const std::wstring& key, const wchar_t* value) {
    const win::OwnedKey owner = win::OpenKey(root, key.c_str(), KEY_QUERY_VALUE);
    if (!owner) return {};
    HKEY raw = owner.get();
    DWORD type = 0, bytes = 0;
    if (::RegQueryValueExW(raw, value, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ) || bytes == 0) {
        return {};
    }
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    if (::RegQueryValueExW(raw, value, nullptr, &type, reinterpret_cast<BYTE*>(&text[0]), &bytes) !=
        ERROR_SUCCESS) {
        return {};
    }
    text.resize(bytes / sizeof(wchar_t));
    return text;
}

struct OtherWindows {
    DWORD self;
    DWORD desktop;
    std::vector<DWORD> processes;
};

BOOL CALLBACK AskToClose(HWND hwnd, LPARAM lp) {
    auto* w = reinterpret_cast<OtherWindows*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid == w->self || pid == w->desktop || !::IsWindowVisible(hwnd)) return TRUE;
    ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
    if (std::find(w->processes.begin(), w->processes.end(), pid) == w->processes.end()) {
        w->processes.push_back(pid);
    }
    return TRUE;
}

}  // namespace

std::wstring InstalledProgramPath(const std::wstring& programKey) {
    return WideString(ProgramPath(Utf16String(ReadString(HKEY_CURRENT_USER, programKey, device::kInstallDirValue))));
}

bool FileExists(const std::wstring& path) {
    if (path.empty()) return false;
    const DWORD a = ::GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

win::OwnedMenu BuildStartMenu(HINSTANCE instance, bool programInstalled) {
    win::OwnedMenu menu(::CreatePopupMenu());
    if (!menu) return menu;
    const std::wstring program = win::LoadText(instance, IDS_START_PROGRAM);
    const std::wstring shutdown = win::LoadText(instance, IDS_SHUTDOWN);
    ::AppendMenuW(menu.get(), MF_STRING | (programInstalled ? MF_ENABLED : MF_GRAYED), IDM_START_PROGRAM,
                  program.c_str());
    ::AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu.get(), MF_STRING, IDM_SHUTDOWN, shutdown.c_str());
    return menu;
}

bool EnterDeviceDrive() {
    wchar_t folder[MAX_PATH] = L"";
    const UINT n = ::GetWindowsDirectoryW(folder, MAX_PATH);
    return n > 0 && n < MAX_PATH && ::SetCurrentDirectoryW(folder);
}

bool StartProgram(const std::wstring& path) {
    if (!FileExists(path)) return false;
    const std::wstring folder = path.substr(0, path.find_last_of(L'\\'));
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &si, &pi)) {
        return false;
    }
    // The program runs on its own: nothing waits for it.
    const win::OwnedHandle thread(pi.hThread), process(pi.hProcess);
    return true;
}

bool StartInstalledProgram(const std::wstring& programKey) {
    return StartProgram(InstalledProgramPath(programKey));
}

int CloseOtherPrograms(DWORD waitMs) {
    OtherWindows w{::GetCurrentProcessId(), 0, {}};
    ::GetWindowThreadProcessId(::GetDesktopWindow(), &w.desktop);
    ::EnumWindows(AskToClose, reinterpret_cast<LPARAM>(&w));

    std::vector<win::OwnedHandle> owners;
    std::vector<HANDLE> running;
    for (DWORD pid : w.processes) {
        win::OwnedHandle h(::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid));
        if (!h) continue;
        running.push_back(h.get());
        owners.push_back(std::move(h));
    }

    const ULONGLONG deadline = ::GetTickCount64() + waitMs;
    while (!running.empty()) {
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline) break;
        const DWORD n = static_cast<DWORD>(std::min<size_t>(running.size(), MAXIMUM_WAIT_OBJECTS - 1));
        const DWORD r = ::MsgWaitForMultipleObjects(n, running.data(), FALSE,
                                                    static_cast<DWORD>(deadline - now), QS_SENDMESSAGE);
        if (r < WAIT_OBJECT_0 + n) {
            running.erase(running.begin() + (r - WAIT_OBJECT_0));
        } else if (r == WAIT_OBJECT_0 + n) {
            // A closing program may still send us a message on its way out.
            MSG m;
            ::PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        } else {
            break;
        }
    }
    for (HANDLE h : running) ::TerminateProcess(h, 1);
    return static_cast<int>(running.size());
}

}  // namespace shell
