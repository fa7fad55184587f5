// cellcore.dll: the device's telephony line. A program initialises
// telephony, finds the line named "Cellular Line" among the line devices,
// opens it, negotiates its extension and reads its general information,
// whose subscriber number is the device setting PhoneNumber.
#include "cellcore.h"

#include <vector>

#include "device_settings.h"
#include "line_records.h"
#include "text.h"

namespace {

// What an initialisation saw of the device settings; a program's calls
// answer from it until it shuts telephony down.
struct LineApp {
    // 0 is never handed out, as g_nextHandle starts at 1.
    HLINEAPP handle = 0;
    bool hasCellularLine = true;
    std::u16string subscriberNumber;
    phone::PhoneCall failing = phone::PhoneCall::kNone;
};

// The owner is kept as a handle, not a pointer, because g_apps moves its elements when it grows or
// shrinks.
struct OpenLine {
    HLINE handle = 0;
    HLINEAPP app = 0;
    DWORD device = 0;
    // Set by lineNegotiateExtVersion; lineGetGeneralInfo refuses the line until then.
    bool extensionNegotiated = false;
};

// Calls come from the user-interface thread of one program; the tables are
// that process's.
std::vector<LineApp> g_apps;
std::vector<OpenLine> g_lines;
// One counter serves both tables, so a line handle passed where an application handle is expected
// is not found.
DWORD g_nextHandle = 1;

// The pointer is good only until g_apps next changes, so callers use it within one call and do not
// store it.
LineApp* FindApp(HLINEAPP h) {
    for (LineApp& a : g_apps)
        if (a.handle == h) return &a;
    return nullptr;
}

OpenLine* FindLine(HLINE h) {
    for (OpenLine& l : g_lines)
        if (l.handle == h) return &l;
    return nullptr;
}

// A device ID is an index into LineNames, whose contents depend on hasCellularLine. The range is
// checked before the name is read.
bool IsCellular(const LineApp& app, DWORD device) {
    std::vector<std::u16string> names = phone::LineNames(app.hasCellularLine);
    return device < names.size() && names[device] == u"Cellular Line";
}

LONG FromFill(phone::RecordFill fill) {
    return fill == phone::RecordFill::kTooSmall ? LINEERR_STRUCTURETOOSMALL : 0;
}

}  // namespace

CELLCORE_API LONG WINAPI lineInitializeEx(HLINEAPP* lineApp, HINSTANCE, LINECALLBACK, LPCWSTR, LPDWORD numDevs,
                                          LPDWORD apiVersion, LINEINITIALIZEEXPARAMS* params) {
    if (!lineApp || !numDevs || !apiVersion) return LINEERR_INVALPOINTER;
    if (params && params->dwTotalSize < sizeof(LINEINITIALIZEEXPARAMS)) return LINEERR_STRUCTURETOOSMALL;
    // In: the highest version the caller speaks; out: the one it gets.
    if (*apiVersion < CELLULAR_API_VERSION) return LINEERR_INCOMPATIBLEAPIVERSION;
    // Built as a local and added to the table only after the last check, so a failed
    // initialisation leaves nothing to shut down.
    LineApp app;
    app.failing = phone::PhoneCallNamed(win::Utf16(phone::ReadDeviceText(phone::kPhoneFailingCallValue).c_str()));
    if (app.failing == phone::PhoneCall::kInitialize) return LINEERR_NODRIVER;
    // The fallback of 1 gives a device without the setting a cellular line.
    app.hasCellularLine = phone::ReadDeviceDword(phone::kPhoneLineValue, 1) != 0;
    app.subscriberNumber = win::Utf16(phone::ReadDeviceText(phone::kPhoneNumberValue).c_str());
    app.handle = g_nextHandle++;
    g_apps.push_back(app);
    *lineApp = app.handle;
    *numDevs = static_cast<DWORD>(phone::LineNames(app.hasCellularLine).size());
    *apiVersion = CELLULAR_API_VERSION;
    // The caller's record is reported as fully used; its options and event handle are not read.
    if (params) params->dwUsedSize = params->dwNeededSize = sizeof(LINEINITIALIZEEXPARAMS);
    return 0;
}

// Also closes the application's lines, so that none is left pointing at an owner that is gone.
CELLCORE_API LONG WINAPI lineShutdown(HLINEAPP lineApp) {
    for (size_t i = 0; i < g_apps.size(); ++i) {
        if (g_apps[i].handle != lineApp) continue;
        g_apps.erase(g_apps.begin() + static_cast<std::ptrdiff_t>(i));
        for (size_t j = g_lines.size(); j-- > 0;)
            if (g_lines[j].app == lineApp) g_lines.erase(g_lines.begin() + static_cast<std::ptrdiff_t>(j));
        return 0;
    }
    return LINEERR_INVALAPPHANDLE;
}

// The version is settled per call and not remembered; the later calls check the version they are
// passed instead.
CELLCORE_API LONG WINAPI lineNegotiateAPIVersion(HLINEAPP lineApp, DWORD deviceId, DWORD lowVersion,
                                                 DWORD highVersion, LPDWORD apiVersion, LINEEXTENSIONID* extensionId) {
    LineApp* app = FindApp(lineApp);
    if (!app) return LINEERR_INVALAPPHANDLE;
    if (!apiVersion) return LINEERR_INVALPOINTER;
    if (deviceId >= phone::LineNames(app->hasCellularLine).size()) return LINEERR_BADDEVICEID;
    if (app->failing == phone::PhoneCall::kNegotiateApiVersion) return LINEERR_OPERATIONFAILED;
    // The caller's range must include the one version spoken here: 0x00010004 to 0x00020000
    // passes, while a range ending at 0x00010004 fails.
    if (lowVersion > CELLULAR_API_VERSION || highVersion < CELLULAR_API_VERSION)
        return LINEERR_INCOMPATIBLEAPIVERSION;
    *apiVersion = CELLULAR_API_VERSION;
    if (extensionId) *extensionId = LINEEXTENSIONID{};
    return 0;
}

