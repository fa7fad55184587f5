#include "line_records.h"

#include <cstring>

namespace phone {
namespace {

// A text's bytes in a record: UTF-16LE with its terminator; none for "".
uint32_t TextBytes(const std::u16string& s) { return s.empty() ? 0 : static_cast<uint32_t>((s.size() + 1) * 2); }

void PutText(uint8_t* record, uint32_t offset, const std::u16string& s) {
    for (size_t i = 0; i <= s.size(); ++i) {
        char16_t c = i < s.size() ? s[i] : u'\0';
        record[offset + 2 * i] = static_cast<uint8_t>(c & 0xFF);
        record[offset + 2 * i + 1] = static_cast<uint8_t>(c >> 8);
    }
}

// Lays out texts after a fixed part, each at a (size, offset) pair of
// fields starting at firstField. Returns how the record was filled.
RecordFill FillTexts(uint8_t* record, uint32_t totalSize, uint32_t fixedSize, size_t firstField,
                     const std::vector<const std::u16string*>& texts) {
    if (totalSize < fixedSize) return RecordFill::kTooSmall;
    std::memset(record + 4, 0, fixedSize - 4);
    uint32_t needed = fixedSize;
    for (const std::u16string* t : texts) needed += TextBytes(*t);
    SetField(record, 1, needed);
    if (needed > totalSize) {
        SetField(record, 2, fixedSize);
        return RecordFill::kNeedsMore;
    }
    uint32_t at = fixedSize;
    for (size_t i = 0; i < texts.size(); ++i) {
        uint32_t bytes = TextBytes(*texts[i]);
        if (bytes == 0) continue;
        SetField(record, firstField + 2 * i, bytes);
        SetField(record, firstField + 2 * i + 1, at);
        PutText(record, at, *texts[i]);
        at += bytes;
    }
    SetField(record, 2, needed);
    return RecordFill::kFilled;
}

}  // namespace

uint32_t Field(const uint8_t* record, size_t index) {
    const uint8_t* p = record + 4 * index;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

void SetField(uint8_t* record, size_t index, uint32_t value) {
    uint8_t* p = record + 4 * index;
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

RecordFill FillDevCaps(uint8_t* record, uint32_t totalSize, uint32_t permanentId, const std::u16string& lineName) {
    RecordFill fill = FillTexts(record, totalSize, kDevCapsFixedSize, kDevCapsLineNameSizeField, {&lineName});
    if (fill != RecordFill::kTooSmall) SetField(record, 7, permanentId);
    return fill;
}

RecordFill FillGeneralInfo(uint8_t* record, uint32_t totalSize, const GeneralInfo& info) {
    return FillTexts(record, totalSize, kGeneralInfoFixedSize, 3,
                     {&info.manufacturer, &info.model, &info.revision, &info.serialNumber, &info.subscriberNumber});
}

std::vector<std::u16string> LineNames(bool hasCellularLine) {
    std::vector<std::u16string> names{u"Hayes Compatible on COM1:"};
    if (hasCellularLine) names.push_back(u"Cellular Line");
    return names;
}

PhoneCall PhoneCallNamed(const std::u16string& name) {
    struct Named {
        const char16_t* name;
        PhoneCall call;
    };
    static const Named kCalls[] = {
        {u"lineInitializeEx", PhoneCall::kInitialize},
        {u"lineNegotiateAPIVersion", PhoneCall::kNegotiateApiVersion},
        {u"lineGetDevCaps", PhoneCall::kGetDevCaps},
        {u"lineOpen", PhoneCall::kOpen},
        {u"lineNegotiateExtVersion", PhoneCall::kNegotiateExtVersion},
        {u"lineGetGeneralInfo", PhoneCall::kGetGeneralInfo},
    };
    for (const Named& n : kCalls)
        if (name == n.name) return n.call;
    return PhoneCall::kNone;
}

}  // namespace phone
