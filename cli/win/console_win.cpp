#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <ctime>
#include <memory>

#include "console.h"

namespace cli {

void PrepareConsole() { _setmode(_fileno(stdout), _O_BINARY); }

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int count = 0;
    std::unique_ptr<LPWSTR, decltype(&::LocalFree)> wide(::CommandLineToArgvW(::GetCommandLineW(), &count),
                                                       &::LocalFree);
    if (!wide) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) {
        const wchar_t* w = wide.get()[i];
        const int n = ::WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
        std::string text(n > 0 ? static_cast<size_t>(n) : 1u, '\0');
        if (n > 0) ::WideCharToMultiByte(CP_UTF8, 0, w, -1, text.data(), n, nullptr, nullptr);
        text.pop_back();  // the terminator
        args.push_back(std::move(text));
    }
    return args;
}

bool StdoutIsTerminal() { return _isatty(_fileno(stdout)) != 0; }

std::string ExecutableDir() {
    char path[MAX_PATH];
    const DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return ".";
    std::string p(path, n);
    const size_t slash = p.find_last_of("\\/");
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

std::string DefaultDataDir() { return ExecutableDir() + "/Data"; }

std::string DefaultReminderFile() {
    char drive[MAX_PATH] = "C:";
    const DWORD n = ::GetEnvironmentVariableA("SystemDrive", drive, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) std::snprintf(drive, sizeof drive, "C:");
    return std::string(drive) + "\\My Documents\\LichVantor\\lichnhan.dat";
}

int64_t UnixTimeNow() { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace cli
