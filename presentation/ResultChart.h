#pragma once

#include <qcustomplot.h>

#include <QPoint>
#include <QString>
#include <functional>

class QRubberBand;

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
// value of the drawable points (AutomaticAxisRange). The mouse overrides them:
//   left drag towards the bottom right   zooms into the dragged rectangle
//   left drag towards the top or left    undoes zoom and scroll (automatic again)
//   right drag                           scrolls
//   right click                          menu "画像を保存…" (PNG or PDF)
// While zoomed or scrolled, new points do not change the ranges.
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
