/*
 * Decides from plain data, with no platform calls, which identifier a line has, which setting
 * belongs to a price and whether a number has a valid form. The record is checked in full before
 * its text is touched, and failures come back as ordinary values.
 */
#include "relay_rules.h"

namespace sms {
namespace {

constexpr size_t kSubscriberSizeField = 11;
constexpr size_t kSubscriberOffsetField = 12;
// Thirteen 4-byte fields, 13 * 4 = 52, so both subscriber fields can be read once the size is
// checked.
constexpr size_t kFixedSize = 52;

// Builds the value byte by byte, independent of the record's alignment and the machine's byte
// order.
uint32_t Field(const uint8_t* record, size_t index) {
    const uint8_t* p = record + 4 * index;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

LineIdentifier FailedLineQuery() { return {u"0000", false}; }

LineIdentifier IdentifierFromGeneralInfo(const uint8_t* record, size_t size) {
    if (!record || size < kFixedSize) return FailedLineQuery();
    // Widened to 64 bits so that offset + bytes below cannot wrap around and pass the bounds
    // check.
    uint64_t bytes = Field(record, kSubscriberSizeField);
    uint64_t offset = Field(record, kSubscriberOffsetField);
    if (bytes == 0) return {u"Co loi", true};
    if (bytes % 2 != 0 || offset < kFixedSize || offset + bytes > size) return FailedLineQuery();
    std::u16string number;
    for (uint64_t i = 0; i < bytes; i += 2) {
        char16_t c = static_cast<char16_t>(record[offset + i] | record[offset + i + 1] << 8);
        if (c == u'\0') break;
        number.push_back(c);
    }
    if (number.empty()) return {u"Co loi", true};
    if (number.size() > kSubscriberLength) number.resize(kSubscriberLength);
    return {number, true};
}

const char16_t* ServiceNumberSetting(unsigned price) {
    switch (price) {
    case 2000: return u"Tier2000";
    case 3000: return u"Tier3000";
    case 4000: return u"Tier4000";
    case 5000: return u"Tier5000";
    case 15000: return u"Tier15000";
    default: return u"Default";
    }
}

bool IsPhoneNumber(const std::u16string& number) {
    // A leading "+" is skipped and not counted, so "+" alone has 0 digits and is refused.
    size_t start = !number.empty() && number[0] == u'+' ? 1 : 0;
    size_t digits = number.size() - start;
    if (digits == 0 || digits > 20) return false;
    for (size_t i = start; i < number.size(); ++i)
        if (number[i] < u'0' || number[i] > u'9') return false;
    return true;
}

}  // namespace sms
