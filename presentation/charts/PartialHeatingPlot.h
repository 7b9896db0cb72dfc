#pragma once

#include <qcustomplot.h>

#include "analysis/dielectric/PartialHeating.h"

namespace tsc {

// Partial heating against the stop temperature: above, the initial-rise E of
// each curve with its error bar (flat for one relaxation, rising for a
// distribution); below, on the same Tstop axis, the curve's maximum Tm.
class PartialHeatingPlot : public QCustomPlot {
    Q_OBJECT

public:
    explicit PartialHeatingPlot(QWidget* parent = nullptr);

    // Replaces what was shown; a curve whose E is unknown has no point above.
    void SetResult(const analysis::PartialHeatingResult& result);
    void Clear();

    QCPGraph* EnergyGraph() const { return m_energy; }
    QCPErrorBars* EnergyErrors() const { return m_errors; }
    QCPGraph* MaximumGraph() const { return m_maximum; }
    QCPAxisRect* MaximumRect() const { return m_maximumRect; }

private:
    QCPGraph* m_energy;
    QCPErrorBars* m_errors;
    QCPGraph* m_maximum;
    QCPAxisRect* m_maximumRect;
};

}  // namespace tsc
