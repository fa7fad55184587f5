// lunisol tuvi: the Tử vi chart of a birth, as text or JSON, from the
// installed star catalogue and sixty-year file.
#ifndef LUNISOL_CLI_TUVI_COMMAND_H
#define LUNISOL_CLI_TUVI_COMMAND_H

#include "verb.h"

namespace cli {

// The verb's lines of the tool's help.
extern const char kTuViHelp[];

// Its run throws UsageError on bad input and unreadable data files.
VerbRun DeclareTuVi(CLI::App& cmd, const Context& ctx);

}  // namespace cli

#endif  // LUNISOL_CLI_TUVI_COMMAND_H
