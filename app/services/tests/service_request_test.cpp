// The service table, the confirmation text and the request texts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "service_request.h"
#include "utf.h"

namespace {

using namespace services;

std::string U8(const std::u16string& s) { return lv::ToUtf8(s); }

tagUSERINFO Profile(const std::u16string& name, const std::u16string& email, bool male, tagSOLARTIME birth) {
    tagUSERINFO r{};
    r = WithValues(r, UserInfoValues{name, u"", u"", u"", email, birth, male});
    r.bMale = male ? 1 : 0;
    return r;
}

// Every command of the almanac window and the profile dialog, with what the
// operator expects for it.
struct Row {
    uint32_t command;
    const char* keyword;
    uint32_t price;
    ServiceParams params;
};
constexpr Row kRows[] = {
    {40039, "VTS DK", 500, ServiceParams::kAccount},       {40080, "VTS XEMNGAY", 1000, ServiceParams::kDay},
    {40084, "VTS XAYDUNG", 2000, ServiceParams::kRange},   {40085, "VTS HONNHAN", 2000, ServiceParams::kRange},
    {40086, "VTS KHAITRUONG", 2000, ServiceParams::kRange}, {40087, "VTS ANTANG", 2000, ServiceParams::kRange},
    {40088, "VTS XUATHANH", 2000, ServiceParams::kRange},  {40092, "VTS TELE", 2000, ServiceParams::kRange},
    {40093, "VTS GIAODICH", 2000, ServiceParams::kRange},
};

TEST(ServiceTable, EachCommandHasItsKeywordPriceAndParameters) {
    std::set<std::string> keywords;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.command);
        const ServiceInfo* s = ServiceOfCommand(row.command);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->command, row.command);
        EXPECT_EQ(U8(s->keyword), row.keyword);
        EXPECT_EQ(s->price, row.price);
        EXPECT_EQ(s->params, row.params);
        EXPECT_EQ(AsksForRange(*s), row.params == ServiceParams::kRange) << "pickers only for the day searches";
        keywords.insert(row.keyword);
    }
    EXPECT_EQ(keywords.size(), std::size(kRows)) << "no two services share a keyword";
    for (uint32_t other : {0u, 40073u, 40089u, 40090u, 40091u, 40094u, 40040u, 40042u})
        EXPECT_EQ(ServiceOfCommand(other), nullptr) << other;
}

