// lunisol: the Vietnamese lunisolar calendar in the terminal.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands.h"
#include "console.h"

namespace {

class StdoutOutput final : public cli::Output {
public:
    void Write(const std::string& text) override {
        errno = 0;
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
            throw cli::WriteFailed{errno ? std::strerror(errno) : ""};
    }
};

// Flushes and closes standard output; false, with the reason, when bytes
// were lost. Output is buffered, so a full disk or a closed descriptor often
// shows only here. A close that fails for want of a descriptor lost nothing
// once the flush succeeded: nothing was left to write.
bool CloseStdout(std::string& reason) {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        reason = errno ? std::strerror(errno) : "";
        std::fclose(stdout);
        return false;
    }
    errno = 0;
    if (std::fclose(stdout) != 0 && errno != EBADF) {
        reason = errno ? std::strerror(errno) : "";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    cli::PrepareConsole();
    cli::Environment env;
    env.unixTime = cli::UnixTimeNow();
    env.terminal = cli::StdoutIsTerminal();
    env.dataDir = cli::DefaultDataDir();
    env.reminderFile = cli::DefaultReminderFile();
    StdoutOutput out;
    std::string err;
    int code = cli::RunCli(cli::CommandLineArguments(argc, argv), env, out, err);
    std::string reason;
    if (!CloseStdout(reason) && code != cli::kExitWriteFailed) {
        err += cli::WriteFailedMessage(reason);
        if (code == cli::kExitOk) code = cli::kExitWriteFailed;
    }
    if (!err.empty()) std::fputs(err.c_str(), stderr);
    return code;
}
