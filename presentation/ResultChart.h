#pragma once

#include "ZoomableChart.h"

namespace tsc {

class ResultChartSeries;

// The result chart: one red polyline through the series' points in their
// order, titled "TChart", temperature across and current upwards.
//
// Painting is deferred: adding points only marks the chart, and the marked
// chart is painted once when control returns to the event loop (or to a modal
// box's loop), however many points came meanwhile.
//
// Both axes are automatic: at each paint exactly the smallest to the largest
// value of the drawable points (AutomaticAxisRange). The mouse overrides them
// (ZoomableChart); while zoomed or scrolled, new points do not change the ranges.
class ResultChart : public ZoomableChart {
    Q_OBJECT

public:
    explicit ResultChart(QWidget* parent = nullptr);

    // The chart holds exactly one series, index 0; any other index gives null.
    int SeriesCount() const { return 1; }
    ResultChartSeries* Series(int index) const;

    void MarkForRepaint();
    bool IsRepaintPending() const { return m_repaintPending; }

protected:
    void PrepareForImage() override;
    QString DocumentTitle() const override;

private:
    void BringUpToDate();

    ResultChartSeries* m_series;
    bool m_repaintPending = false;
};

}  // namespace tsc
