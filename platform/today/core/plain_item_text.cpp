#include "plain_item_text.h"

namespace today {

namespace {

const char16_t* const kWeekdays[] = {u"Chủ nhật", u"Thứ hai", u"Thứ ba", u"Thứ tư",
                                     u"Thứ năm",  u"Thứ sáu", u"Thứ bảy"};

std::u16string TwoDigits(int v) {
    std::u16string s;
    s += static_cast<char16_t>(u'0' + (v / 10) % 10);
    s += static_cast<char16_t>(u'0' + v % 10);
    return s;
}

std::u16string Number(int v) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
        v /= 10;
    } while (v > 0);
    return digits;
}

}  // namespace

std::u16string PlainDateLine(int year, int month, int day, int weekday) {
    std::u16string line;
    if (weekday >= 0 && weekday < 7) line = std::u16string(kWeekdays[weekday]) + u", ";
    return line + TwoDigits(day) + u"/" + TwoDigits(month) + u"/" + Number(year < 0 ? 0 : year);
}

std::u16string PlainOwnerLine(const std::u16string& name) {
    size_t first = name.find_first_not_of(u" \t");
    if (first == std::u16string::npos) return u"Chủ máy: (chưa đặt tên)";
    size_t last = name.find_last_not_of(u" \t");
    std::u16string kept = name.substr(first, last - first + 1);
    if (kept.size() > 40) kept.resize(40);
    return u"Chủ máy: " + kept;
}

}  // namespace today
