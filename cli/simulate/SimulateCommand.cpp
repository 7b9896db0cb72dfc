#include "cli/simulate/SimulateCommand.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/common/CommandOutput.h"
#include "cli/common/ExitStatus.h"
#include "cli/common/InterruptRequest.h"
#include "cli/simulate/SimulateOptions.h"
#include "core/Exceptions.h"
#include "core/Exponential.h"
#include "core/LocaleDecimalSeparator.h"
#include "core/TscRun.h"
#include "presentation/listing/PointCsv.h"
#include "presentation/listing/PointLine.h"
#include "presentation/listing/ResultListing.h"
#include "presentation/messages/ErrorMessageText.h"

namespace tsc::cli {

namespace {

void WriteLine(std::FILE* stream, const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
}

// Ends the run at the first write to stdout that failed; RunSimulateCommand says so.
struct StdoutFailed {};

// Ends the run after the point that was being computed when Ctrl+C came, so
// that a file or pipe holds whole lines only and is told where it ends.
struct RunStopped {
    long points;
};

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
    StreamObserver(OutputFormat format, const InterruptRequest& interrupt)
        : m_format(format), m_interrupt(interrupt), m_flushing(PointFlushing::Clock::now()) {}

    void OnPoint(const tsc::TscPoint& point) override {
        WriteLine(stdout, m_format == OutputFormat::Csv ? tsc::FormatCsvRow(point)
                                                        : tsc::FormatPointLine(point));
        ++m_points;
        if (m_flushing.IsDue(PointFlushing::Clock::now()))
            std::fflush(stdout);
        ThrowIfStdoutFailed();
        if (m_interrupt.requested())
            throw RunStopped{m_points};
    }

    void OnExpOverflow() override {
        // Keeps the two streams in order when they go to the same terminal or file.
        std::fflush(stdout);
        ThrowIfStdoutFailed();
        WriteLine(stderr, tsc::kExpOverflowReport);
    }

private:
    OutputFormat m_format;
    const InterruptRequest& m_interrupt;
    PointFlushing m_flushing;
    long m_points = 0;
};

}  // namespace

int RunSimulateCommand(const std::vector<std::string>& arguments) {
    const ParseResult<SimulateOptions> parsed = ParseSimulateCommandLine(arguments);
    if (parsed.outcome != CommandOutcome::Run)
        return FinishParse(parsed.outcome, parsed.text, "");
    const SimulateOptions& options = parsed.options;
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
        return kExitFailed;

    const InterruptRequest interrupt;
    StreamObserver observer(options.format, interrupt);
    tsc::TscCalculationState state;
    int status = kExitDone;
    try {
        tsc::RunTscCalculation([&](int index) { return options.fieldTexts[index]; }, state,
                               observer);
    } catch (const StdoutFailed&) {
        status = kExitFailed;  // StdoutWritten below says what was lost
    } catch (const RunStopped& stopped) {
        if (!StdoutWritten("the results"))
            return kExitFailed;
        WriteError("the run was stopped (Ctrl+C) after " + std::to_string(stopped.points) +
                   (stopped.points == 1 ? " point" : " points") +
                   "; the output ends with that point's line.");
        return kExitInterrupted;
    } catch (const tsc::Exception& error) {
        std::fflush(stdout);
        WriteLine(stderr, "tscsim-cli: " + tsc::WithFullStop(error.Message()));
        status = kExitFailed;
    }
    return StdoutWritten("the results") ? status : kExitFailed;
}

}  // namespace tsc::cli
