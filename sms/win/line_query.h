// Reading the phone line's identifier from the telephony service.
#ifndef LV_SMS_LINE_QUERY_H
#define LV_SMS_LINE_QUERY_H

#include "relay_rules.h"

namespace sms {

// Initialises telephony, finds the last line device named "Cellular Line",
// opens it, negotiates its extension and reads its general information;
// closes and shuts down whatever it opened. Any failure gives "0000".
LineIdentifier QueryLineIdentifier();

}  // namespace sms

#endif  // LV_SMS_LINE_QUERY_H
