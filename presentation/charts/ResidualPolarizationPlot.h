#pragma once

#include <qcustomplot.h>

#include "analysis/dielectric/DepolarizationCharge.h"

namespace tsc {

// The residual polarization P(T) that the curve leaves at each temperature,
// falling from P0 to nothing across the peak, beside the measured current on
// an axis of its own at the right.
class ResidualPolarizationPlot : public QCustomPlot {
    Q_OBJECT

public:
    explicit ResidualPolarizationPlot(QWidget* parent = nullptr);

    // Replaces what was shown.
    void SetResult(const analysis::PolarizationResult& result);
    void Clear();

    QCPGraph* ResidualGraph() const { return m_residual; }
    QCPGraph* CurrentGraph() const { return m_current; }

private:
    QCPGraph* m_residual;
    QCPGraph* m_current;
};

}  // namespace tsc
