#pragma once

#include <atomic>
#include <functional>

// The C++ work of a call from Python runs without the GIL, so that other
// Python threads (and other calls) go on meanwhile, and Ctrl+C still stops it.
namespace tsc::python {

// Runs `work` with the GIL released. On Python's main thread, where Ctrl+C
// lands, the work runs on a thread of its own while this one looks every few
// milliseconds for a signal Python must handle: `cancel` is then set, the work
// is awaited, and the signal's exception (KeyboardInterrupt) is raised as
// py::error_already_set. An exception of the work is thrown again here.
// While it runs, StopAllWork can set `cancel` too.
void RunWithoutGil(const std::function<void()>& work, std::atomic<bool>& cancel);

// Sets the cancel flag of every work under way: Ctrl+C for the fits of other
// threads (fit_many's), which no signal reaches.
void StopAllWork();

}  // namespace tsc::python
