// The plain Today item's two lines.
#include <gtest/gtest.h>

#include "plain_item_text.h"

namespace today {
namespace {

// The last argument is the weekday, 0 for Sunday to 6 for Saturday; 7 is out of range and leaves
// the weekday out. Day and month are padded to two digits, the year is not.
TEST(PlainItemText, DateLine) {
    EXPECT_EQ(PlainDateLine(2026, 12, 25, 5), u"Thứ sáu, 25/12/2026");
    EXPECT_EQ(PlainDateLine(2027, 1, 3, 0), u"Chủ nhật, 03/01/2027");
    EXPECT_EQ(PlainDateLine(2027, 1, 9, 6), u"Thứ bảy, 09/01/2027");
    EXPECT_EQ(PlainDateLine(905, 7, 1, 7), u"01/07/905");
}

// Blanks around the name are trimmed, a name with nothing left gets the placeholder, and 50
// characters are cut to 40.
TEST(PlainItemText, OwnerLine) {
    EXPECT_EQ(PlainOwnerLine(u"Nguyễn Văn An"), u"Chủ máy: Nguyễn Văn An");
    EXPECT_EQ(PlainOwnerLine(u"  Lan \t"), u"Chủ máy: Lan");
    EXPECT_EQ(PlainOwnerLine(u" \t "), u"Chủ máy: (chưa đặt tên)");
    EXPECT_EQ(PlainOwnerLine(u""), u"Chủ máy: (chưa đặt tên)");
    EXPECT_EQ(PlainOwnerLine(std::u16string(50, u'x')), u"Chủ máy: " + std::u16string(40, u'x'));
}

}  // namespace
}  // namespace today
