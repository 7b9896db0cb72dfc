// `tscsim-cli windows`, `partial-heating` and `fit --kind dipole` as a user
// meets them: streams, exit statuses and the reports' keys, on curves the
// simulator made.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

#include "CliRunner.h"

namespace {

using tsc::test::RunTscsimCli;

// std::to_chars without a format gives the shortest text that reads back to the same double, so E
// and V reach the command line without losing digits. 32 characters hold any such text.
std::string Text(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The fixture builds curves for windows, partial-heating and fit --kind dipole once per suite, in
// a per-process temporary folder.
class DielectricProgram : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = std::filesystem::path(testing::TempDir()) /
                   ("dielectric-program-" + std::to_string(::getpid()));
        std::filesystem::create_directories(s_folder);
        // Three relaxations on ln τ0 = ln(1e-2 s) − E/(k·400 K): windows that
        // compensate at Tc = 400 K.
        const double k = 1.3807e-23 / 1.6e-19;
        // E is 1.0, 1.2 and 1.4 eV for window0 to window2.
        for (int i = 0; i < 3; ++i) {
            const double E = 1.0 + 0.2 * i;
            // V = 1/τ0 with τ0 = 1e-2·exp(−E/(k·400)). Then τ = τ0·exp(E/(k·T)) equals 1e-2 s at T
            // = 400 K for every E, which gives the compensation point.
            const double V = 1 / (1e-2 * std::exp(-E / (k * 400)));
            Write("window" + std::to_string(i) + ".csv",
                  {"--energy", Text(E), "--frequency", Text(V), "--density", "1e10", "--start",
                   "240", "--end", "360", "--precision", "3000"});
        }
        // One trap, its charge partly gone after each stop: the same shape, scaled.
        for (const char* density : {"1e13", "5e12", "2e12"})
            Write(std::string("stop") + density + ".csv",
                  {"--density", density, "--precision", "1000", "--end", "450"});
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_folder); }

    // The ASSERT_EQ returns from Write only, so SetUpTestSuite goes on to the next file after a
    // refused run.
    static void Write(const std::string& name, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--format", "csv"});
        const auto run = RunTscsimCli(arguments);
        ASSERT_EQ(0, run.status) << run.err;
        std::ofstream(s_folder / name) << run.out;
    }
    static std::string File(const std::string& name) { return (s_folder / name).string(); }

    // The number after "key": in a JSON report.
    static double JsonValue(const std::string& json, const std::string& key) {
        std::smatch match;
        // regex_search stops at the first match. For a key repeated per window or per stop, such
        // as Tp_K or Tstop_K, it returns the first one: 280 here. A miss returns -1.
        if (!std::regex_search(json, match, std::regex("\"" + key + "\": \\[?([-0-9.e+]+)")))
            return -1;
        return std::stod(match[1]);
    }

    static std::filesystem::path s_folder;
};

std::filesystem::path DielectricProgram::s_folder;

