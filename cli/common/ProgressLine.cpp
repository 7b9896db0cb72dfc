/*
 * Keeps one line on a terminal stream, written both by Show and by a ticker thread that wakes
 * every kRewriteTime. Both go through WriteIfDue under m_mutex, which writes only text not yet on
 * the line, once the quiet time since construction has passed, and at most once per kRewriteTime.
 * The destructor stops and joins the ticker before clearing, so no write can follow the clear.
 */
#include "cli/common/ProgressLine.h"

#include <unistd.h>

namespace tsc::cli {

namespace {

constexpr auto kRewriteTime = std::chrono::milliseconds(200);

}  // namespace

// isatty gives 1 only for a terminal, so a pipe or a file gets neither a ticker nor any writes.
ProgressLine::ProgressLine(std::FILE* stream) : ProgressLine(stream, isatty(fileno(stream)) == 1) {}

ProgressLine::ProgressLine(std::FILE* stream, bool terminal, std::chrono::milliseconds quiet)
    : m_stream(stream),
      m_terminal(terminal),
      m_quiet(quiet),
      m_started(std::chrono::steady_clock::now()) {
    // m_started is already set in the initializer list when the thread that reads it starts.
    if (m_terminal)
        m_ticker = std::thread([this] { Tick(); });
}

ProgressLine::~ProgressLine() {
    {
        const std::lock_guard lock(m_mutex);
        // Setting this under the lock means Tick, which tests it with the lock held, cannot miss
        // it between its test and its wait.
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_ticker.joinable())
        m_ticker.join();
    Clear();
}

void ProgressLine::Show(std::string text) {
    if (!m_terminal)
        return;
    const std::lock_guard lock(m_mutex);
    // Showing the same text again keeps m_textWritten, so an unchanged line is not rewritten.
    if (text != m_text) {
        m_text = std::move(text);
        m_textWritten = false;
    }
    WriteIfDue(std::chrono::steady_clock::now());
}

void ProgressLine::Clear() {
    const std::lock_guard lock(m_mutex);
    m_text.clear();
    // Marked as written, so the ticker has nothing to put back.
    m_textWritten = true;
    if (!m_shown)
        return;
    std::fputs("\r\033[K", m_stream);
    std::fflush(m_stream);
    m_shown = false;
}

void ProgressLine::WriteIfDue(std::chrono::steady_clock::time_point now) {
    // With a quiet time of 1 s, a Show at 0.3 s writes nothing, and the ticker's wake near 1.0 s
    // writes the line; text changed 100 ms after a write waits for a later wake.
    if (m_textWritten || m_text.empty() || now - m_started < m_quiet ||
        (m_shown && now - m_lastWritten < kRewriteTime))
        return;
    // \r and erase-to-end-of-line: the line is rewritten in place.
    std::fputs(("\r\033[K" + m_text).c_str(), m_stream);
    std::fflush(m_stream);
    m_shown = true;
    m_textWritten = true;
    m_lastWritten = now;
}

void ProgressLine::Tick() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        // An early wake from notify, or a spurious one, only leads to another WriteIfDue, which
        // checks the times itself.
        m_wake.wait_for(lock, kRewriteTime);
        if (!m_stopping)
            WriteIfDue(std::chrono::steady_clock::now());
    }
}

}  // namespace tsc::cli
