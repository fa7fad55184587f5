// What the tool needs of the console and the clock; one implementation per platform.
#ifndef LUNISOL_CLI_CONSOLE_H
#define LUNISOL_CLI_CONSOLE_H

#include <cstdint>
#include <string>

namespace cli {

// Puts standard output into byte mode, so that the same bytes reach a file
// or pipe on every platform.
void PrepareConsole();

// True when standard output is an interactive terminal (for colours).
bool StdoutIsTerminal();

// The folder of the running program, without a trailing separator.
std::string ExecutableDir();

// The data files' folder: Data beside the program (the build, the device's
// Program Files folder); an installed Linux tool, <prefix>/bin/lunisol,
// reads <prefix>/share/lunisol.
std::string DefaultDataDir();

// The device's reminder file: "My Documents\LichVantor\lichnhan.dat" of
// the device (on Linux the Wine prefix in $LICHVANTOR_DEVICE, or
// ~/.local/share/lichvantor/device); empty when there is no home to find it.
std::string DefaultReminderFile();

// Seconds since 1970-01-01 00:00 UTC.
int64_t UnixTimeNow();

}  // namespace cli

#endif  // LUNISOL_CLI_CONSOLE_H
