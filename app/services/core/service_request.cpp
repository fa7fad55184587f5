#include "service_request.h"

#include "design_scale.h"
#include "format.h"

namespace services {

namespace {

constexpr char16_t kRangePrompt[] = u"Nếu bạn đồng ý nhập khoảng thời gian cần tìm rồi thì bấm [Chọn]";

constexpr ServiceInfo kServices[] = {
    {kCmdAccount, u"VTS DK", u"ĐĂNG KÝ TÀI KHOẢN", 500,
     u"Bạn chỉ có thể thực hiện các giao dịch khác khi đã đăng ký tài khoản. Nếu bạn đồng ý thì bấm [Chọn]",
     ServiceParams::kAccount},
    {kCmdCommentary, u"VTS XEMNGAY", u"BÌNH GIẢI SAO VẠN SỰ của ngày %02d/%02d/%04d", 1000,
     u"Nếu bạn đồng ý thì bấm [Chọn]", ServiceParams::kDay},
    {40084, u"VTS XAYDUNG", u"CHỌN NGÀY CHO VIỆC KHỞI CÔNG XÂY DỰNG, SỬA CHỮA NHÀ CỬA", 2000, kRangePrompt,
     ServiceParams::kRange},
    {40085, u"VTS HONNHAN", u"CHỌN NGÀY CHO VIỆC HÔN NHÂN", 2000, kRangePrompt, ServiceParams::kRange},
    {40086, u"VTS KHAITRUONG", u"CHỌN NGÀY CHO VIỆC KHAI TRƯƠNG, LÊN NHÀ MỚI", 2000, kRangePrompt,
     ServiceParams::kRange},
    {40087, u"VTS ANTANG", u"CHỌN NGÀY CHO VIỆC AN TÁNG, CẢI TÁNG", 2000, kRangePrompt, ServiceParams::kRange},
    {40088, u"VTS XUATHANH", u"CHỌN NGÀY CHO VIỆC XUẤT HÀNH", 2000, kRangePrompt, ServiceParams::kRange},
    {40092, u"VTS TELE", u"CHỌN NGÀY CHO VIỆC TẾ LỄ, CẦU XIN", 2000, kRangePrompt, ServiceParams::kRange},
    {40093, u"VTS GIAODICH", u"CHỌN NGÀY CHO VIỆC GIAO DỊCH, KÝ KẾT, GẶP GỠ", 2000, kRangePrompt,
     ServiceParams::kRange},
};

std::u16string FieldText(const char16_t* field, size_t units) {
    size_t n = 0;
    while (n < units && field[n] != 0) ++n;
    return std::u16string(field, n);
}

bool IsBlank(char16_t c) { return c <= u' ' || c == 0x7F || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000; }

bool AllBlank(const std::u16string& text) {
    for (char16_t c : text)
        if (!IsBlank(c)) return false;
    return true;
}

}  // namespace

const ServiceInfo* ServiceOfCommand(uint32_t command) {
    for (const ServiceInfo& s : kServices)
        if (s.command == command) return &s;
    return nullptr;
}

std::u16string ServiceTitle(const ServiceInfo& service, const CivilDay& current) {
    if (service.params != ServiceParams::kDay) return service.title;
    return lv::FormatText(service.title, {current.day, current.month, current.year});
}

std::u16string ConfirmationText(const ServiceInfo& service, const CivilDay& current) {
    const std::u16string title = ServiceTitle(service, current);
    return lv::FormatText(u"Bạn đã chọn dịch vụ %s qua tin nhắn dịch vụ, giá trị dịch vụ là %d VNĐ. %s Nếu bạn "
                          u"không đồng ý thì bấm [Không] để trở về",
                          {title, service.price, service.prompt});
}

bool AsksForRange(const ServiceInfo& service) { return service.params == ServiceParams::kRange; }

std::u16string AccountParameters(const char16_t* subscriber, const tagUSERINFO& profile) {
    const tagSOLARTIME& b = profile.stBirth;
    return lv::FormatText(profile.bMale ? u" %s 1 %04d-%02d-%02d#%02d:%02d %s %s" : u" %s 0 %04d-%02d-%02d#%02d:%02d %s %s",
                          {subscriber, b.wYear, b.wMonth, b.wDay, b.wHour, b.wMinute,
                           FieldText(profile.szEmail, kEmailUnits), FieldText(profile.szName, kNameUnits)});
}

std::u16string DayParameters(const CivilDay& day) {
    return lv::FormatText(u" %02d/%02d/%04d", {day.day, day.month, day.year});
}

std::u16string RangeParameters(const CivilDay& from, const CivilDay& to) {
    return lv::FormatText(u" %02d/%02d/%04d %02d/%02d/%04d", {from.day, from.month, from.year, to.day, to.month, to.year});
}

std::u16string RequestText(const ServiceInfo& service, const std::u16string& parameters) {
    std::u16string text = service.keyword + parameters;
    if (text.size() > kSmsTextUnits - 1) {
        size_t n = kSmsTextUnits - 1;
        if (text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
        text.resize(n);
    }
    return text;
}

AccountProblem CheckAccountProfile(const tagUSERINFO& profile) {
    if (AllBlank(FieldText(profile.szName, kNameUnits))) return AccountProblem::kNoName;
    const std::u16string email = FieldText(profile.szEmail, kEmailUnits);
    if (email.empty()) return AccountProblem::kNoEmail;
    for (char16_t c : email)
        if (IsBlank(c)) return AccountProblem::kBadEmail;
    const size_t at = email.find(u'@');
    if (at == std::u16string::npos || at == 0 || at + 1 == email.size() || email.find(u'@', at + 1) != std::u16string::npos)
        return AccountProblem::kBadEmail;
    return AccountProblem::kNone;
}

ConfirmLayout LayOutConfirmation(int32_t clientWidth, int32_t dpiX, int32_t dpiY) {
    auto x = [&](int32_t v) { return lv::ScaleDesign(v, dpiX); };
    auto y = [&](int32_t v) { return lv::ScaleDesign(v, dpiY); };
    auto place = [&](int32_t left, int32_t top, int32_t width, int32_t height) {
        return PixelRect{left, top, left + width, top + height};
    };
    ConfirmLayout c{};
    c.text = place(x(10), y(10), clientWidth - x(20), y(110));
    c.fromLabel = place(x(10), y(130), x(60), y(18));
    c.toLabel = place(x(10), y(150), x(60), y(18));
    c.from = place(x(110), y(130), clientWidth - x(120), y(18));
    c.to = place(x(110), y(150), clientWidth - x(120), y(18));
    return c;
}

}  // namespace services
