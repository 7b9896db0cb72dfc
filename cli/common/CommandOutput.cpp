/*
 * Writes what the commands print and maps each outcome to an exit status. Help, version and usage
 * errors go through FinishParse, error sentences go to stderr, and reports go to stdout. Curves
 * are read with the interrupt flag attached, so Ctrl+C can stop a read as well as a report being
 * written. ReadCurveQuietly returns the outcome as data, and ReadCurve adds a progress line and
 * the error message. Stdout is flushed before each stderr sentence and before the raw report
 * write, so the two streams keep their order.
 */
#include "cli/common/CommandOutput.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <utility>

#include "cli/common/ExitStatus.h"
#include "presentation/messages/CurveReadMessages.h"
#include "presentation/messages/EnglishCount.h"

namespace tsc::cli {

bool StdoutWritten(const std::string& what) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    std::fputs(("tscsim-cli: " + what + " could not be written to standard output.\n").c_str(),
               stderr);
    return false;
}

void WriteError(const std::string& sentence) {
    std::fflush(stdout);
    std::fputs(("tscsim-cli: " + sentence + "\n").c_str(), stderr);
}

int WriteReport(const std::string& report, const InterruptRequest& interrupt) {
    // Straight to the file descriptor, a block at a time, so that Ctrl+C is
    // felt at once even in a report of millions of lines and the bytes that
    // got out are known: a stream's buffer interrupted in a pipe loses some.
    if (!StdoutWritten("the results"))
        return kExitFailed;
    // Writing 64 KiB at a time bounds how much goes out between two checks for Ctrl+C.
    constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
    std::size_t written = 0;
    std::size_t stopAt = std::string::npos;  // set by Ctrl+C: the end of the line under way
    while (written < report.size() && written != stopAt) {
        // On the first Ctrl+C seen, the stop point becomes the end of the line under way. At a
        // line start writing stops at once. Otherwise it runs to just past the next newline, or to
        // the end when none follows. With "ab\ncd\n" and 1 byte written, stopAt becomes 3, so
        // "ab\n" is completed.
        if (stopAt == std::string::npos && interrupt.requested()) {
            const std::size_t lineEnd = report.find('\n', written);
            stopAt = written == 0 || report[written - 1] == '\n' ? written
                     : lineEnd == std::string::npos              ? report.size()
                                                                 : lineEnd + 1;
            // Re-tests the loop condition with stopAt set, so a stop exactly at a line start
            // leaves without writing more.
            continue;
        }
        // Never writes past stopAt, so an interrupted report ends on a whole line.
        const std::size_t end = std::min(stopAt, std::min(report.size(), written + kBlockBytes));
        const ssize_t count = ::write(STDOUT_FILENO, report.data() + written, end - written);
        // A write broken off by a signal before sending anything is retried. Zero bytes or any
        // other error is a failure.
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            std::fputs("tscsim-cli: the results could not be written to standard output.\n",
                       stderr);
            return kExitFailed;
        }
        written += static_cast<std::size_t>(count);
    }
    // No Ctrl+C was seen before the last byte went out; one arriving after that is not reported
    // here.
    if (stopAt == std::string::npos)
        return kExitDone;
    // Counts the newlines in the part written and in the whole report, so the message tells how
    // many complete lines the output holds.
    const auto lines = std::count(report.begin(), report.begin() + written, '\n');
    const auto all = std::count(report.begin(), report.end(), '\n');
    WriteError("the writing was stopped (Ctrl+C): the output holds the first " +
               std::to_string(lines) + " of the " + Counted(all, "line") + " of the results.");
    return kExitInterrupted;
}

int StoppedOrFailed(const InterruptRequest& interrupt) {
    // A failure that came while Ctrl+C was pressed counts as a stop, not a fault.
    return interrupt.requested() ? kExitInterrupted : kExitFailed;
}

int FinishParse(CommandOutcome outcome, const std::string& text, const std::string& command) {
    // Help and version go to stdout and succeed unless stdout fails; only usage errors go to
    // stderr with the usage-error status.
    if (outcome != CommandOutcome::UsageError) {
        std::fputs(text.c_str(), stdout);
        return StdoutWritten(outcome == CommandOutcome::Version ? "the version" : "the help text")
                   ? kExitDone
                   : kExitFailed;
    }
    const std::string name = command.empty() ? "tscsim-cli" : "tscsim-cli " + command;
    std::fputs((name + ": " + text).c_str(), stderr);
    return kExitUsageError;
}

CurveReading ReadCurveQuietly(const std::string& file, const analysis::CurveReadOptions& read,
                              const InterruptRequest& interrupt) {
    analysis::CurveReadOptions stoppable = read;
    // The reader gets the interrupt flag so a long read can be broken off.
    stoppable.stop = interrupt.flag();
    CurveReading reading;
    const auto stopped = [&] {
        reading.stopped = true;
        reading.fault = file + ": the reading was stopped (Ctrl+C).";
    };
    // Whatever else stops the reading is a failure to read the file.
    try {
        reading.curve = analysis::ReadMeasuredCurve(file, stoppable);
        // A Ctrl+C that arrived as the read finished still discards the curve, so the caller sees
        // a stop either way.
        if (interrupt.requested()) {
            reading.curve.reset();
            stopped();
        }
    } catch (const analysis::CurveReadStopped&) {
        stopped();
    } catch (const analysis::CurveReadError& error) {
        // A read that Ctrl+C broke off (a pipe, a terminal) is a stop, not a fault.
        if (interrupt.requested())
            stopped();
        else
            reading.fault = CurveReadErrorEnglish(error);
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported as a read fault of this file, in the same wording as
        // other read errors.
        analysis::CurveReadFacts outOfMemory;
        outOfMemory.fault = analysis::CurveReadFault::OutOfMemory;
        outOfMemory.file = file;
        reading.fault = CurveReadErrorEnglish(analysis::CurveReadError(std::move(outOfMemory)));
    } catch (const std::exception& error) {
        reading.fault = file + ": the file cannot be read: " + error.what();
    }
    return reading;
}

std::optional<analysis::MeasuredCurve> ReadCurve(const std::string& file,
                                                 const analysis::CurveReadOptions& read,
                                                 const InterruptRequest& interrupt,
                                                 ProgressLine& progress) {
    progress.Show("reading " + file + " (Ctrl+C stops)");
    CurveReading reading = ReadCurveQuietly(file, read, interrupt);
    if (!reading.curve) {
        // The progress line is cleared before the message so the two do not mix on the terminal.
        progress.Clear();
        WriteError(reading.fault);
    }
    return std::move(reading.curve);
}

}  // namespace tsc::cli
