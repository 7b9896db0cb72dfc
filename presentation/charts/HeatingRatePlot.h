#pragma once

#include <qcustomplot.h>

#include <QList>

#include "analysis/methods/HeatingRateMethod.h"

namespace tsc {

// What the heating-rate method fitted: for each peak its points ln(Tm²/β)
// against 1/kTm, one per curve, as markers, and its straight line of slope E
// across them, each peak in its own colour. The legend names the peaks when
// there are several.
class HeatingRatePlot : public QCustomPlot {
    Q_OBJECT

public:
    explicit HeatingRatePlot(QWidget* parent = nullptr);

    // Replaces what was shown.
    void SetResult(const analysis::HeatingRateResult& result);

    // One of each per peak, in the order of the result's peaks.
    const QList<QCPGraph*>& PointGraphs() const { return m_points; }
    const QList<QCPGraph*>& LineGraphs() const { return m_lines; }

private:
    QList<QCPGraph*> m_points;
    QList<QCPGraph*> m_lines;
};

}  // namespace tsc
