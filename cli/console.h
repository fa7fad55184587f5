// What the tool needs of the console and the clock; one implementation per platform.
#ifndef LUNISOL_CLI_CONSOLE_H
#define LUNISOL_CLI_CONSOLE_H

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// Puts standard output into byte mode, so that the same bytes reach a file
// or pipe on every platform.
void PrepareConsole();

// The program's arguments after its name, in UTF-8. Windows hands a
// program's narrow argv over in the ANSI code page, which has no room for
// Vietnamese ("Lê Thị B" arrived as "L? Th? B"); there the arguments are
// read from the wide command line instead.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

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
