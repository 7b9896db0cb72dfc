/*
 * Handles the mouse gestures, the context menu and picture export for a QCustomPlot chart. A press
 * picks the gesture. Moves then update the rubber band, or scroll from the ranges saved at the
 * press, and the release zooms, undoes the zoom or opens the menu. Zooming and scrolling clear the
 * automatic-range flag, and undoing or a scale change sets it again. A save renders PNG or
 * one-page PDF bytes in memory, hands them to WriteAtomically and reports any failure through a
 * replaceable callback.
 */
#include "presentation/charts/ZoomableChart.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRubberBand>
#include <cmath>
#include <utility>

#include "presentation/saving/FileDialog.h"
#include "presentation/saving/SavePathDialog.h"
#include "presentation/saving/SaveTarget.h"

namespace tsc {

namespace {

// A press that moves less than this is a click, not a drag.
constexpr int kDragThreshold = 3;

// Their order in the save dialog's list makes the chosen type 0 for PNG and 1 for PDF, as
// SaveImageAsked expects.
const char* const kPngFilter = "PNG 画像 (*.png)";
const char* const kPdfFilter = "PDF 文書 (*.pdf)";

// The default reporter: an application-modal box that blocks in its own loop until OK is pressed.
void ShowPlainErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message,
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

// The rubber band is a child of the chart, hidden until a left press starts a zoom drag.
ZoomableChart::ZoomableChart(QWidget* parent)
    : QCustomPlot(parent),
      m_rubberBand(new QRubberBand(QRubberBand::Rectangle, this)),
      m_reportError(ShowPlainErrorBox) {
    m_rubberBand->hide();
}

// Defined here, where SavePathDialog is complete, because the unique_ptr member needs the full
// type to destroy it.
ZoomableChart::~ZoomableChart() = default;

void ZoomableChart::ZoomTo(const QRect& area) {
    // Clipped to the axis rectangle first, so a drag ending outside the plot zooms to its part
    // inside.
    const QRect shown = area.normalized().intersected(axisRect()->rect());
    if (shown.width() < 1 || shown.height() < 1)
        return;
    const QCPRange x(xAxis->pixelToCoord(shown.left()), xAxis->pixelToCoord(shown.right()));
    // Pixel Y grows downwards, so the bottom edge gives the lower value.
    const QCPRange y(yAxis->pixelToCoord(shown.bottom()), yAxis->pixelToCoord(shown.top()));
    if (!QCPRange::validRange(x) || !QCPRange::validRange(y))
        return;
    m_automaticRanges = false;
    xAxis->setRange(x);
    yAxis->setRange(y);
    replot();
}

void ZoomableChart::UndoZoom() {
    m_automaticRanges = true;
    replot();
}

void ZoomableChart::ScrollBy(const QPoint& pixels) {
    const QRect area = axisRect()->rect();
    if (area.width() < 1 || area.height() < 1)
        return;
    const QCPRange x = xAxis->range();
    const QCPRange y = yAxis->range();
    // A linear shift by the share of the width: a range of 0..100 over 500 pixels, dragged 50
    // right, becomes -10..90.
    const double dx = pixels.x() * x.size() / area.width();
    // Dragging the content right shows smaller X; dragging it down shows larger Y.
    const QCPRange scrolledX(x.lower - dx, x.upper - dx);
    QCPRange scrolledY;
    if (yAxis->scaleType() == QCPAxis::stLogarithmic) {
        // On a logarithmic axis the shift is a factor: 1e-12..1e-9 over 300 pixels, dragged 100
        // down, has both ends multiplied by 10.
        const double factor = std::pow(y.upper / y.lower, double(pixels.y()) / area.height());
        scrolledY = QCPRange(y.lower * factor, y.upper * factor);
    } else {
        const double dy = pixels.y() * y.size() / area.height();
        scrolledY = QCPRange(y.lower + dy, y.upper + dy);
    }
    if (!QCPRange::validRange(scrolledX) || !QCPRange::validRange(scrolledY))
        return;
    m_automaticRanges = false;
    xAxis->setRange(scrolledX);
    yAxis->setRange(scrolledY);
    // Queued, so a burst of move events leads to one redraw per pass of the event loop.
    replot(rpQueuedReplot);
}

void ZoomableChart::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // A press made while a drag is under way is ignored until that drag ends.
    if (m_drag != Drag::None)
        return;
    m_dragStart = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_drag = Drag::Zoom;
        m_rubberBand->setGeometry(QRect(m_dragStart, QSize()));
        m_rubberBand->show();
    } else if (event->button() == Qt::RightButton) {
        m_drag = Drag::Scroll;
        m_scrollStartX = xAxis->range();
        m_scrollStartY = yAxis->range();
        m_scrolled = false;
    }
}

void ZoomableChart::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const QPoint position = event->position().toPoint();
    if (m_drag == Drag::Zoom) {
        m_rubberBand->setGeometry(QRect(m_dragStart, position).normalized());
    } else if (m_drag == Drag::Scroll) {
        const QPoint moved = position - m_dragStart;
        // Moves within the threshold do nothing until the first one beyond it; after that even
        // small ones scroll, since m_scrolled stays set.
        if (!m_scrolled && moved.manhattanLength() <= kDragThreshold)
            return;
        m_scrolled = true;
        // Measured from where the drag began, so that rounding does not add up.
        xAxis->setRange(m_scrollStartX);
        yAxis->setRange(m_scrollStartY);
        ScrollBy(moved);
    }
}

