/*
 * Turns the personal record into its file bytes and back, and loads, saves and edits it. Both file
 * functions go through the same encode and decode pair, which places each field at the struct's
 * own offset but fixes the byte order itself. Reading lays the file's bytes over the caller's
 * record, so that record must hold meaningful values beforehand.
 */
#include "today_user.h"

#include <cstring>

namespace today {

namespace {

void Put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr size_t kBirthOffset = offsetof(tagTODAYUSER, stBirth);
constexpr size_t kReservedOffset = offsetof(tagTODAYUSER, reserved);
constexpr size_t kMaleOffset = offsetof(tagTODAYUSER, bMale);

}  // namespace

// Needs room for kUserRecordSize bytes. Name, reserved bytes, date and the last two bytes cover
// 740 + 200 + 16 + 2 = 958, so no byte of the buffer stays unset.
void EncodeTodayUser(const tagTODAYUSER& user, uint8_t* bytes) {
    for (size_t i = 0; i < kUserNameUnits; ++i) Put16(bytes + 2 * i, static_cast<uint16_t>(user.szName[i]));
    std::memcpy(bytes + kReservedOffset, user.reserved, sizeof user.reserved);
    const uint16_t fields[8] = {user.stBirth.wYear,   user.stBirth.wMonth,  user.stBirth.wDayOfWeek,
                                user.stBirth.wDay,    user.stBirth.wHour,   user.stBirth.wMinute,
                                user.stBirth.wSecond, user.stBirth.wMilliseconds};
    for (size_t i = 0; i < 8; ++i) Put16(bytes + kBirthOffset + 2 * i, fields[i]);
    bytes[kMaleOffset] = user.bMale;
    // The padding is carried along too, so decoding and encoding again gives the same bytes.
    bytes[kMaleOffset + 1] = user.padding;
}

tagTODAYUSER DecodeTodayUser(const uint8_t* bytes) {
    tagTODAYUSER user{};
    for (size_t i = 0; i < kUserNameUnits; ++i) user.szName[i] = static_cast<char16_t>(Get16(bytes + 2 * i));
    std::memcpy(user.reserved, bytes + kReservedOffset, sizeof user.reserved);
    uint16_t fields[8];
    for (size_t i = 0; i < 8; ++i) fields[i] = Get16(bytes + kBirthOffset + 2 * i);
    user.stBirth = {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7]};
    user.bMale = bytes[kMaleOffset];
    user.padding = bytes[kMaleOffset + 1];
    return user;
}

lv::ReadStatus ReadTodayUser(const std::string& path, tagTODAYUSER& user) {
    uint8_t bytes[kUserRecordSize];
    // The current record is the base for a short file: one of 740 bytes replaces the name, while
    // reserved bytes, date and sex keep their values.
    EncodeTodayUser(user, bytes);
    uint8_t read[kUserRecordSize];
    size_t filled = 0;
    lv::ReadOptions options;
    options.createIfMissing = true;
    const lv::ReadStatus status = lv::ReadFileStart(path, read, sizeof read, filled, options);
    // A failed read changes nothing: half a record would mix two names.
    if (status != lv::ReadStatus::kOk) return status;
    // With an empty file `filled` is 0 and the record decodes back to what it was.
    std::memcpy(bytes, read, filled);
    user = DecodeTodayUser(bytes);
    return status;
}

lv::SaveStatus WriteTodayUser(const std::string& path, const tagTODAYUSER& user) {
    uint8_t bytes[kUserRecordSize];
    EncodeTodayUser(user, bytes);
    return lv::SaveFileAtomically(path, bytes, sizeof bytes);
}

std::u16string UserName(const tagTODAYUSER& user) {
    size_t n = 0;
    while (n < kUserNameUnits && user.szName[n] != 0) ++n;
    return std::u16string(user.szName, n);
}

void SetUserName(tagTODAYUSER& user, const std::u16string& name) {
    size_t n = name.size() < kUserNameMaxChars ? name.size() : kUserNameMaxChars;
    // Never cut between the two halves of a surrogate pair.
    if (n > 0 && n < name.size() && name[n - 1] >= 0xD800 && name[n - 1] <= 0xDBFF) --n;
    // Clearing the whole field removes the tail of a longer old name and supplies the terminator,
    // for which 259 units out of 370 leave room.
    std::memset(user.szName, 0, sizeof user.szName);
    for (size_t i = 0; i < n; ++i) user.szName[i] = name[i];
}

}  // namespace today
