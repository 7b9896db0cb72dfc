#pragma once

#include <QObject>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>

#include "analysis/FitTypes.h"
#include "analysis/MeasuredCurve.h"

class QThread;

namespace tsc::app {

// Runs one fit at a time on a thread of its own, so that the window stays
// responsive. The outcome comes back as a signal on the thread that owns the
// runner, after the fit's thread has ended: Finished with the result, Failed
// with what the fit threw, or Cancelled once Cancel() was asked for (whatever
// the fit returned meanwhile is dropped).
class FitRunner : public QObject {
    Q_OBJECT

public:
    using Fitter = std::function<analysis::FitResult(
        const analysis::MeasuredCurve&, const analysis::FitSettings&, const std::atomic<bool>*)>;

    explicit FitRunner(Fitter fitter, QObject* parent = nullptr);
    // Stops a running fit and waits for its thread.
    ~FitRunner() override;

    // Starts the fit on copies of its inputs. False, and nothing started, while
    // another fit runs.
    bool Start(const analysis::MeasuredCurve& curve, const analysis::FitSettings& settings);
    // Asks the running fit to stop; it stops at its next look at the flag.
    void Cancel();
    bool IsRunning() const { return m_thread != nullptr; }

signals:
    void Finished(const analysis::FitResult& result);
    void Failed(const std::exception_ptr& error);
    void Cancelled();

private:
    struct Outcome {
        analysis::FitResult result;
        std::exception_ptr error;
    };

    void Deliver();

    Fitter m_fitter;
    QThread* m_thread = nullptr;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::shared_ptr<Outcome> m_outcome;
};

}  // namespace tsc::app
