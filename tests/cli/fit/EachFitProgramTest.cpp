// `tscsim-cli fit --each` as a user meets it: a folder of curves fitted one by
// one, a bad file among them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "cli/CliRunner.h"

namespace {

using tsc::test::Lines;
using tsc::test::RunTscsimCli;

// The fit's own time is the one figure that differs from run to run.
std::string WithoutTimes(const std::string& report) {
    static const std::regex seconds(R"(("seconds": )[^,\n]*|\([0-9.e+-]+ s, )");
    return std::regex_replace(report, seconds, "$1");
}

class EachFitProgram : public testing::Test {
protected:
    void SetUp() override {
        // Three one-peak curves the simulator made, one with a name a CSV must
        // quote, and a file that holds no curve, second of the four.
        const char* energies[] = {"0.7", "0.8", "0.9"};
        const std::string names[] = {"a.csv", "bad.csv", "b,\"two\".csv", "c.csv"};
        for (int i = 0, simulated = 0; i < 4; ++i) {
            std::string text = "no curve here\n";
            if (i != 1) {
                const auto run = RunTscsimCli({"--format", "csv", "--precision", "1000", "--energy",
                                               energies[simulated++], "--end", "460"});
                ASSERT_EQ(0, run.status) << run.err;
                text = run.out;
            }
            m_files.push_back(File(names[i], text));
        }
    }

    std::string File(const std::string& name, const std::string& text) {
        return m_folder.File(name, text);
    }

    tsc::test::CliOutcome Each(const std::vector<std::string>& files,
                               const std::vector<std::string>& extra) {
        std::vector<std::string> arguments = {"fit", "--each"};
        arguments.insert(arguments.end(), files.begin(), files.end());
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunTscsimCli(arguments);
    }

    tsc::test::TestFolder m_folder{"each-fit-program"};
    std::vector<std::string> m_files;  // a, bad, b, c
};

// Every format holds each file in the order given, each good one as its
// single fit reports it; the bad one says why, on stdout and stderr, and
// the exit is 1 after all were fitted.
TEST_F(EachFitProgram, AFolderWithABadFileInEveryFormat) {
    const std::string badSentence =
        m_files[1] + ": the file holds no data, only the line \"no curve here\".";
    // stderr says of each file, in order, what its single fit says.
    std::vector<tsc::test::CliOutcome> singles;
    std::string sentences;
    for (const std::string& file : m_files) {
        singles.push_back(RunTscsimCli({"fit", file, "--peaks", "1", "--format", "json"}));
        sentences += singles.back().err;
    }
    EXPECT_EQ(1, singles[1].status);
    EXPECT_EQ("tscsim-cli: " + badSentence + "\n", singles[1].err);

    const auto json = Each(m_files, {"--peaks", "1", "--format", "json"});
    EXPECT_EQ(1, json.status);
    EXPECT_EQ(sentences, json.err);
    std::string expected = "[\n";
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        expected += std::string(i == 0 ? "" : ",\n") + "  {\n    \"file\": \"" +
                    (i == 2 ? m_folder.Path().string() + "/b,\\\"two\\\".csv" : m_files[i]) +
                    "\",\n";
        if (i == 1) {
            expected += "    \"error\": \"" + m_files[1] +
                        ": the file holds no data, only the line \\\"no curve here\\\".\"\n  }";
            continue;
        }
        ASSERT_EQ(0, singles[i].status) << singles[i].err;
        const std::vector<std::string> lines = Lines(singles[i].out);
        for (std::size_t l = 1; l < lines.size(); ++l)
            expected += "  " + lines[l] + (l + 1 < lines.size() ? "\n" : "");
    }
    expected += "\n]\n";
    EXPECT_EQ(WithoutTimes(expected), WithoutTimes(json.out));

    const auto csv = Each(m_files, {"--peaks", "1", "--format", "csv"});
    EXPECT_EQ(1, csv.status);
    EXPECT_EQ(json.err, csv.err);
    const std::vector<std::string> rows = Lines(csv.out);
    ASSERT_EQ(5u, rows.size()) << csv.out;
    EXPECT_EQ("file,status,K,FOM_percent,converged,warnings,E1_eV,V1_per_s,Tm1_K", rows[0]);
    EXPECT_TRUE(rows[1].starts_with(m_files[0] + ",fitted,1,")) << rows[1];
    EXPECT_EQ(m_files[1] + ",failed,,,,\"" + m_files[1] +
                  ": the file holds no data, only the line \"\"no curve here\"\".\",,,",
              rows[2]);
    EXPECT_TRUE(
        rows[3].starts_with("\"" + m_folder.Path().string() + "/b,\"\"two\"\".csv\",fitted,1,"))
        << rows[3];
    EXPECT_TRUE(rows[4].starts_with(m_files[3] + ",fitted,1,")) << rows[4];
    // E, V and Tm as the single fit's JSON has them, to the shortest digits that read back.
    const std::regex energy(R"("E_eV": ([^,]*),)");
    for (int i : {0, 2, 3}) {
        std::smatch single;
        ASSERT_TRUE(std::regex_search(singles[i].out, single, energy));
        // E1 is the third field from the end: the warnings before it may hold commas.
        const std::string row = rows[i + 1];
        std::size_t at = row.size();
        for (int field = 0; field < 3; ++field)
            at = row.rfind(',', at - 1);
        EXPECT_EQ(std::stod(single[1]), std::stod(row.substr(at + 1))) << row;
    }

