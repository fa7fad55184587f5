// The Today screen's portable half: the registered items as read from the
// registry, the order they are shown in, their places one under the other,
// and the selection moved by the direction pad or a tap.
#ifndef LV_SHELL_TODAY_LAYOUT_H
#define LV_SHELL_TODAY_LAYOUT_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shell {

// Longest key name and library path an item record holds, terminator
// excluded (the record's fixed arrays are one longer).
constexpr size_t kMaxItemName = 31;
constexpr size_t kMaxItemPath = 259;

struct TodayItemEntry {
    std::u16string name;  // the registry key's name
    std::u16string dll;   // "DLL"
    uint32_t order = 0;   // "Order"; items without one come last
    bool enabled = true;  // "Enabled"
    bool options = false; // "Options"
};

// The values of one item's key as the registry gave them (a missing value
// is empty). A string may carry the terminators the registry keeps.
struct TodayItemValues {
    std::u16string name;
    std::optional<std::u16string> dll;
    std::optional<uint32_t> order;
    std::optional<uint32_t> enabled;
    std::optional<uint32_t> options;
};

// The entry of one key, or nothing when it cannot be an item: no "DLL" (or
// an empty one), a name or path too long for the item record. A missing
// "Enabled" means enabled, a missing "Order" places the item after the
// others, a missing "Options" means none.
std::optional<TodayItemEntry> MakeItemEntry(const TodayItemValues& values);

// The items to load, in screen order: the enabled ones, by "Order", then by
// name (case-insensitive for ASCII letters) among equal orders.
std::vector<TodayItemEntry> ItemsToShow(std::vector<TodayItemEntry> entries);

struct ItemSlot {
    int top = 0;
    int height = 0;
};

// Places items of the given heights one under the other from `top`; a
// negative height counts as 0.
std::vector<ItemSlot> StackItems(const std::vector<int>& heights, int top = 0);

// The item whose slot holds y, or -1 (items of height 0 hold nothing).
int ItemAt(const std::vector<ItemSlot>& slots, int y);

// The selection after a press of up (step -1) or down (+1) with `current`
// selected (-1: none) among `count` items. From no selection, down selects
// the first item and up the last; the selection stops at either end. With
// no items the result is -1.
int MoveSelection(int current, int count, int step);

}  // namespace shell

#endif  // LV_SHELL_TODAY_LAYOUT_H
