// The Tử vi chart ("lá số"): the twelve palaces on the twelve branches, the
// palaces of destiny (mệnh) and body (thân), the element frame (cục), the
// void marks Tuần and Triệt, the stars of the star file placed by their
// rules, and the ages of the ten-year (đại hạn) and one-year (tiểu hạn)
// periods. A pure function of the birth record, the sex, one view year and
// the two data files' contents. Portable.
//
// Branches are 0-11 in the order of g_sChi (0 Tý, 2 Dần, 11 Hợi); forward
// is increasing branch number modulo 12.
#ifndef LV_HOROSCOPE_LA_SO_H
#define LV_HOROSCOPE_LA_SO_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "file_io.h"
#include "lunisol.h"
#include "sao_tu_vi.h"
#include "sixty_years.h"

namespace horoscope {

constexpr size_t kPersonNameUnits = 30;   // 29 characters and the terminator
constexpr size_t kMenhTextUnits = 96;     // 95 characters and the terminator
constexpr size_t kPalaceCount = 12;
constexpr size_t kMaxStarsPerPalace = 20;
constexpr size_t kDisplayNameUnits = 19;  // name, " (", letter, ")" and the terminator
constexpr size_t kShortDisplayUnits = 11;

// Palace roles, counted forward from the mệnh palace.
enum PalaceRole : uint8_t {
    kMenh = 0, kPhuMau, kPhucDuc, kDienTrach, kQuanLoc, kNoBoc,
    kThienDi, kTatAch, kTaiBach, kTuTuc, kPhuThe, kHuynhDe,
};

// Element frames (cục) by index; CucNumber gives the frame's number.
enum CucIndex : int32_t { kCucThuy = 0, kCucMoc = 1, kCucHoa = 2, kCucTho = 3, kCucKim = 4 };

// One star entry in a palace.
struct tagSAOCUNG {
    char16_t szName[kDisplayNameUnits];    // "Tử Vi (M)" when the star has brightness letters
    char16_t szShort[kShortDisplayUnits];  // "T.Vi (M)"
    char16_t chBrightness;                 // the letter for this palace's branch; 0 when none
    int8_t nId;
    int8_t nColour;                        // StarColour
    uint8_t bGood;
};

// One palace, indexed by its branch.
struct tagCUNG {
    uint8_t nRole;     // PalaceRole
    int8_t nMajor;     // entries with an id below 15 that rules other than 20 and 21 placed
    int8_t nStars;     // entries in sao[]
    uint8_t nDaiHan;   // age at which this palace's ten-year period begins
    uint8_t nTieuHan;  // branch of the years whose one-year period falls here
    tagSAOCUNG sao[kMaxStarsPerPalace];  // in order of placement
};

// The chart. The program holds one, zero-filled at start; the chart window
// sets name, sex and birth, LapLaSo fills the rest but the view fields.
struct tagLASO {
    char16_t szName[kPersonNameUnits];
    uint8_t bMale;             // 1 male ("Nam"), 0 female ("Nữ")
    tagLUNISOL stBirth;        // the birth moment, converted by DoiAmDuong
    int32_t nCuc;              // CucIndex
    int32_t nMenh;             // branch of the mệnh palace
    int32_t nThan;             // branch of the thân palace
    int32_t nTuan;             // first (even) branch of the Tuần pair
    int32_t nTriet;            // first (even) branch of the Triệt pair
    int32_t nViewWidth;        // view state of the chart window
    int32_t nViewHeight;
    char16_t szMenh[kMenhTextUnits];  // the year's nạp âm name from the sixty-year file
    tagCUNG cung[kPalaceCount];
    uint8_t bFullScreen;       // view state
    int32_t nSelected;         // view state: branch 0-11, or -1 for the summary
};

// What the computation reads from the two data files.
struct ChartData {
    // False when the sixty-year file could not be opened: the mệnh text
    // keeps its previous content. True with no record for the year: the
    // mệnh text is emptied.
    bool bCycleOpened = false;
    std::vector<tools::tagHOAGIAP> cycle;  // in file order; record n is cycle year n
    // False when the star file could not be opened: no star is placed.
    bool bStarsOpened = false;
    std::vector<tagSAOTUVI> stars;         // in file order
};

// The two files read from a Data folder, with how each read went.
struct ChartFiles {
    lv::ReadStatus cycleStatus = lv::ReadStatus::kOk;  // 60hoagiap.dat
    lv::ReadStatus starStatus = lv::ReadStatus::kOk;   // saotuvi.dat
    ChartData data;
};

constexpr const char* kCycleFileName = "60hoagiap.dat";
constexpr const char* kStarFileName = "saotuvi.dat";

// Reads "60hoagiap.dat" and "saotuvi.dat" in the folder `dataFolder`
// (UTF-8). With options.createIfMissing a missing file is created empty
// and reads as empty (the program's open-or-create rule). A file whose
// status is not kOk counts as not opened.
ChartFiles ReadChartFiles(const std::string& dataFolder, const lv::ReadOptions& options = {});

// What one computation did beyond the chart itself.
struct ChartOutcome {
    // Entries a full palace (20 entries) could not take; the installed
    // star file places none. The chart keeps the first 20 of each palace.
    size_t nRefused = 0;
};

// Computes the chart from chart.stBirth (nYearCanChi, nHourCanChi,
// nLunarMonth, nLunarDay; the leap flag is not consulted) and chart.bMale.
// `viewYear` is the stem-branch index 0-59 of the year the calendar shows,
// for the stars of the flowing year (rules 24 and 25). Clears all twelve
// palaces, then fills cục, mệnh, thân, Tuần, Triệt, the mệnh text and the
// palaces; name, sex, birth and the view fields are left as they are.
ChartOutcome LapLaSo(tagLASO& chart, int32_t viewYear, const ChartData& data);

// The parts of the computation, for the window, the lunisol tool and tests.

// True when the periods run forward: a yang year (even J) and a male, or a
// yin year and a female.
bool IsForwardOrder(int32_t yearCanChi, bool male);
// The cục index of a year and a mệnh branch.
int32_t CucOf(int32_t yearCanChi, int32_t menh);
// The cục's number: 2 Thủy, 3 Mộc, 6 Hỏa, 5 Thổ, 4 Kim (indices 0-4); 0 outside.
int32_t CucNumber(int32_t cuc);
// The palace of Tử Vi for a lunar day 1-30 and a cục index.
int32_t TuViPosition(int32_t lunarDay, int32_t cuc);
// First branches of the Tuần and Triệt pairs of a year.
int32_t TuanOf(int32_t yearCanChi);
int32_t TrietOf(int32_t yearCanChi);

// The role's name, upper case as the chart shows it ("MỆNH", "PHỤ MẪU" ...;
// role 10 "THÊ THIẾP" for a male chart, "PHU QUÂN" for a female), and the
// short form ("MỆNH", "PHỤ" ...); null outside 0-11.
const char16_t* RoleName(int32_t role, bool male);
const char16_t* RoleShortName(int32_t role, bool male);
// "Thuỷ Nhị Cục", "Mộc Tam Cục", "Hoả Lục Cục", "Thổ Ngũ Cục"; "Kim Tứ Cục"
// for any other index.
const char16_t* CucName(int32_t cuc);

}  // namespace horoscope

#endif  // LV_HOROSCOPE_LA_SO_H