TEST(ServiceTable, TitlesOfTheDaySearches) {
    const struct {
        uint32_t command;
        const char* title;
    } cases[] = {
        {40084, "CHỌN NGÀY CHO VIỆC KHỞI CÔNG XÂY DỰNG, SỬA CHỮA NHÀ CỬA"},
        {40085, "CHỌN NGÀY CHO VIỆC HÔN NHÂN"},
        {40086, "CHỌN NGÀY CHO VIỆC KHAI TRƯƠNG, LÊN NHÀ MỚI"},
        {40087, "CHỌN NGÀY CHO VIỆC AN TÁNG, CẢI TÁNG"},
        {40088, "CHỌN NGÀY CHO VIỆC XUẤT HÀNH"},
        {40092, "CHỌN NGÀY CHO VIỆC TẾ LỄ, CẦU XIN"},
        {40093, "CHỌN NGÀY CHO VIỆC GIAO DỊCH, KÝ KẾT, GẶP GỠ"},
        {40039, "ĐĂNG KÝ TÀI KHOẢN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U8(ServiceTitle(*ServiceOfCommand(c.command), {2007, 1, 10})), c.title) << c.command;
}

TEST(ConfirmationText, CommentaryNamesTheCurrentDayAndItsPrice) {
    EXPECT_EQ(U8(ConfirmationText(*ServiceOfCommand(40080), {2007, 1, 10})),
              "Bạn đã chọn dịch vụ BÌNH GIẢI SAO VẠN SỰ của ngày 10/01/2007 qua tin nhắn dịch vụ, giá trị dịch vụ "
              "là 1000 VNĐ. Nếu bạn đồng ý thì bấm [Chọn] Nếu bạn không đồng ý thì bấm [Không] để trở về");
}

TEST(ConfirmationText, DaySearchAndAccountCarryTheirPrompts) {
    EXPECT_EQ(U8(ConfirmationText(*ServiceOfCommand(40088), {2007, 2, 1})),
              "Bạn đã chọn dịch vụ CHỌN NGÀY CHO VIỆC XUẤT HÀNH qua tin nhắn dịch vụ, giá trị dịch vụ là 2000 VNĐ. "
              "Nếu bạn đồng ý nhập khoảng thời gian cần tìm rồi thì bấm [Chọn] Nếu bạn không đồng ý thì bấm [Không] "
              "để trở về");
    EXPECT_EQ(U8(ConfirmationText(*ServiceOfCommand(40039), {2007, 2, 1})),
              "Bạn đã chọn dịch vụ ĐĂNG KÝ TÀI KHOẢN qua tin nhắn dịch vụ, giá trị dịch vụ là 500 VNĐ. Bạn chỉ có "
              "thể thực hiện các giao dịch khác khi đã đăng ký tài khoản. Nếu bạn đồng ý thì bấm [Chọn] Nếu bạn "
              "không đồng ý thì bấm [Không] để trở về");
    for (const Row& row : kRows)
        EXPECT_LT(ConfirmationText(*ServiceOfCommand(row.command), {2007, 12, 31}).size(), kServiceTextUnits)
            << row.command << " fits the program's service text";
}

TEST(RequestText, CommentaryOfTenthJanuary2007) {
    EXPECT_EQ(U8(RequestText(*ServiceOfCommand(40080), DayParameters({2007, 1, 10}))), "VTS XEMNGAY 10/01/2007");
}

TEST(RequestText, RangesAreSentAsChosen) {
    const ServiceInfo& travel = *ServiceOfCommand(40088);
    EXPECT_EQ(U8(RequestText(travel, RangeParameters({2007, 2, 1}, {2007, 2, 28}))),
              "VTS XUATHANH 01/02/2007 28/02/2007");
    // An end before the start is not checked: the operator gets it as chosen.
    EXPECT_EQ(U8(RequestText(*ServiceOfCommand(40092), RangeParameters({2008, 12, 31}, {2008, 1, 1}))),
              "VTS TELE 31/12/2008 01/01/2008");
}

TEST(RequestText, AccountOfAManAndOfAWoman) {
    const tagUSERINFO man = Profile(u"Trần Văn Bình", u"binh@example.vn", true, {1980, 5, 0, 20, 8, 30, 0, 0});
    EXPECT_EQ(U8(RequestText(*ServiceOfCommand(40039), AccountParameters(u"0000", man))),
              "VTS DK 0000 1 1980-05-20#08:30 binh@example.vn Trần Văn Bình");
    const tagUSERINFO woman = Profile(u"Lê Thu", u"thu@example.vn", false, {2001, 12, 0, 3, 23, 5, 0, 0});
    EXPECT_EQ(U8(RequestText(*ServiceOfCommand(40039), AccountParameters(u"Co loi", woman))),
              "VTS DK Co loi 0 2001-12-03#23:05 thu@example.vn Lê Thu");
    EXPECT_EQ(U8(AccountParameters(u"0912345678901234", woman)), " 0912345678901234 0 2001-12-03#23:05 thu@example.vn Lê Thu");
}

TEST(RequestText, LongestAccountFitsAndLongerTextsAreCut) {
    // Every field at its capacity: 16 units of identifier, 49 of e-mail and name.
    const tagUSERINFO full = Profile(std::u16string(49, u'ư'), std::u16string(40, u'a') + u"@" + std::u16string(8, u'b'),
                                     true, {2026, 12, 0, 31, 23, 59, 0, 0});
    const std::u16string text = RequestText(*ServiceOfCommand(40039), AccountParameters(u"0912345678901234", full));
    EXPECT_EQ(text.size(), 6u + 1 + 16 + 3 + 16 + 1 + 49 + 1 + 49);
    EXPECT_EQ(text.substr(text.size() - 49), std::u16string(49, u'ư')) << "the name is whole";

    const ServiceInfo& day = *ServiceOfCommand(40080);
    EXPECT_EQ(RequestText(day, std::u16string(300, u'x')).size(), kSmsTextUnits - 1);
    // A pair whose second half would fall off is left out whole.
    std::u16string pairs;
    while (pairs.size() < 200) pairs += u"\U0001F319";
    const std::u16string cut = RequestText(day, u" " + pairs);  // keyword 11 + space: pairs from unit 12
    EXPECT_EQ(cut.size(), kSmsTextUnits - 2);
    EXPECT_TRUE(cut.back() >= 0xDC00 && cut.back() <= 0xDFFF) << "ends on a whole pair";
}

TEST(AccountProfile, RequestNeedsANameAndAnEmailTheOperatorCanAnswer) {
    const tagSOLARTIME birth{1980, 5, 0, 20, 8, 30, 0, 0};
    const struct {
        const char16_t* name;
        const char16_t* email;
        AccountProblem problem;
    } cases[] = {
        {u"Trần Văn Bình", u"binh@example.vn", AccountProblem::kNone},
        {u"Bình", u"a@b", AccountProblem::kNone},
        {u"", u"binh@example.vn", AccountProblem::kNoName},
        {u"   ", u"binh@example.vn", AccountProblem::kNoName},
        {u"\u3000", u"binh@example.vn", AccountProblem::kNoName},
        {u"Bình", u"", AccountProblem::kNoEmail},
        {u"Bình", u"binh @example.vn", AccountProblem::kBadEmail},  // would shift the name's field
        {u"Bình", u"binh@example.vn\t", AccountProblem::kBadEmail},
        {u"Bình", u"binh.example.vn", AccountProblem::kBadEmail},
        {u"Bình", u"@example.vn", AccountProblem::kBadEmail},
        {u"Bình", u"binh@", AccountProblem::kBadEmail},
        {u"Bình", u"binh@@example.vn", AccountProblem::kBadEmail},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckAccountProfile(Profile(c.name, c.email, true, birth)), c.problem)
            << U8(c.name) << " / " << U8(c.email);
}

}  // namespace

namespace {

using services::PixelRect;

void ExpectRect(const PixelRect& r, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

TEST(ConfirmationLayout, DesignUnitsPerDensity) {
    // 96 dpi: design units are pixels; the text and the pickers reach 10
    // units short of the client's right edge.
    services::ConfirmLayout c = services::LayOutConfirmation(240, 96, 96);
    ExpectRect(c.text, 10, 10, 230, 120);
    ExpectRect(c.fromLabel, 10, 130, 70, 148);
    ExpectRect(c.toLabel, 10, 150, 70, 168);
    ExpectRect(c.from, 110, 130, 230, 148);
    ExpectRect(c.to, 110, 150, 230, 168);
    // A VGA screen of 192 dpi doubles everything.
    c = services::LayOutConfirmation(480, 192, 192);
    ExpectRect(c.text, 20, 20, 460, 240);
    ExpectRect(c.to, 220, 300, 460, 336);
    // Different densities: x follows the horizontal one, y the vertical one
    // (131 dpi: 10 units give 14 px, 20 give 27, 110 give 150, 120 give 164;
    // 72 dpi: 10 give 8, 110 give 83, 130 give 98, 18 give 14).
    c = services::LayOutConfirmation(300, 131, 72);
    ExpectRect(c.text, 14, 8, 14 + 300 - 27, 8 + 83);
    ExpectRect(c.from, 150, 98, 150 + 300 - 164, 98 + 14);
}

}  // namespace
