#pragma once

#include <qcustomplot.h>

#include <vector>

#include "analysis/dielectric/DebyePermittivity.h"

namespace tsc {

// The permittivity a relaxation implies: ε' and ε'' against frequency (on a
// logarithmic axis) at one temperature, or against temperature at one
// frequency (the isochronal scan, where ε'' peaks at ωτ = 1).
class PermittivityPlot : public QCustomPlot {
    Q_OBJECT

public:
    explicit PermittivityPlot(QWidget* parent = nullptr);

    // Replaces what was shown; `againstFrequency` chooses the horizontal axis.
    void SetPoints(const std::vector<analysis::PermittivityPoint>& points, bool againstFrequency);
    void Clear();

    QCPGraph* RealGraph() const { return m_real; }
    QCPGraph* ImaginaryGraph() const { return m_imaginary; }

private:
    QCPGraph* m_real;
    QCPGraph* m_imaginary;
};

}  // namespace tsc
