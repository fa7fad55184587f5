// devctl's command line: the actions, their order, their limits, the keys.
#include <gtest/gtest.h>

#include "actions.h"
#include "utf.h"

namespace devctl {
namespace {

std::vector<std::u16string> Args(std::initializer_list<const char16_t*> list) {
    return std::vector<std::u16string>(list.begin(), list.end());
}

TEST(DevctlArguments, KeepTheActionsInOrder) {
    const Parsed p = ParseArguments(Args({u"--wait-window", u"VantorTaskBar", u"--command", u"40011", u"--tap",
                                          u"10,300", u"--key", u"down", u"--idle", u"--list"}));
    ASSERT_TRUE(p.error.empty()) << p.error;
    ASSERT_EQ(p.actions.size(), 6u);
    EXPECT_EQ(p.actions[0].kind, ActionKind::WaitWindow);
    EXPECT_EQ(p.actions[0].name, u"VantorTaskBar");
    EXPECT_EQ(p.actions[1].kind, ActionKind::Command);
    EXPECT_EQ(p.actions[1].command, 40011);
    EXPECT_EQ(p.actions[2].kind, ActionKind::Tap);
    EXPECT_EQ(p.actions[2].x, 10);
    EXPECT_EQ(p.actions[2].y, 300);
    EXPECT_EQ(p.actions[3].kind, ActionKind::Key);
    EXPECT_EQ(p.actions[3].virtualKey, 0x28);
    EXPECT_EQ(p.actions[4].kind, ActionKind::Idle);
    EXPECT_EQ(p.actions[5].kind, ActionKind::List);
}

// --to names the window of every later command, until --to "".
TEST(DevctlArguments, ToNamesTheTargetOfLaterCommands) {
    const Parsed p = ParseArguments(Args({u"--command", u"1", u"--to", u"VantorToday", u"--command", u"40010",
                                          u"--key", u"Down", u"--command", u"40011", u"--to", u"", u"--command",
                                          u"2"}));
    ASSERT_TRUE(p.error.empty()) << p.error;
    ASSERT_EQ(p.actions.size(), 5u);
    EXPECT_EQ(p.actions[0].name, u"");
    EXPECT_EQ(p.actions[1].name, u"VantorToday");
    EXPECT_EQ(p.actions[1].command, 40010);
    EXPECT_EQ(p.actions[3].name, u"VantorToday");
    EXPECT_EQ(p.actions[4].name, u"");
    EXPECT_NE(ParseArguments(Args({u"--to"})).error.find("needs a value"), std::string::npos);
}

TEST(DevctlArguments, ThemeTakesTheFile) {
    const Parsed p = ParseArguments(Args({u"--theme", u"C:\\windows\\05.tsk", u"--idle"}));
    ASSERT_TRUE(p.error.empty()) << p.error;
    ASSERT_EQ(p.actions.size(), 2u);
    EXPECT_EQ(p.actions[0].kind, ActionKind::Theme);
    EXPECT_EQ(p.actions[0].name, u"C:\\windows\\05.tsk");
}

TEST(DevctlArguments, PauseTakesMilliseconds) {
    const Parsed p = ParseArguments(Args({u"--pause", u"2500"}));
    ASSERT_TRUE(p.error.empty()) << p.error;
    ASSERT_EQ(p.actions.size(), 1u);
    EXPECT_EQ(p.actions[0].kind, ActionKind::Pause);
    EXPECT_EQ(p.actions[0].timeoutMs, 2500);
    for (const char16_t* bad : {u"", u"-1", u"2s", u"600001"})
        EXPECT_NE(ParseArguments(Args({u"--pause", bad})).error.find("--pause needs milliseconds"), std::string::npos)
            << lv::ToUtf8(bad);
}

TEST(DevctlArguments, TimeoutCoversTheWaitBeforeItAndLaterOnes) {
    const Parsed p = ParseArguments(Args({u"--wait-window", u"A", u"--timeout", u"500", u"--wait-closed",
                                          u"L\u1ECBch Vantor 3.0", u"--key", u"F2"}));
    ASSERT_TRUE(p.error.empty()) << p.error;
    ASSERT_EQ(p.actions.size(), 3u);
    EXPECT_EQ(p.actions[0].timeoutMs, 500);
    EXPECT_EQ(p.actions[1].timeoutMs, 500);
    EXPECT_EQ(p.actions[1].name, u"L\u1ECBch Vantor 3.0") << "Vietnamese titles pass unchanged";
    EXPECT_EQ(p.actions[2].timeoutMs, 500);

    const Parsed q = ParseArguments(Args({u"--key", u"a", u"--timeout", u"7", u"--wait-window", u"B"}));
    ASSERT_EQ(q.actions.size(), 2u);
    EXPECT_EQ(q.actions[0].timeoutMs, kDefaultTimeoutMs) << "a key before --timeout keeps the default";
    EXPECT_EQ(q.actions[1].timeoutMs, 7);
}

TEST(DevctlArguments, RejectBadCommandLines) {
    struct Case { std::vector<std::u16string> args; const char* mentions; };
    const Case kCases[] = {
        {{}, "nothing to do"},
        {{u"--frobnicate"}, "unknown option"},
        {{u"--wait-window"}, "needs a value"},
        {{u"--wait-window", u""}, "class or a title"},
        {{u"--command", u"65536"}, "0-65535"},
        {{u"--command", u"-1"}, "0-65535"},
        {{u"--command", u"12a"}, "0-65535"},
        {{u"--tap", u"10"}, "X,Y"},
        {{u"--tap", u"10,"}, "X,Y"},
        {{u"--tap", u"-3,4"}, "X,Y"},
        {{u"--tap", u"a,b"}, "X,Y"},
        {{u"--key", u"Hyper"}, "unknown key"},
        {{u"--timeout", u"soon"}, "milliseconds"},
        {{u"--idle", u"--key"}, "needs a value"},
        {{u"--theme"}, "needs a value"},
        {{u"--theme", u""}, "theme file"},
    };
    for (const Case& c : kCases) {
        const Parsed p = ParseArguments(c.args);
        EXPECT_TRUE(p.actions.empty());
        EXPECT_NE(p.error.find(c.mentions), std::string::npos) << "got: " << p.error;
    }
    const Parsed help = ParseArguments(Args({u"--help"}));
    EXPECT_TRUE(help.help);
    EXPECT_TRUE(help.error.empty());
}

TEST(DevctlArguments, CommandsInDecimalOrHex) {
    struct Case { const char16_t* text; int id; };
    constexpr Case kCases[] = {{u"1", 1}, {u"40000", 40000}, {u"0x9C40", 40000}, {u"0Xffff", 0xFFFF}, {u"0", 0}};
    for (const Case& c : kCases) {
        const Parsed p = ParseArguments(Args({u"--command", c.text}));
        ASSERT_EQ(p.actions.size(), 1u) << p.error;
        EXPECT_EQ(p.actions[0].command, c.id);
    }
}

TEST(DevctlKeys, NamesGiveVirtualKeys) {
    struct Case { const char16_t* name; int vk; };
    constexpr Case kCases[] = {
        {u"Down", 0x28}, {u"UP", 0x26}, {u"left", 0x25}, {u"Right", 0x27}, {u"Return", 0x0D}, {u"enter", 0x0D},
        {u"Space", 0x20}, {u"Escape", 0x1B}, {u"Tab", 0x09}, {u"Back", 0x08}, {u"F1", 0x70}, {u"f2", 0x71},
        {u"F12", 0x7B}, {u"a", 'A'}, {u"Z", 'Z'}, {u"7", '7'},
        {u"f", 'F'}, {u"F13", 0}, {u"F0", 0}, {u"F01", 0}, {u"", 0}, {u"\u0111", 0}, {u"?", 0},
    };
    for (const Case& c : kCases) EXPECT_EQ(VirtualKeyOf(c.name), c.vk) << lv::ToUtf8(c.name);
    EXPECT_TRUE(IsExtendedKey(VirtualKeyOf(u"Down")));
    EXPECT_TRUE(IsExtendedKey(VirtualKeyOf(u"Home")));
    EXPECT_FALSE(IsExtendedKey(VirtualKeyOf(u"Return")));
    EXPECT_FALSE(IsExtendedKey(VirtualKeyOf(u"a")));
}

}  // namespace
}  // namespace devctl
