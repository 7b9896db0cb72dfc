// `tscsim-cli polarization`, `bucci` and `permittivity` as a user meets them:
// streams, exit statuses and the JSON keys scripts read, on a Debye relaxation
// the simulator made (E 0.8 eV, τ0 = 1/V = 1e-12 s, q·N·S = 1.607e-10 C).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

#include "DielectricProgramFiles.h"

namespace {

using tsc::test::RunTscsimCli;

// Shares the folder, File, Write, Simulated and a JsonValue that returns NaN, not -1, on a miss. A
// NaN fails every EXPECT_NEAR here.
class DielectricProgram : public tsc::test::DielectricProgramFiles {
protected:
    // MakeFolder must run before Write, because it sets s_folder.
    static void SetUpTestSuite() {
        MakeFolder();
        // If the simulator refuses these arguments, Simulated records a failure and returns an
        // empty string, so debye.csv is written empty.
        const std::string curve = Simulated(
            {"--precision", "1000", "--energy", "0.8", "--frequency", "1e12", "--density", "1e11"});
        Write("debye.csv", curve);
        // The same current as a depolarization measurement records it.
        std::ofstream negative(s_folder / "negative.csv");
        std::istringstream lines(curve);
        std::string line;
        // Drops the first line, the CSV header; negative.csv therefore holds data rows only.
        std::getline(lines, line);
        // Splits each row at its first comma: the temperature is kept and a '-' goes before the
        // current. For example, "300,2e-12" becomes "300,-2e-12".
        while (std::getline(lines, line))
            negative << line.substr(0, line.find(',')) << ",-" << line.substr(line.find(',') + 1)
                     << "\n";
    }
};

TEST_F(DielectricProgram, PolarizationInEachFormat) {
    const auto json =
        RunTscsimCli({"polarization", File("debye.csv"), "--heating-rate", "2", "--area", "1",
                      "--voltage", "100", "--thickness", "0.1", "--format", "json"});
    ASSERT_EQ(0, json.status) << json.err;
    // 2e-3 is a 0.2% relative bound. Together with the next check, it fixes the area at 1.607e-10
    // / 1.607e-4 = 1e-6 m² for --area 1.
    EXPECT_NEAR(1.607e-10, JsonValue(json.out, "charge_C"), 1.607e-10 * 2e-3);
    EXPECT_NEAR(1.607e-4, JsonValue(json.out, "polarization_C_per_m2"), 1.607e-4 * 2e-3);
    // Δε = P0·D/(ε0·U) with D = 1e-4 m and U = 100 V.
    EXPECT_NEAR(JsonValue(json.out, "polarization_C_per_m2") * 1e-4 / (8.8541878128e-12 * 100),
                JsonValue(json.out, "relaxation_strength"), 1e-9);
    // Only the key's presence is checked; its value is not.
    EXPECT_NE(std::string::npos, json.out.find("\"charge_C_stderr\": "));
    EXPECT_NE(std::string::npos, json.out.find("\"warnings\": []"));

    const auto plain = RunTscsimCli({"polarization", File("debye.csv"), "--heating-rate", "2",
                                     "--area", "1", "--format", "json"});
    // Without --voltage and --thickness there is no strength to give. A text search is used
    // because JsonValue would read null as NaN.
    EXPECT_NE(std::string::npos, plain.out.find("\"relaxation_strength\": null")) << plain.out;

    const auto csv = RunTscsimCli({"polarization", File("debye.csv"), "--heating-rate", "2",
                                   "--area", "1", "--format", "csv"});
    ASSERT_EQ(0, csv.status) << csv.err;
    // The CSV opens with its header, then a first row at 200 K.
    EXPECT_TRUE(csv.out.starts_with("T_K,I_A,P_C_per_m2\n200,")) << csv.out.substr(0, 80);

    const auto table =
        RunTscsimCli({"polarization", File("debye.csv"), "--heating-rate", "2", "--area", "1"});
    EXPECT_NE(std::string::npos, table.out.find("Charge Q [C]:")) << table.out;
}

TEST_F(DielectricProgram, BucciFindsTheRelaxation) {
    const auto json =
        RunTscsimCli({"bucci", File("debye.csv"), "--heating-rate", "2", "--format", "json"});
    ASSERT_EQ(0, json.status) << json.err;
    // E within 0.2%, and τ0 within 1e-13, which is 10% of 1e-12.
    EXPECT_NEAR(0.8, JsonValue(json.out, "E_eV"), 0.8 * 2e-3);
    EXPECT_NEAR(1e-12, JsonValue(json.out, "tau0_s"), 1e-13);
    for (const char* key : {"E_eV_stderr", "tau0_s_stderr", "range_K", "points"})
        EXPECT_NE(std::string::npos, json.out.find(std::string("\"") + key + "\": ")) << key;

    const auto ranged = RunTscsimCli({"bucci", File("debye.csv"), "--heating-rate", "2", "--range",
                                      "260:280", "--format", "json"});
    // The range is echoed as an array. JsonValue would read only 260, so the exact text is
    // compared instead.
    EXPECT_NE(std::string::npos, ranged.out.find("\"range_K\": [260, 280]")) << ranged.out;

    const auto csv =
        RunTscsimCli({"bucci", File("debye.csv"), "--heating-rate", "2", "--format", "csv"});
    EXPECT_TRUE(csv.out.starts_with("T_K,inverse_kT_per_eV,tau_s,ln_tau_s,in_range\n"));
}

// Status 2 marks a malformed command line; status 1 marks data the method cannot take, such as a
// current of the wrong sign.
TEST_F(DielectricProgram, RefusesWhatTheMethodsCannotTake) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    };
    const std::string curve = File("debye.csv");
    const std::vector<Case> cases = {
        {{"polarization", curve, "--heating-rate", "2", "--area", "1", "--voltage", "100"},
         2,
         "--voltage: give --thickness too (the sample thickness D)"},
        {{"polarization", curve, "--heating-rate", "2", "--area", "0"},
         2,
         "--area: expected a positive number"},
        {{"polarization", curve, "--area", "1"}, 2, "--heating-rate is required"},
        {{"polarization", File("negative.csv"), "--heating-rate", "2", "--area", "1"},
         1,
         "inverted first"},
        {{"bucci", curve, "--heating-rate", "2", "--range", "290:250"},
         2,
         "the low end must lie below the high end"},
        {{"bucci", curve, "--heating-rate", "2", "--range", "250.2:251.7"},
         1,
         "only 1 point has a relaxation time"},
        {{"permittivity", "--energy", "0.8", "--tau0", "1e-12", "--strength", "2"},
         2,
         "give a scan"},
        {{"permittivity", "--energy", "0.8", "--tau0", "1e-12", "--strength", "2", "--temperature",
          "300", "--frequency", "1"},
         2,
         "not both"},
    };
    // find, not starts_with, so the phrase may appear anywhere in stderr.
    for (const Case& c : cases) {
        const auto run = RunTscsimCli(c.arguments);
        EXPECT_EQ(c.status, run.status) << c.says;
        EXPECT_NE(std::string::npos, run.err.find(c.says)) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    // The same negative curve that failed above succeeds with --invert.
    const auto inverted = RunTscsimCli(
        {"polarization", File("negative.csv"), "--heating-rate", "2", "--area", "1", "--invert"});
    EXPECT_EQ(0, inverted.status) << inverted.err;
}

