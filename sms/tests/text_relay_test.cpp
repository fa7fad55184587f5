// CTextRelay end to end through the device's phone: the line identifier
// from the telephony line, and sends that land in the outbox as exactly one
// spool file to the installation's number, with the outcome told in a
// message box.
#include <gtest/gtest.h>

#include <string>

#include "phone_test_support.h"
#include "spool_file.h"
#include "text_relay.h"

namespace {

constexpr wchar_t kServicesKey[] = L"Software\\VantorSoft\\LichVantor\\Services";

const wchar_t kOpenFailed[] =
    L"Không mở được hệ thống SMS, có thể đang tắt Phone hoặc phần mềm không tương thích";
const wchar_t kSendFailed[] =
    L"Không gửi được SMS, kiểm tra lại số dịch vụ hoặc phần mềm không tương thích với máy.";
const wchar_t kSent[] = L"Thông tin đã được gửi đến VantorSoft, vui lòng chờ thông tin phản hồi.";

// The installation's service numbers, for one test: numbers of the test's
// own, so a number that came from anywhere but the settings shows; the
// installation's are put back after.
class ServiceNumbers {
public:
    ServiceNumbers()
        : saved_(kServicesKey, {L"Tier2000", L"Tier3000", L"Tier4000", L"Tier5000", L"Tier15000", L"Default",
                                L"Contact"}) {
        Set(L"Tier2000", L"8201");
        Set(L"Tier3000", L"8301");
        Set(L"Tier4000", L"8401");
        Set(L"Tier5000", L"8501");
        Set(L"Tier15000", L"8901");
        Set(L"Default", L"8101");
        Set(L"Contact", L"0987654321");
    }
    ServiceNumbers(const ServiceNumbers&) = delete;
    ServiceNumbers& operator=(const ServiceNumbers&) = delete;

