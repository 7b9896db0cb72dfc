#include "cli/common/ProgressLine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace tsc::cli {
namespace {

using namespace std::chrono_literals;

std::string Written(std::FILE* stream) {
    std::fflush(stream);
    std::rewind(stream);
    std::string text;
    for (int c; (c = std::fgetc(stream)) != EOF;)
        text += static_cast<char>(c);
    std::fseek(stream, 0, SEEK_END);
    return text;
}

// A step that reports nothing while it works (reading a large file) still
// shows its line once the quiet time has passed: a fit of a million points
// once showed nothing for its first eight seconds. Cleared, the line goes and
// nothing comes back.
TEST(ProgressLineTest, ASilentStepShowsItsLineAfterTheQuietTime) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(nullptr, stream);
    {
        ProgressLine line(stream, true, 300ms);
        line.Show("reading big.csv");
        EXPECT_EQ("", Written(stream));  // within the quiet time
        std::this_thread::sleep_for(900ms);
        EXPECT_EQ("\r\033[Kreading big.csv", Written(stream));
        line.Show("preparing the fit");
        std::this_thread::sleep_for(900ms);
        EXPECT_EQ("\r\033[Kreading big.csv\r\033[Kpreparing the fit", Written(stream));
        line.Clear();
        std::this_thread::sleep_for(400ms);
        EXPECT_EQ("\r\033[Kreading big.csv\r\033[Kpreparing the fit\r\033[K", Written(stream));
    }
    std::fclose(stream);
}

// Not a terminal (a log, a pipe): nothing at all.
TEST(ProgressLineTest, WritesNothingWhereNoLineCanBeRewritten) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(nullptr, stream);
    {
        ProgressLine line(stream, false, 0ms);
        line.Show("reading big.csv");
        std::this_thread::sleep_for(300ms);
    }
    EXPECT_EQ("", Written(stream));
    std::fclose(stream);
}

}  // namespace
}  // namespace tsc::cli
