#pragma once

#include <atomic>

// Ctrl+C during a long computation: the first SIGINT only sets a flag that the
// computation looks at between its steps, so that it stops cleanly and the
// program says so; a second one ends the program at once, as usual.
namespace tsc::cli {

class InterruptRequest {
public:
    InterruptRequest();   // installs the handler
    ~InterruptRequest();  // restores the previous one
    InterruptRequest(const InterruptRequest&) = delete;
    InterruptRequest& operator=(const InterruptRequest&) = delete;

    const std::atomic<bool>* flag() const;
    bool requested() const;
};

}  // namespace tsc::cli
