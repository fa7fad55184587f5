// The device's text-message service as programs call it, exported by
// sms.dll: open the "Microsoft Text SMS Protocol" for sending, send
// messages, close. Each message sent is handed to the device's outbox, a
// folder of the host's SMS gateway spool (spool_file.h has the format), as
// exactly one complete file.
//
// The device settings (HKCU\Software\VantorSoft\Device) that shape it:
//   SmsRadioOff   DWORD  1: the phone's radio is off, SmsOpen fails
//   SmsSendFails  DWORD  1: the network refuses, SmsSendMessage fails
//   SmsOutbox     SZ     the outbox folder (missing: C:\SMS\outgoing),
//                        created when missing
// They are read at each call.
#ifndef LV_PHONE_SMS_H
#define LV_PHONE_SMS_H

#include <windows.h>

#ifdef LV_SMS_BUILD
#define SMS_API extern "C" __declspec(dllexport)
#else
#define SMS_API extern "C" __declspec(dllimport)
#endif

typedef DWORD SMS_HANDLE;
typedef DWORD SMS_MESSAGE_ID;

#define SMS_MSGTYPE_TEXT L"Microsoft Text SMS Protocol"
#define SMS_MODE_RECEIVE 1
#define SMS_MODE_SEND 2
#define SMS_MAX_ADDRESS_LENGTH 256

// Failures, as HRESULTs of the facility the service reports in.
#define SMS_E_RADIOUNAVAILABLE ((HRESULT)0x82000303)
#define SMS_E_SENDFAILED ((HRESULT)0x82000304)
#define SMS_E_INVALIDADDRESS ((HRESULT)0x82000305)
#define SMS_E_OUTBOXFAILED ((HRESULT)0x82000306)

enum SMS_ADDRESS_TYPE {
    SMSAT_UNKNOWN = 0,
    SMSAT_INTERNATIONAL,
    SMSAT_NATIONAL,
    SMSAT_NETWORKSPECIFIC,
    SMSAT_SUBSCRIBER,
    SMSAT_ALPHANUMERIC,
    SMSAT_ABBREVIATED,
};

enum SMS_DATA_ENCODING {
    SMSDE_OPTIMAL = 0,
    SMSDE_GSM,
    SMSDE_UCS2,
};

typedef struct sms_address_tag {
    SMS_ADDRESS_TYPE smsatAddressType;
    WCHAR ptsAddress[SMS_MAX_ADDRESS_LENGTH];
} SMS_ADDRESS;

// The text protocol's provider data: message options, message class, then
// fields this service ignores, 164 bytes in all.
typedef struct text_provider_specific_data_tag {
    DWORD dwMessageOptions;
    DWORD psMessageClass;
    DWORD dwOther[39];
} TEXT_PROVIDER_SPECIFIC_DATA;
static_assert(sizeof(TEXT_PROVIDER_SPECIFIC_DATA) == 164, "the text protocol's provider data");

// Opens the protocol (only SMS_MSGTYPE_TEXT, only SMS_MODE_SEND). Fails with
// SMS_E_RADIOUNAVAILABLE while the radio is off.
SMS_API HRESULT WINAPI SmsOpen(LPCWSTR protocol, DWORD mode, SMS_HANDLE* handle, HANDLE* messageAvailableEvent);

// Sends data (UTF-16LE text, dataSize bytes, no terminator) to destination:
// an optional "+" and digits. The service centre, validity and options are
// accepted and not used. On success the message lies in the outbox; on any
// failure nothing is left there.
SMS_API HRESULT WINAPI SmsSendMessage(SMS_HANDLE handle, const SMS_ADDRESS* serviceCenter,
                                      const SMS_ADDRESS* destination, const SYSTEMTIME* validityPeriod,
                                      const BYTE* data, DWORD dataSize, const BYTE* providerData,
                                      DWORD providerDataSize, SMS_DATA_ENCODING encoding, DWORD options,
                                      SMS_MESSAGE_ID* messageId);

SMS_API HRESULT WINAPI SmsClose(SMS_HANDLE handle);

#endif  // LV_PHONE_SMS_H
