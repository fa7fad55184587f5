// The readable Tử vi star catalogue, data/tuvi/saotuvi.tsv, and its
// compilation into the records of saotuvi.dat. Portable: the caller reads
// and writes the files.
//
// UTF-8 text, one star per line (LF or CR LF), tab-separated under the
// header "id name short good element rule placement brightness source", in
// file order (the order the chart places the stars in):
//   id          0-127, each once; 0-14 are the major stars and come first
//   name        at most 14 UTF-16 units
//   short       at most 6 UTF-16 units
//   good        "+" good star, "-" bad star
//   element     Thủy, Mộc, Hỏa, Thổ or Kim: the colour the chart draws it in
//   rule        the placement rule, 1-21, 24 or 25
//   placement   the rule's table in code characters ('0'-'9', 'A'-'K'), or
//               "-" for the rules without one (15-21). Its length and the
//               values it may hold follow the rule: 12 branches indexed by
//               Tử Vi's palace, the hour, the month or the year branch
//               (rules 1-3, 5-7, 11-14, 25); 10 branches indexed by the year
//               stem (4, 24); 10 star ids of earlier rows (8); 10 branches
//               and a step count (9); 5 branches indexed by the cục and a
//               step count (10)
//   brightness  12 letters M, V, Đ, B or H for Tý ... Hợi, or "-" for none
//   source      the tradition the row follows, with the alternative reading
//               where the schools differ (not compiled, but required)
// A line with a malformed UTF-8 sequence or a control character other than
// the tab is an error of that line.
#ifndef LV_MKDATA_TUVI_SOURCE_H
#define LV_MKDATA_TUVI_SOURCE_H

#include <string>
#include <vector>

#include "sao_tu_vi.h"
#include "star_source.h"

namespace mkdata {

struct TuViTable {
    std::vector<horoscope::tagSAOTUVI> records;  // in row order
    std::vector<SourceError> errors;             // empty when the table is valid
};

// Compiles the whole table; on any error the records are not usable, and
// every faulty line is reported.
TuViTable CompileTuViTable(const std::string& text);

}  // namespace mkdata

#endif  // LV_MKDATA_TUVI_SOURCE_H
