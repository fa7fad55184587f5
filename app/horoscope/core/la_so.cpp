#include "la_so.h"

#include <cstring>

namespace horoscope {

namespace {

// Rows J % 5 (the stem pair Giáp/Kỷ, Ất/Canh, Bính/Tân, Đinh/Nhâm,
// Mậu/Quý), columns mệnh / 2 (Tý-Sửu, Dần-Mão, ... Tuất-Hợi): the nạp âm
// element of the mệnh palace's stem and branch, the palace stems counted
// from Dần, which takes stem (2 × (J % 5) + 2) % 10.
constexpr int32_t kCucTable[5][6] = {
    {0, 2, 1, 3, 4, 2},
    {2, 3, 4, 1, 0, 3},
    {3, 1, 0, 4, 2, 1},
    {1, 4, 2, 0, 3, 4},
    {4, 0, 3, 2, 1, 0},
};

constexpr int32_t kCucNumbers[5] = {2, 3, 6, 5, 4};

// First palace of the one-year periods by (year branch) % 4: a Thân, Tý or
// Thìn year starts at Tuất, Tỵ-Dậu-Sửu at Mùi, Dần-Ngọ-Tuất at Thìn,
// Hợi-Mão-Mùi at Sửu.
constexpr int32_t kTieuHanStart[4] = {10, 7, 4, 1};

constexpr const char16_t* kRoleNames[kPalaceCount] = {
    u"MỆNH",     u"PHỤ MẪU", u"PHÚC ĐỨC", u"ĐIỀN TRẠCH", u"QUAN LỘC",  u"NÔ BỘC",
    u"THIÊN DI", u"TẬT ÁCH", u"TÀI BẠCH", u"TỬ TỨC",     u"THÊ THIẾP", u"HUYNH ĐỆ",
};
constexpr const char16_t* kRoleShortNames[kPalaceCount] = {
    u"MỆNH", u"PHỤ", u"PHÚC", u"ĐIỀN", u"QUAN", u"NÔ", u"DI", u"TẬT", u"TÀI", u"TỬ", u"THÊ", u"BÀO",
};
constexpr const char16_t* kCucNames[5] = {u"Thuỷ Nhị Cục", u"Mộc Tam Cục", u"Hoả Lục Cục", u"Thổ Ngũ Cục",
                                          u"Kim Tứ Cục"};

int32_t Mod(int32_t v, int32_t n) {
    const int32_t r = v % n;
    return r < 0 ? r + n : r;
}

// The inputs of the chart, brought into their ranges so that no palace
// index can leave the twelve (a record the engine filled is already there).
struct Inputs {
    int32_t J;  // year stem-branch 0-59
    int32_t H;  // hour branch 0-11
    int32_t M;  // lunar month 1-12
    int32_t D;  // lunar day 1-30
    bool male;
    bool fwd;
};

Inputs InputsOf(const tagLASO& chart) {
    Inputs in{};
    in.J = Mod(chart.stBirth.nYearCanChi, 60);
    in.H = Mod(chart.stBirth.nHourCanChi, 12);
    in.M = Mod(chart.stBirth.nLunarMonth - 1, 12) + 1;
    in.D = chart.stBirth.nLunarDay < 1 ? 1 : chart.stBirth.nLunarDay > 30 ? 30 : chart.stBirth.nLunarDay;
    in.male = chart.bMale != 0;
    in.fwd = IsForwardOrder(in.J, in.male);
    return in;
}

// Copies `text` into `out` of `units` units, then " (letter)" when
// `letter` is set; whatever does not fit is cut, the terminator kept.
void ComposeName(char16_t* out, size_t units, const char16_t* text, size_t textUnits, char16_t letter) {
    size_t n = 0;
    for (size_t i = 0; i < textUnits && text[i] != 0 && n + 1 < units; ++i) out[n++] = text[i];
    if (letter != 0) {
        const char16_t suffix[4] = {u' ', u'(', letter, u')'};
        for (char16_t c : suffix)
            if (n + 1 < units) out[n++] = c;
    }
    out[n] = 0;
}

size_t TextLength(const char16_t* text, size_t units) {
    size_t n = 0;
    while (n < units && text[n] != 0) ++n;
    return n;
}

class Placer {
public:
    Placer(tagLASO& chart, const Inputs& in, int32_t tuVi, int32_t viewYear)
        : chart_(chart), in_(in), tuVi_(tuVi), viewYear_(Mod(viewYear, 60)) {}

