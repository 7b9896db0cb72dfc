// Runs the real tscsim-cli and looks at its streams and exit status.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace {

using Outcome = tsc::test::CliOutcome;

Outcome RunCli(const std::vector<std::string>& arguments,
               const std::string& environment = "LC_ALL=C",
               const std::string& stdoutRedirection = {}) {
    return tsc::test::RunTscsimCli(arguments, environment, stdoutRedirection);
}

const std::string kHeader = "\u3000温度\u3000\u3000\u3000TSC 熱刺激放出電流の値\n\n";

using tsc::test::Lines;

TEST(CliProgram, DefaultListing) {
    const Outcome run = RunCli({});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    ASSERT_EQ(0u, run.out.rfind(kHeader, 0));
    const auto lines = Lines(run.out);
    ASSERT_EQ(203u, lines.size());
    EXPECT_EQ("200  [k]       1.1885949502198E-20  [A]", lines[2]);
    EXPECT_EQ("378  [k]       1.37625421998892E-11  [A]", lines[180]);
    EXPECT_EQ("400  [k]       2.25356246389461E-12  [A]", lines.back());
    EXPECT_EQ('\n', run.out.back());
}

TEST(CliProgram, Csv) {
    const Outcome run = RunCli({"--format=csv", "--start", "399.5"});
    EXPECT_EQ(0, run.status);
    const auto lines = Lines(run.out);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("T_K,I_A", lines[0]);
    EXPECT_EQ("399.5,1.3425401050297803e-10", lines[1]);
}

TEST(CliProgram, FailuresKeepTheLinesBefore) {
    struct Case {
        std::vector<std::string> arguments;
        std::size_t lines;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"--frequency", ""}, 2, "tscsim-cli: '' は浮動小数点数ではありません.\n"},
        {{"--area", " x "}, 2, "tscsim-cli: ' x ' は浮動小数点数ではありません.\n"},
        {{"--end", "1e600"}, 2, "tscsim-cli: 浮動小数点数のオーバーフロー.\n"},
        {{"--precision", "0"}, 2, "tscsim-cli: 不正な浮動小数点数演算命令.\n"},
        {{"--heating-rate", "0"}, 2, "tscsim-cli: 0 による浮動小数点数除算.\n"},
        {{"--frequency", "1e13", "--heating-rate", "-2", "--area", "1e300"},
         2 + 92,
         "tscsim-cli: 浮動小数点数のオーバーフロー.\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = RunCli(c.arguments);
        EXPECT_EQ(1, run.status) << c.arguments.front();
        EXPECT_EQ(c.lines, Lines(run.out).size()) << c.arguments.front();
        EXPECT_EQ(c.err, run.err) << c.arguments.front();
    }
}

TEST(CliProgram, OverflowReportsGoToStderrAndTheRunGoesOn) {
    const Outcome run = RunCli({"--frequency", "1e13", "--heating-rate", "-2"});
    EXPECT_EQ(0, run.status);
    std::string expected;
    for (int report = 0; report < 82; ++report)
        expected += "exp: OVERFLOW error\n";
    EXPECT_EQ(expected, run.err);
    EXPECT_EQ("400  [k]       INF  [A]", Lines(run.out).back());

    const Outcome failing = RunCli({"--energy", "-0.8", "--start", "10", "--end", "20"});
    EXPECT_EQ(1, failing.status);
    std::string reports;
    for (int report = 0; report < 101; ++report)
        reports += "exp: OVERFLOW error\n";
    EXPECT_EQ(reports + "tscsim-cli: 不正な浮動小数点数演算命令.\n", failing.err);
}

TEST(CliProgram, DecimalSeparatorReadsAndWrites) {
    // The defaults are written with the separator given, so they stay numbers.
    const Outcome defaults = RunCli({"--decimal-separator", ","});
    EXPECT_EQ(0, defaults.status);
    EXPECT_EQ("", defaults.err);
    EXPECT_EQ("200  [k]       1,1885949502198E-20  [A]", Lines(defaults.out)[2]);

    const Outcome run =
        RunCli({"--decimal-separator", ",", "--energy", "0,8", "--start", "200,5", "--end", "201"});
    EXPECT_EQ(0, run.status);
    const auto lines = Lines(run.out);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(0u, lines[2].rfind("200,5  [k]       ", 0));
}

