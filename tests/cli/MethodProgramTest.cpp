// `tscsim-cli rates`, `initial-rise` and `shape` as a user meets them: streams
// and exit statuses, on curves the simulator made.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "CliRunner.h"

namespace {

using tsc::test::RunTscsimCli;

// Suite fixture for the rates, initial-rise and shape commands. Its suite setup simulates the
// three curves once, and every test reads them back by path through Curve.
class MethodProgram : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id in the folder name keeps two runs that share one TempDir from writing
        // over each other's curves.
        s_folder = std::filesystem::path(testing::TempDir()) /
                   ("method-program-" + std::to_string(::getpid()));
        std::filesystem::create_directories(s_folder);
        // One first-order trap (0.8 eV, 1e8 /s) heated at 1, 2 and 5 K/min.
        for (const char* rate : {"1", "2", "5"}) {
            // The simulator's CSV for one heating rate. A nonzero status makes ASSERT_EQ return
            // from SetUpTestSuite, so the rates after it get no file and the tests that read them
            // fail.
            const auto run = RunTscsimCli(
                {"--format", "csv", "--precision", "1000", "--heating-rate", rate, "--end", "450"});
            ASSERT_EQ(0, run.status);
            // The name "rate" + rate + ".csv" must match the one Curve rebuilds. For example, "2"
            // gives rate2.csv.
            std::ofstream(s_folder / (std::string("rate") + rate + ".csv")) << run.out;
        }
    }
    // This also deletes flat.csv and flat2.csv, which BadFilesAndCurvesExitOne writes into the
    // same folder.
    static void TearDownTestSuite() { std::filesystem::remove_all(s_folder); }

    // Only builds the path; it does not check that the file exists.
    static std::string Curve(const char* rate) {
        return (s_folder / (std::string("rate") + rate + ".csv")).string();
    }

    // The number after "key": in a JSON report.
    static double JsonValue(const std::string& json, const std::string& key) {
        std::smatch match;
        // Matches the quoted key, a colon, one space, an optional '[', then a run of digits,
        // signs, dots, e and +. For "E_eV": 0.81 it captures 0.81, and for "E_eV": [0.81, 0.79] it
        // captures the first entry. A null or a missing key fails to match and gives -1.
        if (!std::regex_search(json, match, std::regex("\"" + key + "\": \\[?([-0-9.e+]+)")))
            return -1;
        return std::stod(match[1]);
    }

    static std::filesystem::path s_folder;
};

std::filesystem::path MethodProgram::s_folder;

TEST_F(MethodProgram, RatesInEachFormat) {
    const std::vector<std::string> files = {Curve("1"), Curve("2"), Curve("5")};
    // Every call passes the three files in the order 1, 2, 5, and the --heating-rate list is given
    // in that same order, so each rate pairs with its file. The extra options are appended last.
    const auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> arguments = {"rates"};
        arguments.insert(arguments.end(), files.begin(), files.end());
        arguments.insert(arguments.end(), {"--heating-rate", "1,2,5", "--peaks", "1"});
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunTscsimCli(arguments);
    };
    const auto table = run({});
    EXPECT_EQ(0, table.status) << table.err;
    EXPECT_TRUE(table.out.starts_with("Heating-rate method over 3 curves")) << table.out;
    // " ± " is how the table shows an uncertainty next to a value.
    EXPECT_NE(std::string::npos, table.out.find(" ± ")) << table.out;

    // maxima[0] == 'f' picks the tighter bounds for "fit": E within 1% (0.008 of 0.8) and V within
    // 20% (2e7 of 1e8). "measured" allows 5% on E and 1e9 on V.
    for (const char* maxima : {"fit", "measured"}) {
        const auto json = run({"--format", "json", "--maxima", maxima});
        EXPECT_EQ(0, json.status) << json.err;
        // The trap's own E; the measured maxima are read to a fraction of a kelvin.
        EXPECT_NEAR(0.8, JsonValue(json.out, "E_eV"), maxima[0] == 'f' ? 0.008 : 0.04) << json.out;
        EXPECT_NEAR(1e8, JsonValue(json.out, "V_per_s"), maxima[0] == 'f' ? 2e7 : 1e9);
        // Three distinct rates leave the warnings list empty; compare the two-rate test below.
        EXPECT_NE(std::string::npos, json.out.find("\"warnings\": []")) << json.out;
    }

    const auto csv = run({"--format", "csv"});
    EXPECT_EQ(0, csv.status) << csv.err;
    EXPECT_TRUE(csv.out.starts_with("peak,curve,heating_rate_K_per_min,Tm_K,")) << csv.out;
    // Four line ends: the header plus one row per curve, for the single peak asked with --peaks 1.
    EXPECT_EQ(4, std::count(csv.out.begin(), csv.out.end(), '\n')) << csv.out;
}