TEST_F(DielectricProgram, PermittivityScansAndReadsAFit) {
    // Four points from 1e-3 to 1e6 Hz at 300 K. The first row is at 0.001 Hz, and five line ends
    // cover the header plus four rows.
    const auto scan =
        RunTscsimCli({"permittivity", "--energy", "0.5", "--tau0", "1e-10", "--strength", "2",
                      "--eps-inf", "3", "--temperature", "300", "--frequency-range", "1e-3:1e6",
                      "--points", "4", "--format", "csv"});
    ASSERT_EQ(0, scan.status) << scan.err;
    EXPECT_TRUE(scan.out.starts_with("f_Hz,T_K,eps_real,eps_imag\n0.001,300,")) << scan.out;
    EXPECT_EQ(5, std::count(scan.out.begin(), scan.out.end(), '\n'));

    // A fit report written by hand. The check expects its V_per_s of 1e10 to come back as τ0 = 1/V
    // = 1e-10 s, and its E as given.
    const std::string onePeak =
        Write("one.json", R"({"source": {"file": "a.csv"}, "peaks": [{"order": "first", "b": 1,
        "E_eV": 0.5, "E_eV_stderr": 0.01, "V_per_s": 1e10, "V_per_s_stderr": null}],
        "warnings": []})");
    const auto fromFit =
        RunTscsimCli({"permittivity", "--from", onePeak, "--strength", "2", "--frequency", "1",
                      "--temperature-range", "150:250", "--points", "3", "--format", "json"});
    ASSERT_EQ(0, fromFit.status) << fromFit.err;
    EXPECT_EQ(0.5, JsonValue(fromFit.out, "E_eV"));
    EXPECT_EQ(1e-10, JsonValue(fromFit.out, "tau0_s"));
    // The first point of the temperature scan is 150 K at 1 Hz.
    EXPECT_NE(std::string::npos, fromFit.out.find("{\"f_Hz\": 1, \"T_K\": 150, \"eps_real\": "));

    const std::string twoPeaks =
        Write("two.json", R"({"peaks": [{"order": "first", "E_eV": 0.5, "V_per_s": 1e10},
        {"order": "general", "b": 1.5, "E_eV": 0.7, "V_per_s": 1e11, "E_width_eV": 0.05}]})");
    const std::vector<std::string> scanArguments = {
        "--strength", "2", "--temperature", "300", "--frequency-range", "1:10"};
    // The shared scan options go after the command-specific ones.
    const auto run = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), scanArguments.begin(), scanArguments.end());
        return RunTscsimCli(arguments);
    };
    // With two peaks and no --peak the command cannot choose, which is a usage error; the message
    // names the valid range 1 to 2.
    const auto unchosen = run({"permittivity", "--from", twoPeaks});
    EXPECT_EQ(2, unchosen.status);
    EXPECT_NE(std::string::npos, unchosen.err.find("choose one with --peak N (1 to 2)"))
        << unchosen.err;
    // Peak 1 (first order) is accepted, peak 2 (general order) is refused with status 1, and peak
    // 3, outside 1 to 2, is a usage error.
    EXPECT_EQ(0, run({"permittivity", "--from", twoPeaks, "--peak", "1"}).status);
    const auto general = run({"permittivity", "--from", twoPeaks, "--peak", "2"});
    EXPECT_EQ(1, general.status);
    EXPECT_NE(std::string::npos, general.err.find("a Debye relaxation is a first-order peak"));
    EXPECT_EQ(2, run({"permittivity", "--from", twoPeaks, "--peak", "3"}).status);
    // A CSV given to --from is refused as not JSON, with status 1.
    const auto notAFit = run({"permittivity", "--from", File("debye.csv")});
    EXPECT_EQ(1, notAFit.status);
    EXPECT_NE(std::string::npos, notAFit.err.find("not JSON")) << notAFit.err;
}

}  // namespace
