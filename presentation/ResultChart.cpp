#include "ResultChart.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRubberBand>
#include <QSaveFile>
#include <cmath>
#include <utility>

#include "ChartAxisRange.h"
#include "ChartAxisTicker.h"
#include "ResultChartSeries.h"

namespace tsc {

namespace {

// A press that moves less than this is a click, not a drag.
constexpr int kDragThreshold = 3;

const char* const kLeftOutNotice = "電流の範囲が広すぎるため、小さい電流は描いていません";

const char* const kPngFilter = "PNG 画像 (*.png)";
const char* const kPdfFilter = "PDF 文書 (*.pdf)";

QFont MinchoFont() {
    QFont font(QStringLiteral("IPAPMincho"));
    font.setStyleHint(QFont::Serif);
    return font;
}

// Qt's own error text is English and technical; the usual causes get a plain
// reason, anything else keeps Qt's text.
QString FailureReason(const QString& path, const QFileDevice& file) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("保存先のフォルダがありません");
    if (target.isDir())
        return QStringLiteral("同じ名前のフォルダがあります");
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return QStringLiteral("書き込みの権限がありません");
    return file.errorString();
}

void ShowPlainErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message,
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

ResultChart::ResultChart(QWidget* parent)
    : QCustomPlot(parent),
      m_linearTicker(new ChartAxisTicker),
      m_logTicker(new LogChartAxisTicker),
      m_rubberBand(new QRubberBand(QRubberBand::Rectangle, this)),
      m_reportError(ShowPlainErrorBox) {
    // The plot area is not filled: the button face behind it shows through.
    setBackground(palette().color(QPalette::Button));
    axisRect()->setBackground(Qt::NoBrush);

    QFont titleFont = MinchoFont();
    titleFont.setPointSize(9);
    auto* title = new QCPTextElement(this, QStringLiteral("TChart"), titleFont);
    title->setTextColor(Qt::blue);
    plotLayout()->insertRow(0);
    plotLayout()->addElement(0, 0, title);

    QFont axisFont = MinchoFont();
    axisFont.setPixelSize(12);
    xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new ChartAxisTicker));
    yAxis->setTicker(m_linearTicker);
    for (QCPAxis* axis : {xAxis, yAxis}) {
        axis->setTickLabelFont(axisFont);
        axis->setLabelFont(axisFont);
        axis->setTickLabelColor(Qt::black);
        axis->setLabelColor(Qt::black);
        axis->setTickLength(0, 4);
        axis->setSubTicks(false);
    }
    xAxis->setLabel(QStringLiteral("温度 [K]"));
    yAxis->setLabel(QStringLiteral("熱刺激放出電流 [A]") + QChar(0x3000));
    // The other two axes are only lines: with the first two they outline the plot.
    for (QCPAxis* axis : {xAxis2, yAxis2}) {
        axis->setVisible(true);
        axis->setTicks(false);
        axis->setTickLabels(false);
    }
    legend->setVisible(false);

    auto* curve = new QCPCurve(xAxis, yAxis);
    curve->setPen(QPen(QColor(Qt::red), 1));
    curve->setAntialiased(false);
    curve->setLineStyle(QCPCurve::lsLine);
    curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    curve->setSelectable(QCP::stNone);
    m_series = new ResultChartSeries(this, curve);
    m_series->setObjectName(QStringLiteral("Series1"));

    m_notice = new QCPItemText(this);
    m_notice->setClipToAxisRect(false);
    m_notice->position->setType(QCPItemPosition::ptAxisRectRatio);
    m_notice->position->setCoords(0.5, 0);
    m_notice->setPositionAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_notice->setPadding(QMargins(2, 2, 2, 2));
    m_notice->setFont(axisFont);
    m_notice->setColor(Qt::black);
    m_notice->setText(QString::fromUtf8(kLeftOutNotice));
    m_notice->setSelectable(false);
    m_notice->setVisible(false);

    m_rubberBand->hide();
    connect(this, &QCustomPlot::beforeReplot, this, &ResultChart::BringUpToDate);
}

