#pragma once

#include <qcustomplot.h>

#include <QString>

#include "analysis/methods/PeakShape.h"
#include "analysis/reading/MeasuredCurve.h"

namespace tsc {

// What the peak-shape method read off the curve: the measured points near the
// peak, the half-intensity line Im/2 from T1 to T2, and T1, Tm, T2 marked on
// the curve with dashed verticals and their names. A half-intensity point the
// curve does not reach is left out; the axes then show the whole curve.
class PeakShapePlot : public QCustomPlot {
    Q_OBJECT

public:
    explicit PeakShapePlot(QWidget* parent = nullptr);

    // Replaces what was shown.
    void SetResult(const analysis::MeasuredCurve& curve, const analysis::PeakShapeResult& result);
    // The signal axis's label, e.g. "電流 [A]" (SignalAxisLabel); "信号" until set.
    void SetSignalLabel(const QString& label);

    QCPGraph* CurveGraph() const { return m_curve; }
    // (T1, Im/2), (Tm, Im), (T2, Im/2), in order of temperature, those known.
    QCPGraph* MarkGraph() const { return m_marks; }
    QCPGraph* HalfIntensityGraph() const { return m_half; }

private:
    struct Mark {
        QCPItemStraightLine* line;
        QCPItemText* name;
    };
    Mark AddMark(const QString& name);
    void PlaceMark(const Mark& mark, double T_K, double I);

    QCPGraph* m_curve;
    QCPGraph* m_half;
    QCPGraph* m_marks;
    Mark m_T1, m_Tm, m_T2;
};

}  // namespace tsc
