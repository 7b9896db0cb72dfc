#pragma once

#include <QObject>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <variant>

#include "analysis/fitting/FitTypes.h"
#include "analysis/global/GlobalFitTypes.h"

class QThread;

namespace tsc::app {

// What a fit gives: the result of one curve, or of several fitted together.
using FitOutcome = std::variant<analysis::FitResult, analysis::GlobalFitResult>;

// Runs one fit at a time on a thread of its own, so that the window stays
// responsive. The outcome comes back as a signal on the thread that owns the
// runner, after the fit's thread has ended: Finished with the result, Failed
// with what the fit threw, or Cancelled once Cancel() was asked for (whatever
// the fit returned meanwhile is dropped).
class FitRunner : public QObject {
    Q_OBJECT

public:
    // The fit, with the flag it watches for a request to stop. It runs on the
    // fit's thread: it must hold its own copies of what it reads.
    using Job = std::function<FitOutcome(const std::atomic<bool>* cancel)>;

    explicit FitRunner(QObject* parent = nullptr);
    // Stops a running fit and waits for its thread.
    ~FitRunner() override;

    // Starts `job`. False, and nothing started, while another fit runs.
    bool Start(Job job);
    // Asks the running fit to stop; it stops at its next look at the flag.
    void Cancel();
    bool IsRunning() const { return m_thread != nullptr; }

signals:
    void Finished(const tsc::app::FitOutcome& outcome);
    void Failed(const std::exception_ptr& error);
    void Cancelled();

private:
    struct Outcome {
        FitOutcome result;
        std::exception_ptr error;
    };

    void Deliver();

    QThread* m_thread = nullptr;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::shared_ptr<Outcome> m_outcome;
};

}  // namespace tsc::app
