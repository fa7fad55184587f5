#include "line_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::u16string TextAt(const std::vector<uint8_t>& r, uint32_t offset, uint32_t size) {
    std::u16string s;
    for (uint32_t i = 0; i + 1 < size; i += 2) s.push_back(static_cast<char16_t>(r[offset + i] | r[offset + i + 1] << 8));
    if (!s.empty() && s.back() == u'\0') s.pop_back();
    return s;
}

std::vector<uint8_t> Record(uint32_t total) {
    std::vector<uint8_t> r(total + 64, 0xAB);  // room past the end shows writes beyond it
    phone::SetField(r.data(), 0, total);
    return r;
}

TEST(LineRecords, DevCapsFirstAsksForRoomThenCarriesTheName) {
    std::vector<uint8_t> small = Record(phone::kDevCapsFixedSize);
    ASSERT_EQ(phone::FillDevCaps(small.data(), phone::kDevCapsFixedSize, 1, u"Cellular Line"), phone::RecordFill::kNeedsMore);
    uint32_t needed = phone::Field(small.data(), 1);
    EXPECT_EQ(needed, phone::kDevCapsFixedSize + 28u);  // 13 characters and the terminator
    EXPECT_EQ(phone::Field(small.data(), 2), phone::kDevCapsFixedSize);
    EXPECT_EQ(phone::Field(small.data(), phone::kDevCapsLineNameSizeField), 0u);
    EXPECT_EQ(small[phone::kDevCapsFixedSize], 0xAB) << "nothing written past the fixed part";

    std::vector<uint8_t> full = Record(needed);
    ASSERT_EQ(phone::FillDevCaps(full.data(), needed, 1, u"Cellular Line"), phone::RecordFill::kFilled);
    EXPECT_EQ(phone::Field(full.data(), 2), needed);
    EXPECT_EQ(phone::Field(full.data(), 7), 1u);
    uint32_t size = phone::Field(full.data(), phone::kDevCapsLineNameSizeField);
    uint32_t offset = phone::Field(full.data(), phone::kDevCapsLineNameOffsetField);
    EXPECT_EQ(offset, phone::kDevCapsFixedSize);
    EXPECT_EQ(TextAt(full, offset, size), u"Cellular Line");
    EXPECT_EQ(full[needed], 0xAB) << "nothing written past the record";
}

TEST(LineRecords, TooSmallForTheFixedPartIsRefusedUntouched) {
    std::vector<uint8_t> r = Record(51);
    EXPECT_EQ(phone::FillGeneralInfo(r.data(), 51, {}), phone::RecordFill::kTooSmall);
    EXPECT_EQ(r[4], 0xAB);
    std::vector<uint8_t> caps = Record(291);
    EXPECT_EQ(phone::FillDevCaps(caps.data(), 291, 0, u"x"), phone::RecordFill::kTooSmall);
}

TEST(LineRecords, GeneralInfoPlacesEveryTextAndLeavesAnEmptyOneAtZero) {
    phone::GeneralInfo info{u"Maker", u"M1", u"", u"42", u"0912345678"};
    std::vector<uint8_t> probe = Record(phone::kGeneralInfoFixedSize);
    ASSERT_EQ(phone::FillGeneralInfo(probe.data(), phone::kGeneralInfoFixedSize, info), phone::RecordFill::kNeedsMore);
    uint32_t needed = phone::Field(probe.data(), 1);
    EXPECT_EQ(needed, 52u + 12 + 6 + 0 + 6 + 22);

    std::vector<uint8_t> r = Record(needed);
    ASSERT_EQ(phone::FillGeneralInfo(r.data(), needed, info), phone::RecordFill::kFilled);
    const std::u16string expected[] = {u"Maker", u"M1", u"", u"42", u"0912345678"};
    for (size_t i = 0; i < 5; ++i) {
        uint32_t size = phone::Field(r.data(), 3 + 2 * i), offset = phone::Field(r.data(), 4 + 2 * i);
        if (expected[i].empty()) {
            EXPECT_EQ(size, 0u) << i;
            EXPECT_EQ(offset, 0u) << i;
        } else {
            EXPECT_EQ(TextAt(r, offset, size), expected[i]) << i;
        }
    }
    EXPECT_EQ(phone::Field(r.data(), phone::kGeneralInfoSubscriberSizeField), 22u);

    phone::GeneralInfo noNumber = info;
    noNumber.subscriberNumber.clear();
    std::vector<uint8_t> n = Record(200);
    ASSERT_EQ(phone::FillGeneralInfo(n.data(), 200, noNumber), phone::RecordFill::kFilled);
    EXPECT_EQ(phone::Field(n.data(), phone::kGeneralInfoSubscriberSizeField), 0u);
}

TEST(LineRecords, TheCellularLineComesAfterAModemPortOrNotAtAll) {
    std::vector<std::u16string> with = phone::LineNames(true), without = phone::LineNames(false);
    ASSERT_EQ(with.size(), 2u);
    EXPECT_NE(with[0], u"Cellular Line");
    EXPECT_EQ(with[1], u"Cellular Line");
    for (const std::u16string& n : without) EXPECT_NE(n, u"Cellular Line");
}

TEST(LineRecords, FailingCallsByName) {
    struct Case {
        const char16_t* name;
        phone::PhoneCall call;
    };
    const Case cases[] = {
        {u"lineInitializeEx", phone::PhoneCall::kInitialize},
        {u"lineNegotiateAPIVersion", phone::PhoneCall::kNegotiateApiVersion},
        {u"lineGetDevCaps", phone::PhoneCall::kGetDevCaps},
        {u"lineOpen", phone::PhoneCall::kOpen},
        {u"lineNegotiateExtVersion", phone::PhoneCall::kNegotiateExtVersion},
        {u"lineGetGeneralInfo", phone::PhoneCall::kGetGeneralInfo},
        {u"", phone::PhoneCall::kNone},
        {u"lineopen", phone::PhoneCall::kNone},
    };
    for (const Case& c : cases) EXPECT_EQ(phone::PhoneCallNamed(c.name), c.call) << static_cast<int>(c.call);
}

}  // namespace
