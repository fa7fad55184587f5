// The lunisol verbs of the divination tools: the same results as the
// program's sixty-year table, Bát trạch, Cửu diệu and Lỗ Ban ruler.
#ifndef LUNISOL_CLI_TOOL_COMMANDS_H
#define LUNISOL_CLI_TOOL_COMMANDS_H

#include "verb.h"

namespace cli {

// The usage lines of the four verbs, for the tool's help.
extern const char kToolHelp[];

// The four verbs; their runs throw UsageError on bad input and unreadable
// data files, as the other verbs do.
VerbRun DeclareNapAm(CLI::App& cmd, const Context& ctx);
VerbRun DeclareBatTrach(CLI::App& cmd, const Context& ctx);
VerbRun DeclareCuuDieu(CLI::App& cmd, const Context& ctx);
VerbRun DeclareLoBan(CLI::App& cmd, const Context& ctx);

}  // namespace cli

#endif  // LUNISOL_CLI_TOOL_COMMANDS_H
