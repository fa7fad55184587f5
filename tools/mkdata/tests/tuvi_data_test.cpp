// The Tử vi star catalogue: the installed saotuvi.dat decodes to the rows of
// data/tuvi/saotuvi.tsv, every star lands where the tradition puts it (the
// rules written out here from the published placement verses, not from the
// code strings of the table), and mkdata refuses a faulty row.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "la_so.h"
#include "tuvi_source.h"
#include "utf.h"

namespace {

std::string SourceText(int changed = 0, const std::string& row = "") {
    std::ifstream in(LV_TUVI_SOURCE);
    std::string text, line;
    for (int n = 0; std::getline(in, line); ++n) text += (n == changed && changed > 0 ? row : line) + "\n";
    return text;
}

std::string Errors(const std::vector<mkdata::SourceError>& errors) {
    std::string all;
    for (const auto& e : errors) all += std::to_string(e.line) + ": " + e.message + "\n";
    return all;
}

const horoscope::ChartData& Installed() {
    static const horoscope::ChartFiles files = horoscope::ReadChartFiles(LV_TUVI_DATA_DIR);
    return files.data;
}

constexpr const char* kBranches[12] = {"Tý", "Sửu", "Dần", "Mão", "Thìn", "Tỵ",
                                       "Ngọ", "Mùi", "Thân", "Dậu", "Tuất", "Hợi"};

int B(const std::string& name) {
    for (int i = 0; i < 12; ++i)
        if (name == kBranches[i]) return i;
    ADD_FAILURE() << "no branch " << name;
    return 0;
}

int Mod12(int v) { return ((v % 12) + 12) % 12; }

// The facts of one birth the placement verses speak of.
struct Facts {
    int stem, branch, month, day, hour;  // year stem 0-9, year branch, lunar month 1-12, day, hour branch
    bool fwd;                             // yang male or yin female
    int tuVi, cuc, menh, than;
    int viewStem, viewBranch;
    const horoscope::tagLASO* chart;
};

// The palace of another star of the same chart, by name.
int Where(const Facts& f, const std::u16string& name) {
    int found = -1;
    for (int b = 0; b < 12; ++b)
        for (int k = 0; k < f.chart->cung[b].nStars; ++k) {
            std::u16string entry = f.chart->cung[b].sao[k].szName;
            if (entry.size() > 4 && entry[entry.size() - 1] == u')') entry = entry.substr(0, entry.size() - 4);
            if (entry == name) found = b;
        }
    return found;
}

// A branch by the stem of a year ("Giáp ..., Ất ..."), by its branch's
// triad (Thân Tý Thìn, Tỵ Dậu Sửu, Dần Ngọ Tuất, Hợi Mão Mùi).
int ByStem(int stem, std::vector<std::string> tenStems) { return B(tenStems[static_cast<size_t>(stem)]); }
int ByTriad(int branch, const char* thanTyThin, const char* tyDauSuu, const char* danNgoTuat, const char* hoiMaoMui) {
    const char* byBranchMod4[4] = {thanTyThin, tyDauSuu, danNgoTuat, hoiMaoMui};
    return B(byBranchMod4[branch % 4]);
}

int LocTon(int stem) { return ByStem(stem, {"Dần", "Mão", "Tỵ", "Ngọ", "Tỵ", "Ngọ", "Thân", "Dậu", "Hợi", "Tý"}); }
int TaPhu(const Facts& f) { return Mod12(B("Thìn") + f.month - 1); }
int HuuBat(const Facts& f) { return Mod12(B("Tuất") - (f.month - 1)); }
int VanXuong(const Facts& f) { return Mod12(B("Tuất") - f.hour); }
int VanKhuc(const Facts& f) { return Mod12(B("Thìn") + f.hour); }
int ThienMa(int branch) { return ByTriad(branch, "Dần", "Hợi", "Thân", "Tỵ"); }
int CoThan(int branch) {
    const char* kSeasons[12] = {"Dần", "Dần", "Tỵ", "Tỵ", "Tỵ", "Thân", "Thân", "Thân", "Hợi", "Hợi", "Hợi", "Dần"};
    return B(kSeasons[branch]);
}
int Step(const Facts& f, int from, int n) { return Mod12(f.fwd ? from + n : from - n); }

using Rule = std::function<std::vector<int>(const Facts&)>;
Rule One(std::function<int(const Facts&)> at) {
    return [at](const Facts& f) { return std::vector<int>{at(f)}; };
}

std::map<std::u16string, Rule> Tradition() {
    std::map<std::u16string, Rule> t;
    // Tử Vi's group counts back from Tử Vi; Thiên Phủ mirrors Tử Vi across
    // the Dần-Thân axis and its group counts forward from it.
    const std::pair<const char16_t*, int> kTuViGroup[] = {{u"Tử Vi", 0},     {u"Thiên Cơ", -1},  {u"Thái Dương", -3},
                                                          {u"Vũ Khúc", -4},  {u"Thiên Đồng", -5}, {u"Liêm Trinh", -8}};
    for (auto [name, n] : kTuViGroup) t[name] = One([n = n](const Facts& f) { return Mod12(f.tuVi + n); });
    const std::pair<const char16_t*, int> kPhuGroup[] = {{u"Thiên Phủ", 0}, {u"Thái Âm", 1},     {u"Tham Lang", 2},
                                                         {u"Cự Môn", 3},    {u"Thiên Tướng", 4}, {u"Thiên Lương", 5},
                                                         {u"Thất Sát", 6},  {u"Phá Quân", 10}};
    for (auto [name, n] : kPhuGroup) t[name] = One([n = n](const Facts& f) { return Mod12(4 - f.tuVi + n); });

    t[u"Tả Phù"] = One(TaPhu);
    t[u"Hữu Bật"] = One(HuuBat);
    t[u"Văn Xương"] = One(VanXuong);
    t[u"Văn Khúc"] = One(VanKhuc);
    t[u"Lộc Tồn"] = One([](const Facts& f) { return LocTon(f.stem); });
    t[u"Kình Dương"] = One([](const Facts& f) { return Mod12(LocTon(f.stem) + 1); });
    t[u"Đà La"] = One([](const Facts& f) { return Mod12(LocTon(f.stem) - 1); });
    t[u"Quốc Ấn"] = One([](const Facts& f) { return Mod12(LocTon(f.stem) + 8); });
    t[u"Đường Phù"] = One([](const Facts& f) { return Mod12(LocTon(f.stem) + 5); });
    t[u"Thiên Khôi"] = One([](const Facts& f) {
        return ByStem(f.stem, {"Sửu", "Tý", "Hợi", "Hợi", "Sửu", "Tý", "Ngọ", "Ngọ", "Mão", "Mão"});
    });
    t[u"Thiên Việt"] = One([](const Facts& f) {
        return ByStem(f.stem, {"Mùi", "Thân", "Dậu", "Dậu", "Mùi", "Thân", "Dần", "Dần", "Tỵ", "Tỵ"});
    });
    t[u"Địa Không"] = One([](const Facts& f) { return Mod12(B("Hợi") - f.hour); });
    t[u"Địa Kiếp"] = One([](const Facts& f) { return Mod12(B("Hợi") + f.hour); });
    t[u"Hỏa Tinh"] = One([](const Facts& f) {
        const int start = ByTriad(f.branch, "Dần", "Mão", "Sửu", "Dậu");
        return Step(f, start, f.hour);
    });
    t[u"Linh Tinh"] = One([](const Facts& f) {
        const int start = ByTriad(f.branch, "Tuất", "Tuất", "Mão", "Tuất");
        return Step(f, start, -f.hour);
    });

    // The four transformations join the star the year's stem names.
    auto hoa = [&t](const char16_t* name, std::vector<std::u16string> stars) {
        t[name] = One([stars](const Facts& f) { return Where(f, stars[static_cast<size_t>(f.stem)]); });
    };
    hoa(u"Hóa Lộc", {u"Liêm Trinh", u"Thiên Cơ", u"Thiên Đồng", u"Thái Âm", u"Tham Lang", u"Vũ Khúc", u"Thái Dương",
                     u"Cự Môn", u"Thiên Lương", u"Phá Quân"});
    hoa(u"Hóa Quyền", {u"Phá Quân", u"Thiên Lương", u"Thiên Cơ", u"Thiên Đồng", u"Thái Âm", u"Tham Lang", u"Vũ Khúc",
                       u"Thái Dương", u"Tử Vi", u"Cự Môn"});
    hoa(u"Hóa Khoa", {u"Vũ Khúc", u"Tử Vi", u"Văn Xương", u"Thiên Cơ", u"Hữu Bật", u"Thiên Lương", u"Thái Âm",
                      u"Văn Khúc", u"Thiên Phủ", u"Thái Âm"});
    hoa(u"Hóa Kỵ", {u"Thái Dương", u"Thái Âm", u"Liêm Trinh", u"Cự Môn", u"Thiên Cơ", u"Văn Khúc", u"Thiên Đồng",
                    u"Văn Xương", u"Vũ Khúc", u"Tham Lang"});

    const char16_t* kThaiTue[12] = {u"Thái Tuế", u"Thiếu Dương", u"Tang Môn", u"Thiếu Âm", u"Quan Phù", u"Tử Phù",
                                    u"Tuế Phá", u"Long Đức", u"Bạch Hổ", u"Phúc Đức", u"Điếu Khách", u"Trực Phù"};
    const char16_t* kBacSi[12] = {u"Bác Sĩ", u"Lực Sĩ", u"Thanh Long", u"Tiểu Hao", u"Tướng Quân", u"Tấu Thư",
                                  u"Phi Liêm", u"Hỷ Thần", u"Bệnh Phù", u"Đại Hao", u"Phục Binh", u"Quan Phủ"};
    const char16_t* kTrangSinh[12] = {u"Tràng Sinh", u"Mộc Dục", u"Quan Đới", u"Lâm Quan", u"Đế Vượng", u"Suy",
                                      u"Bệnh", u"Tử", u"Mộ", u"Tuyệt", u"Thai", u"Dưỡng"};
    for (int k = 0; k < 12; ++k) {
        t[kThaiTue[k]] = One([k](const Facts& f) { return Mod12(f.branch + k); });
        t[kBacSi[k]] = One([k](const Facts& f) { return Step(f, LocTon(f.stem), k); });
        t[kTrangSinh[k]] = One([k](const Facts& f) {
            // Thủy and Thổ start at Thân, Mộc at Hợi, Hỏa at Dần, Kim at Tỵ.
            const char* kStart[5] = {"Thân", "Hợi", "Dần", "Thân", "Tỵ"};
            return Step(f, B(kStart[f.cuc]), k);
        });
    }
    t[u"Tam Thai"] = One([](const Facts& f) { return Mod12(TaPhu(f) + f.day - 1); });
    t[u"Bát Tọa"] = One([](const Facts& f) { return Mod12(HuuBat(f) - (f.day - 1)); });
    t[u"Ân Quang"] = One([](const Facts& f) { return Mod12(VanXuong(f) + f.day - 1 - 1); });
    t[u"Thiên Quý"] = One([](const Facts& f) { return Mod12(VanKhuc(f) - (f.day - 1) + 1); });
    t[u"Đào Hoa"] = One([](const Facts& f) { return ByTriad(f.branch, "Dậu", "Ngọ", "Mão", "Tý"); });
    t[u"Thiên Mã"] = One([](const Facts& f) { return ThienMa(f.branch); });
    t[u"Hoa Cái"] = One([](const Facts& f) { return ByTriad(f.branch, "Thìn", "Sửu", "Tuất", "Mùi"); });
    t[u"Kiếp Sát"] = One([](const Facts& f) { return ByTriad(f.branch, "Tỵ", "Dần", "Hợi", "Thân"); });
    t[u"Hồng Loan"] = One([](const Facts& f) { return Mod12(B("Mão") - f.branch); });
    t[u"Thiên Hỷ"] = One([](const Facts& f) { return Mod12(B("Dậu") - f.branch); });
    t[u"Thiên Khốc"] = One([](const Facts& f) { return Mod12(B("Ngọ") - f.branch); });
    t[u"Thiên Hư"] = One([](const Facts& f) { return Mod12(B("Ngọ") + f.branch); });
    t[u"Cô Thần"] = One([](const Facts& f) { return CoThan(f.branch); });
    t[u"Quả Tú"] = One([](const Facts& f) { return Mod12(CoThan(f.branch) - 4); });
    t[u"Long Trì"] = One([](const Facts& f) { return Mod12(B("Thìn") + f.branch); });
    t[u"Phượng Các"] = One([](const Facts& f) { return Mod12(B("Tuất") - f.branch); });
    t[u"Thiên Hình"] = One([](const Facts& f) { return Mod12(B("Dậu") + f.month - 1); });
    t[u"Thiên Riêu"] = One([](const Facts& f) { return Mod12(B("Sửu") + f.month - 1); });
    t[u"Thiên Tài"] = One([](const Facts& f) { return Mod12(f.menh + f.branch); });
    t[u"Thiên Thọ"] = One([](const Facts& f) { return Mod12(f.than + f.branch); });
    t[u"Thiên Quan"] = One([](const Facts& f) {
        return ByStem(f.stem, {"Mùi", "Thìn", "Tỵ", "Dần", "Mão", "Dậu", "Hợi", "Dậu", "Tuất", "Ngọ"});
    });
    t[u"Thiên Phúc"] = One([](const Facts& f) {
        return ByStem(f.stem, {"Dậu", "Thân", "Tý", "Hợi", "Mão", "Dần", "Ngọ", "Tỵ", "Ngọ", "Tỵ"});
    });
    t[u"Thai Phụ"] = One([](const Facts& f) { return Mod12(VanKhuc(f) + 2); });
    t[u"Phong Cáo"] = One([](const Facts& f) { return Mod12(VanKhuc(f) - 2); });
    t[u"Thiên Đức"] = One([](const Facts& f) { return Mod12(B("Dậu") + f.branch); });
    t[u"Nguyệt Đức"] = One([](const Facts& f) { return Mod12(B("Tỵ") + f.branch); });
    t[u"Thiên La"] = One([](const Facts&) { return B("Thìn"); });
    t[u"Địa Võng"] = One([](const Facts&) { return B("Tuất"); });
    // Tuần: the two branches the year's decade of the cycle leaves out (the
    // ten stems from Giáp cover ten branches; the next two are void).
    t[u"Tuần"] = [](const Facts& f) {
        const int giap = Mod12(f.branch - f.stem);
        return std::vector<int>{Mod12(giap + 10), Mod12(giap + 11)};
    };
    t[u"Triệt"] = [](const Facts& f) {
        const char* kFirst[5] = {"Thân", "Ngọ", "Thìn", "Dần", "Tý"};  // Giáp Kỷ, Ất Canh, Bính Tân, Đinh Nhâm, Mậu Quý
        const int first = B(kFirst[f.stem % 5]);
        return std::vector<int>{first, first + 1};
    };
    t[u"L.Thái Tuế"] = One([](const Facts& f) { return f.viewBranch; });
    t[u"L.Lộc Tồn"] = One([](const Facts& f) { return LocTon(f.viewStem); });
    t[u"L.Thiên Mã"] = One([](const Facts& f) { return ThienMa(f.viewBranch); });
    return t;
}

TEST(TuViCatalogue, TheSourceCompilesToTheInstalledFile) {
    const mkdata::TuViTable table = mkdata::CompileTuViTable(SourceText());
    ASSERT_TRUE(table.errors.empty()) << Errors(table.errors);
    const horoscope::ChartData& data = Installed();
    ASSERT_TRUE(data.bStarsOpened);
    ASSERT_EQ(data.stars.size(), table.records.size());
    for (size_t i = 0; i < table.records.size(); ++i) {
        uint8_t a[horoscope::kStarRecordSize], b[horoscope::kStarRecordSize];
        horoscope::EncodeSaoTuVi(table.records[i], a);
        horoscope::EncodeSaoTuVi(data.stars[i], b);
        EXPECT_TRUE(std::equal(a, a + sizeof a, b)) << "record " << i;
    }
}

TEST(TuViCatalogue, HoldsTheStarsTheChartNeeds) {
    std::set<std::u16string> names;
    for (const horoscope::tagSAOTUVI& s : Installed().stars) names.insert(s.szName);
    for (const auto& [name, rule] : Tradition()) EXPECT_EQ(names.count(name), 1u) << lv::ToUtf8(name);
    EXPECT_EQ(names.size(), Tradition().size()) << "a star without a check of its placement";
    // The fourteen major stars, ids 0-13, first in the file.
    for (int id = 0; id < 14; ++id) EXPECT_EQ(Installed().stars[static_cast<size_t>(id)].nId, id);
}

// Every star of the installed file, in charts of every year of the cycle,
// both sexes and every hour (the month, day and view year changing with
// them, so that every index of every table is read), lands where the
// tradition puts it.
TEST(TuViCatalogue, EveryStarLandsWhereTheTraditionPutsIt) {
    const horoscope::ChartData& data = Installed();
    ASSERT_FALSE(data.stars.empty());
    const std::map<std::u16string, Rule> tradition = Tradition();
    std::set<int> tuViSeen, cucOrderSeen, daySeen, viewSeen;
    int charts = 0;
    std::set<int> monthSeen;
    for (int J = 0; J < 60; ++J)
        for (int male = 0; male < 2; ++male)
            for (int H = 0; H < 12; ++H) {
                {  // one chart per year, sex and hour
                    const int M = (J + 7 * H + male) % 12 + 1;
                    const int D = (J + 11 * H + 3 * male) % 30 + 1;
                    const int Y = (J * 13 + H * 7 + M) % 60;
                    monthSeen.insert(M);
                    horoscope::tagLASO chart{};
                    chart.bMale = static_cast<uint8_t>(male);
                    chart.stBirth.nYearCanChi = J;
                    chart.stBirth.nHourCanChi = H;
                    chart.stBirth.nLunarMonth = M;
                    chart.stBirth.nLunarDay = D;
                    horoscope::LapLaSo(chart, Y, data);
                    Facts f{J % 10, J % 12, M, D, H, (J % 2 == 0) == (male == 1),
                            horoscope::TuViPosition(D, chart.nCuc), chart.nCuc, chart.nMenh, chart.nThan,
                            Y % 10, Y % 12, &chart};
                    ++charts;
                    tuViSeen.insert(f.tuVi);
                    cucOrderSeen.insert(f.cuc * 2 + (f.fwd ? 1 : 0));
                    daySeen.insert(D);
                    viewSeen.insert(Y);
                    std::map<std::u16string, std::vector<int>> found;
                    for (int b = 0; b < 12; ++b)
                        for (int k = 0; k < chart.cung[b].nStars; ++k) {
                            const horoscope::tagSAOCUNG& e = chart.cung[b].sao[k];
                            std::u16string name = e.szName;
                            if (e.chBrightness != 0 && name.size() > 4) name = name.substr(0, name.size() - 4);
                            found[name].push_back(b);
                        }
                    for (const auto& [name, rule] : tradition) {
                        std::vector<int> expected = rule(f);
                        std::sort(expected.begin(), expected.end());
                        ASSERT_EQ(found[name], expected) << lv::ToUtf8(name) << " in the chart of J=" << J
                                                         << " M=" << M << " D=" << D << " H=" << H
                                                         << (male ? " nam" : " nữ") << " Y=" << Y;
                    }
                }
            }
    EXPECT_EQ(charts, 60 * 2 * 12);
    // Every index of every table was read: each Tử Vi palace, cục (in both
    // orders, for the rings), lunar day and view year occurred.
    EXPECT_EQ(tuViSeen.size(), 12u);
    EXPECT_EQ(cucOrderSeen.size(), 10u);
    EXPECT_EQ(daySeen.size(), 30u);
    EXPECT_EQ(viewSeen.size(), 60u);
    EXPECT_EQ(monthSeen.size(), 12u);
}

TEST(TuViCatalogue, PairedStarsShareTheirBrightnessTables) {
    // The pairs the tradition treats as one in brightness.
    const std::pair<const char16_t*, const char16_t*> kPairs[] = {
        {u"Kình Dương", u"Đà La"}, {u"Hỏa Tinh", u"Linh Tinh"}, {u"Văn Xương", u"Văn Khúc"}, {u"Địa Không", u"Địa Kiếp"}};
    std::map<std::u16string, std::u16string> brightness;
    for (const horoscope::tagSAOTUVI& s : Installed().stars) brightness[s.szName] = s.szBrightness;
    for (const auto& [a, b] : kPairs) {
        EXPECT_EQ(brightness[a].size(), 12u) << lv::ToUtf8(a);
        EXPECT_EQ(brightness[a], brightness[b]) << lv::ToUtf8(a) << " / " << lv::ToUtf8(b);
    }
    for (int id = 0; id < 14; ++id)
        EXPECT_EQ(std::u16string(Installed().stars[static_cast<size_t>(id)].szBrightness).size(), 12u);
}

TEST(TuViSource, RefusesFaultyRows) {
    // Row 1 of the table is Tử Vi, row 2 Thiên Cơ; row 16 Hữu Bật follows
    // Tả Phù, the first star that is not major.
    struct Case { int row; const char* text; const char* message; };
    const Case kCases[] = {
        {1, "0\tTử Vi\tT.Vi\t+\tThổ\t1\t0123456789A\tBĐMBVMMĐMBVB\tx", "takes 12 code characters"},
        {1, "0\tTử Vi\tT.Vi\t+\tThổ\t1\t0123456789AC\tBĐMBVMMĐMBVB\tx", "must stand for 0-11"},
        {1, "0\tTử Vi\tT.Vi\t+\tThổ\t1\t0123456789a0\tBĐMBVMMĐMBVB\tx", "must stand for 0-11"},
        {1, "0\tTử Vi\tT.Vi\t+\tThổ\t1\t0123456789AB\tBĐMBVMMĐMBV\tx", "brightness must be 12 letters"},
        {1, "0\tTử Vi\tT.Vi\t+\tThổ\t1\t0123456789AB\tBĐMBVMMĐMBVX\tx", "brightness must be 12 letters"},
        {1, "0\tTử Vi\tT.Vi\t*\tThổ\t1\t0123456789AB\t-\tx", "good must be"},
        {1, "0\tTử Vi\tT.Vi\t+\tĐất\t1\t0123456789AB\t-\tx", "element must be"},
        {1, "0\tTử Vi\tT.Vi\t+\tThổ\t22\t0123456789AB\t-\tx", "rule must be"},
        {1, "0\tTử Vi\tT.Vi\t+\tThổ\t17\t0123456789AB\t-\tx", "has no table"},
        {1, "0\tTử Vi Đế Tinh Bắc Đẩu\tT.Vi\t+\tThổ\t1\t0123456789AB\t-\tx", "at most 14 fit"},
        {1, "0\tTử Vi\tTử Vi Đế\t+\tThổ\t1\t0123456789AB\t-\tx", "at most 6 fit"},
        {1, "0\tTử Vi\tT.Vi\t+\tThổ\t1\t0123456789AB\t-\t", "source is empty"},
        {1, "200\tTử Vi\tT.Vi\t+\tThổ\t1\t0123456789AB\t-\tx", "id must be 0-127"},
        {2, "0\tThiên Cơ\tCơ\t+\tMộc\t1\tB0123456789A\t-\tx", "already used"},
        {16, "14\tHữu Bật\tHữu\t+\tThổ\t3\tA9876543210B\t-\tx", "comes after a star that is not major"},
        {1, "0\tTử Vi\tT.Vi\t+\tThổ\t1", "expected 9 tab-separated columns"},
    };
    for (const Case& c : kCases) {
        const mkdata::TuViTable table = mkdata::CompileTuViTable(SourceText(c.row, c.text));
        // The faulty row is the first error (a refused major star also
        // leaves the Tứ Hóa that name it without a target).
        ASSERT_FALSE(table.errors.empty()) << c.text;
        EXPECT_EQ(table.errors[0].line, c.row + 1) << c.text;
        EXPECT_NE(table.errors[0].message.find(c.message), std::string::npos) << table.errors[0].message;
    }
}

TEST(TuViSource, RuleEightNamesOnlyEarlierStars) {
    // A table without stars 15-20 before the Tứ Hóa: the reference has no target.
    const mkdata::TuViTable empty = mkdata::CompileTuViTable(
        "id\tname\tshort\tgood\telement\trule\tplacement\tbrightness\tsource\n"
        "28\tHóa Lộc\tHLộc\t+\tMộc\t8\t51478329BD\t-\tx\n");
    ASSERT_EQ(empty.errors.size(), 1u);
    EXPECT_NE(empty.errors[0].message.find("which no earlier row has"), std::string::npos);
}

TEST(TuViSource, EmptyAndHeaderOnlyTables) {
    EXPECT_FALSE(mkdata::CompileTuViTable("").errors.empty());
    EXPECT_FALSE(mkdata::CompileTuViTable("id\tname\tshort\tgood\telement\trule\tplacement\tbrightness\tsource\n").errors.empty());
    EXPECT_FALSE(mkdata::CompileTuViTable("name\tid\n0\tx\n").errors.empty());
}

}  // namespace
