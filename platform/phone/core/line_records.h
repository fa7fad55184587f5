// The telephony records the device's phone line fills, as byte layouts of
// 32-bit little-endian fields followed by their variable parts (texts in
// UTF-16 with their terminator, addressed by a size and an offset from the
// record's start). The caller sets the record's total size; a record too
// small for its fixed part is refused; one too small for the variable parts
// gets its fixed part with the size it needs, and no variable part.
#ifndef LV_PHONE_LINE_RECORDS_H
#define LV_PHONE_LINE_RECORDS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace phone {

// Line device capabilities: total, needed and used size, provider info
// (size, offset), switch info (size, offset), permanent line id, line name
// (size, offset), then fields this device leaves zero.
constexpr uint32_t kDevCapsFixedSize = 292;
constexpr size_t kDevCapsLineNameSizeField = 8;
constexpr size_t kDevCapsLineNameOffsetField = 9;

// The cellular line's general information: total, needed and used size,
// then size and offset of the manufacturer, model, revision, serial number
// and subscriber number.
constexpr uint32_t kGeneralInfoFixedSize = 52;
constexpr size_t kGeneralInfoSubscriberSizeField = 11;
constexpr size_t kGeneralInfoSubscriberOffsetField = 12;

enum class RecordFill {
    kFilled,    // fixed and variable parts written
    kNeedsMore, // fixed part written, its needed size says how much more
    kTooSmall,  // not even the fixed part fits: nothing written
};

// The field index-th 32-bit field of a record.
uint32_t Field(const uint8_t* record, size_t index);
void SetField(uint8_t* record, size_t index, uint32_t value);

// Fills the capabilities record of a line named lineName; totalSize is the
// record's first field as the caller set it.
RecordFill FillDevCaps(uint8_t* record, uint32_t totalSize, uint32_t permanentId, const std::u16string& lineName);

struct GeneralInfo {
    std::u16string manufacturer, model, revision, serialNumber, subscriberNumber;
};

// Fills the general-information record. An empty text has size 0 and
// offset 0.
RecordFill FillGeneralInfo(uint8_t* record, uint32_t totalSize, const GeneralInfo& info);

// The names of the device's line devices, in device order: a modem port,
// then the cellular line "Cellular Line" when the device has one.
std::vector<std::u16string> LineNames(bool hasCellularLine);

// The telephony calls a device setting can make fail, for tests of their
// callers.
enum class PhoneCall {
    kNone,
    kInitialize,
    kNegotiateApiVersion,
    kGetDevCaps,
    kOpen,
    kNegotiateExtVersion,
    kGetGeneralInfo,
};

// The call of that name ("lineInitializeEx", "lineNegotiateAPIVersion",
// "lineGetDevCaps", "lineOpen", "lineNegotiateExtVersion",
// "lineGetGeneralInfo"); kNone for an empty or unknown name.
PhoneCall PhoneCallNamed(const std::u16string& name);

}  // namespace phone

#endif  // LV_PHONE_LINE_RECORDS_H
