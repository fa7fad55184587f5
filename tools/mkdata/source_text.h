// The text helpers every table source of mkdata shares: splitting and
// trimming fields, finding a name in an engine name table, the check that a
// line is clean text (valid UTF-8, no control characters), and reading a
// tab-separated table under its header with its numbers and texts.
#ifndef LV_MKDATA_SOURCE_TEXT_H
#define LV_MKDATA_SOURCE_TEXT_H

#include <cstddef>
#include <string>
#include <vector>

#include "utf.h"

namespace mkdata {

// A fault of a table source, by line.
struct SourceError {
    int line;             // 1-based line of the table
    std::string message;  // UTF-8
};

// s without its leading and trailing spaces and tabs.
std::string Trim(const std::string& s);

// The parts of s between the separators (an empty s gives one empty part).
std::vector<std::string> Split(const std::string& s, char sep);

// Row of a name in one of the engine's name tables, or -1.
template <size_t Rows, size_t Width>
int IndexIn(const std::string& name, const char16_t (&table)[Rows][Width]) {
    const std::u16string wanted = lv::ToUtf16(name);
    for (size_t i = 0; i < Rows; ++i)
        if (wanted == table[i]) return static_cast<int>(i);
    return -1;
}

// The first fault in the bytes of a line (its line end already removed): a
// sequence that is not UTF-8 (overlong, surrogate, beyond U+10FFFF, cut
// short) or a control character other than the tab between columns, named
// with its column ("the header" for the header line) and byte. The data
// files show the texts as they are, so they must be clean text; a malformed
// sequence would become a malformed UTF-16 field. Empty when clean.
std::string LineFault(const std::string& line, const std::vector<std::string>& columns, bool header);

// One data row of a table: its line and its trimmed fields.
struct Row {
    int line;
    std::vector<std::string> fields;
};

// The rows of a tab-separated table under the header `header` (its column
// names separated by single spaces), each with `columns` fields; a byte
// order mark is skipped, blank lines are passed over, and faults of the
// layout (an empty table, another header, unclean text, a wrong number of
// columns) go to errors.
std::vector<Row> ReadRows(const std::string& input, const char* header, size_t columns,
                          std::vector<SourceError>& errors);

// A whole number written with digits only, within [lo, hi].
bool ReadNumber(const std::string& text, int lo, int hi, int& value);

// The UTF-16 of a field that must be there and fit `maxUnits` units; else
// false with the fault, named by `what`, in error.
bool FieldText(const std::string& utf8, size_t maxUnits, const char* what, std::u16string& out, std::string& error);

}  // namespace mkdata

#endif  // LV_MKDATA_SOURCE_TEXT_H
