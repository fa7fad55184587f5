// The paid almanac services and the service account, requested by one SMS
// each: the table of services by menu command, the confirmation text the
// user reads before anything is sent, and the request texts (a keyword
// followed by its parameters).
#ifndef LV_SERVICES_SERVICE_REQUEST_H
#define LV_SERVICES_SERVICE_REQUEST_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "user_info.h"

namespace services {

constexpr uint32_t kCmdAccount = 40039;     // "Gửi đăng ký "
constexpr uint32_t kCmdCommentary = 40080;  // "Bình giải"

// What follows the keyword: the profile, the current day, or a date range.
enum class ServiceParams { kAccount, kDay, kRange };

struct ServiceInfo {
    uint32_t command;
    const char16_t* keyword;  // "VTS XEMNGAY"
    const char16_t* title;    // for the commentary, a format of day, month, year
    uint32_t price;           // VNĐ; chooses the service number
    const char16_t* prompt;
    ServiceParams params;
};

// The service of a menu command, or null for any other command.
const ServiceInfo* ServiceOfCommand(uint32_t command);

// The size of the program's service text (the confirmation, then the
// parameters) and of the SMS text, in UTF-16 units with the terminator.
constexpr size_t kServiceTextUnits = 260;
constexpr size_t kSmsTextUnits = 160;

struct CivilDay {
    int32_t year, month, day;
};

// The service's title; the commentary's names the current day.
std::u16string ServiceTitle(const ServiceInfo& service, const CivilDay& current);

// What the confirmation dialog shows: the title, the price and the prompt.
std::u16string ConfirmationText(const ServiceInfo& service, const CivilDay& current);

// True when the dialog asks for the date range ("Từ ngày", "Đến ngày").
bool AsksForRange(const ServiceInfo& service);

// The parameter texts, each beginning with a space.
// Account: the line identifier, 1 (man) or 0, the birth moment
// yyyy-mm-dd#hh:mm, the e-mail and the name.
std::u16string AccountParameters(const char16_t* subscriber, const tagUSERINFO& profile);
std::u16string DayParameters(const CivilDay& day);                        // " dd/mm/yyyy"
std::u16string RangeParameters(const CivilDay& from, const CivilDay& to);  // " dd/mm/yyyy dd/mm/yyyy"

// The SMS text: the keyword followed by the parameters, cut to the SMS
// buffer (never between the halves of a surrogate pair).
std::u16string RequestText(const ServiceInfo& service, const std::u16string& parameters);

// Why the profile cannot make an account request, which carries the name
// and the e-mail as space-separated fields ahead of the name: the operator
// could not answer a request without them.
enum class AccountProblem { kNone, kNoName, kNoEmail, kBadEmail };

// kBadEmail: an e-mail with a blank or control character in it, or without
// text on both sides of one "@".
AccountProblem CheckAccountProfile(const tagUSERINFO& profile);

// Where the confirmation dialog's controls lie, in pixels of a screen of
// the given densities, for a client area clientWidth pixels wide: design
// units, x scaled by the horizontal density, y and heights by the vertical.
struct PixelRect {
    int32_t left, top, right, bottom;
};
struct ConfirmLayout {
    PixelRect text, fromLabel, toLabel, from, to;
};
ConfirmLayout LayOutConfirmation(int32_t clientWidth, int32_t dpiX, int32_t dpiY);

}  // namespace services

#endif  // LV_SERVICES_SERVICE_REQUEST_H
