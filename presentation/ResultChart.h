#pragma once

#include <qcustomplot.h>

#include <QPoint>
#include <QString>
#include <functional>

#include "ChartAxisRange.h"

class QRubberBand;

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
// value of the drawable points (AutomaticAxisRange). The mouse overrides them:
//   left drag towards the bottom right   zooms into the dragged rectangle
//   left drag towards the top or left    undoes zoom and scroll (automatic again)
//   right drag                           scrolls
//   right click                          menu "画像を保存…" (PNG or PDF) and
//                                        "対数目盛" (logarithmic current axis)
// While zoomed or scrolled, new points do not change the ranges.
//
// The current axis is linear until the user ticks "対数目盛"; the choice holds
// for every later run while the chart lives. A logarithmic axis leaves zero and
// negative currents out of the line. Currents beyond what the plot library can
// scale are drawn all the same: it is shown I / 10^exponent, and the labels
// give the true values (ShowCurrents). Where even that cannot show them all (a
// logarithmic axis over more than kMaxDecades), a line on the chart says so.
class ResultChart : public QCustomPlot {
    Q_OBJECT

public:
    enum class ImageFormat { Png, Pdf };

    explicit ResultChart(QWidget* parent = nullptr);

    // The chart holds exactly one series, index 0; any other index gives null.
    int SeriesCount() const { return 1; }
    ResultChartSeries* Series(int index) const;

    void MarkForRepaint();
    bool IsRepaintPending() const { return m_repaintPending; }

    bool HasAutomaticRanges() const { return m_automaticRanges; }

    CurrentScale Scale() const { return m_scale; }
    // Switching the scale brings back the automatic ranges.
    void SetScale(CurrentScale scale);
    // The current axis's range shows I / 10^CurrentExponent().
    int CurrentExponent() const { return m_currentExponent; }
    // The line on the chart about currents it cannot show; empty when none is shown.
    QString Notice() const;

    // Pixel rectangle of the widget; ignored when it leaves nothing to show.
    void ZoomTo(const QRect& area);
    void UndoZoom();
    // Moves the view as if its content had been dragged by `pixels`.
    void ScrollBy(const QPoint& pixels);

    // Writes the chart as it is shown to `path`, atomically: an existing file is
    // replaced only by the complete new one. Returns the empty string on success,
    // otherwise the sentence for the error box.
    QString SaveImage(const QString& path, ImageFormat format);
    // PDF for a name ending in ".pdf", PNG for ".png", otherwise as chosen.
    static ImageFormat FormatFor(const QString& path, const QString& chosenFilter);

    // Who shows a failed image save; a plain error box until set.
    void SetErrorReporter(std::function<void(const QString&)> reporter);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum class Drag { None, Zoom, Scroll };

    void BringUpToDate();
    void ShowMenu(const QPoint& position);
    void SaveImageAsked();
    QByteArray RenderImage(ImageFormat format);

    ResultChartSeries* m_series;
    bool m_repaintPending = false;
    bool m_automaticRanges = true;

    CurrentScale m_scale = CurrentScale::Linear;
    int m_currentExponent = 0;
    QSharedPointer<ChartAxisTicker> m_linearTicker;
    QSharedPointer<LogChartAxisTicker> m_logTicker;
    QCPItemText* m_notice;

    Drag m_drag = Drag::None;
    QPoint m_dragStart;
    QCPRange m_scrollStartX;
    QCPRange m_scrollStartY;
    bool m_scrolled = false;
    QRubberBand* m_rubberBand;

    QString m_imagePath;
    QString m_imageFilter;
    std::function<void(const QString&)> m_reportError;
};

}  // namespace tsc
