// Resource identifiers of Clock.exe (clock.rc).
#ifndef LV_TODAY_CLOCK_RESOURCE_H
#define LV_TODAY_CLOCK_RESOURCE_H

#define IDD_CLOCK 100
#define IDC_CLOCK_DATE 1001
#define IDC_CLOCK_TIME 1002
#define IDC_CLOCK_ZONE 1003

#include "win_resource.h"  // IDS_ERROR_CAPTION, "Có lỗi"
#define IDS_CLOCK_BAD_TIME 11

#endif  // LV_TODAY_CLOCK_RESOURCE_H
