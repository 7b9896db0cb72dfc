#include "cli/common/InterruptRequest.h"

#include <csignal>

namespace tsc::cli {

namespace {

std::atomic<bool> g_interrupted{false};
struct sigaction g_previous;

extern "C" void OnInterrupt(int) {
    if (g_interrupted.exchange(true)) {
        // The second Ctrl+C: the default action, now.
        std::signal(SIGINT, SIG_DFL);
        std::raise(SIGINT);
    }
}

}  // namespace

InterruptRequest::InterruptRequest() {
    g_interrupted = false;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &g_previous);
    // Started with SIGINT ignored (in the background of a script, under
    // nohup): Ctrl+C is not meant for this program, at any stage.
    if (g_previous.sa_handler == SIG_IGN)
        sigaction(SIGINT, &g_previous, nullptr);
}

InterruptRequest::~InterruptRequest() {
    sigaction(SIGINT, &g_previous, nullptr);
}

const std::atomic<bool>* InterruptRequest::flag() const {
    return &g_interrupted;
}

bool InterruptRequest::requested() const {
    return g_interrupted.load();
}

}  // namespace tsc::cli
