// The texts of the plain Today item: the device's date with its weekday and
// the owner's name (a device setting).
#ifndef LV_TODAY_PLAIN_ITEM_TEXT_H
#define LV_TODAY_PLAIN_ITEM_TEXT_H

#include <string>

namespace today {

// "Thứ sáu, 25/12/2026": weekday 0 is Sunday ("Chủ nhật"); an out-of-range
// weekday gives the date alone.
std::u16string PlainDateLine(int year, int month, int day, int weekday);

// "Chủ máy: <name>", or "Chủ máy: (chưa đặt tên)" when the name is empty
// or only spaces. At most 40 characters of the name are kept.
std::u16string PlainOwnerLine(const std::u16string& name);

}  // namespace today

#endif  // LV_TODAY_PLAIN_ITEM_TEXT_H
