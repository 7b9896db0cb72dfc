// Command lines that once slipped through or were answered with a misleading
// sentence: an empty value taken for the default, a count of rates taken for a
// malformed number, an internal error of a library leaking to the user.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CliRunner.h"

namespace {

using tsc::test::RunTscsimCli;

class MisleadingInputs : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = std::filesystem::path(testing::TempDir()) /
                   ("misleading-inputs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(s_folder);
        const auto run = RunTscsimCli({"--format", "csv", "--precision", "1000", "--end", "450"});
        ASSERT_EQ(0, run.status);
        std::ofstream(Curve()) << run.out;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_folder); }

    static std::string Curve() { return (s_folder / "curve.csv").string(); }

    static std::filesystem::path s_folder;
};

std::filesystem::path MisleadingInputs::s_folder;

// "CURVE" stands for the simulated curve's path.
struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string said;     // what stderr holds
    std::string notSaid;  // what it must not hold
};

std::vector<std::string> WithCurve(std::vector<std::string> arguments, const std::string& curve) {
    for (std::string& argument : arguments)
        if (argument == "CURVE")
            argument = curve;
    return arguments;
}

TEST_F(MisleadingInputs, EmptyValuesAreUsageErrorsNamingTheOption) {
    const std::string empty = ": the value is empty; give one, or leave the option out";
    const Case cases[] = {
        {{"fit", "CURVE", "--heating-rate", ""}, 2, "fit: --heating-rate" + empty, ""},
        {{"fit", "CURVE", "--peaks", ""}, 2, "fit: --peaks" + empty, ""},
        {{"fit", "CURVE", "--peaks="}, 2, "fit: --peaks" + empty, ""},
        {{"fit", "CURVE", "--area", ""}, 2, "fit: --area" + empty, ""},
        {{"fit", "CURVE", "--energy-range", ""}, 2, "fit: --energy-range" + empty, ""},
        {{"fit", "CURVE", "--fix", "E", "--fix", ""}, 2, "fit: --fix" + empty, ""},
        {{"fit", "CURVE", "--columns", ""}, 2, "fit: --columns" + empty, ""},
        {{"fit", "CURVE", "--format", ""}, 2, "fit: --format" + empty, ""},
        {{"rates", "CURVE", "CURVE", "--heating-rate", ""}, 2, "rates: --heating-rate" + empty, ""},
        {{"rates", "CURVE", "CURVE", "--heating-rate", "1,2", "--peaks", ""},
         2,
         "rates: --peaks" + empty,
         ""},
        {{"initial-rise", "CURVE", "--upto", ""}, 2, "initial-rise: --upto" + empty, ""},
        {{"shape", "CURVE", "--peak", ""}, 2, "shape: --peak" + empty, ""},
        {{"shape", "CURVE", "--temperature-unit", ""}, 2, "shape: --temperature-unit" + empty, ""},
    };
    for (const Case& c : cases) {
        const auto run = RunTscsimCli(WithCurve(c.arguments, Curve()));
        EXPECT_EQ(c.status, run.status) << c.arguments[2] << "\n" << run.err;
        EXPECT_TRUE(run.err.starts_with("tscsim-cli " + c.said)) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST_F(MisleadingInputs, MessagesSayWhatHappenedInTheUsersTerms) {
    const Case cases[] = {
        // Three rates for one file: a count, not a malformed number.
        {{"fit", "CURVE", "--heating-rate", "1,2,5"},
         2,
         "tscsim-cli fit: --heating-rate: 3 rates given for 1 file; give one\n",
         "expected a positive number"},
        // One file three times: one measurement cannot give a line of rates;
        // fits at three rates once moved its maxima by rounding and gave E < 0.
        {{"rates", "CURVE", "CURVE", "CURVE", "--heating-rate", "1,2,5", "--peaks", "1"},
         1,
         "CURVE holds the same curve as CURVE, point for point",
         "FitStraightLine"},
        {{"rates", "CURVE", "CURVE", "CURVE", "--heating-rate", "1,2,5"},
         1,
         "CURVE holds the same curve as CURVE, point for point",
         "fixed"},
        {{"rates", "CURVE", "CURVE", "CURVE", "--heating-rate", "1,2,5", "--maxima", "measured"},
         1,
         "CURVE holds the same curve as CURVE, point for point",
         "all x are equal"},
        // An energy range no trap can have: refused before Boost overflows.
        {{"fit", "CURVE", "--energy-range", "1e-320:1"}, 2, "fit: --energy-range: ", "expint"},
    };
    for (const Case& c : cases) {
        const auto run = RunTscsimCli(WithCurve(c.arguments, Curve()));
        std::string said = c.said;
        for (std::size_t at; (at = said.find("CURVE")) != std::string::npos;)
            said.replace(at, 5, Curve());
        EXPECT_EQ(c.status, run.status) << said << "\n" << run.err;
        EXPECT_NE(std::string::npos, run.err.find(said)) << run.err;
        if (!c.notSaid.empty()) {
            EXPECT_EQ(std::string::npos, run.err.find(c.notSaid)) << run.err;
        }
    }
}

// A command's output that cannot be written is said as what it was.
TEST(MisleadingOutputs, TheVersionIsNotTheHelpText) {
    const auto version = RunTscsimCli({"--version"}, "LC_ALL=C", ">/dev/full");
    EXPECT_EQ(1, version.status);
    EXPECT_EQ("tscsim-cli: the version could not be written to standard output.\n", version.err);
}

// The calculation run reads its values as the window reads its fields: an
// empty one is the field left empty, an error of the run, not of its usage.
TEST(MisleadingOutputs, TheCalculationRunStillTakesAnEmptyValueAsAnEmptyField) {
    const auto run = RunTscsimCli({"--area", ""});
    EXPECT_EQ(1, run.status) << run.err;
}

}  // namespace
