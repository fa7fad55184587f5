// lunisol reminders: the coming occurrences of a reminder file, as a list
// for the terminal or as an iCalendar file.
#ifndef LUNISOL_CLI_REMINDERS_COMMAND_H
#define LUNISOL_CLI_REMINDERS_COMMAND_H

#include <string>
#include <vector>

#include "verb.h"

namespace cli {

// lunisol reminders [FILE] [--from YYYY-MM-DD] [--days N] [--ics [--years N]].
// Its run throws UsageError on bad arguments and on a reminder file that
// cannot be read.
VerbRun DeclareReminders(CLI::App& cmd, const Context& ctx);

}  // namespace cli

#endif  // LUNISOL_CLI_REMINDERS_COMMAND_H
