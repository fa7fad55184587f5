#include "today_layout.h"

#include <algorithm>
#include <limits>

namespace shell {

namespace {

std::u16string WithoutTerminators(std::u16string s) {
    while (!s.empty() && s.back() == u'\0') s.pop_back();
    const size_t nul = s.find(u'\0');
    if (nul != std::u16string::npos) s.resize(nul);
    return s;
}

char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool NameLess(const std::u16string& a, const std::u16string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char16_t x, char16_t y) { return FoldAscii(x) < FoldAscii(y); });
}

}  // namespace

std::optional<TodayItemEntry> MakeItemEntry(const TodayItemValues& values) {
    if (values.name.empty() || values.name.size() > kMaxItemName || !values.dll) return std::nullopt;
    TodayItemEntry entry;
    entry.name = values.name;
    entry.dll = WithoutTerminators(*values.dll);
    if (entry.dll.empty() || entry.dll.size() > kMaxItemPath) return std::nullopt;
    entry.order = values.order.value_or(std::numeric_limits<uint32_t>::max());
    entry.enabled = values.enabled.value_or(1) != 0;
    entry.options = values.options.value_or(0) != 0;
    return entry;
}

std::vector<TodayItemEntry> ItemsToShow(std::vector<TodayItemEntry> entries) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const TodayItemEntry& e) { return !e.enabled; }),
                  entries.end());
    std::stable_sort(entries.begin(), entries.end(), [](const TodayItemEntry& a, const TodayItemEntry& b) {
        if (a.order != b.order) return a.order < b.order;
        return NameLess(a.name, b.name);
    });
    return entries;
}

std::vector<ItemSlot> StackItems(const std::vector<int>& heights, int top) {
    std::vector<ItemSlot> slots;
    slots.reserve(heights.size());
    for (int h : heights) {
        const int height = std::max(h, 0);
        slots.push_back({top, height});
        top += height;
    }
    return slots;
}

int ItemAt(const std::vector<ItemSlot>& slots, int y) {
    for (size_t i = 0; i < slots.size(); ++i)
        if (y >= slots[i].top && y < slots[i].top + slots[i].height) return static_cast<int>(i);
    return -1;
}

int MoveSelection(int current, int count, int step) {
    if (count <= 0) return -1;
    if (current < 0 || current >= count) return step < 0 ? count - 1 : 0;
    return std::clamp(current + (step < 0 ? -1 : step > 0 ? 1 : 0), 0, count - 1);
}

}  // namespace shell
