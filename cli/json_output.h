// The tool's JSON: documents built with nlohmann-json (object members kept
// in the order they were added) and printed one way by every verb.
#ifndef LUNISOL_CLI_JSON_OUTPUT_H
#define LUNISOL_CLI_JSON_OUTPUT_H

#include <string>

#include <nlohmann/json.hpp>

namespace cli {

using Json = nlohmann::ordered_json;

// The document indented by two spaces, with a final newline. Texts stay
// UTF-8 (quotes, backslashes and control characters escaped); bytes that
// are not UTF-8 are printed as U+FFFD.
std::string JsonText(const Json& document);

// x rounded to `decimals` places, so the document prints no more than
// those (the library prints a number's shortest exact form: 0.5, not 0.500).
double Rounded(double x, int decimals);

}  // namespace cli

#endif  // LUNISOL_CLI_JSON_OUTPUT_H
