#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "CliRunner.h"

// What the dielectric commands' program tests share: a folder of curves the
// simulator made, kept for the suite, and the numbers read back from a report.
namespace tsc::test {

class DielectricProgramFiles : public testing::Test {
protected:
    static void MakeFolder() {
        s_folder = std::filesystem::path(testing::TempDir()) /
                   ("dielectric-program-" + std::to_string(::getpid()));
        std::filesystem::create_directories(s_folder);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_folder); }

    static std::string File(const std::string& name) { return (s_folder / name).string(); }

    static std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(s_folder / name) << text;
        return File(name);
    }

    // The simulator's CSV for these arguments; empty, and a failure, when it refuses them.
    static std::string Simulated(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--format", "csv"});
        CliOutcome run = RunTscsimCli(arguments);
        EXPECT_EQ(0, run.status) << run.err;
        return run.status == 0 ? std::move(run.out) : std::string();
    }

    // The number after "key": in a JSON report; NaN for null or a missing key.
    static double JsonValue(const std::string& json, const std::string& key) {
        std::smatch match;
        if (!std::regex_search(json, match, std::regex("\"" + key + "\": \\[?([-0-9.e+]+)")))
            return std::nan("");
        return std::stod(match[1]);
    }

    inline static std::filesystem::path s_folder;
};

}  // namespace tsc::test
