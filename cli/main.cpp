// tscsim-cli: one calculation run without a window, for scripts.
// tscsim-cli fit FILE ...: fits a measured curve instead (FitCommand.h); rates,
// initial-rise and shape apply the classical kinetic methods to measured curves
// (RatesCommand.h, InitialRiseCommand.h, ShapeCommand.h).
//
// stdout: the listing (header, empty line, one line per point) or CSV, each
//         point written as it is produced, so a failed run keeps what came before,
//         and flushed (PointFlushing) so that a file or pipe follows a long run;
//         the run stops at the first write that fails (a full disk, a closed pipe);
// stderr: "exp: OVERFLOW error" per overflow of the exponential, and the message
//         of an exception that ended the run;
// exit:   0 run ended normally, 1 an exception ended it or stdout could not be
//         written (also for --help), 2 usage error.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "CliOptions.h"
#include "FitCommand.h"
#include "InitialRiseCommand.h"
#include "RatesCommand.h"
#include "ShapeCommand.h"
#include "StdoutWritten.h"
#include "core/Exceptions.h"
#include "core/Exponential.h"
#include "core/LocaleDecimalSeparator.h"
#include "core/TscRun.h"
#include "presentation/messages/ErrorMessageText.h"
#include "presentation/listing/PointCsv.h"
#include "presentation/listing/PointLine.h"
#include "presentation/listing/ResultListing.h"

namespace {

using tsc::cli::OutputFormat;
using tsc::cli::StdoutWritten;

void WriteLine(std::FILE* stream, const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
}

// Ends the run at the first write to stdout that failed; main says so.
struct StdoutFailed {};

void ThrowIfStdoutFailed() {
    if (std::ferror(stdout))
        throw StdoutFailed{};
}

// When the points written so far go out. Buffering spares a fast run a system
// call per point; a file or pipe still sees a long run's points within about a
// second, and each point of a slow one as it comes.
class PointFlushing {
public:
    using Clock = std::chrono::steady_clock;
    // Points further apart than this are each worth seeing at once.
    static constexpr Clock::duration kSlowPoint = std::chrono::milliseconds(100);
    static constexpr Clock::duration kLongestWait = std::chrono::seconds(1);

    explicit PointFlushing(Clock::time_point start) : m_lastPoint(start), m_lastFlush(start) {}

    bool IsDue(Clock::time_point now) {
        const bool due = now - m_lastPoint >= kSlowPoint || now - m_lastFlush >= kLongestWait;
        m_lastPoint = now;
        if (due)
            m_lastFlush = now;
        return due;
    }

private:
    Clock::time_point m_lastPoint;
    Clock::time_point m_lastFlush;
};

class StreamObserver : public tsc::TscRunObserver {
public:
    explicit StreamObserver(OutputFormat format)
        : m_format(format), m_flushing(PointFlushing::Clock::now()) {}

    void OnPoint(const tsc::TscPoint& point) override {
        WriteLine(stdout, m_format == OutputFormat::Csv ? tsc::FormatCsvRow(point)
                                                        : tsc::FormatPointLine(point));
        if (m_flushing.IsDue(PointFlushing::Clock::now()))
            std::fflush(stdout);
        ThrowIfStdoutFailed();
    }

    void OnExpOverflow() override {
        // Keeps the two streams in order when they go to the same terminal or file.
        std::fflush(stdout);
        ThrowIfStdoutFailed();
        WriteLine(stderr, tsc::kExpOverflowReport);
    }

private:
    OutputFormat m_format;
    PointFlushing m_flushing;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "fit")
        return tsc::cli::RunFitCommand(std::vector<std::string>(argv + 2, argv + argc));
    if (argc > 1 && std::string(argv[1]) == "rates")
        return tsc::cli::RunRatesCommand(std::vector<std::string>(argv + 2, argv + argc));
    if (argc > 1 && std::string(argv[1]) == "initial-rise")
        return tsc::cli::RunInitialRiseCommand(std::vector<std::string>(argv + 2, argv + argc));
    if (argc > 1 && std::string(argv[1]) == "shape")
        return tsc::cli::RunShapeCommand(std::vector<std::string>(argv + 2, argv + argc));
    const tsc::cli::CliParseResult parsed =
        tsc::cli::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.outcome == tsc::cli::CliParseResult::Outcome::Help) {
        std::fputs(parsed.text.c_str(), stdout);
        return StdoutWritten("the help text") ? 0 : 1;
    }
    if (parsed.outcome == tsc::cli::CliParseResult::Outcome::UsageError) {
        std::fprintf(stderr, "tscsim-cli: %s", parsed.text.c_str());
        return 2;
    }
    const tsc::cli::CliOptions& options = parsed.options;
    if (options.decimalSeparator)
        tsc::SetLocaleDecimalSeparator(*options.decimalSeparator);

    if (options.format == OutputFormat::Csv) {
        WriteLine(stdout, tsc::kCsvHeader);
    } else {
        const std::string initial = tsc::InitialListingText();
        std::fwrite(initial.data(), 1, initial.size(), stdout);
    }
    // The header goes out before the first point, which may be long in coming.
    if (!StdoutWritten("the results"))
        return 1;

    StreamObserver observer(options.format);
    tsc::TscCalculationState state;
    int status = 0;
    try {
        tsc::RunTscCalculation([&](int index) { return options.fieldTexts[index]; }, state,
                               observer);
    } catch (const StdoutFailed&) {
        status = 1;  // StdoutWritten below says what was lost
    } catch (const tsc::Exception& error) {
        std::fflush(stdout);
        WriteLine(stderr, "tscsim-cli: " + tsc::WithFullStop(error.Message()));
        status = 1;
    }
    return StdoutWritten("the results") ? status : 1;
}