    const auto table = Each(m_files, {"--peaks", "1"});
    EXPECT_EQ(1, table.status);
    EXPECT_EQ(json.err, table.err);
    std::string blocks;
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        blocks += std::string(i == 0 ? "" : "\n") + "File " + std::to_string(i + 1) +
                  " of 4: " + m_files[i] + "\n\n";
        blocks += i == 1 ? "NOT FITTED: " + badSentence + "\n"
                         : RunTscsimCli({"fit", m_files[i], "--peaks", "1"}).out;
    }
    EXPECT_EQ(WithoutTimes(blocks), WithoutTimes(table.out));
}

// Fits made two at a time are those made one at a time, in the same order.
TEST_F(EachFitProgram, JobsChangeNothingButTheTime) {
    const auto one = Each(m_files, {"--format", "json", "--jobs", "1"});
    const auto two = Each(m_files, {"--format", "json", "--jobs", "2"});
    EXPECT_EQ(1, one.status);
    EXPECT_EQ(one.status, two.status);
    EXPECT_EQ(WithoutTimes(one.out), WithoutTimes(two.out));
    EXPECT_EQ(one.err, two.err);
}

// The peak columns reach the most peaks any file has; fewer leave cells empty.
// The starts apply to every file, and one file alone is fitted as in a batch.
TEST_F(EachFitProgram, PeakColumnsAndStartsCoverEveryFile) {
    // Two traps on one grid: the currents of two simulations added.
    const auto low =
        RunTscsimCli({"--format", "csv", "--precision", "1000", "--energy", "0.7", "--end", "460"});
    const auto high =
        RunTscsimCli({"--format", "csv", "--precision", "1000", "--energy", "1.0", "--end", "460"});
    const std::vector<std::string> lowLines = Lines(low.out), highLines = Lines(high.out);
    ASSERT_EQ(lowLines.size(), highLines.size());
    std::string sum = lowLines[0] + "\n";
    for (std::size_t i = 1; i < lowLines.size(); ++i) {
        const std::size_t comma = lowLines[i].find(',');
        char current[40];
        std::snprintf(current, sizeof current, "%.17g",
                      std::stod(lowLines[i].substr(comma + 1)) +
                          std::stod(highLines[i].substr(highLines[i].find(',') + 1)));
        sum += lowLines[i].substr(0, comma + 1) + current + "\n";
    }
    const std::string twoPeaks = File("two.csv", sum);

    const auto csv = Each({m_files[0], twoPeaks}, {"--peaks", "2", "--format", "csv"});
    const std::vector<std::string> rows = Lines(csv.out);
    ASSERT_EQ(3u, rows.size()) << csv.out << csv.err;
    EXPECT_EQ(
        "file,status,K,FOM_percent,converged,warnings,E1_eV,V1_per_s,Tm1_K,E2_eV,V2_per_s,Tm2_K",
        rows[0]);
    EXPECT_TRUE(rows[2].starts_with(twoPeaks + ",fitted,2,")) << rows[2];
    EXPECT_EQ(11, std::count(rows[2].begin(), rows[2].end(), ',')) << rows[2];
    EXPECT_FALSE(rows[2].ends_with(",")) << rows[2];

    const auto auto1 = Each({m_files[0], twoPeaks}, {"--format", "csv"});
    const std::vector<std::string> autoRows = Lines(auto1.out);
    ASSERT_EQ(3u, autoRows.size()) << auto1.out << auto1.err;
    EXPECT_TRUE(autoRows[1].starts_with(m_files[0] + ",fitted,1,")) << autoRows[1];
    EXPECT_TRUE(autoRows[1].ends_with(",,,")) << autoRows[1];
    EXPECT_TRUE(autoRows[2].starts_with(twoPeaks + ",fitted,2,")) << autoRows[2];

    for (const std::string& file : {m_files[0], m_files[3]}) {
        const auto alone = RunTscsimCli({"fit", file, "--start", "360", "--format", "json"});
        const auto each = Each({file}, {"--start", "360", "--format", "json"});
        EXPECT_EQ(0, each.status) << each.err;
        std::string expected = "[\n  {\n    \"file\": \"" + file + "\",\n";
        const std::vector<std::string> lines = Lines(alone.out);
        for (std::size_t l = 1; l < lines.size(); ++l)
            expected += "  " + lines[l] + "\n";
        EXPECT_EQ(WithoutTimes(expected + "]\n"), WithoutTimes(each.out));
    }
}

TEST_F(EachFitProgram, UsageErrorsExitTwo) {
    const auto none = RunTscsimCli({"fit", "--each"});
    EXPECT_EQ(2, none.status);
    EXPECT_TRUE(none.err.starts_with("tscsim-cli fit: FILE is required\n")) << none.err;
    const auto rates = Each({m_files[0], m_files[2]}, {"--heating-rate", "1,2,5"});
    EXPECT_EQ(2, rates.status);
    EXPECT_EQ("", rates.out);
}

}  // namespace