TEST(CliProgram, UsageAndHelp) {
    const Outcome bad = RunCli({"--nonsense"});
    EXPECT_EQ(2, bad.status);
    EXPECT_EQ("", bad.out);
    EXPECT_NE(std::string::npos, bad.err.find("Usage: tscsim-cli"));

    const Outcome missing = RunCli({"--area"});
    EXPECT_EQ(2, missing.status);
    EXPECT_NE(std::string::npos, missing.err.find("--area needs a value"));

    const Outcome help = RunCli({"--help"});
    EXPECT_EQ(0, help.status);
    EXPECT_NE(std::string::npos, help.out.find("--decimal-separator"));

    const Outcome version = RunCli({"--version"});
    EXPECT_EQ(0, version.status);
    EXPECT_EQ("tscsim-cli " TSCSIM_VERSION "\n", version.out);
}

// Help that never reaches its reader is a failure, as lost results are.
TEST(CliProgram, UnwritableStdoutFails) {
    for (const char* redirection : {">&-", ">/dev/full"}) {
        const Outcome help = RunCli({"--help"}, "LC_ALL=C", redirection);
        EXPECT_EQ(1, help.status) << redirection;
        EXPECT_EQ("tscsim-cli: the help text could not be written to standard output.\n", help.err)
            << redirection;
        const Outcome run = RunCli({}, "LC_ALL=C", redirection);
        EXPECT_EQ(1, run.status) << redirection;
        EXPECT_EQ("tscsim-cli: the results could not be written to standard output.\n", run.err)
            << redirection;
    }
}

// A run of about a minute (201 points of a quarter second each) to a file or a
// pipe: its points are seen as they come, and a failed write ends it at once.
// `timeout` ends the run, and fails the test, if either is lost: long before
// the run would end, long after the first point comes.
const std::vector<std::string> kSlowRun = {"--precision", "1e7", "--format", "csv"};

TEST(CliProgram, SlowRunStopsAtAFullDisk) {
    const Outcome full = RunCli(kSlowRun, "LC_ALL=C timeout 20", ">/dev/full");
    EXPECT_EQ(1, full.status);
    EXPECT_EQ("tscsim-cli: the results could not be written to standard output.\n", full.err);
}

TEST(CliProgram, SlowRunReachesAPipePointByPointAndStopsWhenItCloses) {
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "unoptimised, the first point alone takes longer than the time allowed";
#endif
    const auto dir = std::filesystem::temp_directory_path();
    const auto stem = "tscsim-cli-pipe-" + std::to_string(::getpid());
    const auto out = dir / (stem + ".out"), err = dir / (stem + ".err"),
               status = dir / (stem + ".status");
    using tsc::test::ShellQuoted;
    // SIGPIPE left as the shell has it: the program itself turns the closed
    // pipe into a failed write that it reports, not a silent death by signal.
    std::string run = "LC_ALL=C " + ShellQuoted(TSCSIM_CLI_PATH);
    for (const std::string& argument : kSlowRun)
        run += " " + argument;
    run += " 2>" + ShellQuoted(err) + "; echo $? >" + ShellQuoted(status);
    // head reads the header and the first point, then closes the pipe.
    const std::string command =
        "timeout 20 sh -c " + ShellQuoted(run) + " </dev/null | head -n 2 >" + ShellQuoted(out);
    ASSERT_EQ(0, std::system(command.c_str()));

    const auto lines = Lines(tsc::test::ReadWholeFile(out));
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("T_K,I_A", lines[0]);
    EXPECT_TRUE(lines[1].starts_with("200,")) << lines[1];
    EXPECT_EQ("1\n", tsc::test::ReadWholeFile(status));
    EXPECT_EQ("tscsim-cli: the results could not be written to standard output.\n",
              tsc::test::ReadWholeFile(err));
    for (const auto& path : {out, err, status})
        std::filesystem::remove(path);
}

