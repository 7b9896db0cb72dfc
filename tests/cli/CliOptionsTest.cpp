/*
 * Checks ParseCommandLine on its own, without running a simulation. No arguments give Run with the
 * eight default texts. Option values are kept as raw text for later reading, and bad input or
 * --help give UsageError or Help with text for the user. The fields follow a fixed order: area,
 * energy, frequency, heating rate, precision, density, start, end.
 */
#include "cli/CliOptions.h"

#include <gtest/gtest.h>

namespace tsc::cli {
namespace {

using Outcome = CliParseResult::Outcome;

// The defaults are held as texts, like values given on the command line, and no separator is set
// unless one is asked for.
TEST(CliOptions, DefaultsAreTheFieldTexts) {
    const auto result = ParseCommandLine({});
    ASSERT_EQ(Outcome::Run, result.outcome);
    const std::array<std::string, kParameterCount> defaults = {"1",   "0.8",  "1e8", "2",
                                                               "100", "1e13", "200", "400"};
    EXPECT_EQ(defaults, result.options.fieldTexts);
    EXPECT_EQ(OutputFormat::Listing, result.options.format);
    EXPECT_FALSE(result.options.decimalSeparator.has_value());
}

// A flag takes the next argument whole: an empty one, one with spaces or a comma, or one that
// starts with a dash, so --precision gets "--start". Only the later --start is read as a flag,
// which makes start "-e5".
TEST(CliOptions, ValuesAreTakenAsTextInEitherForm) {
    const auto result = ParseCommandLine({"--area", "-5", "--energy=-", "--frequency", "",
                                          "--heating-rate=", "--precision", "--start", "--density",
                                          " 1e5 ", "--end=1,5", "--start", "-e5"});
    ASSERT_EQ(Outcome::Run, result.outcome) << result.text;
    const std::array<std::string, kParameterCount> expected = {"-5",      "-",     "",    "",
                                                               "--start", " 1e5 ", "-e5", "1,5"};
    EXPECT_EQ(expected, result.options.fieldTexts);
}

TEST(CliOptions, FormatAndSeparator) {
    const auto result = ParseCommandLine({"--format", "csv", "--decimal-separator=,"});
    ASSERT_EQ(Outcome::Run, result.outcome);
    EXPECT_EQ(OutputFormat::Csv, result.options.format);
    EXPECT_EQ(',', result.options.decimalSeparator);
}

// Each case fails alone: an unknown flag, a positional word, a flag with no value at the end, an
// unknown format, a separator that is not one character or is a digit or e, and a short flag other
// than -h.
TEST(CliOptions, UsageErrors) {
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
        const auto result = ParseCommandLine(arguments);
        EXPECT_EQ(Outcome::UsageError, result.outcome) << arguments.front();
        EXPECT_NE(std::string::npos, result.text.find("Usage: tscsim-cli")) << arguments.front();
    }
}

TEST(CliOptions, Help) {
    for (const char* flag : {"--help", "-h"}) {
        const auto result = ParseCommandLine({flag});
        EXPECT_EQ(Outcome::Help, result.outcome);
        EXPECT_NE(std::string::npos, result.text.find("--heating-rate"));
    }
}

}  // namespace
}  // namespace tsc::cli
