// Resource numbers of TextRelay.dll's own string table.
#ifndef LV_SMS_TEXTRELAY_RESOURCE_H
#define LV_SMS_TEXTRELAY_RESOURCE_H

#include "win_resource.h"

#define IDS_SMS_THANKS_CAPTION 101  // "Cảm ơn"
#define IDS_SMS_OPEN_FAILED 102     // the SMS service could not be opened
#define IDS_SMS_SEND_FAILED 103     // the message could not be sent
#define IDS_SMS_SENT 104            // the message went to the operator

#endif  // LV_SMS_TEXTRELAY_RESOURCE_H