    void Place(const tagSAOTUVI& star) {
        if (star.nRule == kRuleTuan || star.nRule == kRuleTriet) {
            const int32_t first = star.nRule == kRuleTuan ? chart_.nTuan : chart_.nTriet;
            AppendVoid(star, first);
            AppendVoid(star, (first + 1) % 12);
            return;
        }
        const int32_t p = PositionOf(star);
        if (p < 0 || p > 11) return;
        tagCUNG& cung = chart_.cung[p];
        if (!Room(cung)) return;
        tagSAOCUNG& e = cung.sao[cung.nStars];
        const char16_t letter = star.szBrightness[p];
        const bool lettered = TextLength(star.szBrightness, kBrightnessUnits) >= 11;
        ComposeName(e.szName, kDisplayNameUnits, star.szName, kStarNameUnits, lettered ? letter : 0);
        ComposeName(e.szShort, kShortDisplayUnits, star.szShort, kStarShortUnits, lettered ? letter : 0);
        e.chBrightness = letter;
        e.nId = star.nId;
        e.nColour = star.nColour;
        e.bGood = star.bGood;
        if (star.nId < kMajorStarIdLimit) ++cung.nMajor;
        ++cung.nStars;
    }

    size_t Refused() const { return refused_; }

private:
    bool Room(const tagCUNG& cung) {
        if (cung.nStars < static_cast<int8_t>(kMaxStarsPerPalace)) return true;
        ++refused_;
        return false;
    }

    void AppendVoid(const tagSAOTUVI& star, int32_t branch) {
        tagCUNG& cung = chart_.cung[branch];
        if (!Room(cung)) return;
        tagSAOCUNG& e = cung.sao[cung.nStars];
        ComposeName(e.szName, kDisplayNameUnits, star.szName, kStarNameUnits, 0);
        ComposeName(e.szShort, kShortDisplayUnits, star.szShort, kStarShortUnits, 0);
        e.chBrightness = 0;
        e.nId = star.nId;
        e.nColour = star.nColour;
        e.bGood = star.bGood;
        ++cung.nStars;
    }

    static int32_t P(const tagSAOTUVI& star, int32_t i) {
        return i >= 0 && i < static_cast<int32_t>(kPlacementUnits) ? GiaTriKyTu(star.szPlacement[i]) : -1;
    }

    // The highest-numbered palace already holding a star of id `id`.
    int32_t PalaceOfStar(int32_t id) const {
        for (int32_t b = 11; b >= 0; --b) {
            const tagCUNG& cung = chart_.cung[b];
            for (int8_t k = 0; k < cung.nStars; ++k)
                if (cung.sao[k].nId == id) return b;
        }
        return -1;
    }

    // The palace the star's rule gives, or a value outside 0-11 for none.
    // The arithmetic is the rules' own, truncating remainder included: a
    // negative result places nothing.
    int32_t PositionOf(const tagSAOTUVI& s) const {
        const int32_t J = in_.J, H = in_.H, M = in_.M, D = in_.D;
        switch (s.nRule) {
        case kRuleByTuVi: return P(s, tuVi_);
        case kRuleByHour: return P(s, H);
        case kRuleByMonth: return P(s, M - 1);
        case kRuleByYearStem: return P(s, J % 10);
        case kRuleByYearBranch: return P(s, J % 12);
        case kRuleYearBranchPlusHour: {
            const int32_t g = P(s, J % 12);
            return in_.fwd ? (g + H + 12) % 12 : (g - H + 12) % 12;
        }
        case kRuleYearBranchMinusHour: {
            const int32_t g = P(s, J % 12);
            return in_.fwd ? (g - H + 12) % 12 : (g + H + 12) % 12;
        }
        case kRuleWithStar: return PalaceOfStar(P(s, J % 10));
        case kRuleStemRing: {
            const int32_t v = P(s, J % 10), e = P(s, 10);
            return in_.fwd ? (v + e + 12) % 12 : (v - e + 12) % 12;
        }
        case kRuleCucRing: {
            const int32_t v = P(s, chart_.nCuc), e = P(s, 5);
            return in_.fwd ? (v + e + 12) % 12 : (v - e + 12) % 12;
        }
        case kRuleMonthPlusDay: return (P(s, M - 1) + D - 1) % 12;
        case kRuleMonthMinusDay: return (P(s, M - 1) - D + 37) % 12;
        case kRuleHourPlusDay: return (P(s, H) + D + 10) % 12;
        case kRuleHourMinusDay: return (P(s, H) - D + 38) % 12;
        case kRuleMenhPlusYear: return (chart_.nMenh + J % 12) % 12;
        case kRuleThanPlusYear: return (chart_.nThan + J % 12) % 12;
        case kRuleMenhPlus5: return (chart_.nMenh + 5) % 12;
        case kRuleMenhPlus7: return (chart_.nMenh + 7) % 12;
        case kRuleYearHourMonth: return (J % 12 + H - M + 13) % 12;
        case kRuleByViewStem: return P(s, viewYear_ % 10);
        case kRuleByViewBranch: return P(s, viewYear_ % 12);
        default: return -1;  // 22, 23, 0 and above 25 place nothing
        }
    }

