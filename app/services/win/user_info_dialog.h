// The profile dialog "Thông tin cá nhân" (template 139) over g_UserInfo,
// from which the service-account request is sent.
#ifndef LV_SERVICES_USER_INFO_DIALOG_H
#define LV_SERVICES_USER_INFO_DIALOG_H

#include <windows.h>

// Fills the dialog's controls from g_UserInfo; a birth moment that is not a
// valid date (the empty profile's) shows the current date and time.
void ShowUserInfo(HWND dialog);

INT_PTR CALLBACK UserInfoDlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);

// The dialog, modal over the owner.
void RunUserInfo(HWND owner);

#endif  // LV_SERVICES_USER_INFO_DIALOG_H
