// The values on the lunisol tool's command line: their texts read strictly,
// with messages that quote them.
#ifndef LUNISOL_CLI_OPTIONS_H
#define LUNISOL_CLI_OPTIONS_H

#include <string>

namespace cli {

// Bad input: the message goes to standard error and the tool exits with 2.
struct UsageError {
    std::string message;
};

struct Date {
    int year, month, day;
};

// An argument as error messages quote it: in double quotes, at most 40
// characters, control characters (C0, DEL, C1) and bytes that are not UTF-8
// escaped as \xNN or \u00NN, so that nothing of it acts on the terminal;
// "..." follows a cut argument.
std::string QuoteArgument(const std::string& text);

// "YYYY-MM-DD" of an existing date of years 1-9999.
Date ParseDate(const std::string& text);
// "YYYY-MM" of years 1-9999.
void ParseYearMonth(const std::string& text, int& year, int& month);
// A whole number [+-]digits within [lo, hi]; `what` names it in the message.
int ParseInt(const std::string& text, int lo, int hi, const char* what);
// A plain decimal number [+-]digits[.digits] within [lo, hi]: no hexadecimal,
// exponent, spaces, "inf" or "nan".
double ParseNumber(const std::string& text, double lo, double hi, const char* what);
// A time zone of whole hours, -12 to 14, written as a plain decimal number
// ("7", "+7", "7.0"; "7.5" is refused).
int ParseTimeZone(const std::string& text);
// "HH:MM", 00:00-23:59.
void ParseTime(const std::string& text, int& hour, int& minute);

// The observer's place: the program's own by default.
struct Place {
    double latitude = 21.3;
    double longitude = 105.85;
    int timeZone = 7;
};

}  // namespace cli

#endif  // LUNISOL_CLI_OPTIONS_H
