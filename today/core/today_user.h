// The Today item's personal file "\My Documents\user.dat": one 958-byte
// record with the user's name, birth date and sex, little-endian. It is the
// item's own file, apart from the program's profile.
#ifndef LV_TODAY_TODAY_USER_H
#define LV_TODAY_TODAY_USER_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "file_io.h"

namespace today {

constexpr size_t kUserNameUnits = 370;
// What the options page stores of a name, in UTF-16 units.
constexpr size_t kUserNameMaxChars = 259;

// Eight 16-bit fields, as the platform's SYSTEMTIME.
struct UserDate {
    uint16_t wYear;
    uint16_t wMonth;
    uint16_t wDayOfWeek;
    uint16_t wDay;
    uint16_t wHour;
    uint16_t wMinute;
    uint16_t wSecond;
    uint16_t wMilliseconds;
};

}  // namespace today

struct tagTODAYUSER {
    char16_t szName[today::kUserNameUnits];  // NUL-terminated
    uint8_t reserved[200];                   // kept as read
    today::UserDate stBirth;
    uint8_t bMale;  // 1: "Mr:", 0: "Ms:"
    uint8_t padding;
};
static_assert(sizeof(tagTODAYUSER) == 958, "tagTODAYUSER is a file record");
static_assert(offsetof(tagTODAYUSER, reserved) == 740, "tagTODAYUSER layout");
static_assert(offsetof(tagTODAYUSER, stBirth) == 940, "tagTODAYUSER layout");
static_assert(offsetof(tagTODAYUSER, bMale) == 956, "tagTODAYUSER layout");

namespace today {

constexpr size_t kUserRecordSize = sizeof(tagTODAYUSER);

void EncodeTodayUser(const tagTODAYUSER& user, uint8_t* bytes);
tagTODAYUSER DecodeTodayUser(const uint8_t* bytes);

// Reads the file at `path` over the record: the bytes the file holds (at
// most 958) replace the record's leading bytes, the rest keep their value.
// A missing file is created empty and leaves the record as it is.
lv::ReadStatus ReadTodayUser(const std::string& path, tagTODAYUSER& user);

// Replaces the file with the 958-byte record, atomically.
lv::SaveStatus WriteTodayUser(const std::string& path, const tagTODAYUSER& user);

// The name up to its terminator (the whole field when it has none).
std::u16string UserName(const tagTODAYUSER& user);
// Stores at most kUserNameMaxChars units of `name`, terminated, the rest of
// the field zero.
void SetUserName(tagTODAYUSER& user, const std::u16string& name);

}  // namespace today

#endif  // LV_TODAY_TODAY_USER_H