void ZoomableChart::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const QPoint position = event->position().toPoint();
    if (m_drag == Drag::Zoom && event->button() == Qt::LeftButton) {
        m_drag = Drag::None;
        m_rubberBand->hide();
        const QPoint moved = position - m_dragStart;
        // Beyond the threshold down and right on both axes zooms, and up or left on either undoes;
        // anything else, such as (10, -2), does nothing.
        if (moved.x() > kDragThreshold && moved.y() > kDragThreshold)
            ZoomTo(QRect(m_dragStart, position));
        else if (moved.x() < -kDragThreshold || moved.y() < -kDragThreshold)
            UndoZoom();
    } else if (m_drag == Drag::Scroll && event->button() == Qt::RightButton) {
        m_drag = Drag::None;
        // A right press released without scrolling counts as a click.
        if (!m_scrolled)
            ShowMenu(position);
    }
}

void ZoomableChart::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // A right click opens the menu on release, once it is clear it was no scroll.
    if (event->reason() != QContextMenuEvent::Mouse)
        ShowMenu(event->pos());
}

void ZoomableChart::ShowMenu(const QPoint& position) {
    QMenu menu(this);
    const QAction* save = menu.addAction(QStringLiteral("画像を保存…"));
    QAction* logarithmic = menu.addAction(QStringLiteral("対数目盛"));
    logarithmic->setCheckable(true);
    logarithmic->setChecked(m_scale == CurrentScale::Logarithmic);
    // exec blocks until a choice is made; a dismissed menu returns null, which matches neither
    // action.
    const QAction* chosen = menu.exec(mapToGlobal(position));
    // A checkable action has already flipped its check when it is chosen, so isChecked gives the
    // wanted scale.
    if (chosen == save)
        SaveImageAsked();
    else if (chosen == logarithmic)
        SetScale(logarithmic->isChecked() ? CurrentScale::Logarithmic : CurrentScale::Linear);
}

void ZoomableChart::SetScale(CurrentScale scale) {
    if (scale == m_scale)
        return;
    m_scale = scale;
    // The axis gets its scale before UndoZoom redraws, so the automatic ranges are worked out for
    // the new scale.
    ApplyScale(scale);
    UndoZoom();
}

void ZoomableChart::SaveImageAsked() {
    // The dialog and its path helper are built on the first request and reused by later saves.
    if (m_imageDialog == nullptr) {
        m_imageDialog = CreateFileDialog(this, "ImageSaveDialog", QStringLiteral("画像を保存"),
                                         QFileDialog::AcceptSave, {});
        m_imagePath = std::make_unique<SavePathDialog>(
            m_imageDialog,
            QList<SaveType>{{QString::fromUtf8(kPngFilter), QStringLiteral("png")},
                            {QString::fromUtf8(kPdfFilter), QStringLiteral("pdf")}},
            QString(), QGuiApplication::applicationDisplayName());
    }
    const std::optional<SaveTarget> target = m_imagePath->Ask();
    if (!target)
        return;
    // type is the index into the filter list given above.
    const ImageFormat format = target->type == 1 ? ImageFormat::Pdf : ImageFormat::Png;
    const QString failure = SaveImage(target->path, format);
    if (!failure.isEmpty())
        m_reportError(failure);
}

void ZoomableChart::SetErrorReporter(std::function<void(const QString&)> reporter) {
    m_reportError = std::move(reporter);
}

QByteArray ZoomableChart::RenderImage(ImageFormat format) {
    PrepareForImage();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == ImageFormat::Png) {
        // A failed PNG encoding empties the bytes, which SaveImage reads as a render failure.
        if (!toPixmap(width(), height()).toImage().save(&buffer, "PNG"))
            bytes.clear();
        return bytes;
    }
    // One page the size of the chart, at the screen's resolution, so that the
    // fonts keep their proportions to the plot.
    const int dpi = logicalDpiX();
    QPdfWriter writer(&buffer);
    writer.setCreator(QGuiApplication::applicationDisplayName());
    writer.setTitle(DocumentTitle());
    writer.setResolution(dpi);
    // Page size in points from pixels: 800 × 600 pixels at 96 dpi gives 600 × 450 points, with no
    // margins.
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(width() * 72.0 / dpi, height() * 72.0 / dpi),
                                               QPageSize::Point, QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF()));
    QCPPainter painter;
    // A painter that cannot start gives empty bytes.
    if (!painter.begin(&writer))
        return {};
    // Vector mode without cached pixmaps, so the PDF keeps its lines and text as drawing
    // operations.
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    toPainter(&painter, width(), height());
    painter.end();
    return bytes;
}

QString ZoomableChart::SaveImage(const QString& path, ImageFormat format) {
    const QByteArray bytes = RenderImage(format);
    // Empty bytes mean rendering failed; otherwise WriteAtomically's reason, which is empty on
    // success, decides.
    const QString reason =
        bytes.isEmpty() ? QStringLiteral("画像を作れませんでした") : WriteAtomically(path, bytes);
    if (reason.isEmpty())
        return {};
    return QStringLiteral("画像をファイル「%1」に保存できませんでした: %2").arg(path, reason);
}

}  // namespace tsc
