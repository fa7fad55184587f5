// lunisol biorhythm, run in-process.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "commands.h"

namespace {

using clitest::StringOutput;

struct Result {
    int code;
    std::vector<std::string> lines;
    std::string err;
};

// 2026-12-22 14:23 UTC, 21:23 in zone 7.
constexpr int64_t kNow = 1797949380;

Result RunBiorhythmTool(const std::vector<std::string>& args) {
    cli::Environment env;
    env.unixTime = kNow;
    StringOutput out;
    Result r;
    r.code = cli::RunCli(args, env, out, r.err);
    std::istringstream in(out.text_);
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    return r;
}

TEST(BiorhythmCli, PrintsTheChartsReadoutDayByDay) {
    const Result r = RunBiorhythmTool({"biorhythm", "1990-05-17", "--from", "2025-01-25", "--days", "2"});
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0], "date\tdays\tNăng lượng\tCảm xúc\tTrí tuệ\tTrực giác\tTâm linh\tThẩm mỹ");
    // 12672 days: 50 sin(2 pi 12672 / P) for P = 23, 28, 33, 38, 53, 43.
    EXPECT_EQ(r.lines[1], "2025-01-25\t12672\t-13\t-22\t0\t8\t28\t-47");
    EXPECT_EQ(r.lines[2], "2025-01-26\t12673\t0\t-31\t9\t0\t33\t-49");
    EXPECT_TRUE(r.err.empty());
}

TEST(BiorhythmCli, TheBirthDayReadsZeroAndLeapDaysAreCounted) {
    const Result r = RunBiorhythmTool({"biorhythm", "2024-02-28", "--from=2024-02-28", "--days=3"});
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[1], "2024-02-28\t0\t0\t0\t0\t0\t0\t0");
    EXPECT_EQ(r.lines[2].substr(0, 12), "2024-02-29\t1");
    EXPECT_EQ(r.lines[3].substr(0, 12), "2024-03-01\t2");
}

TEST(BiorhythmCli, FromTodayForFortyDaysByDefault) {
    const Result r = RunBiorhythmTool({"biorhythm", "1990-05-17"});
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 41u);
    EXPECT_EQ(r.lines[1].substr(0, 16), "2026-12-22\t13368");
    EXPECT_EQ(r.lines[40].substr(0, 10), "2027-01-30");
}

TEST(BiorhythmCli, BadArgumentsExitWithTwo) {
    struct Case { std::vector<std::string> args; const char* message; };
    const Case cases[] = {
        {{"biorhythm"}, "sai số tham số"},
        {{"biorhythm", "1990-02-30"}, "ngày không có thật"},
        {{"biorhythm", "1990-05-17", "--days", "0"}, "số ngày"},
        {{"biorhythm", "1990-05-17", "--days", "36601"}, "số ngày"},
        {{"biorhythm", "1990-05-17", "--days", "0x10"}, "số ngày"},
        {{"biorhythm", "1990-05-17", "--from", "9999-12-01"}, "quá năm 9999"},
        {{"biorhythm", "1990-05-17", "--to", "2025-01-01"}, "tùy chọn không rõ"},
        {{"biorhythm", "1990-05-17", "1990-05-18"}, "sai số tham số"},
    };
    for (const Case& c : cases) {
        const Result r = RunBiorhythmTool(c.args);
        EXPECT_EQ(r.code, cli::kExitUsage) << c.args.back();
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.lines.empty()) << c.args.back();
    }
    // The last day the engine knows is still answered.
    EXPECT_EQ(RunBiorhythmTool({"biorhythm", "1990-05-17", "--from", "9999-12-31", "--days", "1"}).code, 0);
}

}  // namespace
