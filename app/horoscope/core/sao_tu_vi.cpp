/*
 * Translates star records between their 108-byte little-endian form and tagSAOTUVI, and turns
 * placement code characters into numbers. ReadStarFile passes each record's bytes to DecodeSaoTuVi
 * through a callback and hands the list over only when the whole read succeeds. Decoder and
 * encoder repeat the same offsets, so a layout change must be made in both.
 */
#include "sao_tu_vi.h"

namespace horoscope {

namespace {

char16_t ReadUnit(const uint8_t* p) { return static_cast<char16_t>(p[0] | p[1] << 8); }

void WriteUnit(uint8_t* p, char16_t u) {
    p[0] = static_cast<uint8_t>(u & 0xFF);
    p[1] = static_cast<uint8_t>(u >> 8);
}

// The last unit becomes NUL whatever the bytes held, so units must be at least 1.
void ReadText(const uint8_t* p, char16_t* text, size_t units) {
    for (size_t i = 0; i < units; ++i) text[i] = ReadUnit(p + 2 * i);
    text[units - 1] = 0;
}

void WriteText(uint8_t* p, const char16_t* text, size_t units) {
    for (size_t i = 0; i < units; ++i) WriteUnit(p + 2 * i, text[i]);
}

}  // namespace

tagSAOTUVI DecodeSaoTuVi(const uint8_t b[kStarRecordSize]) {
    tagSAOTUVI r{};
    r.nId = static_cast<int8_t>(b[0]);
    r.bReserved1 = b[1];
    r.bReserved2 = b[2];
    r.bGood = b[3];
    r.nColour = static_cast<int8_t>(b[4]);
    r.bReserved5 = b[5];
    r.bReserved6 = b[6];
    r.nRule = static_cast<int8_t>(b[7]);
    // Each text starts where the one before it ends, at two bytes per unit: 8 + 30 = 38, 38 + 14 =
    // 52, 52 + 26 = 78, and 78 + 30 = 108, the record size.
    ReadText(b + 8, r.szName, kStarNameUnits);
    ReadText(b + 38, r.szShort, kStarShortUnits);
    // The brightness string is 12 letters and a NUL; a record without the
    // NUL keeps its 12 letters.
    ReadText(b + 52, r.szBrightness, kBrightnessUnits);
    // The placement string is 15 code characters and may fill its field
    // without a terminator: every unit is kept, and the placement rules
    // read indices 0-14 only.
    for (size_t i = 0; i < kPlacementUnits; ++i) r.szPlacement[i] = ReadUnit(b + 78 + 2 * i);
    return r;
}

void EncodeSaoTuVi(const tagSAOTUVI& r, uint8_t b[kStarRecordSize]) {
    b[0] = static_cast<uint8_t>(r.nId);
    b[1] = r.bReserved1;
    b[2] = r.bReserved2;
    b[3] = r.bGood;
    b[4] = static_cast<uint8_t>(r.nColour);
    b[5] = r.bReserved5;
    b[6] = r.bReserved6;
    b[7] = static_cast<uint8_t>(r.nRule);
    WriteText(b + 8, r.szName, kStarNameUnits);
    WriteText(b + 38, r.szShort, kStarShortUnits);
    WriteText(b + 52, r.szBrightness, kBrightnessUnits);
    WriteText(b + 78, r.szPlacement, kPlacementUnits);
}

// 'C' gives 2 + 10 = 12. Lower-case letters and NUL give -1, which no valid code character yields.
int32_t GiaTriKyTu(char16_t ch) {
    if (ch >= u'0' && ch <= u'9') return ch - u'0';
    if (ch >= u'A' && ch <= u'K') return ch - u'A' + 10;
    return -1;
}

StarFile ReadStarFile(const std::string& path, const lv::ReadOptions& options) {
    StarFile file;
    std::vector<tagSAOTUVI> records;
    file.result = lv::ReadRecords(
        path, kStarRecordSize,
        [&](const uint8_t* bytes) {
            records.push_back(DecodeSaoTuVi(bytes));
            return true;
        },
        options);
    // After a failed read the records decoded so far are dropped, while result still tells the
    // caller why.
    if (file.result.status == lv::ReadStatus::kOk) file.records = std::move(records);
    return file;
}

}  // namespace horoscope