// Two curves are accepted: the status stays 0. The report gives a null stderr for E, and its
// warnings list begins with the two-curve notice.
TEST_F(MethodProgram, TwoRatesWarnAndGiveNoErrors) {
    const auto run = RunTscsimCli({"rates", Curve("1"), Curve("5"), "--heating-rate", "1,5",
                                   "--peaks", "1", "--format", "json"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.out.find("\"E_eV_stderr\": null")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("\"warnings\": [\"Only two curves")) << run.out;
}

TEST_F(MethodProgram, InitialRiseAndShapeInEachFormat) {
    // With no --format the command writes the table form.
    const auto riseTable = RunTscsimCli({"initial-rise", Curve("2")});
    EXPECT_EQ(0, riseTable.status) << riseTable.err;
    EXPECT_TRUE(riseTable.out.starts_with("Initial rise of the peak at Tm = ")) << riseTable.out;
    const auto riseJson =
        RunTscsimCli({"initial-rise", Curve("2"), "--upto", "0.1", "--format", "json"});
    EXPECT_EQ(0, riseJson.status) << riseJson.err;
    EXPECT_NEAR(0.8, JsonValue(riseJson.out, "E_eV"), 0.008) << riseJson.out;
    EXPECT_NE(std::string::npos, riseJson.out.find("\"cuts\": [")) << riseJson.out;

    const auto shapeTable = RunTscsimCli({"shape", Curve("2"), "--peak", "330"});
    EXPECT_EQ(0, shapeTable.status) << shapeTable.err;
    EXPECT_TRUE(shapeTable.out.starts_with("Peak shape of the peak at Tm = ")) << shapeTable.out;
    // Without --peak, shape still runs on this one-peak curve.
    const auto shapeJson = RunTscsimCli({"shape", Curve("2"), "--format", "json"});
    EXPECT_EQ(0, shapeJson.status) << shapeJson.err;
    EXPECT_NEAR(0.42, JsonValue(shapeJson.out, "mu_g"), 0.01) << shapeJson.out;
    EXPECT_NEAR(0.8, JsonValue(shapeJson.out, "E_omega_eV"), 0.024) << shapeJson.out;
}

// Each case must exit 2, write nothing to stdout, and start stderr with "tscsim-cli <command>: ".
// Only the start of the message is pinned, so text after it may change freely.
TEST_F(MethodProgram, UsageErrorsExitTwo) {
    const std::string a = Curve("1"), b = Curve("2");
    const struct {
        std::vector<std::string> arguments;
        std::string stderrStart;
    } cases[] = {
        {{"rates", a, b, "--heating-rate", "2"},
         "tscsim-cli rates: --heating-rate: expected one rate per file"},
        {{"rates", a, b, "--heating-rate", "2,2"},
         "tscsim-cli rates: --heating-rate: the curves need at least two different"},
        {{"rates", a, "--heating-rate", "2"}, "tscsim-cli rates: expected at least two files"},
        {{"rates", a, b}, "tscsim-cli rates: --heating-rate is required"},
        {{"rates", a, b, "--heating-rate", "1,2", "--maxima", "peak"},
         "tscsim-cli rates: --maxima: expected one of fit, measured"},
        {{"rates", a, b, "--heating-rate", "1,2", "--peaks", "14"},
         "tscsim-cli rates: --peaks: expected a whole number from 1 to 13"},
        {{"initial-rise", a, "--upto", "1.5"},
         "tscsim-cli initial-rise: --upto: expected a fraction"},
        {{"initial-rise", a, "--format", "csv"},
         "tscsim-cli initial-rise: --format: expected one of table, json"},
        {{"shape"}, "tscsim-cli shape: FILE is required"},
        {{"shape", a, "--peak", "hot"}, "tscsim-cli shape: --peak: expected a positive number"},
        {{"shape", a, "--columns", "2,2"}, "tscsim-cli shape: --columns: temperature and current"},
    };
    for (const auto& c : cases) {
        const auto run = RunTscsimCli(c.arguments);
        EXPECT_EQ(2, run.status) << c.stderrStart;
        EXPECT_TRUE(run.err.starts_with(c.stderrStart)) << run.err;
        EXPECT_EQ("", run.out);
    }
    // --help is not an error: it exits 0 and names --format on stdout.
    for (const char* command : {"rates", "initial-rise", "shape"}) {
        const auto help = RunTscsimCli({command, "--help"});
        EXPECT_EQ(0, help.status) << command;
        EXPECT_NE(std::string::npos, help.out.find("--format")) << command;
    }
}

// Problems with a file's content or access exit 1, not 2. Their message begins "tscsim-cli: "
// followed by the path, without the command name.
TEST_F(MethodProgram, BadFilesAndCurvesExitOne) {
    const std::string missing = (s_folder / "no-such.csv").string();
    const std::string flat = (s_folder / "flat.csv").string();
    // Six points with the same current, so no point rises above the rest. flat2 differs only in
    // level, so rates meets flat first and names it.
    std::ofstream(flat) << "300,1\n301,1\n302,1\n303,1\n304,1\n305,1\n";
    const std::string flat2 = (s_folder / "flat2.csv").string();
    std::ofstream(flat2) << "300,2\n301,2\n302,2\n303,2\n304,2\n305,2\n";
    const struct {
        std::vector<std::string> arguments;
        std::string stderrStart;
    } cases[] = {
        {{"shape", missing}, "tscsim-cli: " + missing + ": the file cannot be opened"},
        {{"initial-rise", flat}, "tscsim-cli: " + flat + ": the curve has no maximum"},
        {{"rates", Curve("1"), missing, "--heating-rate", "1,2", "--maxima", "measured"},
         "tscsim-cli: " + missing + ": the file cannot be opened"},
        {{"rates", flat, flat2, "--heating-rate", "1,2", "--maxima", "measured"},
         "tscsim-cli: " + flat + " has no maximum"},
    };
    // The same loop as for usage errors, with status 1 expected instead of 2.
    for (const auto& c : cases) {
        const auto run = RunTscsimCli(c.arguments);
        EXPECT_EQ(1, run.status) << c.stderrStart;
        EXPECT_TRUE(run.err.starts_with(c.stderrStart)) << run.err;
        EXPECT_EQ("", run.out);
    }
}

}  // namespace
