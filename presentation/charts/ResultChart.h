#pragma once

#include "presentation/axes/ChartAxisRange.h"
#include "presentation/charts/ZoomableChart.h"

class QCPTextElement;

namespace tsc {

class ChartAxisTicker;
class LogChartAxisTicker;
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
// The current axis is linear until the user ticks "対数目盛"; the choice holds
// for every later run while the chart lives. A logarithmic axis leaves zero and
// negative currents out of the line. Currents beyond what the plot library can
// scale are drawn all the same: it is shown I / 10^exponent, and the labels
// give the true values (ShowCurrents). Where even that cannot show them all (a
// logarithmic axis over more than kMaxDecades), a line above the plot says so.
class ResultChart : public ZoomableChart {
    Q_OBJECT

public:
    explicit ResultChart(QWidget* parent = nullptr);

    // The chart holds exactly one series, index 0; any other index gives null.
    int SeriesCount() const { return 1; }
    ResultChartSeries* Series(int index) const;

    void MarkForRepaint();
    bool IsRepaintPending() const { return m_repaintPending; }

    // The current axis's range shows I / 10^CurrentExponent().
    int CurrentExponent() const { return m_currentExponent; }
    // The line about currents the chart cannot show, in a row of its own between
    // the title and the plot; empty when none is shown.
    QString Notice() const;
    // The note's place on the widget; empty when none is shown.
    QRect NoticeRect() const;

protected:
    void PrepareForImage() override;
    QString DocumentTitle() const override;
    void ApplyScale(CurrentScale scale) override;

private:
    void BringUpToDate();
    void ShowNotice(bool shown);
    bool IsNoticeShown() const;

    ResultChartSeries* m_series;
    bool m_repaintPending = false;
    int m_currentExponent = 0;
    QSharedPointer<ChartAxisTicker> m_linearTicker;
    QSharedPointer<LogChartAxisTicker> m_logTicker;
    QCPTextElement* m_notice;
};

}  // namespace tsc
