// What describes the command line keeps up with it: the manual page's
// source names every verb and option; every --json verb prints a document a
// parser reads back, and the printer escapes what a JSON text must.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_test_support.h"
#include "commands.h"
#include "json_output.h"

namespace {

using clitest::StringOutput;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Markdown's escaped dashes, as the manual's source writes an option.
std::string ManualOption(const std::string& option) {
    std::string escaped;
    for (const char c : option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    return "**" + escaped + "**";
}

TEST(CliManual, DescribesEveryVerbAndOption) {
    const std::string manual = ReadFile(LV_MANUAL_SOURCE);
    ASSERT_FALSE(manual.empty()) << LV_MANUAL_SOURCE;
    const size_t verbs = manual.find("\n# VERBS\n");
    const size_t options = manual.find("\n# OPTIONS\n");
    ASSERT_NE(verbs, std::string::npos);
    ASSERT_NE(options, std::string::npos);
    const std::string verbSection = manual.substr(verbs, options - verbs);
    const std::string optionSection = manual.substr(options, manual.find("\n# TABLE COLUMNS\n") - options);
    for (const cli::VerbOptions& verb : cli::DescribeVerbs()) {
        // The verb's entry: its synopsis line, naming each of its options.
        const size_t at = verbSection.find("\n**" + verb.name + "**");
        ASSERT_NE(at, std::string::npos) << "no entry for " << verb.name;
        const std::string synopsis = verbSection.substr(at, verbSection.find('\n', at + 1) - at);
        for (const std::string& option : verb.options) {
            EXPECT_NE(synopsis.find(ManualOption(option)), std::string::npos) << verb.name << " " << option;
            EXPECT_NE(optionSection.find(ManualOption(option)), std::string::npos) << "OPTIONS lacks " << option;
        }
    }
}

TEST(CliJson, TextsComeBackThroughAParser) {
    const std::vector<std::string> texts = {
        "say \"hi\"",
        "C:\\Data\\",
        std::string("nul\0here", 8),
        "\x01\x02\x1f tab\t newline\n return\r",
        "\x7f del",
        "Tết Nguyên Đán",
        "",
    };
    for (const std::string& text : texts) {
        const std::string printed = cli::JsonText(cli::Json{{"text", text}});
        for (const char c : printed)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n') << "a raw control character: " << printed;
        EXPECT_EQ(nlohmann::json::parse(printed).at("text"), text) << printed;
    }
    // Bytes that are not UTF-8 print as U+FFFD instead of failing the verb.
    const std::string printed = cli::JsonText(cli::Json{{"text", "a\xff" "b"}});
    EXPECT_EQ(nlohmann::json::parse(printed).at("text"), "a\xef\xbf\xbd" "b");
    // Two-space indentation, members in the order given, a final newline.
    EXPECT_EQ(cli::JsonText(cli::Json{{"b", 1}, {"a", {{"x", true}}}}),
              "{\n  \"b\": 1,\n  \"a\": {\n    \"x\": true\n  }\n}\n");
    EXPECT_EQ(cli::Rounded(0.12345, 3), 0.123);
    EXPECT_EQ(cli::Rounded(2461413.3500004, 6), 2461413.35);
}

TEST(CliJson, EveryJsonVerbPrintsOneDocument) {
    const std::vector<std::vector<std::string>> samples = {
        {"day", "2033-12-22", "--time", "23:30", "--json"},
        {"day", "1967-12-31", "--historical", "--json"},
        {"phases", "2027", "--json", "--tz", "0"},
        {"sky", "2025-06", "--json", "--lat", "65", "--lon", "-20", "--tz", "-1"},
        {"tuvi", "1990-02-01", "23:30", "nu", "--name", "Tab\there \"q\"", "--year", "2030", "--json"},
    };
    std::set<std::string> sampled, withJson;
    for (const std::vector<std::string>& args : samples) {
        sampled.insert(args[0]);
        cli::Environment env;
        env.dataDir = LV_TOOL_DATA_DIR;  // the chart reads the build's star catalogue
        StringOutput out;
        std::string err;
        ASSERT_EQ(cli::RunCli(args, env, out, err), 0) << args[0] << ": " << err;
        const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(out.text_);
        EXPECT_TRUE(doc.is_object()) << args[0];
        EXPECT_EQ(cli::JsonText(doc), out.text_) << "printed as the printer prints";
    }
    for (const cli::VerbOptions& verb : cli::DescribeVerbs())
        for (const std::string& option : verb.options)
            if (option == "--json") withJson.insert(verb.name);
    EXPECT_EQ(sampled, withJson) << "a sample for every verb that takes --json";
}

}  // namespace