TEST_F(DielectricProgram, WindowsInEachFormat) {
    const auto run = [&](std::vector<std::string> extra) {
        // The files are listed in window order, so the later --polarization-temperature values
        // pair with them in order.
        std::vector<std::string> arguments = {"windows",           File("window0.csv"),
                                              File("window1.csv"), File("window2.csv"),
                                              "--heating-rate",    "2"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunTscsimCli(arguments);
    };
    const auto table = run({});
    EXPECT_EQ(0, table.status) << table.err;
    EXPECT_TRUE(table.out.starts_with("Thermal windowing over 3 curves at 2 K/min")) << table.out;
    EXPECT_NE(std::string::npos, table.out.find("Tc [K]:")) << table.out;

    // One polarization temperature per file, in file order.
    const auto json = run({"--format", "json", "--polarization-temperature", "280,295,305"});
    EXPECT_EQ(0, json.status) << json.err;
    // Noiseless curves: the line through three windows meets at Tc itself.
    EXPECT_NEAR(400, JsonValue(json.out, "Tc_K"), 1) << json.out;
    EXPECT_NEAR(1e-2, JsonValue(json.out, "tauc_s"), 2e-3) << json.out;
    EXPECT_NEAR(280, JsonValue(json.out, "Tp_K"), 1e-9) << json.out;
    // Only the keys' presence is checked, plus an empty warnings list.
    for (const char* key : {"\"windows\"", "\"Tm_K\"", "\"E_eV_stderr\"", "\"tau0_s\"",
                            "\"tau0_s_stderr\"", "\"compensation\"", "\"Tc_K_stderr\"",
                            "\"tauc_s_stderr\"", "\"r_squared\"", "\"map\"", "\"warnings\": []"})
        EXPECT_NE(std::string::npos, json.out.find(key)) << key << "\n" << json.out;

    const auto csv = run({"--format", "csv"});
    EXPECT_EQ(0, csv.status) << csv.err;
    // The per-window table follows a preamble, so its header is searched after a line end rather
    // than at the start of the output.
    EXPECT_NE(std::string::npos, csv.out.find("\nfile,Tp_K,Tm_K,E_eV,E_eV_stderr,tau0_s,"));
}

// Two windows still exit 0. The compensation is null, and stderr explains why.
TEST_F(DielectricProgram, TwoWindowsGiveNoCompensationLine) {
    const auto run = RunTscsimCli({"windows", File("window0.csv"), File("window1.csv"),
                                   "--heating-rate", "2", "--format", "json"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.out.find("\"compensation\": null")) << run.out;
    EXPECT_NE(std::string::npos, run.err.find("needs at least 3 windows")) << run.err;
}

TEST_F(DielectricProgram, PartialHeatingOfOneTrapKeepsEFlat) {
    const auto run = RunTscsimCli({"partial-heating", File("stop1e13.csv"), File("stop5e12.csv"),
                                   File("stop2e12.csv"), "--heating-rate", "2",
                                   "--stop-temperature", "280,300,320", "--format", "json"});
    EXPECT_EQ(0, run.status) << run.err;
    // Tstop_K reads the first stop, 280 K.
    EXPECT_NEAR(280, JsonValue(run.out, "Tstop_K"), 1e-9) << run.out;
    EXPECT_NEAR(0.8, JsonValue(run.out, "E_eV"), 0.02) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("\"kind\": \"flat\"")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("E stays flat against Tstop")) << run.out;
}

TEST_F(DielectricProgram, UsageErrorsNameTheOption) {
    struct Case {
        std::vector<std::string> arguments;
        const char* said;
    };
    // Every case must exit 2; find allows the phrase to appear anywhere in stderr.
    const std::vector<Case> cases = {
        {{"partial-heating", File("stop1e13.csv"), File("stop5e12.csv"), "--heating-rate", "2",
          "--stop-temperature", "300"},
         "--stop-temperature: 1 temperature given for 2 files"},
        {{"partial-heating", File("stop1e13.csv"), "--heating-rate", "2"}, "--stop-temperature"},
        {{"windows", File("window0.csv"), "--heating-rate", "2", "--polarization-temperature",
          "-300", "--temperature-unit", "C"},
         "lies at or below absolute zero"},
        {{"fit", File("window0.csv"), File("window1.csv"), "--kind", "dipole"},
         "--kind dipole reads the peaks of one curve"},
        {{"fit", File("window0.csv"), "--kind", "dipoles"}, "--kind: expected one of trap, dipole"},
    };
    for (const Case& c : cases) {
        const auto run = RunTscsimCli(c.arguments);
        EXPECT_EQ(2, run.status) << c.said;
        EXPECT_NE(std::string::npos, run.err.find(c.said)) << run.err;
    }
}

// A stop above the maximum is a notice on stderr, not a failure: the status is 0.
TEST_F(DielectricProgram, PartialHeatingSaysAStopAboveTheMaximum) {
    const auto run = RunTscsimCli({"partial-heating", File("stop1e13.csv"), File("stop5e12.csv"),
                                   "--heating-rate", "2", "--stop-temperature", "300,420"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("lies above the curve's maximum")) << run.err;
}

// The dipole kind adds τ0 and P0 to each peak; the trap kind's report has none.
TEST_F(DielectricProgram, FitOfDipolesReportsTau0AndPolarization) {
    const auto dipole = RunTscsimCli(
        {"fit", File("window2.csv"), "--kind", "dipole", "--peaks", "1", "--format", "json"});
    EXPECT_EQ(0, dipole.status) << dipole.err;
    const double k = 1.3807e-23 / 1.6e-19;
    // window2 was simulated with E = 1.4 eV, so this rebuilds its τ0 by the same formula, and the
    // ratio must be within 5% of 1.
    const double tau0 = 1e-2 * std::exp(-1.4 / (k * 400));
    EXPECT_NEAR(1, JsonValue(dipole.out, "tau0_s") / tau0, 0.05) << dipole.out;
    // q·N with N = 1e10 cm⁻² = 1e14 m⁻².
    EXPECT_NEAR(1.607e-5, JsonValue(dipole.out, "P0_C_per_m2"), 1e-8) << dipole.out;
    EXPECT_NE(std::string::npos, dipole.out.find("\"kind\": \"dipole\"")) << dipole.out;

    const auto table =
        RunTscsimCli({"fit", File("window2.csv"), "--kind", "dipole", "--peaks", "1"});
    EXPECT_NE(std::string::npos, table.out.find("τ0 [s]")) << table.out;

    // The default kind, on a trap curve, must not mention τ0 or dipole anywhere in its report.
    const auto trap = RunTscsimCli({"fit", File("stop1e13.csv"), "--format", "json"});
    EXPECT_EQ(0, trap.status) << trap.err;
    EXPECT_EQ(std::string::npos, trap.out.find("tau0_s")) << trap.out;
    EXPECT_EQ(std::string::npos, trap.out.find("dipole")) << trap.out;
}

}  // namespace