ResultChartSeries* ResultChart::Series(int index) const {
    return index == 0 ? m_series : nullptr;
}

void ResultChart::MarkForRepaint() {
    if (m_repaintPending)
        return;
    m_repaintPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_repaintPending)
                replot();
        },
        Qt::QueuedConnection);
}

void ResultChart::BringUpToDate() {
    m_repaintPending = false;
    if (!m_automaticRanges) {
        m_notice->setVisible(false);
        m_series->UpdateCurve(m_scale, m_currentExponent);
        return;
    }
    const ResultSeries& points = m_series->Points();
    // Temperatures the plot cannot scale (beyond about 1e250) keep the last range.
    const AxisRange x = AutomaticAxisRange(points.DrawnXExtent(m_scale));
    if (QCPRange::validRange(x.lower, x.upper))
        xAxis->setRange(x.lower, x.upper);
    const ShownCurrentAxis y =
        ShowCurrents(AutomaticAxisRange(points.DrawnYExtent(m_scale), m_scale), m_scale);
    m_currentExponent = y.exponent;
    m_linearTicker->SetExponent(y.exponent);
    m_logTicker->SetExponent(y.exponent);
    yAxis->setRange(y.range.lower, y.range.upper);
    m_notice->setVisible(y.smallestLeftOut);
    m_series->UpdateCurve(m_scale, m_currentExponent);
}

void ResultChart::SetScale(CurrentScale scale) {
    if (scale == m_scale)
        return;
    m_scale = scale;
    if (scale == CurrentScale::Logarithmic) {
        yAxis->setScaleType(QCPAxis::stLogarithmic);
        yAxis->setTicker(m_logTicker);
    } else {
        yAxis->setScaleType(QCPAxis::stLinear);
        yAxis->setTicker(m_linearTicker);
    }
    m_automaticRanges = true;
    replot();
}

QString ResultChart::Notice() const {
    return m_notice->visible() ? m_notice->text() : QString();
}

void ResultChart::ZoomTo(const QRect& area) {
    const QRect shown = area.normalized().intersected(axisRect()->rect());
    if (shown.width() < 1 || shown.height() < 1)
        return;
    const QCPRange x(xAxis->pixelToCoord(shown.left()), xAxis->pixelToCoord(shown.right()));
    const QCPRange y(yAxis->pixelToCoord(shown.bottom()), yAxis->pixelToCoord(shown.top()));
    if (!QCPRange::validRange(x) || !QCPRange::validRange(y))
        return;
    m_automaticRanges = false;
    xAxis->setRange(x);
    yAxis->setRange(y);
    replot();
}

void ResultChart::UndoZoom() {
    m_automaticRanges = true;
    replot();
}

void ResultChart::ScrollBy(const QPoint& pixels) {
    const QRect area = axisRect()->rect();
    if (area.width() < 1 || area.height() < 1)
        return;
    const QCPRange x = xAxis->range();
    const QCPRange y = yAxis->range();
    const double dx = pixels.x() * x.size() / area.width();
    // Dragging the content right shows smaller X; dragging it down shows larger Y.
    const QCPRange scrolledX(x.lower - dx, x.upper - dx);
    QCPRange scrolledY;
    if (yAxis->scaleType() == QCPAxis::stLogarithmic) {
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
    replot(rpQueuedReplot);
}

void ResultChart::mousePressEvent(QMouseEvent* event) {
    event->accept();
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

void ResultChart::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const QPoint position = event->position().toPoint();
    if (m_drag == Drag::Zoom) {
        m_rubberBand->setGeometry(QRect(m_dragStart, position).normalized());
    } else if (m_drag == Drag::Scroll) {
        const QPoint moved = position - m_dragStart;
        if (!m_scrolled && moved.manhattanLength() <= kDragThreshold)
            return;
        m_scrolled = true;
        // Measured from where the drag began, so that rounding does not add up.
        xAxis->setRange(m_scrollStartX);
        yAxis->setRange(m_scrollStartY);
        ScrollBy(moved);
    }
}

void ResultChart::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const QPoint position = event->position().toPoint();
    if (m_drag == Drag::Zoom && event->button() == Qt::LeftButton) {
        m_drag = Drag::None;
        m_rubberBand->hide();
        const QPoint moved = position - m_dragStart;
        if (moved.x() > kDragThreshold && moved.y() > kDragThreshold)
            ZoomTo(QRect(m_dragStart, position));
        else if (moved.x() < -kDragThreshold || moved.y() < -kDragThreshold)
            UndoZoom();
    } else if (m_drag == Drag::Scroll && event->button() == Qt::RightButton) {
        m_drag = Drag::None;
        if (!m_scrolled)
            ShowMenu(position);
    }
}

