// What TextRelay decides without the platform: the phone line's identifier
// from the line's general-information record, and the installation
// setting that holds the service number of a price.
#ifndef LV_SMS_RELAY_RULES_H
#define LV_SMS_RELAY_RULES_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace sms {

// The identifier's longest length, in UTF-16 units.
constexpr size_t kSubscriberLength = 16;

struct LineIdentifier {
    std::u16string text;
    bool haveSubscriber;
};

// The identifier when telephony, the cellular line or one of its calls
// failed: "0000".
LineIdentifier FailedLineQuery();

// The identifier from a general-information record of `size` bytes (the
// record as the line filled it: 32-bit little-endian fields, the 12th the
// subscriber number's size in bytes, the 13th its offset). A number of size
// 0, or one that is only a terminator, gives "Co loi"; a longer one is cut to
// its first 16 units, at its terminator if it has one. A number that lies
// outside the record or has an odd size is a failed query.
LineIdentifier IdentifierFromGeneralInfo(const uint8_t* record, size_t size);

// The name of the installation setting holding the service number for a
// price: "Tier2000", "Tier3000", "Tier4000", "Tier5000", "Tier15000", and
// "Default" for every other price.
const char16_t* ServiceNumberSetting(unsigned price);

// The setting holding the maker's contact number.
constexpr char16_t kContactSetting[] = u"Contact";

// True for a number the relay may send to: an optional "+" then 1 to 20
// digits. An installation setting of any other form is not used.
bool IsPhoneNumber(const std::u16string& number);

}  // namespace sms

#endif  // LV_SMS_RELAY_RULES_H
