// The Tử vi star definition file "\Data\saotuvi.dat": one 108-byte record
// per star, little-endian, no header, processed in file order. Each record
// names the placement rule that puts the star in a palace and the rule's
// table (the placement string of code characters). Portable.
#ifndef LV_HOROSCOPE_SAO_TU_VI_H
#define LV_HOROSCOPE_SAO_TU_VI_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "file_io.h"

namespace horoscope {

constexpr size_t kStarRecordSize = 108;
constexpr size_t kStarNameUnits = 15;    // 14 characters and the terminator
constexpr size_t kStarShortUnits = 7;    // 6 characters and the terminator
constexpr size_t kBrightnessUnits = 13;  // one letter per branch Tý...Hợi, then NUL
constexpr size_t kPlacementUnits = 15;   // the rule's table, code characters

// Star ids below this mark the fourteen major stars (and a spare 14); they
// come first in the file.
constexpr int8_t kMajorStarIdLimit = 15;

// Colour indices shared with the chart window.
enum StarColour : int8_t { kBlack = 0, kGreen = 1, kRed = 2, kOrange = 3, kGrey = 4 };

// Placement rules (offset 7 of the record). P(i) is the value of the
// placement string's character i; T the Tử Vi palace, H the hour branch,
// M the lunar month 1-12, D the lunar day, J the year's stem-branch index,
// Y the view year's stem-branch index.
enum PlacementRule : int8_t {
    kRuleByTuVi = 1,          // P(T)
    kRuleByHour = 2,          // P(H)
    kRuleByMonth = 3,         // P(M - 1)
    kRuleByYearStem = 4,      // P(J % 10)
    kRuleByYearBranch = 5,    // P(J % 12)
    kRuleYearBranchPlusHour = 6,   // P(J % 12) +/- H, forward order adds
    kRuleYearBranchMinusHour = 7,  // P(J % 12) -/+ H, forward order subtracts
    kRuleWithStar = 8,        // the palace of the star whose id is P(J % 10)
    kRuleStemRing = 9,        // P(J % 10) +/- P(10) (the Bác Sĩ ring)
    kRuleCucRing = 10,        // P(cục) +/- P(5) (the Tràng Sinh ring)
    kRuleMonthPlusDay = 11,   // P(M - 1) + D - 1
    kRuleMonthMinusDay = 12,  // P(M - 1) - D + 1
    kRuleHourPlusDay = 13,    // P(H) + D - 2
    kRuleHourMinusDay = 14,   // P(H) - D + 2
    kRuleMenhPlusYear = 15,   // mệnh + J % 12
    kRuleThanPlusYear = 16,   // thân + J % 12
    kRuleMenhPlus5 = 17,
    kRuleMenhPlus7 = 18,
    kRuleYearHourMonth = 19,  // J % 12 + H - M + 1
    kRuleTuan = 20,           // both palaces of the Tuần pair
    kRuleTriet = 21,          // both palaces of the Triệt pair
    kRuleByViewStem = 24,     // P(Y % 10), the flowing year's stars
    kRuleByViewBranch = 25,   // P(Y % 12)
};

struct tagSAOTUVI {
    int8_t nId;                              // 0-14 major stars; rule 8 refers to stars by id
    uint8_t bReserved1;
    uint8_t bReserved2;
    uint8_t bGood;                           // nonzero: good star
    int8_t nColour;                          // StarColour
    uint8_t bReserved5;
    uint8_t bReserved6;
    int8_t nRule;                            // PlacementRule
    char16_t szName[kStarNameUnits];         // "Tử Vi"
    char16_t szShort[kStarShortUnits];       // "T.Vi"
    char16_t szBrightness[kBrightnessUnits]; // "BĐMBVĐMĐMBVĐ"-like letters per branch, or empty
    char16_t szPlacement[kPlacementUnits];   // code characters, see GiaTriKyTu
};

// The record field by field, little-endian. Decoding cuts a text without
// its terminator at its last unit; encoding writes every unit as held.
tagSAOTUVI DecodeSaoTuVi(const uint8_t bytes[kStarRecordSize]);
void EncodeSaoTuVi(const tagSAOTUVI& record, uint8_t bytes[kStarRecordSize]);

// The value of a placement code character: '0'-'9' -> 0-9, 'A'-'K' ->
// 10-20, anything else -1.
int32_t GiaTriKyTu(char16_t ch);

struct StarFile {
    lv::ReadResult result;
    std::vector<tagSAOTUVI> records;  // in file order; empty unless result.status is kOk
};

// Reads the whole star file at `path` (UTF-8). A trailing fragment shorter
// than a record is left out (result.trailingBytes says how long it was).
StarFile ReadStarFile(const std::string& path, const lv::ReadOptions& options = {});

}  // namespace horoscope

#endif  // LV_HOROSCOPE_SAO_TU_VI_H