// A reader that has read enough (`head`) closes the pipe: the run says its
// output was cut short and exits 1, rather than dying silently of SIGPIPE.
TEST(CliProgram, ClosedPipeIsAFailedWriteNotASignal) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto stem = "tscsim-cli-head-" + std::to_string(::getpid());
    const auto err = dir / (stem + ".err"), status = dir / (stem + ".status");
    using tsc::test::ShellQuoted;
    // About a million points: far more than a pipe holds.
    const std::string run = "LC_ALL=C " + ShellQuoted(TSCSIM_CLI_PATH) +
                            " --precision 1 --end 1e6 2>" + ShellQuoted(err) + "; echo $? >" +
                            ShellQuoted(status);
    const std::string command = "timeout 20 sh -c " + ShellQuoted(run) + " | head -n 1 >/dev/null";
    ASSERT_EQ(0, std::system(command.c_str()));
    EXPECT_EQ("1\n", tsc::test::ReadWholeFile(status));
    EXPECT_EQ("tscsim-cli: the results could not be written to standard output.\n",
              tsc::test::ReadWholeFile(err));
    std::filesystem::remove(err);
    std::filesystem::remove(status);
}

// Ctrl+C during a long run to a file: the file ends with a whole line, and
// stderr says how many points it holds.
TEST(CliProgram, CtrlCLeavesWholeLinesAndSaysWhereTheyEnd) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto stem = "tscsim-cli-interrupt-" + std::to_string(::getpid());
    const auto out = dir / (stem + ".out"), err = dir / (stem + ".err"),
               status = dir / (stem + ".status");
    using tsc::test::ShellQuoted;
    std::string run = "env LC_ALL=C " + ShellQuoted(TSCSIM_CLI_PATH);
    for (const std::string& argument : kSlowRun)
        run += " " + argument;
    // The run in the foreground (exec keeps the shell's pid, which the
    // background signals): a background command would start with SIGINT
    // ignored, and keep ignoring it.
    const std::string script = "(sleep 1; kill -INT $$) & exec " + run + " >" + ShellQuoted(out) +
                               " 2>" + ShellQuoted(err);
    const std::string command =
        "timeout 20 sh -c " + ShellQuoted(script) + "; echo $? >" + ShellQuoted(status);
    ASSERT_EQ(0, std::system(command.c_str()));

    const std::string written = tsc::test::ReadWholeFile(out);
    const auto lines = Lines(written);
    EXPECT_EQ("130\n", tsc::test::ReadWholeFile(status));
    ASSERT_FALSE(written.empty());
    EXPECT_EQ('\n', written.back());
    EXPECT_EQ("tscsim-cli: the run was stopped (Ctrl+C) after " + std::to_string(lines.size() - 1) +
                  (lines.size() == 2 ? " point" : " points") +
                  "; the output ends with that point's line.\n",
              tsc::test::ReadWholeFile(err));
    for (const auto& path : {out, err, status})
        std::filesystem::remove(path);
}

// Ctrl+C while a curve is still being read (here from a pipe that has sent a
// few lines and waits): a word on what was stopped and exit 130, nothing on
// stdout; the reading once went on, or the program died without a word.
TEST(CliProgram, CtrlCWhileReadingSaysSo) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto stem = "tscsim-cli-read-interrupt-" + std::to_string(::getpid());
    const auto fifo = dir / (stem + ".fifo"), out = dir / (stem + ".out"),
               err = dir / (stem + ".err"), status = dir / (stem + ".status");
    using tsc::test::ShellQuoted;
    ASSERT_EQ(0, std::system(("mkfifo " + ShellQuoted(fifo)).c_str()));
    const std::string file = ShellQuoted(fifo);
    for (const std::string& arguments :
         {"fit " + file, "shape " + file, "rates " + file + " " + file + " --heating-rate 1,2"}) {
        SCOPED_TRACE(arguments);
        const std::string run = "env LC_ALL=C " + ShellQuoted(TSCSIM_CLI_PATH) + " " + arguments;
        // The writer holds the pipe open without closing it; the run is in
        // the foreground (exec), since a background one ignores SIGINT.
        const std::string script = "(printf '300,1\\n301,2\\n'; sleep 5) >" + file +
                                   " & (sleep 1; kill -INT $$) & exec " + run + " >" +
                                   ShellQuoted(out) + " 2>" + ShellQuoted(err);
        ASSERT_EQ(0, std::system(("timeout 20 sh -c " + ShellQuoted(script) + "; echo $? >" +
                                  ShellQuoted(status))
                                     .c_str()));
        EXPECT_EQ("130\n", tsc::test::ReadWholeFile(status));
        EXPECT_EQ("", tsc::test::ReadWholeFile(out));
        EXPECT_EQ("tscsim-cli: " + fifo.string() + ": the reading was stopped (Ctrl+C).\n",
                  tsc::test::ReadWholeFile(err));
    }
    for (const auto& path : {fifo, out, err, status})
        std::filesystem::remove(path);
}

