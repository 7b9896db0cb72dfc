#pragma once

#include <qcustomplot.h>

#include "analysis/dielectric/BucciPlot.h"

namespace tsc {

// The Bucci plot: ln τ of every point with a relaxation time against 1000/T,
// the points of the range fitted filled, the range's ends as dashed lines and
// the line ln τ = ln τ0 + E/kT across it. τ grows as T falls, so the line
// rises to the right.
class BucciChart : public QCustomPlot {
    Q_OBJECT

public:
    explicit BucciChart(QWidget* parent = nullptr);

    // Replaces what was shown.
    void SetResult(const analysis::BucciResult& result);
    void Clear();

    QCPGraph* PointsGraph() const { return m_points; }
    QCPGraph* RangeGraph() const { return m_range; }
    QCPGraph* LineGraph() const { return m_line; }

private:
    QCPGraph* m_points;
    QCPGraph* m_range;
    QCPGraph* m_line;
    QCPItemStraightLine* m_rangeStart;
    QCPItemStraightLine* m_rangeEnd;
};

}  // namespace tsc