CELLCORE_API LONG WINAPI lineGetDevCaps(HLINEAPP lineApp, DWORD deviceId, DWORD apiVersion, DWORD,
                                        LINEDEVCAPS* caps) {
    LineApp* app = FindApp(lineApp);
    if (!app) return LINEERR_INVALAPPHANDLE;
    if (!caps) return LINEERR_INVALPOINTER;
    std::vector<std::u16string> names = phone::LineNames(app->hasCellularLine);
    if (deviceId >= names.size()) return LINEERR_BADDEVICEID;
    if (apiVersion != CELLULAR_API_VERSION) return LINEERR_INCOMPATIBLEAPIVERSION;
    if (app->failing == phone::PhoneCall::kGetDevCaps) return LINEERR_OPERATIONFAILED;
    // The caller sets dwTotalSize beforehand; it tells the filler how much room there is. A record
    // that is too small comes back as LINEERR_STRUCTURETOOSMALL.
    return FromFill(phone::FillDevCaps(reinterpret_cast<uint8_t*>(caps), caps->dwTotalSize, deviceId, names[deviceId]));
}

// Any listed device can be opened, not just the cellular one; the difference shows only at
// extension negotiation. The callback instance, privileges and media modes are ignored.
CELLCORE_API LONG WINAPI lineOpen(HLINEAPP lineApp, DWORD deviceId, HLINE* line, DWORD apiVersion, DWORD,
                                  DWORD_PTR, DWORD, DWORD, const LINECALLPARAMS*) {
    LineApp* app = FindApp(lineApp);
    if (!app) return LINEERR_INVALAPPHANDLE;
    if (!line) return LINEERR_INVALPOINTER;
    if (deviceId >= phone::LineNames(app->hasCellularLine).size()) return LINEERR_BADDEVICEID;
    if (apiVersion != CELLULAR_API_VERSION) return LINEERR_INCOMPATIBLEAPIVERSION;
    if (app->failing == phone::PhoneCall::kOpen) return LINEERR_OPERATIONFAILED;
    OpenLine open;
    open.handle = g_nextHandle++;
    open.app = lineApp;
    open.device = deviceId;
    // The line starts with its extension not negotiated, even if another line on the same device
    // has done so.
    g_lines.push_back(open);
    *line = open.handle;
    return 0;
}

CELLCORE_API LONG WINAPI lineNegotiateExtVersion(HLINEAPP lineApp, DWORD deviceId, DWORD apiVersion,
                                                 DWORD lowVersion, DWORD highVersion, LPDWORD extVersion) {
    LineApp* app = FindApp(lineApp);
    if (!app) return LINEERR_INVALAPPHANDLE;
    if (!extVersion) return LINEERR_INVALPOINTER;
    if (deviceId >= phone::LineNames(app->hasCellularLine).size()) return LINEERR_BADDEVICEID;
    if (apiVersion != CELLULAR_API_VERSION) return LINEERR_INCOMPATIBLEAPIVERSION;
    if (app->failing == phone::PhoneCall::kNegotiateExtVersion) return LINEERR_OPERATIONFAILED;
    // Only the cellular line has the extension.
    if (!IsCellular(*app, deviceId) || lowVersion > CELLULAR_EXT_VERSION || highVersion < CELLULAR_EXT_VERSION)
        return LINEERR_INCOMPATIBLEEXTVERSION;
    // Marks only lines already open, so lineOpen must come first. With none open the call still
    // succeeds, but a line opened afterwards has to negotiate again.
    for (OpenLine& l : g_lines)
        if (l.app == lineApp && l.device == deviceId) l.extensionNegotiated = true;
    *extVersion = CELLULAR_EXT_VERSION;
    return 0;
}

// Removes just this line; its application stays initialised and can open another.
CELLCORE_API LONG WINAPI lineClose(HLINE line) {
    for (size_t i = 0; i < g_lines.size(); ++i) {
        if (g_lines[i].handle != line) continue;
        g_lines.erase(g_lines.begin() + static_cast<std::ptrdiff_t>(i));
        return 0;
    }
    return LINEERR_INVALLINEHANDLE;
}

CELLCORE_API LONG WINAPI lineGetGeneralInfo(HLINE line, LINEGENERALINFO* info) {
    OpenLine* open = FindLine(line);
    if (!open) return LINEERR_INVALLINEHANDLE;
    if (!info) return LINEERR_INVALPOINTER;
    LineApp* app = FindApp(open->app);
    // Needs a live owner, the cellular device and a negotiated extension; all three failures give
    // the same code.
    if (!app || !IsCellular(*app, open->device) || !open->extensionNegotiated) return LINEERR_OPERATIONFAILED;
    if (app->failing == phone::PhoneCall::kGetGeneralInfo) return LINEERR_OPERATIONFAILED;
    // The number comes from the copy taken at initialisation, so a later change of the setting is
    // not seen until the program initialises again.
    phone::GeneralInfo general{u"VantorSoft", u"Vantor Phone", u"1.0", u"000000000000001", app->subscriberNumber};
    return FromFill(phone::FillGeneralInfo(reinterpret_cast<uint8_t*>(info), info->dwTotalSize, general));
}
