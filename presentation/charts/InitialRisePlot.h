#pragma once

#include <qcustomplot.h>

#include "analysis/methods/InitialRise.h"
#include "analysis/reading/MeasuredCurve.h"

namespace tsc {

// What the initial-rise method used: ln I of the measured points on the peak's
// rising side against 1/kT, the points of the fitted range filled, the range's
// ends as dashed lines and the straight line of slope −E across it. The axes
// show the rising side whole (1/kT falls as T rises, so the peak is on the left).
class InitialRisePlot : public QCustomPlot {
    Q_OBJECT

public:
    explicit InitialRisePlot(QWidget* parent = nullptr);

    // Replaces what was shown.
    void SetResult(const analysis::MeasuredCurve& curve, const analysis::InitialRiseResult& result);

    QCPGraph* RisingSideGraph() const { return m_risingSide; }
    QCPGraph* RangeGraph() const { return m_range; }
    QCPGraph* LineGraph() const { return m_line; }

private:
    QCPGraph* m_risingSide;
    QCPGraph* m_range;
    QCPGraph* m_line;
    QCPItemStraightLine* m_rangeStart;
    QCPItemStraightLine* m_rangeEnd;
};

}  // namespace tsc
