// What the tool's in-process tests share: an output that keeps what the
// tool printed, the result of a run, and the lines of a text.
#ifndef LUNISOL_CLI_TEST_SUPPORT_H
#define LUNISOL_CLI_TEST_SUPPORT_H

#include <sstream>
#include <string>
#include <vector>

#include "commands.h"

namespace clitest {

class StringOutput final : public cli::Output {
public:
    void Write(const std::string& text) override { text_ += text; }
    std::string text_;
};

struct Result {
    int code;
    std::string out, err;
};

// The tool run in this process with `env`.
inline Result RunInProcess(const std::vector<std::string>& args, const cli::Environment& env) {
    StringOutput out;
    Result r;
    r.code = cli::RunCli(args, env, out, r.err);
    r.out = out.text_;
    return r;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace clitest

#endif  // LUNISOL_CLI_TEST_SUPPORT_H
