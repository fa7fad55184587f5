// The lunisol tool's commands, as a function of arguments and environment,
// so that tests can run them without a process.
#ifndef LUNISOL_CLI_COMMANDS_H
#define LUNISOL_CLI_COMMANDS_H

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

struct Environment {
    int64_t unixTime = 0;  // "now", seconds since 1970 UTC
    bool terminal = false; // standard output is a terminal
    std::string dataDir;   // the installed Data folder (star rule files)
    std::string reminderFile;  // the device's reminder file (reminders without FILE)
};

// Thrown by an Output whose text could not be written; `reason` says why
// (the system's description, or empty).
struct WriteFailed {
    std::string reason;
};

// Streams text to the caller as it is produced (the table is large). Write
// throws WriteFailed when the text cannot be written: the command stops there.
class Output {
public:
    virtual void Write(const std::string& text) = 0;
protected:
    ~Output() = default;
};

// Exit codes of the tool.
enum : int {
    kExitOk = 0,
    kExitWriteFailed = 1,  // standard output could not be written (disk full, closed)
    kExitUsage = 2,        // bad arguments or a date that does not exist
};

// Adds, once, the warning that dates of years outside those checked against
// the official calendar are unverified, when a year from firstYear to
// lastYear lies outside them.
void WarnOutsideCheckedYears(int firstYear, int lastYear, std::string& err);

// The message of a failed write, one line.
std::string WriteFailedMessage(const std::string& reason);

// Runs the command named by args[0] (program name not included). Returns the
// exit code: kExitOk on success, also when a warning went to err (a date
// outside the years checked against the official calendar); kExitUsage on
// bad input and kExitWriteFailed when `out` failed, with the message in err.
int RunCli(const std::vector<std::string>& args, const Environment& env, Output& out,
           std::string& err);

// A verb's names as its command line knows them, for the shell completion
// and the checks of the manual page.
struct VerbOptions {
    std::string name;                      // "day"
    std::vector<std::string> options;      // "--time", "--json", ... in their order
    std::vector<std::string> valueOptions; // those of them that take a value
    std::vector<std::string> positionals;  // "YYYY-MM-DD", ...
};
std::vector<VerbOptions> DescribeVerbs();

}  // namespace cli

#endif  // LUNISOL_CLI_COMMANDS_H
