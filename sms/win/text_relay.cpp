#include "text_relay.h"

#include <cstring>

#include "line_query.h"
#include "relay_rules.h"
#include "sms_send.h"
#include "text.h"

CTextRelay::CTextRelay() {
    std::memset(szSubscriber, 0, sizeof szSubscriber);
    sms::LineIdentifier id = sms::QueryLineIdentifier();
    size_t n = id.text.size() < sms::kSubscriberLength ? id.text.size() : sms::kSubscriberLength;
    for (size_t i = 0; i < n; ++i) szSubscriber[i] = static_cast<wchar_t>(id.text[i]);
    bHaveSubscriber = id.haveSubscriber ? 1 : 0;
}

CTextRelay& CTextRelay::operator=(const CTextRelay& other) {
    std::memcpy(szSubscriber, other.szSubscriber, sizeof szSubscriber);
    bHaveSubscriber = other.bHaveSubscriber;
    return *this;
}

int CTextRelay::SendServicesCode(unsigned int price, unsigned int, wchar_t* text) {
    std::u16string number = sms::ReadServiceSetting(sms::ServiceNumberSetting(price));
    return sms::SendText(number, text ? win::Utf16(text) : u"");
}

int CTextRelay::SendAcountInfo(wchar_t* text) {
    sms::SendText(sms::ReadServiceSetting(sms::kContactSetting), text ? win::Utf16(text) : u"");
    return 0;
}
