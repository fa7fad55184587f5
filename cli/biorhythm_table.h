// lunisol biorhythm: the values of the six cycles day by day.
#ifndef LUNISOL_CLI_BIORHYTHM_TABLE_H
#define LUNISOL_CLI_BIORHYTHM_TABLE_H

#include "verb.h"

namespace cli {

// "lunisol biorhythm BIRTH [--from YYYY-MM-DD] [--days N]": TSV, a header
// and one line per day, `date days v1 ... v6`, where days counts from the
// birth and the values are the chart's readout (-50 to 50) in its drawing
// order. From today in zone 7 by default, 40 days (the chart's span).
// Its run throws UsageError on bad arguments.
VerbRun DeclareBiorhythm(CLI::App& cmd, const Context& ctx);

}  // namespace cli

#endif  // LUNISOL_CLI_BIORHYTHM_TABLE_H
