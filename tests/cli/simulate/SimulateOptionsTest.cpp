/*
 * Tests ParseSimulateCommandLine, which keeps each of the kParameterCount run parameters as raw
 * text in fieldTexts, unparsed, and records the output format and any decimal separator given. The
 * separator set by SetLocaleDecimalSeparator persists between tests and shapes how the defaults
 * are written, so each test that depends on it sets it first. The cases cover defaults, both
 * option forms, "--", how stray words are named, and help.
 */
#include "cli/simulate/SimulateOptions.h"

#include <gtest/gtest.h>

#include "core/LocaleDecimalSeparator.h"

namespace tsc::cli {
namespace {

using Outcome = CommandOutcome;

TEST(SimulateOptions, DefaultsAreTheFieldTexts) {
    // The separator is state shared by the tests, and a later test sets ',', so this one sets '.'
    // before reading the defaults.
    SetLocaleDecimalSeparator('.');
    const auto result = ParseSimulateCommandLine({});
    ASSERT_EQ(Outcome::Run, result.outcome);
    // The slots run area, energy, frequency, heating rate, precision, density, start, end, as the
    // option-to-slot mapping in the next test shows.
    const std::array<std::string, kParameterCount> defaults = {"1",   "0.8",  "1e8", "2",
                                                               "100", "1e13", "200", "400"};
    EXPECT_EQ(defaults, result.options.fieldTexts);
    EXPECT_EQ(OutputFormat::Listing, result.options.format);
    EXPECT_FALSE(result.options.decimalSeparator.has_value());
}

TEST(SimulateOptions, ValuesAreTakenAsTextInEitherForm) {
    // No value is checked here: a leading '-', an empty text, spaces and a comma stay as given,
    // and a value option takes the next word even when it looks like an option, so --precision
    // gets "--start" and only the last --start fills the start slot with "-e5".
    const auto result = ParseSimulateCommandLine(
        {"--area", "-5", "--energy=-", "--frequency", "", "--heating-rate=", "--precision",
         "--start", "--density", " 1e5 ", "--end=1,5", "--start", "-e5"});
    ASSERT_EQ(Outcome::Run, result.outcome) << result.text;
    const std::array<std::string, kParameterCount> expected = {"-5",      "-",     "",    "",
                                                               "--start", " 1e5 ", "-e5", "1,5"};
    EXPECT_EQ(expected, result.options.fieldTexts);
}

TEST(SimulateOptions, FormatAndSeparator) {
    const auto result = ParseSimulateCommandLine({"--format", "csv", "--decimal-separator=,"});
    ASSERT_EQ(Outcome::Run, result.outcome);
    EXPECT_EQ(OutputFormat::Csv, result.options.format);
    EXPECT_EQ(',', result.options.decimalSeparator);
}

// Under a "," separator the plain "0.8" is no number: the defaults follow the
// separator the run reads with, the locale's or the one given; given values stay.
TEST(SimulateOptions, DefaultsAreWrittenWithTheRunsSeparator) {
    // Under a ',' locale the default energy becomes "0,8", the given "1.5" is kept untouched, and
    // the help text shows the rewritten default too.
    SetLocaleDecimalSeparator(',');
    const auto locale = ParseSimulateCommandLine({"--start", "1.5"});
    ASSERT_EQ(Outcome::Run, locale.outcome) << locale.text;
    EXPECT_EQ("0,8", locale.options.fieldTexts[1]);
    EXPECT_EQ("1.5", locale.options.fieldTexts[6]);
    EXPECT_NE(std::string::npos, ParseSimulateCommandLine({"--help"}).text.find("0,8"));

    SetLocaleDecimalSeparator('.');
    // A given separator wins over the locale's '.', and a default with no decimal point, such as
    // "1e8", is left as it is.
    const auto given = ParseSimulateCommandLine({"--decimal-separator", ";"});
    ASSERT_EQ(Outcome::Run, given.outcome) << given.text;
    EXPECT_EQ("0;8", given.options.fieldTexts[1]);
    EXPECT_EQ("1e8", given.options.fieldTexts[2]);
}

// "--" ends the options; a value option still takes "--" as its value.
TEST(SimulateOptions, DoubleDashEndsTheOptions) {
    // A trailing "--" with nothing after it is accepted and changes no field.
    const auto alone = ParseSimulateCommandLine({"--end", "300", "--"});
    ASSERT_EQ(Outcome::Run, alone.outcome) << alone.text;
    EXPECT_EQ("300", alone.options.fieldTexts[7]);

    const auto value = ParseSimulateCommandLine({"--area", "--"});
    ASSERT_EQ(Outcome::Run, value.outcome) << value.text;
    EXPECT_EQ("--", value.options.fieldTexts[0]);
}

// The first line of the complaint names the words in the order they were given.
TEST(SimulateOptions, UnexpectedArgumentsAreNamedInOrder) {
    // Unknown "--" words alone are named as unknown options; once any positional word appears, all
    // of them are named together as unexpected arguments with the added hint, and after "--" every
    // word counts as positional, even "--help" and "".
    const std::string takesOptionsOnly =
        ": tscsim-cli takes options only; each value follows its option, as in --area 2";
    const struct {
        std::vector<std::string> arguments;
        std::string complaint;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--first", "--area", "1", "--second"}, "unknown options '--first' '--second'"},
        {{"5"}, "unexpected argument '5'" + takesOptionsOnly},
        {{"--bogus", "a", "b"}, "unexpected arguments '--bogus' 'a' 'b'" + takesOptionsOnly},
        {{"--", "--area", "5"}, "unexpected arguments '--area' '5'" + takesOptionsOnly},
        {{"--", "--help"}, "unexpected argument '--help'" + takesOptionsOnly},
        {{"--", ""}, "unexpected argument ''" + takesOptionsOnly},
    };
    for (const auto& c : cases) {
        const auto result = ParseSimulateCommandLine(c.arguments);
        EXPECT_EQ(Outcome::UsageError, result.outcome) << c.complaint;
        EXPECT_EQ(c.complaint, result.text.substr(0, result.text.find('\n')));
    }
}

TEST(SimulateOptions, UsageErrors) {
    // These cover a value option left without its value, a separator that is not one plain
    // character (",,", "", a digit, or 'e'), and a single-dash option; only the outcome and the
    // usage line are checked.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--bogus"},
                                                      {"positional"},
                                                      {"--area"},
                                                      {"--end=5", "--start"},
                                                      {"--format", "xml"},
                                                      {"--decimal-separator", ",,"},
                                                      {"--decimal-separator", ""},
                                                      {"--decimal-separator", "5"},
                                                      {"--decimal-separator", "e"},
                                                      {"-a", "1"}}) {
        const auto result = ParseSimulateCommandLine(arguments);
        EXPECT_EQ(Outcome::UsageError, result.outcome) << arguments.front();
        EXPECT_NE(std::string::npos, result.text.find("Usage: tscsim-cli")) << arguments.front();
    }
}

TEST(SimulateOptions, Help) {
    // "-h" is the one short form accepted: the usage errors above refuse "-a".
    for (const char* flag : {"--help", "-h"}) {
        const auto result = ParseSimulateCommandLine({flag});
        EXPECT_EQ(Outcome::Help, result.outcome);
        EXPECT_NE(std::string::npos, result.text.find("--heating-rate"));
    }
}

}  // namespace
}  // namespace tsc::cli
