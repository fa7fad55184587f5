#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <ctime>

#include "console.h"

namespace cli {

void PrepareConsole() { _setmode(_fileno(stdout), _O_BINARY); }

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
