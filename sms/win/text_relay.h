// TextRelay.dll: the program's SMS relay. One object reads the identifier of
// the device's phone line when it is constructed and sends the texts of the
// paid service requests to the service number of their price, telling the
// user the outcome in a message box.
//
// The service numbers and the contact number are installation settings,
// string values of HKCU\Software\VantorSoft\LichVantor\Services: "Tier2000",
// "Tier3000", "Tier4000", "Tier5000", "Tier15000", "Default" and "Contact".
#ifndef LV_SMS_TEXT_RELAY_H
#define LV_SMS_TEXT_RELAY_H

#include <cstdint>

#ifdef LV_TEXTRELAY_BUILD
#define TEXTRELAY_API __declspec(dllexport)
#else
#define TEXTRELAY_API __declspec(dllimport)
#endif

// Plain data: no base class, no virtual operations, copied member by member.
class TEXTRELAY_API CTextRelay {
public:
    // Reads the line identifier from the telephony service: the cellular
    // line's subscriber number cut to 16 characters, "Co loi" when the line
    // reports an empty number, "0000" when the query failed. Shows nothing.
    CTextRelay();
    CTextRelay& operator=(const CTextRelay& other);

    // Sends text to the service number of the price's tier (2000, 3000,
    // 4000, 5000 and 15000 have their own; every other price the default
    // one). command is the request's menu command, not used here. Returns
    // the outcome: 1 the SMS service could not be opened, 10 the send
    // failed, 12 sent.
    int SendServicesCode(unsigned int price, unsigned int command, wchar_t* text);

    // Sends text to the contact number; returns 0.
    int SendAcountInfo(wchar_t* text);

    wchar_t szSubscriber[17];
    uint8_t bHaveSubscriber;
};

#endif  // LV_SMS_TEXT_RELAY_H
