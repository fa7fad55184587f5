// The Today screen's portable half: registry values to items, their order,
// their places and the selection.
#include <gtest/gtest.h>

#include <limits>

#include "today_layout.h"

namespace shell {
namespace {

TodayItemValues Values(const char16_t* name, const char16_t* dll) {
    TodayItemValues v;
    v.name = name;
    if (dll) v.dll = dll;
    return v;
}

TEST(TodayItems, ValuesBecomeEntries) {
    TodayItemValues full = Values(u"VantorToday", u"C:\\windows\\VantorToday.dll");
    full.dll->push_back(u'\0');  // the terminator the registry keeps
    full.order = 2;
    full.enabled = 1;
    full.options = 1;
    const std::optional<TodayItemEntry> e = MakeItemEntry(full);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name, u"VantorToday");
    EXPECT_EQ(e->dll, u"C:\\windows\\VantorToday.dll");
    EXPECT_EQ(e->order, 2u);
    EXPECT_TRUE(e->enabled);
    EXPECT_TRUE(e->options);

    // Missing values: enabled, last in order, no options.
    const std::optional<TodayItemEntry> bare = MakeItemEntry(Values(u"Plain", u"plain.dll"));
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->enabled);
    EXPECT_EQ(bare->order, std::numeric_limits<uint32_t>::max());
    EXPECT_FALSE(bare->options);

    TodayItemValues off = Values(u"Off", u"off.dll");
    off.enabled = 0;
    off.options = 7;
    ASSERT_TRUE(MakeItemEntry(off));
    EXPECT_FALSE(MakeItemEntry(off)->enabled);
    EXPECT_TRUE(MakeItemEntry(off)->options);
}

TEST(TodayItems, KeysThatCannotBeItemsAreSkipped) {
    struct Case {
        const char* why;
        TodayItemValues values;
    };
    const Case kCases[] = {
        {"no DLL value", Values(u"NoDll", nullptr)},
        {"an empty DLL", Values(u"Empty", u"")},
        {"a DLL of terminators", Values(u"Nul", u"\0\0")},
        {"no name", Values(u"", u"x.dll")},
        {"a name longer than the record holds", Values(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", u"x.dll")},
        {"a path longer than the record holds", Values(u"Long", std::u16string(260, u'a').c_str())},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(MakeItemEntry(c.values));
    }
    EXPECT_TRUE(MakeItemEntry(Values(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", std::u16string(259, u'a').c_str())));
}

TEST(TodayItems, EnabledItemsInOrderThenByName) {
    auto entry = [](const char16_t* name, uint32_t order, bool enabled) {
        TodayItemEntry e;
        e.name = name;
        e.dll = u"x.dll";
        e.order = order;
        e.enabled = enabled;
        return e;
    };
    const std::vector<TodayItemEntry> shown = ItemsToShow({
        entry(u"zeta", 5, true),
        entry(u"Off", 0, false),
        entry(u"beta", 5, true),
        entry(u"Alpha", 5, true),
        entry(u"first", 1, true),
        entry(u"unordered", std::numeric_limits<uint32_t>::max(), true),
    });
    std::vector<std::u16string> names;
    for (const TodayItemEntry& e : shown) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"first", u"Alpha", u"beta", u"zeta", u"unordered"}));
    EXPECT_TRUE(ItemsToShow({entry(u"Off", 0, false)}).empty());
}

TEST(TodayItems, StackedOneUnderTheOther) {
    const std::vector<ItemSlot> slots = StackItems({40, 0, 26, -5, 10}, 3);
    ASSERT_EQ(slots.size(), 5u);
    const int wantTop[] = {3, 43, 43, 69, 69};
    const int wantHeight[] = {40, 0, 26, 0, 10};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slots[i].top, wantTop[i]);
        EXPECT_EQ(slots[i].height, wantHeight[i]);
    }
    struct Hit {
        int y, item;
    };
    const Hit kHits[] = {{2, -1}, {3, 0}, {42, 0}, {43, 2}, {68, 2}, {69, 4}, {78, 4}, {79, -1}};
    for (const Hit& h : kHits) {
        SCOPED_TRACE(h.y);
        EXPECT_EQ(ItemAt(slots, h.y), h.item);
    }
    EXPECT_TRUE(StackItems({}).empty());
}

TEST(TodayItems, SelectionMovesAndStopsAtTheEnds) {
    struct Case {
        int current, count, step, want;
    };
    const Case kCases[] = {
        {-1, 3, +1, 0},  // nothing selected: down takes the first
        {-1, 3, -1, 2},  // up takes the last
        {0, 3, +1, 1},
        {1, 3, -1, 0},
        {2, 3, +1, 2},   // stops at the last
        {0, 3, -1, 0},   // and at the first
        {0, 1, +1, 0},
        {5, 3, +1, 0},   // a selection gone with its item starts again
        {-1, 0, +1, -1}, // no items, no selection
        {0, 0, -1, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.current << " of " << c.count << " step " << c.step);
        EXPECT_EQ(MoveSelection(c.current, c.count, c.step), c.want);
    }
}

}  // namespace
}  // namespace shell
