// The device's text-message service under its device settings: a message
// sent lands in the outbox as exactly one complete spool file; a failure
// leaves nothing there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "phone_test_support.h"
#include "sms.h"
#include "spool_file.h"

namespace {

// Every number is marked international whatever its form, as SmsSendMessage reads only ptsAddress.
// lstrcpynW copies at most SMS_MAX_ADDRESS_LENGTH - 1 characters and terminates them, so a longer
// number would be cut without an error.
SMS_ADDRESS Address(const wchar_t* number) {
    SMS_ADDRESS a{};
    a.smsatAddressType = SMSAT_INTERNATIONAL;
    lstrcpynW(a.ptsAddress, number, SMS_MAX_ADDRESS_LENGTH);
    return a;
}

// The service takes bytes, so the size is characters times two, relying on Windows' 2-byte
// wchar_t; the terminator is not counted and so never reaches the spool file.
HRESULT Send(SMS_HANDLE h, const wchar_t* number, const std::wstring& text) {
    SMS_ADDRESS to = Address(number);
    TEXT_PROVIDER_SPECIFIC_DATA provider{};
    provider.psMessageClass = 1;
    SMS_MESSAGE_ID id = 0;
    return SmsSendMessage(h, nullptr, &to, nullptr, reinterpret_cast<const BYTE*>(text.data()),
                          static_cast<DWORD>(text.size() * 2), reinterpret_cast<const BYTE*>(&provider),
                          sizeof provider, SMSDE_OPTIMAL, 0, &id);
}

// Opens, sends one text, closes; the send's result.
HRESULT SendOne(const wchar_t* number, const std::wstring& text) {
    SMS_HANDLE h = 0;
    HRESULT opened = SmsOpen(SMS_MSGTYPE_TEXT, SMS_MODE_SEND, &h, nullptr);
    if (FAILED(opened)) return opened;
    HRESULT sent = Send(h, number, text);
    // The handle is closed after a failed send too. EXPECT is needed here because ASSERT cannot be
    // used in a function that returns a value.
    EXPECT_EQ(SmsClose(h), S_OK);
    return sent;
}

TEST(SmsService, ASentMessageIsOneSpoolFileWithTheTextToTheNumber) {
    phonetest::PhoneSettings settings;
    // The text mixes ASCII with characters above U+00FF, so a swapped or dropped high byte shows
    // up.
    const std::wstring text = L"VTS XEMNGAY 10/01/2007 L\u1ECBch V\u0103n s\u1EF1";
    ASSERT_EQ(SendOne(L"8176", text), S_OK);
    std::vector<std::wstring> files = settings.OutboxFiles();
    // ASSERT stops the test here, since files[0] is read below.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].find(L".LOCK"), std::wstring::npos) << "no pending file is left";
    // The gateway's form, byte for byte: the header, then big-endian UCS-2.
    std::string header = "To: s8176\nAlphabet: UCS2\n\n";
    std::vector<uint8_t> expected(header.begin(), header.end());
    // For example U+1ECB becomes 1E CB and the letter L becomes 00 4C.
    for (wchar_t c : text) {
        expected.push_back(static_cast<uint8_t>(c >> 8));
        expected.push_back(static_cast<uint8_t>(c & 0xFF));
    }
    EXPECT_EQ(settings.ReadOutboxFile(files[0]), expected);
}

TEST(SmsService, EachMessageHasAFileOfItsOwn) {
    phonetest::PhoneSettings settings;
    SMS_HANDLE h = 0;
    ASSERT_EQ(SmsOpen(SMS_MSGTYPE_TEXT, SMS_MODE_SEND, &h, nullptr), S_OK);
    // Both sends use one handle and usually fall within the same second, so it is the serial in
    // the file name that keeps them apart.
    ASSERT_EQ(Send(h, L"0900000000", L"one"), S_OK);
    ASSERT_EQ(Send(h, L"+84900000000", L"two"), S_OK);
    ASSERT_EQ(SmsClose(h), S_OK);
    std::vector<std::wstring> files = settings.OutboxFiles();
    ASSERT_EQ(files.size(), 2u);
    std::vector<std::string> seen;
    for (const std::wstring& f : files) {
        std::optional<phone::SpooledMessage> m = phone::ReadSpoolFile(settings.ReadOutboxFile(f));
        ASSERT_TRUE(m);
        // Narrowing each UTF-16 unit to a char is lossless here because both texts are ASCII.
        seen.push_back(m->to + ":" + std::string(m->text.begin(), m->text.end()));
    }
    // Sorted so that the test does not depend on the order in which the folder is listed.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"0900000000:one", "84900000000:two"}));
}

TEST(SmsService, WithTheRadioOffNothingOpensAndNothingIsSpooled) {
    phonetest::PhoneSettings settings;
    // SmsOpen and SmsSendMessage read the setting anew on each call, so changing it in mid-test
    // takes effect at once.
    settings.SetDword(L"SmsRadioOff", 1);
    SMS_HANDLE h = 0;
    EXPECT_EQ(SmsOpen(SMS_MSGTYPE_TEXT, SMS_MODE_SEND, &h, nullptr), SMS_E_RADIOUNAVAILABLE);
    EXPECT_TRUE(settings.OutboxFiles().empty());

    // The radio going off between the open and the send fails the send.
    settings.SetDword(L"SmsRadioOff", 0);
    ASSERT_EQ(SmsOpen(SMS_MSGTYPE_TEXT, SMS_MODE_SEND, &h, nullptr), S_OK);
    settings.SetDword(L"SmsRadioOff", 1);
    EXPECT_LT(Send(h, L"8176", L"x"), 0);
    // Closing only looks the handle up, so it succeeds with the radio off.
    EXPECT_EQ(SmsClose(h), S_OK);
    EXPECT_TRUE(settings.OutboxFiles().empty());
}

TEST(SmsService, FailuresLeaveTheOutboxEmpty) {
    struct Case {
        const wchar_t* number;
        bool sendFails;
        const char* why;
    };
    const Case cases[] = {
        {L"8176", true, "the device setting SmsSendFails"},
        {L"", false, "no number"},
        {L" 817", false, "a number padded with a space"},
        {L"8176\nTo: 113", false, "a line break that would add a header line"},
        {L"8176abc", false, "letters"},
    };
    for (const Case& c : cases) {
        phonetest::PhoneSettings settings;
        // Only the first case turns the switch on; the others must fail on the number alone, which
        // is parsed before anything is written.
        if (c.sendFails) settings.SetDword(L"SmsSendFails", 1);
        // Failure HRESULTs are negative, so this accepts any failure code.
        EXPECT_LT(SendOne(c.number, L"text"), 0) << c.why;
        EXPECT_TRUE(settings.OutboxFiles().empty()) << c.why;
    }
}

TEST(SmsService, OnlyTheTextProtocolForSendingOpensAndClosedHandlesSendNothing) {
    phonetest::PhoneSettings settings;
    SMS_HANDLE h = 0;
    EXPECT_EQ(SmsOpen(L"Microsoft WDP SMS Protocol", SMS_MODE_SEND, &h, nullptr), E_INVALIDARG);
    EXPECT_EQ(SmsOpen(SMS_MSGTYPE_TEXT, SMS_MODE_RECEIVE, &h, nullptr), E_INVALIDARG);
    ASSERT_EQ(SmsOpen(SMS_MSGTYPE_TEXT, SMS_MODE_SEND, &h, nullptr), S_OK);
    ASSERT_EQ(SmsClose(h), S_OK);
    // SmsClose removed the handle from the open list, and later opens count upwards, so a closed
    // handle does not come back to life.
    EXPECT_EQ(SmsClose(h), E_HANDLE);
    // The number and text are good, so the handle is the only reason to refuse.
    EXPECT_EQ(Send(h, L"8176", L"x"), E_HANDLE);
    EXPECT_TRUE(settings.OutboxFiles().empty());
}

TEST(SmsService, AMissingOutboxIsCreatedAndOneThatCannotBeIsAFailure) {
    phonetest::PhoneSettings settings;
    // Two levels are missing, which makes the service create the parent before the folder itself.
    std::wstring nested = settings.outbox() + L"\\spool\\outgoing";
    settings.SetText(L"SmsOutbox", nested);
    ASSERT_EQ(SendOne(L"8176", L"x"), S_OK);
    EXPECT_NE(::GetFileAttributesW(nested.c_str()), INVALID_FILE_ATTRIBUTES);

    // A file where the folder should be.
    std::wstring blocked = settings.outbox() + L"\\blocked";
    // The parent folder exists by now, as the send above created the nested path beneath it.
    HANDLE f = ::CreateFileW(blocked.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    ::CloseHandle(f);
    settings.SetText(L"SmsOutbox", blocked);
    // The path exists but is not a directory, so the service gives up before it builds a file.
    EXPECT_EQ(SendOne(L"8176", L"x"), SMS_E_OUTBOXFAILED);
}

}  // namespace
