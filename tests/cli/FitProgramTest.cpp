// `tscsim-cli fit` as a user meets it: streams and exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CliRunner.h"

namespace {

using tsc::test::RunTscsimCli;

// Each test gets its own TestFolder, made when the fixture is built and removed with it, so files
// written through File are gone after the test.
class FitProgram : public testing::Test {
protected:
    std::string File(const std::string& name, const std::string& text) {
        return m_folder.File(name, text);
    }

    // A first-order curve the simulator made, as its CSV.
    std::string SimulatedCurve() {
        // EXPECT rather than ASSERT: a failed simulation still returns a path, to a file holding
        // whatever that run wrote.
        const auto simulated = RunTscsimCli({"--format", "csv", "--precision", "1000"});
        EXPECT_EQ(0, simulated.status);
        return File("simulated.csv", simulated.out);
    }

private:
    // The folder is "<temp>/fit-program-<pid>", so test processes running at the same time keep
    // apart.
    tsc::test::TestFolder m_folder{"fit-program"};
};

TEST_F(FitProgram, ConvergedFitWritesTheTableAndExitsZero) {
    // The simulated curve has the default 0.8 eV trap, so a one-peak fit finding E is seen as
    // "0.8000000" in the table.
    const auto run = RunTscsimCli({"fit", SimulatedCurve(), "--peaks", "1"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(run.out.starts_with("The fit converged after ")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("E [eV]"));
    EXPECT_NE(std::string::npos, run.out.find("0.8000000"));  // E to many digits, with its ±
}

// More peaks than a one-peak curve supports: the fit converges with warnings,
// which the report holds and stderr repeats after it, and the exit stays 0.
TEST_F(FitProgram, WarningsGoToTheReportAndToStderr) {
    const std::string curve = SimulatedCurve();
    // Three peaks on a one-peak curve make the fit warn without failing.
    const auto run = RunTscsimCli({"fit", curve, "--peaks", "3"});
    EXPECT_EQ(0, run.status) << run.err;
    const std::string lead = "tscsim-cli: " + curve + ": warning: ";
    std::istringstream lines(run.err);
    int warnings = 0;
    // The loop step counts each stderr line. The ASSERT stops the test at the first line without
    // the file's lead, and every warning must also stand as a whole "Warning: " line in the
    // report.
    for (std::string line; std::getline(lines, line); ++warnings) {
        ASSERT_TRUE(line.starts_with(lead)) << line;
        EXPECT_NE(std::string::npos, run.out.find("\nWarning: " + line.substr(lead.size()) + "\n"))
            << run.out;
    }
    EXPECT_GT(warnings, 0);

    // In JSON the stderr lines match the table run's, so warnings do not depend on the format, and
    // the warnings array is not empty.
    const auto json = RunTscsimCli({"fit", curve, "--peaks", "3", "--format", "json"});
    EXPECT_EQ(0, json.status);
    EXPECT_EQ(run.err, json.err);
    EXPECT_EQ(std::string::npos, json.out.find("\"warnings\": []"));
    EXPECT_NE(std::string::npos, json.out.find("\"peaks\": 3, "));  // as asked, in "source"
}

TEST_F(FitProgram, SeveralCurvesAreFittedTogetherInEachFormat) {
    // One first-order trap (0.8 eV, 1e8 /s) heated at 1, 2 and 5 K/min.
    std::vector<std::string> files;
    // points sums the data rows of the three curves. A file with a header and n rows has n+1 line
    // breaks, so the -1 adds n.
    std::size_t points = 0;
    for (const char* rate : {"1", "2", "5"}) {
        const auto simulated = RunTscsimCli(
            {"--format", "csv", "--precision", "1000", "--heating-rate", rate, "--end", "450"});
        ASSERT_EQ(0, simulated.status);
        points +=
            static_cast<std::size_t>(std::count(simulated.out.begin(), simulated.out.end(), '\n')) -
            1;
        files.push_back(File(std::string("rate") + rate + ".csv", simulated.out));
    }
    // Builds "fit f1 f2 f3 --heating-rate 1,2,5" followed by the extra options; extra is taken by
    // value, so a braced list can be passed.
    const auto fit = [&](std::vector<std::string> extra) {
        std::vector<std::string> arguments = {"fit"};
        arguments.insert(arguments.end(), files.begin(), files.end());
        arguments.insert(arguments.end(), {"--heating-rate", "1,2,5"});
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunTscsimCli(arguments);
    };

    // Without --peaks the count is chosen from each curve's own fit, and the report lists those
    // counts (1, 1, 1).
    const auto table = fit({});
    EXPECT_EQ(0, table.status) << table.err;
    EXPECT_TRUE(table.out.starts_with("Global fit over 3 curves: the fit converged after "))
        << table.out;
    EXPECT_NE(std::string::npos,
              table.out.find("Peaks: 1, the count most of the curves' own fits found (1, 1, 1)."))
        << table.out;
    EXPECT_NE(std::string::npos, table.out.find("0.8000000")) << table.out;
    EXPECT_NE(std::string::npos,
              table.out.find("Heating-rate method on the maxima of each curve's own fit"));

    const auto json = fit({"--peaks", "1", "--format", "json"});
    EXPECT_EQ(0, json.status) << json.err;
    // With --peaks given, the single-fit counts list is empty, unlike the table run where they
    // were found.
    for (const char* key :
         {"\"E_eV\": 0.80000", "\"correlation_E_V\": 0.9", "\"curves\": [", "\"N_per_cm2\": [",
          "\"single_fit_peak_counts\": [],", "\"heating_rate_method\": [{", "\"warnings\": []"})
        EXPECT_NE(std::string::npos, json.out.find(key)) << key << "\n" << json.out;
    // Files are named in the JSON by the paths given on the command line.
    EXPECT_NE(std::string::npos, json.out.find("\"file\": \"" + files[2] + "\""));

    const auto csv = fit({"--peaks", "1", "--format", "csv"});
    EXPECT_EQ(0, csv.status) << csv.err;
    // The CSV starts with one comment line per curve, naming its file and its rate.
    EXPECT_TRUE(csv.out.starts_with("# curve 1: " + files[0] + " at 1 K/min\n")) << csv.out;
    // rows runs from the "curve," header row to the end, past the comment lines.
    const std::string rows = csv.out.substr(csv.out.find("\ncurve,") + 1);
    EXPECT_TRUE(
        rows.starts_with("curve,T_K,measured,fitted,peak_1,residual\n" + files[0] + ",200,"))
        << rows.substr(0, 200);
    // One row per measured point of all three curves, plus the header row.
    EXPECT_EQ(points + 1, static_cast<std::size_t>(std::count(rows.begin(), rows.end(), '\n')));
    EXPECT_NE(std::string::npos, json.out.find("\"source\": {\"files\": [")) << json.out;

    // Two rates for three files is a usage error: exit 2 and nothing on stdout.
    const auto mismatch =
        RunTscsimCli({"fit", files[0], files[1], files[2], "--heating-rate", "1,2"});
    EXPECT_EQ(2, mismatch.status);
    EXPECT_TRUE(
        mismatch.err.starts_with("tscsim-cli fit: --heating-rate: 2 rates given for 3 files; give "
                                 "one per file, or one for all"))
        << mismatch.err;
    EXPECT_TRUE(mismatch.out.empty());
}

// Each bad file gives exit 1, a single stderr line naming the file and, where it applies, the
// line, and an empty stdout.
TEST_F(FitProgram, BadFilesExitOneNamingTheFileAndLine) {
    const std::string falling = File("falling.csv", "T,I\n200,1\n199,2\n");
    const std::string words = File("words.csv", "200,1\n201,one\n");
    const std::string tiny = File("tiny.csv", "200,1\n201,2\n");
    // The path is in gtest's temp directory and is never written, so opening it fails.
    const std::string missing =
        (std::filesystem::path(testing::TempDir()) / "no-such.csv").string();
    const struct {
        std::string file;
        std::string stderrStart;
    } cases[] = {
        {falling, "tscsim-cli: " + falling + ", line 3: the temperature 199 K is not above"},
        {words, "tscsim-cli: " + words + ", line 2: the current in column 2, \"one\", is not"},
        {missing, "tscsim-cli: " + missing + ": the file cannot be opened: No such file"},
        {tiny, "tscsim-cli: " + tiny + ": "},  // too few points for a peak's parameters
    };
    for (const auto& c : cases) {
        const auto run = RunTscsimCli({"fit", c.file, "--peaks", "1"});
        EXPECT_EQ(1, run.status) << c.file;
        EXPECT_TRUE(run.err.starts_with(c.stderrStart)) << run.err;
        EXPECT_EQ('\n', run.err.back());
        EXPECT_EQ("", run.out);
    }
}

// An endless stream is refused at its first byte, as a file that cannot be read.
TEST_F(FitProgram, EndlessInputIsRefusedAtOnce) {
    const auto run = RunTscsimCli({"fit", "/dev/zero"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(
        "tscsim-cli: /dev/zero, line 1: the line holds a zero byte: this is not a text file.\n",
        run.err);
}

// Reading keeps two numbers a line, not the line's fields: a million lines are
// read within 100 MB of address space, where a copy of them once ran out of
// memory and was reported as a failed fit. The last line makes the reading
// fail after all of them, before any fit.
TEST_F(FitProgram, AMillionLinesAreReadInLittleMemory) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#endif
    // The temperatures rise by 1e-5 from 200, so each is above the one before. "%.5f" keeps them
    // apart: i = 1 gives "200.00001".
    std::string text = "T,I\n";
    char line[64];
    for (int i = 0; i < 1000000; ++i) {
        std::snprintf(line, sizeof line, "%.5f,1.5e-12\n", 200 + i * 1e-5);
        text += line;
    }
    const std::string curve = File("million.csv", text + "end,1\n");
    // The environment text goes before the command, so ulimit -v 100000 (in KiB, about 100 MB)
    // binds the shell and the program it starts.
    const auto run = RunTscsimCli({"fit", curve}, "ulimit -v 100000; LC_ALL=C");
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("tscsim-cli: " + curve +
                  ", line 1000002: the temperature in column 1, \"end\", is not a number.\n",
              run.err);
}

TEST_F(FitProgram, UsageErrorsExitTwoAndHelpZero) {
    const auto noFile = RunTscsimCli({"fit"});
    EXPECT_EQ(2, noFile.status);
    EXPECT_TRUE(noFile.err.starts_with("tscsim-cli fit: FILE is required\nUsage: tscsim-cli fit"))
        << noFile.err;
    // x.csv does not exist, yet the exit is 2, not the 1 of a file that cannot be opened, so the
    // bad format is reported before any reading.
    const auto badFormat = RunTscsimCli({"fit", "x.csv", "--format", "xml"});
    EXPECT_EQ(2, badFormat.status);
    EXPECT_EQ("", badFormat.out);

    const auto help = RunTscsimCli({"fit", "--help"});
    EXPECT_EQ(0, help.status);
    EXPECT_NE(std::string::npos, help.out.find("--heating-rate"));
    EXPECT_EQ("", help.err);
}

// Help or a report that never reaches its reader is a failure, as in a run.
TEST_F(FitProgram, UnwritableStdoutFails) {
    // The curve is simulated once, with stdout captured; only the help and fit runs get the
    // redirection.
    const std::string curve = SimulatedCurve();
    // ">&-" closes stdout, while ">/dev/full" makes every write fail for lack of space.
    for (const char* redirection : {">&-", ">/dev/full"}) {
        const auto help = RunTscsimCli({"fit", "--help"}, "LC_ALL=C", redirection);
        EXPECT_EQ(1, help.status) << redirection;
        EXPECT_EQ("tscsim-cli: the help text could not be written to standard output.\n", help.err)
            << redirection;
        const auto fit = RunTscsimCli({"fit", curve, "--peaks", "1"}, "LC_ALL=C", redirection);
        EXPECT_EQ(1, fit.status) << redirection;
        EXPECT_EQ("tscsim-cli: the results could not be written to standard output.\n", fit.err)
            << redirection;
    }
}

}  // namespace