// Ctrl+C while a large report goes into a pipe that is not read: the output
// stops at the end of a line, says how many of the report's lines it holds,
// and exits 130.
TEST(CliProgram, CtrlCWhileWritingEndsAWholeLineAndSaysHowMany) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto stem = "tscsim-cli-write-interrupt-" + std::to_string(::getpid());
    const auto curve = dir / (stem + ".csv"), out = dir / (stem + ".out"),
               err = dir / (stem + ".err"), status = dir / (stem + ".status"),
               pid = dir / (stem + ".pid");
    {
        // 3000 points: a CSV report of some 200 kB, far more than a pipe holds.
        std::ofstream file(curve);
        for (int i = 0; i < 3000; ++i) {
            const double T = 300 + 0.1 * i, x = (T - 400) / 12;
            file << T << "," << std::exp(-x * x) << "\n";
        }
    }
    using tsc::test::ShellQuoted;
    const std::string run = "echo $$ >" + ShellQuoted(pid) + "; exec env LC_ALL=C " +
                            ShellQuoted(TSCSIM_CLI_PATH) + " fit " + ShellQuoted(curve) +
                            " --peaks 1 --format csv 2>" + ShellQuoted(err);
    // The reader takes a little, which shows that the writing has begun, then
    // stops reading until the signal has come.
    const std::string reader = "head -c 100 >/dev/null; kill -INT $(cat " + ShellQuoted(pid) +
                               "); sleep 1; cat >" + ShellQuoted(out);
    const std::string script =
        "(sh -c " + ShellQuoted(run) + "; echo $? >" + ShellQuoted(status) + ") | (" + reader + ")";
    ASSERT_EQ(0, std::system(("timeout 20 sh -c " + ShellQuoted(script)).c_str()));

    EXPECT_EQ("130\n", tsc::test::ReadWholeFile(status));
    const std::string written = tsc::test::ReadWholeFile(out);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ('\n', written.back());
    const std::string said = tsc::test::ReadWholeFile(err);
    EXPECT_TRUE(
        said.starts_with("tscsim-cli: the writing was stopped (Ctrl+C): the output holds "
                         "the first "))
        << said;
    EXPECT_TRUE(said.ends_with(" lines of the results.\n")) << said;
    for (const auto& path : {curve, out, err, status, pid})
        std::filesystem::remove(path);
}

// A real "," locale, compiled into a folder of the test's own so that the
// machine's locales are neither needed nor touched.
TEST(CliProgram, CommaLocaleRunsWithItsDefaults) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tscsim-cli-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string compile =
        "localedef -i de_DE -f UTF-8 " + tsc::test::ShellQuoted(dir / "de_DE.UTF-8");
    ASSERT_EQ(0, std::system(compile.c_str()))
        << "localedef failed; the package 'locales' provides it (scripts/install-deps.sh)";
    // glibc's newlocale keeps its copy of LOCPATH: not ours to find in a sanitized run.
    const auto suppressions = dir / "leaks.supp";
    std::ofstream(suppressions) << "leak:__argz_add_sep\n";
    const std::string environment =
        "LOCPATH=" + tsc::test::ShellQuoted(dir) + " LC_ALL=de_DE.UTF-8" + " LSAN_OPTIONS=" +
        tsc::test::ShellQuoted("suppressions=" + suppressions.string() + ":print_suppressions=0");
    const Outcome run = RunCli({}, environment);
    const Outcome help = RunCli({"--help"}, environment);
    std::filesystem::remove_all(dir);

    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    const auto lines = Lines(run.out);
    ASSERT_EQ(203u, lines.size());
    EXPECT_EQ("200  [k]       1,1885949502198E-20  [A]", lines[2]);
    EXPECT_EQ("400  [k]       2,25356246389461E-12  [A]", lines.back());
    EXPECT_NE(std::string::npos, help.out.find("0,8"));
}

}  // namespace
