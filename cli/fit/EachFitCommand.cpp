/*
 * Fits each file on its own on a pool of threads and writes one report of them all. FitQueue hands
 * out file indices under a mutex, and each worker stores its SeparateFit in that file's own slot
 * and signals a condition variable. The calling thread waits in Follow. Follow passes on each fit
 * in input order once every fit before it is done, updates the progress count, and joins the
 * workers when none is left running. StartWorkers must run before Follow, because Follow stops
 * when the count of running workers reaches zero. RunEachFitCommand sizes the pool, tracks whether
 * every fit converged, and writes the report only when Ctrl+C was not pressed.
 */
#include "cli/fit/EachFitCommand.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "cli/common/CommandOutput.h"
#include "cli/common/ExitStatus.h"
#include "cli/common/InterruptRequest.h"
#include "cli/fit/FitFile.h"
#include "presentation/messages/EnglishCount.h"

namespace tsc::cli {

namespace {

// The final return is reached only if format holds a value outside the three listed.
std::string Report(const std::vector<SeparateFit>& fits, ReportFormat format) {
    switch (format) {
        case ReportFormat::Table:
            return SeparateFitsReportTable(fits);
        case ReportFormat::Json:
            return SeparateFitsReportJson(fits);
        case ReportFormat::Csv:
            return SeparateFitsReportCsv(fits);
    }
    return {};
}

// Each file gets its own copy of the settings. A single rate serves every file; otherwise the
// file's index picks its rate, so rates {1, 5} give the second file 5 K/min.
analysis::FitSettings SettingsOfFile(const FitCommandOptions& options, std::size_t file) {
    analysis::FitSettings settings = options.settings;
    const std::vector<double>& rates = options.heatingRates_K_per_min;
    settings.heatingRate_K_per_min = rates.size() == 1 ? rates.front() : rates[file];
    return settings;
}

// The files handed to the workers one at a time, in order, and their fits as
// they finish.
class FitQueue {
public:
    // Both vectors are sized to the file count up front, so a worker only writes its own slot and
    // nothing is resized while Follow reads.
    FitQueue(const FitCommandOptions& options, const InterruptRequest& interrupt)
        : m_options(options),
          m_interrupt(interrupt),
          m_fits(options.files.size()),
          m_finished(options.files.size(), false) {}

    // A worker's life: takes the next file until there is none or Ctrl+C was pressed.
    void Work() {
        for (;;) {
            std::size_t mine;
            {
                const std::lock_guard lock(m_mutex);
                // Each worker checks this before it takes a file. After Ctrl+C no new file is
                // started, and a file already being fitted still finishes through FitFile. A
                // worker that leaves lowers m_working and notifies, so Follow sees the last one
                // go.
                if (m_next == m_fits.size() || m_interrupt.requested()) {
                    --m_working;
                    m_changed.notify_all();
                    return;
                }
                // The index is taken and advanced under the lock, so no two workers fit the same
                // file.
                mine = m_next++;
            }
            // The fit runs outside the lock so the workers fit in parallel. Its progress pointer
            // is null because the one progress line is driven by Follow's count.
            SeparateFit fit = FitFile(m_options.files[mine], m_options.read,
                                      SettingsOfFile(m_options, mine), m_interrupt, nullptr);
            {
                const std::lock_guard lock(m_mutex);
                // The slot and its finished mark are set under the lock that Follow reads them
                // under; a file that failed is finished too, only without a result.
                m_fits[mine] = std::move(fit);
                m_finished[mine] = true;
                ++m_finishedCount;
            }
            m_changed.notify_all();
        }
    }

    // m_working is set before any thread starts, so no worker's decrement can come before it.
    void StartWorkers(std::size_t workers) {
        m_working = workers;
        for (std::size_t i = 0; i < workers; ++i)
            m_threads.emplace_back([this] { Work(); });
    }

