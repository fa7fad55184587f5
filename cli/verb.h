// A verb of the lunisol tool ("day", "table", ...): its options, declared on
// a CLI11 subcommand, and what it does with them.
//
// A verb is a function that declares the verb's positionals and options on
// its subcommand, each bound to a variable it owns (in a struct held by a
// shared_ptr), and returns the function that runs the verb once the whole
// command line has been read:
//
//     VerbRun DeclareNapAm(CLI::App& cmd, const Context& ctx) {
//         auto o = std::make_shared<NapAmOptions>();
//         AddArgument(cmd, "YEAR", o->year, ReadInt(1, 9999, "năm"));
//         AddOption(cmd, "--data", o->dataDir, ReadText(), "DIR");
//         return [o, &ctx] { ...; ctx.out.Write(text); return kExitOk; };
//     }
//
// and is listed, with its usage line, in the verb table of commands.cpp; its
// help lines, its entry in packaging/lunisol.1.md and, with --json, a sample
// in the JSON checks follow (tests ask for each). The command line's shape
// (the verb, unknown options, an option given twice, a missing value, the
// number of positionals) is CLI11's; each value's text is read by a Read
// function below (the strict readers of options.h), whose UsageError carries
// the message. A verb's own rules between options (--days not with --ics,
// ...) are checked by its run function.
#ifndef LUNISOL_CLI_VERB_H
#define LUNISOL_CLI_VERB_H

#include <functional>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "calendar_zone.h"
#include "commands.h"
#include "options.h"

namespace cli {

// What a verb reads and writes.
struct Context {
    const Environment& env;
    Output& out;
    std::string& err;  // warnings; the verb's run returns normally after them
};

// Runs the verb after its options were read; returns the exit code. Throws
// UsageError on bad input and WriteFailed from `out`.
using VerbRun = std::function<int()>;
using VerbDeclare = VerbRun (*)(CLI::App& cmd, const Context& ctx);

struct Verb {
    const char* name;
    const char* usage;  // the usage line a wrong number of positionals quotes
    VerbDeclare declare;
};

// Reads the text of an option or positional; throws UsageError.
template <typename T>
using Read = std::function<T(const std::string& text)>;

// An option "--name VALUE" or "--name=VALUE", at most once; `value` is set
// to what `read` makes of the text.
template <typename T>
CLI::Option* AddOption(CLI::App& cmd, const std::string& name, std::optional<T>& value, Read<T> read,
                       const std::string& valueName) {
    return cmd
        .add_option_function<std::string>(
            name, [&value, read](const std::string& text) { value = read(text); })
        ->type_name(valueName)
        ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

// A flag "--name", at most once, taking no value.
CLI::Option* AddFlag(CLI::App& cmd, const std::string& name, bool& value);

// A positional argument, in the order declared; `required` ones come first.
template <typename T>
CLI::Option* AddArgument(CLI::App& cmd, const std::string& name, std::optional<T>& value, Read<T> read,
                         bool required = true) {
    return cmd
        .add_option_function<std::string>(
            name, [&value, read](const std::string& text) { value = read(text); })
        ->required(required);
}

// The readers of options.h as Read functions.
Read<std::string> ReadText();
Read<int> ReadInt(int lo, int hi, const char* what);
Read<double> ReadNumber(double lo, double hi, const char* what);
Read<Date> ReadDate();
Read<int> ReadTimeZone();

struct TimeOfDay {
    int hour, minute;
};
Read<TimeOfDay> ReadTime();  // "HH:MM"

struct YearMonth {
    int year, month;
};
Read<YearMonth> ReadYearMonth();  // "YYYY-MM"

// --lat, --lon and --tz of the observer's place.
struct PlaceOptions {
    std::optional<double> latitude, longitude;
    std::optional<int> timeZone;

    Place Get() const;  // the program's place where an option was not given
};
void AddPlaceOptions(CLI::App& cmd, PlaceOptions& place);
// --tz alone (a verb about times, not about a place).
void AddTimeZoneOption(CLI::App& cmd, std::optional<int>& timeZone);

// The calendar's zone of --tz and --historical (a flag the verb adds);
// throws UsageError when both were given.
ZoneChoice ZoneChoiceOf(const std::optional<int>& timeZone, bool historical);

}  // namespace cli

#endif  // LUNISOL_CLI_VERB_H
