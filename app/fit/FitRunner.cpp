/*
 * Runs each fit job on a QThread created for that call and reports back through Deliver. Deliver
 * is connected to the thread's finished signal, so it runs on the runner's own thread. Start makes
 * a fresh cancel flag and outcome box each time and shares them with the thread; Deliver reads
 * them once the thread has ended and picks the one signal to emit.
 */
#include "app/fit/FitRunner.h"

#include <QThread>
#include <utility>

namespace tsc::app {

FitRunner::FitRunner(QObject* parent) : QObject(parent) {}

FitRunner::~FitRunner() {
    if (m_thread == nullptr)
        return;
    // The flag is raised before the wait, so a job that watches it returns early instead of
    // running to its end.
    m_cancel->store(true);
    m_thread->wait();
    delete m_thread;
}

bool FitRunner::Start(Job job) {
    if (m_thread != nullptr)
        return false;
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_outcome = std::make_shared<Outcome>();
    // The thread holds the job and shares only the flag and the outcome, so
    // nothing it touches goes away while it runs.
    m_thread = QThread::create([job = std::move(job), cancel = m_cancel, outcome = m_outcome] {
        try {
            outcome->result = job(cancel.get());
        } catch (...) {
            outcome->error = std::current_exception();
        }
    });
    connect(m_thread, &QThread::finished, this, &FitRunner::Deliver);
    m_thread->start();
    return true;
}

void FitRunner::Cancel() {
    if (m_cancel)
        m_cancel->store(true);
}

void FitRunner::Deliver() {
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    const std::shared_ptr<Outcome> outcome = std::move(m_outcome);
    // Cancellation outranks both error and result, so a job that returned normally after Cancel()
    // still yields Cancelled.
    if (m_cancel->load())
        emit Cancelled();
    else if (outcome->error)
        emit Failed(outcome->error);
    else
        emit Finished(outcome->result);
}

}  // namespace tsc::app
