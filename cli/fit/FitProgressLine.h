#pragma once

#include <chrono>
#include <cstdio>
#include <mutex>

#include "analysis/fitting/FitSearch.h"

// A fit's progress on a terminal: after the first second, one line on stderr
// that says which step, which count of peaks and which start of how many,
// rewritten in place at most five times a second and cleared at the end.
// Nothing is written when stderr is not a terminal (a script's log stays clean).
namespace tsc::cli {

class FitProgressLine {
public:
    explicit FitProgressLine(std::FILE* stream);
    ~FitProgressLine();
    FitProgressLine(const FitProgressLine&) = delete;
    FitProgressLine& operator=(const FitProgressLine&) = delete;

    void Report(const analysis::FitProgress& progress);
    // Removes the line, if one was written.
    void Clear();

private:
    std::FILE* m_stream;
    bool m_terminal;
    bool m_shown = false;
    std::chrono::steady_clock::time_point m_started, m_lastWritten;
    std::mutex m_mutex;
};

}  // namespace tsc::cli
