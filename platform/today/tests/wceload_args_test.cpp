// wceload's command line: the Today item's form, the switches, the file
// that may hold spaces, and what is refused.
#include <gtest/gtest.h>

#include "wceload_args.h"

namespace today {
namespace {

TEST(WceloadArgs, ReadsTheItemsCommandLine) {
    // /delete takes the "0" as its value. The path starts with a backslash, not '/', so it ends
    // the switches.
    const WceloadCommand c = ParseWceloadCommand(u"/safe /noui /nouninstall /delete 0 \\Windows\\05.tsk");
    ASSERT_TRUE(c.ok);
    EXPECT_TRUE(c.safe);
    EXPECT_TRUE(c.noUi);
    EXPECT_TRUE(c.noUninstall);
    EXPECT_FALSE(c.deleteSource);
    EXPECT_EQ(c.file, u"\\Windows\\05.tsk");
}

TEST(WceloadArgs, CommandLines) {
    struct Case {
        const char16_t* line;
        bool ok;
        bool deleteSource;
        const char16_t* file;
    };
    // The second row mixes case, extra spaces and quotes. A bare "/delete" is refused because its
    // value is empty, which is neither 0 nor 1, and "/noui" alone because no file follows.
    const Case kCases[] = {
        {u"C:\\My Documents\\new theme.tsk", true, false, u"C:\\My Documents\\new theme.tsk"},
        {u"  /SAFE /Delete 1   \"C:\\a b\\x.tsk\"  ", true, true, u"C:\\a b\\x.tsk"},
        {u"/noui", false, false, u""},
        {u"", false, false, u""},
        {u"/delete 2 x.tsk", false, false, u""},
        {u"/delete", false, false, u""},
        {u"/install x.tsk", false, false, u""},
    };
    for (const Case& c : kCases) {
        // SCOPED_TRACE can't print char16_t text, so each unit is narrowed to a char; this holds
        // as long as the lines are ASCII.
        SCOPED_TRACE(std::string(c.line, c.line + std::char_traits<char16_t>::length(c.line)));
        const WceloadCommand cmd = ParseWceloadCommand(c.line);
        EXPECT_EQ(cmd.ok, c.ok);
        // A failed command carries only its error, so the other fields are not compared.
        if (cmd.ok) {
            EXPECT_EQ(cmd.deleteSource, c.deleteSource);
            EXPECT_EQ(cmd.file, c.file);
        } else {
            EXPECT_FALSE(cmd.error.empty());
        }
    }
}

TEST(WceloadArgs, InstalledPathIsTheNameInTheWindowsFolder) {
    EXPECT_EQ(InstalledPath(u"C:\\windows", u"\\Windows\\05.tsk"), u"C:\\windows\\05.tsk");
    // The trailing backslash must not be doubled, and '/' separates folders as well.
    EXPECT_EQ(InstalledPath(u"C:\\windows\\", u"D:/themes/my.tsk"), u"C:\\windows\\my.tsk");
    EXPECT_EQ(InstalledPath(u"C:\\windows", u"plain.tsk"), u"C:\\windows\\plain.tsk");
    EXPECT_TRUE(SamePath(u"C:\\Windows\\05.TSK", u"c:/windows/05.tsk"));
    EXPECT_FALSE(SamePath(u"C:\\windows\\05.tsk", u"C:\\windows\\06.tsk"));
}

}  // namespace
}  // namespace today
