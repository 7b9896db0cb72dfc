/*
 * Shows a fit's progress as one line that is rewritten in place, and only when the stream is a
 * terminal. Report writes nothing during the first second after construction, and after its first
 * write it writes at most once every 200 ms. Clear erases the line, and the destructor calls Clear
 * as well. A mutex guards m_shown and m_lastWritten, so reports from more than one thread never
 * interleave their writes.
 */
#include "cli/fit/FitProgressLine.h"

#include <unistd.h>

#include <string>

namespace tsc::cli {

namespace {

// A fit that ends within this time never shows a line at all.
constexpr auto kQuietTime = std::chrono::seconds(1);
// A gap of 200 ms between writes allows at most five rewrites a second.
constexpr auto kRewriteTime = std::chrono::milliseconds(200);

std::string Text(const analysis::FitProgress& p) {
    using Step = analysis::FitProgress::Step;
    // A count of 1 gives "1 peak"; any other count, 0 included, gives "N peaks".
    const std::string peaks = std::to_string(p.peaks) + (p.peaks == 1 ? " peak" : " peaks");
    switch (p.step) {
        case Step::Starts:
            return "fitting " + peaks + ": start " + std::to_string(p.start) + " of " +
                   std::to_string(p.starts) + " (Ctrl+C stops)";
        case Step::Polish:
            return "fitting " + peaks + " to every point";
        case Step::Errors:
            return "estimating the errors of " + peaks;
    }
    // Reached only for a step value outside the enum, which gets empty text.
    return {};
}

}  // namespace

FitProgressLine::FitProgressLine(std::FILE* stream)
    : m_stream(stream),
      m_terminal(isatty(fileno(stream)) == 1),
      m_started(std::chrono::steady_clock::now()) {}

FitProgressLine::~FitProgressLine() {
    Clear();
}

void FitProgressLine::Report(const analysis::FitProgress& progress) {
    if (!m_terminal)
        return;
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard lock(m_mutex);
    // Example: the first report 1.1 s after construction is written, because m_shown is still
    // false. A report 0.15 s after that write is skipped, and one 0.25 s after it is written.
    if (now - m_started < kQuietTime || (m_shown && now - m_lastWritten < kRewriteTime))
        return;
    // \r and erase-to-end-of-line: the line is rewritten in place.
    std::fprintf(m_stream, "\r\033[K%s", Text(progress).c_str());
    std::fflush(m_stream);
    m_shown = true;
    m_lastWritten = now;
}

void FitProgressLine::Clear() {
    const std::lock_guard lock(m_mutex);
    if (!m_shown)
        return;
    std::fputs("\r\033[K", m_stream);
    std::fflush(m_stream);
    m_shown = false;
}

}  // namespace tsc::cli