void ResultChart::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // A right click opens the menu on release, once it is clear it was no scroll.
    if (event->reason() != QContextMenuEvent::Mouse)
        ShowMenu(event->pos());
}

void ResultChart::ShowMenu(const QPoint& position) {
    QMenu menu(this);
    const QAction* save = menu.addAction(QStringLiteral("画像を保存…"));
    QAction* logarithmic = menu.addAction(QStringLiteral("対数目盛"));
    logarithmic->setCheckable(true);
    logarithmic->setChecked(m_scale == CurrentScale::Logarithmic);
    const QAction* chosen = menu.exec(mapToGlobal(position));
    if (chosen == save)
        SaveImageAsked();
    else if (chosen == logarithmic)
        SetScale(logarithmic->isChecked() ? CurrentScale::Logarithmic : CurrentScale::Linear);
}

void ResultChart::SaveImageAsked() {
    const QString png = QString::fromUtf8(kPngFilter);
    const QString pdf = QString::fromUtf8(kPdfFilter);
    QString filter = m_imageFilter.isEmpty() ? png : m_imageFilter;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("画像を保存"),
                                                      m_imagePath, png + QStringLiteral(";;") + pdf,
                                                      &filter, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    m_imagePath = path;
    m_imageFilter = filter;
    const QString failure = SaveImage(path, FormatFor(path, filter));
    if (!failure.isEmpty())
        m_reportError(failure);
}

ResultChart::ImageFormat ResultChart::FormatFor(const QString& path, const QString& chosenFilter) {
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return ImageFormat::Pdf;
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return ImageFormat::Png;
    return chosenFilter == QString::fromUtf8(kPdfFilter) ? ImageFormat::Pdf : ImageFormat::Png;
}

void ResultChart::SetErrorReporter(std::function<void(const QString&)> reporter) {
    m_reportError = std::move(reporter);
}

QByteArray ResultChart::RenderImage(ImageFormat format) {
    if (m_repaintPending)
        replot();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == ImageFormat::Png) {
        if (!toPixmap(width(), height()).toImage().save(&buffer, "PNG"))
            bytes.clear();
        return bytes;
    }
    // One page the size of the chart, at the screen's resolution, so that the
    // fonts keep their proportions to the plot.
    const int dpi = logicalDpiX();
    QPdfWriter writer(&buffer);
    writer.setCreator(QGuiApplication::applicationDisplayName());
    writer.setTitle(QStringLiteral("TChart"));
    writer.setResolution(dpi);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(width() * 72.0 / dpi, height() * 72.0 / dpi),
                                               QPageSize::Point, QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF()));
    QCPPainter painter;
    if (!painter.begin(&writer))
        return {};
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    toPainter(&painter, width(), height());
    painter.end();
    return bytes;
}

QString ResultChart::SaveImage(const QString& path, ImageFormat format) {
    const QByteArray bytes = RenderImage(format);
    QSaveFile file(path);
    if (!bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
        file.commit())
        return {};
    // The unfinished temporary file goes with `file`; the old file was never touched.
    const QString reason =
        bytes.isEmpty() ? QStringLiteral("画像を作れませんでした") : FailureReason(path, file);
    return QStringLiteral("画像をファイル「%1」に保存できませんでした: %2").arg(path, reason);
}

}  // namespace tsc
