#pragma once

#include <qcustomplot.h>

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

#include "presentation/axes/ChartAxisRange.h"

class QFileDialog;
class QRubberBand;

namespace tsc {

class SavePathDialog;

// A chart whose main plot the mouse zooms and scrolls, and which saves itself as
// a picture. The gestures, on the first axis rectangle:
//   left drag towards the bottom right   zooms into the dragged rectangle
//   left drag towards the top or left    undoes zoom and scroll (automatic again)
//   right drag                           scrolls (a logarithmic current axis by factors)
//   right click                          menu "画像を保存…" (PNG or PDF) and
//                                        "対数目盛" (logarithmic current axis)
// While zoomed or scrolled the ranges stay as the user left them; what the
// automatic ranges are is the concrete chart's business (HasAutomaticRanges),
// and so is how its current axis changes scale (ApplyScale).
class ZoomableChart : public QCustomPlot {
    Q_OBJECT

public:
    enum class ImageFormat { Png, Pdf };

    explicit ZoomableChart(QWidget* parent = nullptr);
    ~ZoomableChart() override;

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

    CurrentScale Scale() const { return m_scale; }
    // Switching the scale brings back the automatic ranges.
    void SetScale(CurrentScale scale);

    // Who shows a failed image save; a plain error box until set.
    void SetErrorReporter(std::function<void(const QString&)> reporter);

protected:
    // Called before the chart is rendered into a picture, so that the picture
    // shows what a paint would.
    virtual void PrepareForImage() {}
    // The title a PDF document carries.
    virtual QString DocumentTitle() const = 0;
    // Gives the current axis the scale (and its ticks) before the automatic
    // ranges are worked out again.
    virtual void ApplyScale(CurrentScale scale) = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum class Drag { None, Zoom, Scroll };

    void ShowMenu(const QPoint& position);
    void SaveImageAsked();
    QByteArray RenderImage(ImageFormat format);

    bool m_automaticRanges = true;
    CurrentScale m_scale = CurrentScale::Linear;

    Drag m_drag = Drag::None;
    QPoint m_dragStart;
    QCPRange m_scrollStartX;
    QCPRange m_scrollStartY;
    bool m_scrolled = false;
    QRubberBand* m_rubberBand;

    // Made at the first save; the save rule of the program (SavePathDialog).
    QFileDialog* m_imageDialog = nullptr;
    std::unique_ptr<SavePathDialog> m_imagePath;
    std::function<void(const QString&)> m_reportError;
};

}  // namespace tsc
