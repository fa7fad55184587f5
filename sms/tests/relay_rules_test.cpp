#include "relay_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "line_records.h"

namespace {

// A general-information record as the device's line fills it.
std::vector<uint8_t> LineRecord(const std::u16string& number) {
    phone::GeneralInfo info{u"VantorSoft", u"Vantor Phone", u"1.0", u"1", number};
    std::vector<uint8_t> probe(phone::kGeneralInfoFixedSize);
    phone::SetField(probe.data(), 0, phone::kGeneralInfoFixedSize);
    (void)phone::FillGeneralInfo(probe.data(), phone::kGeneralInfoFixedSize, info);
    uint32_t needed = phone::Field(probe.data(), 1);
    std::vector<uint8_t> record(needed);
    phone::SetField(record.data(), 0, needed);
    EXPECT_EQ(phone::FillGeneralInfo(record.data(), needed, info), phone::RecordFill::kFilled);
    return record;
}

struct IdentifierCase {
    std::u16string number;
    std::u16string identifier;
    const char* why;
};

TEST(LineIdentifier, FromTheLinesSubscriberNumber) {
    const IdentifierCase cases[] = {
        {u"0912345678", u"0912345678", "a mobile number as it is"},
        {u"+84912345678", u"+84912345678", "an international one"},
        {u"1234567890123456", u"1234567890123456", "16 characters fit"},
        {u"12345678901234567", u"1234567890123456", "17 are cut to their first 16"},
        {u"+8491234567890123456", u"+849123456789012", "a long one with its + cut too"},
        {u"", u"Co loi", "the line reports an empty number"},
    };
    for (const IdentifierCase& c : cases) {
        std::vector<uint8_t> record = LineRecord(c.number);
        sms::LineIdentifier id = sms::IdentifierFromGeneralInfo(record.data(), record.size());
        EXPECT_EQ(id.text, c.identifier) << c.why;
        EXPECT_TRUE(id.haveSubscriber) << c.why;
    }
}

TEST(LineIdentifier, AFailedQueryOrABrokenRecordIs0000) {
    sms::LineIdentifier failed = sms::FailedLineQuery();
    EXPECT_EQ(failed.text, u"0000");
    EXPECT_FALSE(failed.haveSubscriber);

    std::vector<uint8_t> record = LineRecord(u"0912345678");
    uint32_t size = phone::Field(record.data(), phone::kGeneralInfoSubscriberSizeField);
    EXPECT_EQ(sms::IdentifierFromGeneralInfo(record.data(), 51).text, u"0000") << "shorter than the fixed part";
    EXPECT_EQ(sms::IdentifierFromGeneralInfo(record.data(), record.size() - 2).text, u"0000")
        << "the number runs past the record";
    std::vector<uint8_t> odd = record;
    phone::SetField(odd.data(), phone::kGeneralInfoSubscriberSizeField, size - 1);
    EXPECT_EQ(sms::IdentifierFromGeneralInfo(odd.data(), odd.size()).text, u"0000") << "half a character";
    std::vector<uint8_t> inside = record;
    phone::SetField(inside.data(), phone::kGeneralInfoSubscriberOffsetField, 8);
    EXPECT_EQ(sms::IdentifierFromGeneralInfo(inside.data(), inside.size()).text, u"0000") << "inside the fixed part";
    std::vector<uint8_t> huge = record;
    phone::SetField(huge.data(), phone::kGeneralInfoSubscriberSizeField, 0xFFFFFFFEu);
    EXPECT_EQ(sms::IdentifierFromGeneralInfo(huge.data(), huge.size()).text, u"0000") << "a size that wraps";
    EXPECT_EQ(sms::IdentifierFromGeneralInfo(nullptr, 100).text, u"0000");
}

TEST(LineIdentifier, AnUnterminatedNumberEndsWithItsSizeAndOnlyATerminatorIsEmpty) {
    std::vector<uint8_t> record = LineRecord(u"0912345678");
    uint32_t offset = phone::Field(record.data(), phone::kGeneralInfoSubscriberOffsetField);
    // Drop the terminator from the size: the text is still the ten digits.
    phone::SetField(record.data(), phone::kGeneralInfoSubscriberSizeField, 20);
    EXPECT_EQ(sms::IdentifierFromGeneralInfo(record.data(), record.size()).text, u"0912345678");
    record[offset] = 0;
    record[offset + 1] = 0;
    sms::LineIdentifier empty = sms::IdentifierFromGeneralInfo(record.data(), record.size());
    EXPECT_EQ(empty.text, u"Co loi");
    EXPECT_TRUE(empty.haveSubscriber);
}

TEST(ServiceNumbers, EachTierHasItsSettingAndEveryOtherPriceTheDefault) {
    struct Case {
        unsigned price;
        const char16_t* setting;
    };
    const Case cases[] = {
        {2000, u"Tier2000"}, {3000, u"Tier3000"}, {4000, u"Tier4000"},  {5000, u"Tier5000"},
        {15000, u"Tier15000"}, {500, u"Default"}, {1000, u"Default"}, {0, u"Default"},
        {2001, u"Default"},  {10000, u"Default"},
    };
    for (const Case& c : cases) EXPECT_EQ(std::u16string(sms::ServiceNumberSetting(c.price)), c.setting) << c.price;
    EXPECT_EQ(std::u16string(sms::kContactSetting), u"Contact");
}

TEST(ServiceNumbers, OnlyDigitsWithAnOptionalPlusAreNumbers) {
    EXPECT_TRUE(sms::IsPhoneNumber(u"8276"));
    EXPECT_TRUE(sms::IsPhoneNumber(u"0900000000"));
    EXPECT_TRUE(sms::IsPhoneNumber(u"+84900000000"));
    EXPECT_FALSE(sms::IsPhoneNumber(u""));
    EXPECT_FALSE(sms::IsPhoneNumber(u"+"));
    EXPECT_FALSE(sms::IsPhoneNumber(u" 827"));
    EXPECT_FALSE(sms::IsPhoneNumber(u"8276\r\n"));
    EXPECT_FALSE(sms::IsPhoneNumber(u"123456789012345678901"));
}

}  // namespace
