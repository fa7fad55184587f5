// The lunisol tool's strict reading of its arguments, its warning for dates
// outside the checked years, and its checked output: in-process through
// RunCli, and as the built program writing to /dev/full or a closed stdout.
#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_test_support.h"
#include "commands.h"
#include "options.h"

// POSIX leaves this declaration to the program. RunProgram passes it on so that the spawned tool
// gets this process's environment.
extern char** environ;

namespace {

using clitest::Result;

Result RunTool(const std::vector<std::string>& args) {
    cli::Environment env;
    env.unixTime = 1797949380;  // 2026-12-22 14:23 UTC
    // A folder of this process's own without star files: the report has only computed stars.
    static const std::string empty = [] {
        // The initializer runs once per process, so all calls share one folder. The process id
        // keeps test processes that run side by side from using the same one.
        const std::string dir = ::testing::TempDir() + "lunisol_no_stars_" + std::to_string(getpid());
        std::filesystem::create_directories(dir);
        return dir;
    }();
    env.dataDir = empty;
    return clitest::RunInProcess(args, env);
}

// The complete line with its newline, so that one test can compare it with the whole of stderr and
// another can search for a second copy.
const char kWarning[] =
    "lunisol: cảnh báo: ngày ngoài khoảng 1900–2100 đã được kiểm chứng với lịch chính thức\n";

TEST(CliStrict, NumbersArePlainDecimals) {
    struct Case { std::vector<std::string> args; const char* message; };
    // Two kinds of refusal are kept apart: text that is not a plain decimal, and a number out of
    // range. 400 nines are plain digits but exceed what a double can hold, and still count as out
    // of range. An empty value after "=" is the option's value; the argument that follows is not
    // taken in its place.
    const Case cases[] = {
        {{"day", "--lat", "0x10"}, "vĩ độ không hợp lệ"},
        {{"day", "--lat", " 21"}, "vĩ độ không hợp lệ"},
        {{"day", "--lat", "21 "}, "vĩ độ không hợp lệ"},
        {{"day", "--lat", "inf"}, "vĩ độ không hợp lệ"},
        {{"day", "--lat", "nan"}, "vĩ độ không hợp lệ"},
        {{"day", "--lat", "1e1"}, "vĩ độ không hợp lệ"},
        {{"day", "--lat", "21."}, "vĩ độ không hợp lệ"},
        {{"day", "--lat", ".5"}, "vĩ độ không hợp lệ"},
        {{"day", "--lat", "+-1"}, "vĩ độ không hợp lệ"},
        {{"day", "--lat", "21,3"}, "vĩ độ không hợp lệ"},
        {{"day", "--lat="}, "vĩ độ không hợp lệ"},
        {{"day", "2025-01-01", "--tz=", "5"}, "múi giờ không hợp lệ: \"\""},  // not zone 5
        {{"day", "--lat", "90.01"}, "vĩ độ nằm ngoài khoảng cho phép (từ -90 đến 90)"},
        {{"day", "--lat", std::string(400, '9')}, "vĩ độ nằm ngoài khoảng cho phép"},
        {{"day", "--lon", "-180.5"}, "kinh độ nằm ngoài khoảng cho phép (từ -180 đến 180)"},
        {{"riseset", "2025-01-01", "--lon", "0x1p3"}, "kinh độ không hợp lệ"},
        {{"day", "--tz", "7.5"}, "múi giờ phải là số giờ nguyên"},
        {{"day", "--tz", "7.01"}, "múi giờ phải là số giờ nguyên"},
        {{"terms", "2025", "--tz", "-0.5"}, "múi giờ phải là số giờ nguyên"},
        {{"day", "--tz", "15"}, "múi giờ nằm ngoài khoảng cho phép (từ -12 đến 14)"},
        {{"day", "--tz", "-13.0"}, "múi giờ nằm ngoài khoảng cho phép"},
        {{"day", "--tz", "0x7"}, "múi giờ không hợp lệ"},
        {{"day", "--tz", "7h"}, "múi giờ không hợp lệ"},
        {{"terms", " 2025"}, "năm không hợp lệ"},
        {{"terms", "0x7E9"}, "năm không hợp lệ"},
    };
    for (const Case& c : cases) {
        const Result r = RunTool(c.args);
        EXPECT_EQ(r.code, 2) << c.args.back();
        // Refused input must leave stdout empty, so a script reading it cannot mistake part of an
        // answer for a result.
        EXPECT_TRUE(r.out.empty()) << c.args.back();
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args.back() << ": " << r.err;
    }
}

TEST(CliStrict, AcceptedNumbersReachTheResult) {
    struct Case { std::vector<std::string> args; double lat, lon; int tz; };
    // Both spellings, "--tz 7" and "--tz=7", are read, and a negative number after a space is a
    // value, not another option. "010" is ten, not octal eight. Where an option is left out, the
    // expected numbers are the defaults 21.3, 105.85 and 7.
    const Case cases[] = {
        {{"--tz", "7.0"}, 21.3, 105.85, 7},
        {{"--tz", "+7"}, 21.3, 105.85, 7},
        {{"--tz=14.00"}, 21.3, 105.85, 14},
        {{"--tz", "-12"}, 21.3, 105.85, -12},
        {{"--tz", "-0"}, 21.3, 105.85, 0},
        {{"--lat", "-90", "--lon", "180"}, -90, 180, 7},
        {{"--lat", "+21.30", "--lon", "-0.5"}, 21.3, -0.5, 7},
        {{"--lat", "010"}, 10, 105.85, 7},
        {{"--lat=-5.25", "--lon=-179.75"}, -5.25, -179.75, 7},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"day", "2025-01-01", "--json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = RunTool(args);
        ASSERT_EQ(r.code, 0) << c.args.back() << ": " << r.err;
        const nlohmann::json place = nlohmann::json::parse(r.out).at("place");
        EXPECT_EQ(place.at("lat").get<double>(), c.lat) << c.args.back();
        EXPECT_EQ(place.at("lon").get<double>(), c.lon) << c.args.back();
        EXPECT_EQ(place.at("tz").get<int>(), c.tz) << c.args.back();
        // A zone typed as "7.0" or "14.00" must still be printed as a JSON integer, which
        // get<int>() alone would not show because it converts a float silently.
        EXPECT_TRUE(place.at("tz").is_number_integer()) << c.args.back();
    }
}

TEST(CliStrict, AnOptionGivenTwiceIsRefused) {
    // Repeating is refused even when both values agree, when the two spellings are mixed, and for
    // flags that take no value.
    const std::vector<std::string> cases[] = {
        {"day", "--lat", "1", "--lat", "2"},
        {"day", "--tz=7", "--tz", "7"},
        {"day", "--json", "--json"},
        {"solar", "2025", "6", "1", "--leap", "--leap"},
        {"report", "2007-01-10", "--data", "a", "--data=b"},
    };
    for (const auto& args : cases) {
        const Result r = RunTool(args);
        EXPECT_EQ(r.code, 2) << args[1];
        EXPECT_NE(r.err.find("được cho hai lần"), std::string::npos) << r.err;
    }
}

TEST(CliStrict, DatesOutsideYears1To9999AreErrors) {
    // Both table cases have one end inside the permitted years. The check for empty output below
    // thus shows that the whole range is tested before a row is printed.
    const std::vector<std::string> cases[] = {
        {"day", "0000-01-01"},
        {"day", "0000-12-31", "--json"},
        {"table", "9999-12-31", "10000-01-01"},
        {"table", "0000-12-31", "0001-01-01"},
        {"month", "0000-12"},
        {"terms", "0"},
        {"terms", "10000"},
        {"riseset", "0000-06-01"},
        {"report", "0000-01-01"},
    };
    for (const auto& args : cases) {
        const Result r = RunTool(args);
        EXPECT_EQ(r.code, 2) << args[1];
        EXPECT_TRUE(r.out.empty()) << args[1];
        // The error stands alone: the warning about unchecked years belongs to dates that do get
        // an answer.
        EXPECT_EQ(r.err.find("cảnh báo"), std::string::npos) << r.err;
    }
}

TEST(CliStrict, MessagesQuoteAtMost40CharactersWithControlsEscaped) {
    struct Case { std::string text, quoted; };
    const Case cases[] = {
        {"2025-1-1", "\"2025-1-1\""},
        {"\x1b[31mred", "\"\\x1b[31mred\""},
        {std::string("a\0b", 3), "\"a\\x00b\""},
        {"tab\there\r\n\x7f", "\"tab\\x09here\\x0d\\x0a\\x7f\""},
        {"\xc2\x9b" "31m", "\"\\u009b31m\""},     // C1 CSI, UTF-8 encoded
        {"\x9b" "31m", "\"\\x9b31m\""},           // a lone byte that is not UTF-8
        {"\xff\xfe", "\"\\xff\\xfe\""},
        {"\xe1\xbb", "\"\\xe1\\xbb\""},            // a sequence cut short
        {"\xed\xa0\x80", "\"\\xed\\xa0\\x80\""},  // a surrogate
        {"\xc0\xaf", "\"\\xc0\\xaf\""},            // an overlong '/'
        {"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
        {"Tiểu hàn", "\"Tiểu hàn\""},
        {std::string(40, 'x'), "\"" + std::string(40, 'x') + "\""},
        {std::string(41, 'x'), "\"" + std::string(40, 'x') + "\"…"},
        {std::string(39, 'x') + "ễễ", "\"" + std::string(39, 'x') + "ễ\"…"},  // counts characters, not bytes
        {std::string(39, 'x') + "\x1b\x1b", "\"" + std::string(39, 'x') + "\\x1b\"…"},
        {"", "\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(cli::QuoteArgument(c.text), c.quoted) << c.quoted;

    // Every message that repeats an argument goes through it.
    const std::string bad = "\x1b]0;title\x07" + std::string(100, 'z');
    // The same text is placed as verb, date, option name, option value, month and year, because
    // each of these may be quoted by a different message.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {bad},
             {"day", bad},
             {"day", "--" + bad},
             {"day", "-" + bad},
             {"day", "--lat", bad},
             {"day", "--tz", bad},
             {"day", "--time", bad},
             {"month", bad},
             {"terms", bad},
             {"solar", bad, "1", "1"},
         }) {
        const Result r = RunTool(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\x07'), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("\\x1b]0;title\\x07"), std::string::npos) << r.err;
        // The control sequence takes 10 of the 40 characters (ESC, the eight of "]0;title", BEL),
        // which leaves room for 30 z's. An escaped control counts as one character, not as the
        // four it prints.
        EXPECT_EQ(r.err.find(std::string(31, 'z')), std::string::npos) << r.err;
        // The first newline is also the last character, so nothing in the argument can break the
        // message into further lines.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
}

TEST(CliStrict, DatesOutsideTheCheckedYearsWarnOnceAndAnswer) {
    struct Case { std::vector<std::string> args; bool warns; };
    // The warning follows the solar days involved, and the checked range includes both its ends:
    // 1900-01-01 and 2100-12-31 are quiet, while the day before and the day after warn. A table
    // warns if either end is outside.
    const Case cases[] = {
        {{"day", "1899-12-31"}, true},
        {{"day", "1900-01-01"}, false},
        {{"day", "2100-12-31", "--json"}, false},
        {{"day", "2101-01-01", "--json"}, true},
        {{"day", "0001-01-01"}, true},
        {{"day", "9999-12-31"}, true},
        {{"table", "1899-12-30", "2101-01-02"}, true},  // both ends outside: still one line
        {{"table", "1900-01-01", "1900-01-31"}, false},
        {{"table", "2100-12-01", "2101-01-01"}, true},
        {{"table", "9999-12-30", "9999-12-31"}, true},
        {{"month", "1899-12"}, true},
        {{"month", "2100-12"}, false},
        {{"terms", "2101"}, true},
        {{"terms", "1900"}, false},
        {{"riseset", "1850-06-01"}, true},
        {{"solar", "2100", "12", "1"}, false},  // lunar 2100 month 12 begins on 2100-12-31,
        {{"solar", "2100", "12", "2"}, true},   // its second day is in 2101
        {{"solar", "1899", "12", "1"}, false},  // ... and lunar 1899 month 12 in 1900
        {{"report", "1850-01-01", "--text"}, true},
    };
    for (const Case& c : cases) {
        const Result r = RunTool(c.args);
        EXPECT_EQ(r.code, 0) << c.args[1] << ": " << r.err;
        EXPECT_FALSE(r.out.empty()) << c.args[1];
        const size_t at = r.err.find(kWarning);
        EXPECT_EQ(at != std::string::npos, c.warns) << c.args[1] << ": " << r.err;
        if (at != std::string::npos) {
            // Searching from one past the first match finds a second copy, if there is one.
            EXPECT_EQ(r.err.find(kWarning, at + 1), std::string::npos) << c.args[1] << ": " << r.err;
        }
    }
    const Result day = RunTool({"day", "2101-01-01", "--time", "12:00"});
    // Equality, not a search: the warning is all that stderr holds, and the answer below starts
    // stdout with nothing in front of it.
    EXPECT_EQ(day.err, kWarning);
    EXPECT_EQ(day.out.rfind("Dương lịch: Thứ bảy, 01/01/2101  12:00\n", 0), 0u) << day.out;
}

// An output that takes `room` bytes and then fails, as a full disk does.
class FullOutput final : public cli::Output {
public:
    explicit FullOutput(size_t room) : room_(room) {}
    // The call is counted before the test, so writes_ includes the one that fails. A text that
    // does not fit is refused whole and room_ stays as it was; with a room of 0 the first text
    // that is not empty throws.
    void Write(const std::string& text) override {
        ++writes_;
        if (text.size() > room_) throw cli::WriteFailed{"No space left on device"};
        room_ -= text.size();
    }
    size_t room_;
    int writes_ = 0;
};

TEST(CliOutput, AFailedWriteStopsTheCommandWithExitCode1) {
    const std::vector<std::string> commands[] = {
        {"table", "1900-01-01", "2100-12-31"},
        {"day", "2025-01-01"},
        {"month", "2025-07"},
        {"terms", "2025"},
        {"riseset", "2025-01-01"},
        {"solar", "2025", "6", "1"},
        {"--help"},
        {"day", "1850-01-01"},
    };
    for (const auto& args : commands) {
        cli::Environment env;
        // A new output for each command, with no room at all, so the very first text written
        // fails. RunCli has to turn the exception into exit code 1 and put its reason into the
        // message.
        FullOutput out(0);
        std::string err;
        EXPECT_EQ(cli::RunCli(args, env, out, err), 1) << args[0];
        // A search and not a comparison, because the 1850 command also puts its warning on stderr.
        EXPECT_NE(err.find("lunisol: không ghi được kết quả ra đầu ra chuẩn: No space left on device\n"),
                  std::string::npos)
            << err;
    }
    // The long table stops at its first failed write instead of running on.
    cli::Environment env;
    FullOutput out(100000);
    std::string err;
    EXPECT_EQ(cli::RunCli({"table", "1900-01-01", "2100-12-31"}, env, out, err), 1);
    // The first write fits into 100000 bytes, the second does not, and no third is tried. This
    // relies on the table being handed over in large pieces: with one write per row, many would
    // succeed before the failure.
    EXPECT_EQ(out.writes_, 2);
}

// The built tool, with its standard output on /dev/full or closed and its
// standard error in a file.
struct ProgramRun {
    int code;  // -1 when it did not exit normally
    std::string err;
};

enum class Stdout { kDevNull, kDevFull, kClosed };

// Runs the built tool to its end and returns its exit code and stderr. The code stays -1 if the
// spawn fails or a signal ends the tool, which matches none of the expected codes 0, 1 and 2.
ProgramRun RunProgram(const std::vector<std::string>& args, Stdout where) {
    // Successive runs can share this name, since each waits for its child and removes the file
    // before it returns.
    const std::string errPath =
        ::testing::TempDir() + "lunisol_stderr_" + std::to_string(getpid()) + ".txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions before the tool starts, so this process's own stdout is
    // untouched. Writes to /dev/full fail with "no space left"; a closed descriptor 1 makes them
    // fail as a bad descriptor.
    if (where == Stdout::kClosed)
        posix_spawn_file_actions_addclose(&actions, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, where == Stdout::kDevFull ? "/dev/full" : "/dev/null",
                                         O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // By convention the first argument is the program itself; the caller's arguments follow it.
    std::vector<std::string> all = {LUNISOL_TOOL};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv holds pointers into the strings of `all`, so `all` must not be changed or destroyed
    // before posix_spawn has returned. The list has to end with a null pointer.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself and 0 on success. It takes a path and does not
    // search PATH.
    const int spawned = posix_spawn(&pid, LUNISOL_TOOL, &actions, nullptr, argv.data(), environ);
    // Released before the early return below, so a failed spawn does not leak it.
    posix_spawn_file_actions_destroy(&actions);
    ProgramRun run{-1, ""};
    if (spawned != 0) return run;
    int status = 0;
    // Waiting comes before reading: once the child has ended, its stderr file is complete.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.code = WEXITSTATUS(status);
    std::ifstream in(errPath, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::remove(errPath.c_str());
    return run;
}

TEST(CliOutput, TheProgramReportsAFullDiskAndAClosedStdout) {
    // Stops before the system's reason, which differs between a full device and a closed
    // descriptor.
    const char kMessage[] = "lunisol: không ghi được kết quả ra đầu ra chuẩn";
    struct Case { std::vector<std::string> args; const char* why; };
    const Case cases[] = {
        {{"table", "1900-01-01", "1901-12-31"}, "more than the stdio buffer: fwrite fails"},
        {{"day", "2025-01-01"}, "a few lines, failing only at the final flush"},
        {{"--help"}, "the help text"},
    };
    for (const Case& c : cases) {
        // The control run: the same command succeeds quietly on /dev/null, so the failures below
        // come from where stdout leads and not from the arguments.
        const ProgramRun ok = RunProgram(c.args, Stdout::kDevNull);
        EXPECT_EQ(ok.code, 0) << c.why << ": " << ok.err;
        EXPECT_TRUE(ok.err.empty()) << c.why << ": " << ok.err;

        const ProgramRun full = RunProgram(c.args, Stdout::kDevFull);
        EXPECT_EQ(full.code, 1) << c.why;
        // Limiting rfind to position 0 makes this a test that stderr begins with the message.
        EXPECT_EQ(full.err.rfind(kMessage, 0), 0u) << c.why << ": " << full.err;
        EXPECT_EQ(full.err.find('\n'), full.err.size() - 1) << "one line: " << full.err;

        const ProgramRun closed = RunProgram(c.args, Stdout::kClosed);
        EXPECT_EQ(closed.code, 1) << c.why;
        EXPECT_EQ(closed.err.rfind(kMessage, 0), 0u) << c.why << ": " << closed.err;
    }
    // Bad input writes nothing to stdout: still exit 2, whatever stdout is.
    for (Stdout where : {Stdout::kDevFull, Stdout::kClosed}) {
        // The date is refused before there is anything to print, so the unusable stdout must not
        // turn exit code 2 into 1 or add the message about writing.
        const ProgramRun bad = RunProgram({"day", "2025-02-30"}, where);
        EXPECT_EQ(bad.code, 2);
        EXPECT_NE(bad.err.find("ngày không có thật"), std::string::npos) << bad.err;
        EXPECT_EQ(bad.err.find(kMessage), std::string::npos) << bad.err;
    }
    // A warning and a failed write: both said, exit 1.
    const ProgramRun both = RunProgram({"day", "1850-01-01"}, Stdout::kDevFull);
    EXPECT_EQ(both.code, 1);
    EXPECT_NE(both.err.find("cảnh báo"), std::string::npos) << both.err;
    EXPECT_NE(both.err.find(kMessage), std::string::npos) << both.err;
}

}  // namespace
