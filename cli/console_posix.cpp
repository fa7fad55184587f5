#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "console.h"

namespace cli {

void PrepareConsole() {}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

bool StdoutIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

std::string ExecutableDir() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string p(path, static_cast<size_t>(n));
    const size_t slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

std::string DefaultDataDir() {
    const std::string dir = ExecutableDir();
    struct stat st;
    if (::stat((dir + "/Data").c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return dir + "/Data";
    return dir + "/../share/lunisol";
}

std::string DefaultReminderFile() {
    const char* device = std::getenv("LICHVANTOR_DEVICE");
    std::string prefix;
    if (device && *device) {
        prefix = device;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return "";
        prefix = std::string(home) + "/.local/share/lichvantor/device";
    }
    return prefix + "/drive_c/My Documents/LichVantor/lichnhan.dat";
}

int64_t UnixTimeNow() { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace cli
