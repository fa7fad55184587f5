// The device's telephony service as programs call it: line initialisation,
// device capabilities, line open, extension negotiation and the cellular
// line's general information, exported by cellcore.dll (its own name, so
// that Wine's built-in tapi32.dll, which has no cellular line, is never
// the one loaded). Results are 0 for success, negative LINEERR_ codes for
// failures.
//
// The device settings (HKCU\Software\VantorSoft\Device) that shape it:
//   PhoneLine         DWORD  0: the device has no "Cellular Line" (only a
//                            modem port); missing or 1: it has one
//   PhoneNumber       SZ     the cellular line's subscriber number (missing
//                            or "": the line reports an empty number)
//   PhoneFailingCall  SZ     the name of one call that fails, for tests:
//                            lineInitializeEx, lineNegotiateAPIVersion,
//                            lineGetDevCaps, lineOpen,
//                            lineNegotiateExtVersion, lineGetGeneralInfo
// They are read when telephony is initialised.
#ifndef LV_PHONE_CELLCORE_H
#define LV_PHONE_CELLCORE_H

#include <windows.h>

#ifdef LV_CELLCORE_BUILD
#define CELLCORE_API extern "C" __declspec(dllexport)
#else
#define CELLCORE_API extern "C" __declspec(dllimport)
#endif

typedef DWORD HLINEAPP;
typedef DWORD HLINE;
typedef void(CALLBACK* LINECALLBACK)(DWORD device, DWORD message, DWORD_PTR instance, DWORD_PTR param1,
                                     DWORD_PTR param2, DWORD_PTR param3);

#define LINEERR_INVALAPPHANDLE ((LONG)0x80000015)
#define LINEERR_BADDEVICEID ((LONG)0x80000002)
#define LINEERR_INCOMPATIBLEAPIVERSION ((LONG)0x8000000C)
#define LINEERR_INCOMPATIBLEEXTVERSION ((LONG)0x8000000D)
#define LINEERR_INVALLINEHANDLE ((LONG)0x8000002B)
#define LINEERR_INVALPOINTER ((LONG)0x80000035)
#define LINEERR_NODRIVER ((LONG)0x80000043)
#define LINEERR_OPERATIONFAILED ((LONG)0x80000048)
#define LINEERR_STRUCTURETOOSMALL ((LONG)0x8000004D)

#define LINEINITIALIZEEXOPTION_USEEVENT 0x00000002
#define LINECALLPRIVILEGE_OWNER 0x00000004
#define LINEMEDIAMODE_INTERACTIVEVOICE 0x00000004
#define LINEMEDIAMODE_DATAMODEM 0x00000010

// The API version this line speaks, and its one extension version.
#define CELLULAR_API_VERSION 0x00020000
#define CELLULAR_EXT_VERSION 0x00010000

typedef struct lineinitializeexparams_tag {
    DWORD dwTotalSize;
    DWORD dwNeededSize;
    DWORD dwUsedSize;
    DWORD dwOptions;
    union {
        HANDLE hEvent;
        HANDLE hCompletionPort;
    } Handles;
    DWORD dwCompletionKey;
} LINEINITIALIZEEXPARAMS;

typedef struct lineextensionid_tag {
    DWORD dwExtensionID0, dwExtensionID1, dwExtensionID2, dwExtensionID3;
} LINEEXTENSIONID;

// The capabilities record: the fields this device fills, then the rest of
// the 292-byte fixed part (left zero).
typedef struct linedevcaps_tag {
    DWORD dwTotalSize;
    DWORD dwNeededSize;
    DWORD dwUsedSize;
    DWORD dwProviderInfoSize;
    DWORD dwProviderInfoOffset;
    DWORD dwSwitchInfoSize;
    DWORD dwSwitchInfoOffset;
    DWORD dwPermanentLineID;
    DWORD dwLineNameSize;
    DWORD dwLineNameOffset;
    DWORD dwOther[63];
} LINEDEVCAPS;
static_assert(sizeof(LINEDEVCAPS) == 292, "the capabilities record's fixed part");

typedef struct linegeneralinfo_tag {
    DWORD dwTotalSize;
    DWORD dwNeededSize;
    DWORD dwUsedSize;
    DWORD dwManufacturerSize;
    DWORD dwManufacturerOffset;
    DWORD dwModelSize;
    DWORD dwModelOffset;
    DWORD dwRevisionSize;
    DWORD dwRevisionOffset;
    DWORD dwSerialNumberSize;
    DWORD dwSerialNumberOffset;
    DWORD dwSubscriberNumberSize;
    DWORD dwSubscriberNumberOffset;
} LINEGENERALINFO;
static_assert(sizeof(LINEGENERALINFO) == 52, "the general-information record's fixed part");

typedef struct linecallparams_tag LINECALLPARAMS;

CELLCORE_API LONG WINAPI lineInitializeEx(HLINEAPP* lineApp, HINSTANCE instance, LINECALLBACK callback,
                                          LPCWSTR appName, LPDWORD numDevs, LPDWORD apiVersion,
                                          LINEINITIALIZEEXPARAMS* params);
CELLCORE_API LONG WINAPI lineShutdown(HLINEAPP lineApp);
CELLCORE_API LONG WINAPI lineNegotiateAPIVersion(HLINEAPP lineApp, DWORD deviceId, DWORD lowVersion,
                                                 DWORD highVersion, LPDWORD apiVersion,
                                                 LINEEXTENSIONID* extensionId);
CELLCORE_API LONG WINAPI lineGetDevCaps(HLINEAPP lineApp, DWORD deviceId, DWORD apiVersion, DWORD extVersion,
                                        LINEDEVCAPS* caps);
CELLCORE_API LONG WINAPI lineOpen(HLINEAPP lineApp, DWORD deviceId, HLINE* line, DWORD apiVersion,
                                  DWORD extVersion, DWORD_PTR callbackInstance, DWORD privileges,
                                  DWORD mediaModes, const LINECALLPARAMS* callParams);
CELLCORE_API LONG WINAPI lineNegotiateExtVersion(HLINEAPP lineApp, DWORD deviceId, DWORD apiVersion,
                                                 DWORD lowVersion, DWORD highVersion, LPDWORD extVersion);
CELLCORE_API LONG WINAPI lineClose(HLINE line);
CELLCORE_API LONG WINAPI lineGetGeneralInfo(HLINE line, LINEGENERALINFO* info);

#endif  // LV_PHONE_CELLCORE_H
