#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

// A long step's progress on a terminal: after the first second, one line on
// stderr that says what is being done (reading a file, preparing a curve,
// which start of a fit), rewritten in place at most five times a second and
// cleared at the end. A step that reports nothing while it works (reading, a
// curve's preparation) still shows its line once the second has passed.
// Nothing is written when the stream is not a terminal (a script's log stays clean).
namespace tsc::cli {

class ProgressLine {
public:
    // `terminal`: whether `stream` shows a line rewritten in place; by default
    // whether it is a terminal.
    explicit ProgressLine(std::FILE* stream);
    ProgressLine(std::FILE* stream, bool terminal,
                 std::chrono::milliseconds quiet = std::chrono::seconds(1));
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // The step now under way: "reading curve.csv (Ctrl+C stops)".
    void Show(std::string text);
    // Removes the line, if one was written, and shows nothing until the next Show.
    void Clear();

private:
    void WriteIfDue(std::chrono::steady_clock::time_point now);  // with m_mutex held
    void Tick();

    std::FILE* m_stream;
    bool m_terminal;
    std::chrono::milliseconds m_quiet;
    std::chrono::steady_clock::time_point m_started, m_lastWritten;
    std::string m_text;         // the step under way; empty: none
    bool m_textWritten = true;  // m_text is on the line
    bool m_shown = false;       // a line is on the stream
    bool m_stopping = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_ticker;  // writes a step's line when the step itself stays silent
};

}  // namespace tsc::cli
