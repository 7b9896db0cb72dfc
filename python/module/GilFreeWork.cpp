#include "python/module/GilFreeWork.h"

#include <pybind11/pybind11.h>

#include <chrono>
#include <exception>
#include <future>
#include <mutex>
#include <set>
#include <thread>

namespace py = pybind11;

namespace tsc::python {

namespace {

bool OnMainThread() {
    const py::module_ threading = py::module_::import("threading");
    return threading.attr("current_thread")().is(threading.attr("main_thread")());
}

// Short enough that Ctrl+C feels immediate, long enough to cost nothing.
constexpr std::chrono::milliseconds kSignalLook{20};

std::mutex g_underWayMutex;
std::set<std::atomic<bool>*> g_underWay;

// Keeps `cancel` where StopAllWork finds it while the work runs.
class UnderWay {
public:
    explicit UnderWay(std::atomic<bool>& cancel) : m_cancel(&cancel) {
        const std::lock_guard lock(g_underWayMutex);
        g_underWay.insert(m_cancel);
    }
    ~UnderWay() {
        const std::lock_guard lock(g_underWayMutex);
        g_underWay.erase(m_cancel);
    }
    UnderWay(const UnderWay&) = delete;
    UnderWay& operator=(const UnderWay&) = delete;

private:
    std::atomic<bool>* m_cancel;
};

}  // namespace

void StopAllWork() {
    const std::lock_guard lock(g_underWayMutex);
    for (std::atomic<bool>* cancel : g_underWay)
        *cancel = true;
}

void RunWithoutGil(const std::function<void()>& work, std::atomic<bool>& cancel) {
    const UnderWay underWay(cancel);
    if (!OnMainThread()) {
        // Signals are Python's main thread's business: here only release the GIL.
        py::gil_scoped_release release;
        work();
        return;
    }
    std::exception_ptr failure;
    std::promise<void> finished;
    std::future<void> done = finished.get_future();
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        finished.set_value();
    });
    bool interrupted = false;
    {
        py::gil_scoped_release release;
        while (done.wait_for(kSignalLook) != std::future_status::ready) {
            py::gil_scoped_acquire acquire;
            if (PyErr_CheckSignals() != 0) {
                interrupted = true;
                cancel = true;
                break;
            }
        }
        done.wait();
    }
    worker.join();
    // The signal handler's exception (KeyboardInterrupt) is set: it wins over
    // whatever the stopped work ended with.
    if (interrupted)
        throw py::error_already_set();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace tsc::python