    // Until the workers are done: `say` hears each file's fit in input order as
    // soon as those before it are done, `count` the number finished at each change.
    template <typename Say, typename Count>
    void Follow(Say say, Count count) {
        // Index of the first fit not yet passed to `say`; every fit below it has been said, in
        // order.
        std::size_t said = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            // Wakes on any of three changes: no worker left, the next fit in order finished, or a
            // finished count not yet shown. If file 2 finishes before file 0, the count wakes it,
            // nothing is ready and said stays 0.
            m_changed.wait(lock, [&] {
                return m_working == 0 || (said < m_fits.size() && m_finished[said]) ||
                       m_finishedCount != m_countShown;
            });
            m_countShown = m_finishedCount;
            std::vector<const SeparateFit*> ready;
            for (; said < m_fits.size() && m_finished[said]; ++said)
                ready.push_back(&m_fits[said]);
            // This is read under the lock before unlocking. When it is true, every file a worker
            // took has finished, so one last pass says them all. After Ctrl+C, `said` stops at the
            // first file never fitted.
            const bool over = m_working == 0;
            const std::size_t finished = m_finishedCount;
            // A finished fit is no longer touched by the workers: it is read unlocked.
            lock.unlock();
            for (const SeparateFit* fit : ready)
                say(*fit);
            count(finished);
            lock.lock();
            if (over)
                break;
        }
        // By now every worker has lowered m_working, so the joins only wait for the threads to
        // return.
        lock.unlock();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    const std::vector<SeparateFit>& Fits() const { return m_fits; }
    // Counts the slots with a result; after Ctrl+C this tells how many files were fitted.
    std::size_t Fitted() const {
        return static_cast<std::size_t>(std::count_if(
            m_fits.begin(), m_fits.end(), [](const SeparateFit& fit) { return fit.result; }));
    }

private:
    // Held by reference: the options and the interrupt must outlive the queue.
    const FitCommandOptions& m_options;
    const InterruptRequest& m_interrupt;
    std::vector<SeparateFit> m_fits;
    // Kept apart from m_fits because a finished file may have no result, so m_fits alone cannot
    // tell a finished file from one not yet done.
    std::vector<bool> m_finished;
    // m_countShown is the count last passed to `count`, so Follow wakes only for a count it has
    // not yet shown.
    std::size_t m_next = 0, m_finishedCount = 0, m_countShown = 0, m_working = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::thread> m_threads;
};

}  // namespace

int RunEachFitCommand(const FitCommandOptions& options) {
    const InterruptRequest interrupt;
    ProgressLine progress(stderr);
    const std::size_t files = options.files.size();
    // --jobs if given, else the core count, at least 1 because hardware_concurrency may return 0,
    // and never more than the files: 3 files on 8 cores use 3 workers.
    const std::size_t workers = std::min<std::size_t>(
        files, options.jobs > 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency()));
    FitQueue queue(options, interrupt);
    bool allConverged = true;
    queue.StartWorkers(workers);
    queue.Follow(
        [&](const SeparateFit& fit) {
            // A file with no result counts as not converged, so the exit becomes 1. This runs even
            // after Ctrl+C, before the early return.
            allConverged = allConverged && fit.result && fit.result->converged;
            // Ctrl+C's one word below stands for the files it stopped.
            if (interrupt.requested())
                return;
            // The progress line is cleared first, so the file's sentences do not share a line with
            // it.
            progress.Clear();
            for (const std::string& sentence : FitFileSentences(fit))
                WriteError(sentence);
        },
        [&](std::size_t finished) {
            progress.Show("fitted " + std::to_string(finished) + " of " +
                          Counted(static_cast<long long>(files), "file") + " (Ctrl+C stops)");
        });
    progress.Clear();
    // After Ctrl+C no report is written at all, not even of the fits that finished.
    if (interrupt.requested()) {
        WriteError("the fits were stopped (Ctrl+C) with " + std::to_string(queue.Fitted()) +
                   " of the " + Counted(static_cast<long long>(files), "file") +
                   " fitted; nothing was written.");
        return kExitInterrupted;
    }
    // A failed or stopped write returns its own status ahead of the convergence result.
    if (const int written = WriteReport(Report(queue.Fits(), options.format), interrupt);
        written != kExitDone)
        return written;
    return allConverged ? kExitDone : kExitFailed;
}

}  // namespace tsc::cli