    tagLASO& chart_;
    const Inputs& in_;
    int32_t tuVi_;
    int32_t viewYear_;
    size_t refused_ = 0;
};

void CopyMenhText(tagLASO& chart, const ChartData& data, int32_t J) {
    if (!data.bCycleOpened) return;  // the previous text stays
    std::memset(chart.szMenh, 0, sizeof chart.szMenh);
    if (static_cast<size_t>(J) >= data.cycle.size()) return;
    const char16_t* text = data.cycle[static_cast<size_t>(J)].szElement;
    for (size_t i = 0; i + 1 < kMenhTextUnits && i < tools::kElementNameUnits && text[i] != 0; ++i)
        chart.szMenh[i] = text[i];
}

void PlacePeriods(tagLASO& chart, const Inputs& in) {
    const int32_t d = CucNumber(chart.nCuc);
    for (int32_t l = 0; l < 12; ++l) {
        const int32_t b = in.fwd ? (chart.nMenh + l) % 12 : (chart.nMenh - l + 12) % 12;
        chart.cung[b].nDaiHan = static_cast<uint8_t>(d + 10 * l);
    }
    const int32_t yearBranch = in.J % 12;
    const int32_t s = kTieuHanStart[yearBranch % 4];
    for (int32_t m = 0; m < 12; ++m) {
        const int32_t b = in.male ? (s + m) % 12 : (s - m + 12) % 12;
        chart.cung[b].nTieuHan = static_cast<uint8_t>((yearBranch + m) % 12);
    }
}

}  // namespace

bool IsForwardOrder(int32_t yearCanChi, bool male) { return (Mod(yearCanChi, 2) == 0) == male; }

int32_t CucOf(int32_t yearCanChi, int32_t menh) { return kCucTable[Mod(yearCanChi, 5)][Mod(menh, 12) / 2]; }

int32_t CucNumber(int32_t cuc) { return cuc >= 0 && cuc < 5 ? kCucNumbers[cuc] : 0; }

int32_t TuViPosition(int32_t lunarDay, int32_t cuc) {
    const int32_t n = CucNumber(cuc);
    if (n == 0) return -1;
    int32_t k = 0;
    while ((lunarDay + k) % n != 0) ++k;
    const int32_t q = (lunarDay + k) / n;
    const int32_t base = (q + 1) % 12;
    return k % 2 == 1 ? Mod(base - k, 12) : Mod(base + k, 12);
}

int32_t TuanOf(int32_t yearCanChi) { return 2 * (5 - Mod(yearCanChi, 60) / 10); }

int32_t TrietOf(int32_t yearCanChi) { return 2 * (4 - Mod(yearCanChi, 60) % 5); }

const char16_t* RoleName(int32_t role, bool male) {
    if (role < 0 || role >= static_cast<int32_t>(kPalaceCount)) return nullptr;
    if (role == kPhuThe && !male) return u"PHU QUÂN";
    return kRoleNames[role];
}

const char16_t* RoleShortName(int32_t role, bool male) {
    if (role < 0 || role >= static_cast<int32_t>(kPalaceCount)) return nullptr;
    if (role == kPhuThe && !male) return u"PHU";
    return kRoleShortNames[role];
}

const char16_t* CucName(int32_t cuc) { return cuc >= 0 && cuc < 4 ? kCucNames[cuc] : kCucNames[4]; }

ChartFiles ReadChartFiles(const std::string& dataFolder, const lv::ReadOptions& options) {
    ChartFiles files;
    const std::string folder = dataFolder.empty() || dataFolder.back() == '/' || dataFolder.back() == '\\'
                                   ? dataFolder
                                   : dataFolder + "/";
    tools::SixtyYearFile cycle = tools::ReadSixtyYears(folder + kCycleFileName, options);
    files.cycleStatus = cycle.result.status;
    files.data.bCycleOpened = cycle.result.status == lv::ReadStatus::kOk;
    files.data.cycle = std::move(cycle.records);
    StarFile stars = ReadStarFile(folder + kStarFileName, options);
    files.starStatus = stars.result.status;
    files.data.bStarsOpened = stars.result.status == lv::ReadStatus::kOk;
    files.data.stars = std::move(stars.records);
    return files;
}

ChartOutcome LapLaSo(tagLASO& chart, int32_t viewYear, const ChartData& data) {
    const Inputs in = InputsOf(chart);
    std::memset(chart.cung, 0, sizeof chart.cung);
    CopyMenhText(chart, data, in.J);

    const int32_t g = (in.M + 1) % 12;  // lunar month 1 sits at Dần
    chart.nMenh = (g - in.H + 12) % 12;
    chart.nThan = (g + in.H) % 12;
    for (int32_t b = 0; b < 12; ++b) chart.cung[b].nRole = static_cast<uint8_t>((b - chart.nMenh + 12) % 12);
    chart.nCuc = CucOf(in.J, chart.nMenh);
    chart.nTuan = TuanOf(in.J);
    chart.nTriet = TrietOf(in.J);

    ChartOutcome outcome;
    if (data.bStarsOpened) {
        Placer placer(chart, in, TuViPosition(in.D, chart.nCuc), viewYear);
        for (const tagSAOTUVI& star : data.stars) placer.Place(star);
        outcome.nRefused = placer.Refused();
    }
    PlacePeriods(chart, in);
    return outcome;
}

}  // namespace horoscope
