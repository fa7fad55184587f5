// The readable star tables (data/stars/*.tsv) and their compilation into
// tagSAO records. Portable: the caller reads and writes the files.
//
// A table is UTF-8 text, one star per line (LF or CR LF), six tab-separated
// columns under the header "name bold kind rule note source"; a line with a
// malformed UTF-8 sequence or a control character other than the tab is an
// error of that line:
//   name    at most 24 UTF-16 units
//   bold    0 or 1
//   kind    month (12 cells, lunar months 1-12), season (4 cells, spring to
//           winter, at most 3 items each) or day (a list of items)
//   rule    cells separated by '|', items of a cell by ','; an item is a
//           stem ("Giáp"), a branch ("Tý"), a stem-branch ("Giáp Tý"), a
//           lunar day ("ngày 5"); a cell "-" has no item
//   note    the legend's explanation, 1 to 74 UTF-16 units
//   source  where the rule was checked (not compiled, but required)
// A month cell with several items becomes several records of the same star,
// the k-th record taking the k-th item of every cell; a day list longer than
// 12 items is cut into records of 12. So that no day lists a star twice, the
// items of one cell (or of a day list) must all be of one sort.
#ifndef LV_MKDATA_STAR_SOURCE_H
#define LV_MKDATA_STAR_SOURCE_H

#include <cstdint>
#include <string>
#include <vector>

#include "source_text.h"
#include "star_rules.h"

namespace mkdata {

// A value slot that matches no day.
constexpr int32_t kNoCode = -1;

struct StarTable {
    std::vector<almanac::tagSAO> records;  // in table order
    std::vector<SourceError> errors;       // empty when the table is valid
    int stars = 0;                         // rows compiled
};

// Compiles a whole table. On any error the records are not usable; every
// faulty row is reported, not only the first.
StarTable CompileStarTable(const std::string& text);

// The rule code of one item ("Tý" -> 0, "Giáp" -> 20, "ngày 5" -> 105,
// "Giáp Tý" -> 200); false with a message when the item names nothing.
bool ParseRuleItem(const std::string& item, int32_t& code, std::string& error);

}  // namespace mkdata

#endif  // LV_MKDATA_STAR_SOURCE_H