    void Set(const wchar_t* name, const std::wstring& value) {
        ::RegSetKeyValueW(HKEY_CURRENT_USER, kServicesKey, name, REG_SZ, value.c_str(),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    void Remove(const wchar_t* name) { ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kServicesKey, name); }

private:
    phonetest::SavedValues saved_;
};

std::u16string U16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }

// The one message of the outbox; fails the test when there is not exactly one.
phone::SpooledMessage OnlyMessage(const phonetest::PhoneSettings& settings) {
    std::vector<std::wstring> files = settings.OutboxFiles();
    EXPECT_EQ(files.size(), 1u);
    if (files.size() != 1) return {};
    std::optional<phone::SpooledMessage> m = phone::ReadSpoolFile(settings.ReadOutboxFile(files[0]));
    EXPECT_TRUE(m) << "not a spool file";
    return m ? *m : phone::SpooledMessage{};
}

struct LineCase {
    DWORD hasLine;                 // PhoneLine
    const wchar_t* number;         // PhoneNumber, or null to leave it missing
    const wchar_t* failingCall;    // PhoneFailingCall, or null
    const wchar_t* identifier;
    uint8_t have;
    const char* why;
};

const LineCase kLines[] = {
    {1, L"0912345678", nullptr, L"0912345678", 1, "the cellular line's number"},
    {1, L"12345678901234567890", nullptr, L"1234567890123456", 1, "a number longer than 16 is cut to 16"},
    {1, L"", nullptr, L"Co loi", 1, "the line reports an empty number"},
    {1, nullptr, nullptr, L"Co loi", 1, "no number set: the line reports none"},
    {0, L"0912345678", nullptr, L"0000", 0, "no line named Cellular Line"},
    {1, L"0912345678", L"lineInitializeEx", L"0000", 0, "telephony does not start"},
    {1, L"0912345678", L"lineNegotiateAPIVersion", L"0000", 0, "no line speaks the version"},
    {1, L"0912345678", L"lineGetDevCaps", L"0000", 0, "no capabilities: no line found"},
    {1, L"0912345678", L"lineOpen", L"0000", 0, "the line does not open"},
    {1, L"0912345678", L"lineNegotiateExtVersion", L"0000", 0, "no cellular extension"},
    {1, L"0912345678", L"lineGetGeneralInfo", L"0000", 0, "no general information"},
};

TEST(TextRelay, TheLineIdentifierAndItsFallbacks) {
    for (const LineCase& c : kLines) {
        phonetest::PhoneSettings settings;
        settings.SetDword(L"PhoneLine", c.hasLine);
        if (c.number) settings.SetText(L"PhoneNumber", c.number);
        if (c.failingCall) settings.SetText(L"PhoneFailingCall", c.failingCall);
        phonetest::MessageBoxWatch boxes;
        CTextRelay relay;
        EXPECT_EQ(std::wstring(relay.szSubscriber), c.identifier) << c.why;
        EXPECT_EQ(relay.bHaveSubscriber, c.have) << c.why;
        EXPECT_TRUE(phonetest::MessageBoxWatch::Seen().empty()) << c.why << ": the query shows nothing";
    }
}

TEST(TextRelay, CopyingCopiesTheIdentifier) {
    phonetest::PhoneSettings settings;
    settings.SetText(L"PhoneNumber", L"0912345678");
    CTextRelay read;
    settings.SetDword(L"PhoneLine", 0);
    CTextRelay none;
    ASSERT_EQ(std::wstring(none.szSubscriber), L"0000");
    none = read;
    EXPECT_EQ(std::wstring(none.szSubscriber), L"0912345678");
    EXPECT_EQ(none.bHaveSubscriber, 1);
}

TEST(TextRelay, ARequestGoesToItsPricesNumberAndTheUserIsThanked) {
    struct Case {
        unsigned price;
        const char* to;
    };
    const Case cases[] = {
        {2000, "s8201"}, {3000, "s8301"}, {4000, "s8401"}, {5000, "s8501"},
        {15000, "s8901"}, {500, "s8101"}, {1000, "s8101"},
    };
    for (const Case& c : cases) {
        phonetest::PhoneSettings settings;
        ServiceNumbers numbers;
        phonetest::MessageBoxWatch boxes;
        CTextRelay relay;
        std::wstring text = L"VTS XUATHANH 01/02/2007 28/02/2007";
        EXPECT_EQ(relay.SendServicesCode(c.price, 40088, text.data()), 12) << c.price;
        phone::SpooledMessage m = OnlyMessage(settings);
        EXPECT_EQ(m.to, c.to) << c.price;
        EXPECT_EQ(m.text, U16(text)) << c.price;
        ASSERT_EQ(phonetest::MessageBoxWatch::Seen().size(), 1u) << c.price;
        const phonetest::SeenBox& box = phonetest::MessageBoxWatch::Seen()[0];
        EXPECT_EQ(box.caption, L"Cảm ơn");
        EXPECT_EQ(box.text, kSent);
        EXPECT_FALSE(box.icon);
    }
}

TEST(TextRelay, TheAccountRequestGoesToTheContactNumberWithItsVietnameseText) {
    phonetest::PhoneSettings settings;
    ServiceNumbers numbers;
    phonetest::MessageBoxWatch boxes;
    CTextRelay relay;
    std::wstring text = L"VTS DK 0000 1 1980-05-20#08:30 an@vantor.vn Nguyễn Văn Ân";
    EXPECT_EQ(relay.SendAcountInfo(text.data()), 0);
    phone::SpooledMessage m = OnlyMessage(settings);
    EXPECT_EQ(m.to, "0987654321");
    EXPECT_EQ(m.text, U16(text));
    ASSERT_EQ(phonetest::MessageBoxWatch::Seen().size(), 1u);
    EXPECT_EQ(phonetest::MessageBoxWatch::Seen()[0].caption, L"Cảm ơn");
}

TEST(TextRelay, FailuresAreToldAndNothingIsSpooled) {
    struct Case {
        const wchar_t* deviceSetting;  // a DWORD set to 1, or null
        const wchar_t* removedNumber;  // an installation setting removed, or null
        const wchar_t* badNumber;      // Default set to this, or null
        int outcome;
        const wchar_t* text;
        const char* why;
    };
    const Case cases[] = {
        {L"SmsRadioOff", nullptr, nullptr, 1, kOpenFailed, "the radio is off"},
        {L"SmsSendFails", nullptr, nullptr, 10, kSendFailed, "the network refuses"},
        {nullptr, L"Default", nullptr, 10, kSendFailed, "no service number installed"},
        {nullptr, nullptr, L"81 01", 10, kSendFailed, "a service number that is not a number"},
    };
    for (const Case& c : cases) {
        phonetest::PhoneSettings settings;
        ServiceNumbers numbers;
        if (c.deviceSetting) settings.SetDword(c.deviceSetting, 1);
        if (c.removedNumber) numbers.Remove(c.removedNumber);
        if (c.badNumber) numbers.Set(L"Default", c.badNumber);
        phonetest::MessageBoxWatch boxes;
        CTextRelay relay;
        std::wstring text = L"VTS XEMNGAY 10/01/2007";
        EXPECT_EQ(relay.SendServicesCode(1000, 40080, text.data()), c.outcome) << c.why;
        EXPECT_TRUE(settings.OutboxFiles().empty()) << c.why;
        ASSERT_EQ(phonetest::MessageBoxWatch::Seen().size(), 1u) << c.why;
        const phonetest::SeenBox& box = phonetest::MessageBoxWatch::Seen()[0];
        EXPECT_EQ(box.caption, L"Có lỗi") << c.why;
        EXPECT_EQ(box.text, c.text) << c.why;
        EXPECT_TRUE(box.icon) << c.why;
    }
}

}  // namespace
