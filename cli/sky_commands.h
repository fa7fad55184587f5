// The astronomical commands of the lunisol tool: the year's phases of the
// Moon and a month's sky (rise and set times, the Moon's lit fraction, the
// month's phases and solar terms).
#ifndef LUNISOL_CLI_SKY_COMMANDS_H
#define LUNISOL_CLI_SKY_COMMANDS_H

#include "verb.h"

namespace cli {

// lunisol phases YEAR [--tz Z] [--json]
VerbRun DeclarePhases(CLI::App& cmd, const Context& ctx);

// lunisol sky YYYY-MM [--lat V] [--lon K] [--tz Z] [--json]
VerbRun DeclareSky(CLI::App& cmd, const Context& ctx);

}  // namespace cli

#endif  // LUNISOL_CLI_SKY_COMMANDS_H
