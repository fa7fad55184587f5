// The service requests: one confirmation dialog (template 160), then one
// SMS through the program's relay.
#ifndef LV_SERVICES_SERVICE_REQUEST_WIN_H
#define LV_SERVICES_SERVICE_REQUEST_WIN_H

#include <windows.h>

#include "service_request.h"
#include "text_relay.h"

// The program's relay, constructed before the program's entry runs: it reads
// the phone line's identifier once.
extern CTextRelay g_TextRelay;

extern int g_nServiceCommand;                               // the request in progress
extern wchar_t g_szServiceText[services::kServiceTextUnits];  // confirmation, then parameters

// Runs the request of a service command (the almanac window's 40080,
// 40084-40088, 40092, 40093; the profile dialog's 40039): the confirmation
// dialog, and on "Chọn" the SMS to the number of the service's price.
// "Không" sends nothing and leaves the confirmation text in g_szServiceText.
void ServiceRequest(HWND owner, UINT command);

INT_PTR CALLBACK ServiceConfirmProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);

#endif  // LV_SERVICES_SERVICE_REQUEST_WIN_H
