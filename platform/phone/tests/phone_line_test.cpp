// The device's telephony line under its device settings, through the
// exports of cellcore.dll as a program calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellcore.h"
#include "phone_test_support.h"

namespace {

constexpr DWORD kApi = CELLULAR_API_VERSION;

struct App {
    HLINEAPP app = 0;
    DWORD devices = 0;
    DWORD version = kApi;
    LONG result = 0;
    App() {
        LINEINITIALIZEEXPARAMS params{};
        params.dwTotalSize = sizeof params;
        params.dwOptions = LINEINITIALIZEEXOPTION_USEEVENT;
        result = lineInitializeEx(&app, nullptr, nullptr, nullptr, &devices, &version, &params);
    }
    ~App() {
        if (result == 0) lineShutdown(app);
    }
};

std::wstring LineName(const App& a, DWORD device) {
    std::vector<uint8_t> buffer(1024, 0);
    LINEDEVCAPS* caps = reinterpret_cast<LINEDEVCAPS*>(buffer.data());
    caps->dwTotalSize = static_cast<DWORD>(buffer.size());
    if (lineGetDevCaps(a.app, device, kApi, 0, caps) != 0 || caps->dwLineNameSize == 0) return L"";
    return reinterpret_cast<const wchar_t*>(buffer.data() + caps->dwLineNameOffset);
}

// The subscriber number the general information of the cellular line
// reports, "" when it has none; the result of the first failing call in
// `failure`.
std::wstring Subscriber(const App& a, DWORD device, LONG* failure) {
    HLINE line = 0;
    DWORD ext = 0;
    *failure = lineOpen(a.app, device, &line, kApi, 0, 0, LINECALLPRIVILEGE_OWNER, 0x14, nullptr);
    if (*failure != 0) return L"";
    *failure = lineNegotiateExtVersion(a.app, device, kApi, CELLULAR_EXT_VERSION, CELLULAR_EXT_VERSION, &ext);
    std::wstring number;
    if (*failure == 0) {
        LINEGENERALINFO probe{};
        probe.dwTotalSize = sizeof probe;
        *failure = lineGetGeneralInfo(line, &probe);
        if (*failure == 0) {
            std::vector<uint8_t> buffer(probe.dwNeededSize, 0);
            LINEGENERALINFO* info = reinterpret_cast<LINEGENERALINFO*>(buffer.data());
            info->dwTotalSize = probe.dwNeededSize;
            *failure = lineGetGeneralInfo(line, info);
            if (*failure == 0 && info->dwSubscriberNumberSize != 0)
                number = reinterpret_cast<const wchar_t*>(buffer.data() + info->dwSubscriberNumberOffset);
        }
    }
    EXPECT_EQ(lineClose(line), 0);
    return number;
}

TEST(PhoneLine, TheCellularLineReportsTheSubscriberNumberSetting) {
    phonetest::PhoneSettings settings;
    settings.SetText(L"PhoneNumber", L"0912345678");
    App a;
    ASSERT_EQ(a.result, 0);
    EXPECT_EQ(a.version, kApi);
    ASSERT_EQ(a.devices, 2u);
    EXPECT_EQ(LineName(a, 0), L"Hayes Compatible on COM1:");
    EXPECT_EQ(LineName(a, 1), L"Cellular Line");
    LONG failure = -1;
    EXPECT_EQ(Subscriber(a, 1, &failure), L"0912345678");
    EXPECT_EQ(failure, 0);

    // The modem port has no cellular extension and no general information.
    LONG modem = 0;
    Subscriber(a, 0, &modem);
    EXPECT_EQ(modem, LINEERR_INCOMPATIBLEEXTVERSION);
}

TEST(PhoneLine, AnEmptyOrMissingNumberIsReportedEmpty) {
    for (bool missing : {true, false}) {
        phonetest::PhoneSettings settings;
        if (!missing) settings.SetText(L"PhoneNumber", L"");
        App a;
        ASSERT_EQ(a.result, 0);
        LONG failure = -1;
        EXPECT_EQ(Subscriber(a, 1, &failure), L"") << missing;
        EXPECT_EQ(failure, 0) << missing;
    }
}

TEST(PhoneLine, WithoutACellularLineOnlyTheModemPortIsThere) {
    phonetest::PhoneSettings settings;
    settings.SetDword(L"PhoneLine", 0);
    settings.SetText(L"PhoneNumber", L"0912345678");
    App a;
    ASSERT_EQ(a.result, 0);
    ASSERT_EQ(a.devices, 1u);
    EXPECT_EQ(LineName(a, 0), L"Hayes Compatible on COM1:");
    HLINE line = 0;
    EXPECT_EQ(lineOpen(a.app, 1, &line, kApi, 0, 0, LINECALLPRIVILEGE_OWNER, 0x14, nullptr), LINEERR_BADDEVICEID);
}

// Each call the setting names fails with a negative result; the calls
// before it succeed.
TEST(PhoneLine, TheFailingCallSettingMakesThatCallFail) {
    const wchar_t* calls[] = {L"lineInitializeEx", L"lineNegotiateAPIVersion", L"lineGetDevCaps",
                              L"lineOpen", L"lineNegotiateExtVersion", L"lineGetGeneralInfo"};
    for (size_t failing = 0; failing < 6; ++failing) {
        phonetest::PhoneSettings settings;
        settings.SetText(L"PhoneNumber", L"0912345678");
        settings.SetText(L"PhoneFailingCall", calls[failing]);
        SCOPED_TRACE(std::string(calls[failing], calls[failing] + lstrlenW(calls[failing])));
        App a;
        std::vector<LONG> results{a.result};
        if (a.result == 0) {
            DWORD version = 0;
            LINEEXTENSIONID id{};
            results.push_back(lineNegotiateAPIVersion(a.app, 1, kApi, kApi, &version, &id));
            std::vector<uint8_t> buffer(1024, 0);
            LINEDEVCAPS* caps = reinterpret_cast<LINEDEVCAPS*>(buffer.data());
            caps->dwTotalSize = 1024;
            results.push_back(lineGetDevCaps(a.app, 1, kApi, 0, caps));
            HLINE line = 0;
            results.push_back(lineOpen(a.app, 1, &line, kApi, 0, 0, LINECALLPRIVILEGE_OWNER, 0x14, nullptr));
            DWORD ext = 0;
            results.push_back(lineNegotiateExtVersion(a.app, 1, kApi, CELLULAR_EXT_VERSION, CELLULAR_EXT_VERSION, &ext));
            std::vector<uint8_t> info(512, 0);
            reinterpret_cast<LINEGENERALINFO*>(info.data())->dwTotalSize = 512;
            results.push_back(results[3] == 0 ? lineGetGeneralInfo(line, reinterpret_cast<LINEGENERALINFO*>(info.data()))
                                              : LINEERR_INVALLINEHANDLE);
            if (results[3] == 0) lineClose(line);
        }
        for (size_t i = 0; i < results.size(); ++i) {
            if (i == failing) {
                EXPECT_LT(results[i], 0) << i;
            } else if (i < failing) {
                EXPECT_EQ(results[i], 0) << i;
            }
        }
        EXPECT_EQ(results.size(), failing == 0 ? 1u : 6u);
    }
}

TEST(PhoneLine, RecordsTooSmallAndUnknownHandlesAreRefused) {
    phonetest::PhoneSettings settings;
    App a;
    ASSERT_EQ(a.result, 0);
    LINEDEVCAPS caps{};
    caps.dwTotalSize = sizeof caps - 4;
    EXPECT_EQ(lineGetDevCaps(a.app, 1, kApi, 0, &caps), LINEERR_STRUCTURETOOSMALL);
    caps.dwTotalSize = sizeof caps;
    EXPECT_EQ(lineGetDevCaps(a.app, 1, kApi, 0, &caps), 0);
    EXPECT_GT(caps.dwNeededSize, sizeof caps) << "the name needs more room";
    EXPECT_EQ(caps.dwLineNameSize, 0u);
    EXPECT_EQ(lineGetDevCaps(a.app + 1000, 1, kApi, 0, &caps), LINEERR_INVALAPPHANDLE);
    EXPECT_EQ(lineClose(12345), LINEERR_INVALLINEHANDLE);
    HLINEAPP old = 0;
    DWORD devices = 0, version = 0x10004;
    EXPECT_EQ(lineInitializeEx(&old, nullptr, nullptr, nullptr, &devices, &version, nullptr),
              LINEERR_INCOMPATIBLEAPIVERSION) << "a caller of an older version only";
    LINEGENERALINFO info{};
    info.dwTotalSize = sizeof info;
    EXPECT_EQ(lineGetGeneralInfo(12345, &info), LINEERR_INVALLINEHANDLE);

    // Shutting telephony down closes its lines.
    HLINE line = 0;
    ASSERT_EQ(lineOpen(a.app, 1, &line, kApi, 0, 0, LINECALLPRIVILEGE_OWNER, 0x14, nullptr), 0);
    ASSERT_EQ(lineShutdown(a.app), 0);
    a.result = -1;
    EXPECT_EQ(lineClose(line), LINEERR_INVALLINEHANDLE);
}

}  // namespace
