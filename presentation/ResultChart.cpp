/*
 * Builds a single-series temperature/current chart whose painting is coalesced. Callers mark it
 * after adding points, and one queued replot follows. Every replot first copies the series into
 * its curve and then, unless the user has zoomed or scrolled, recomputes both axis ranges from the
 * drawable points. PrepareForImage flushes a pending paint so that an exported image is current.
 */
#include "ResultChart.h"

#include "ChartAxisRange.h"
#include "ChartAxisTicker.h"
#include "ResultChartSeries.h"

namespace tsc {

namespace {

QFont MinchoFont() {
    QFont font(QStringLiteral("IPAPMincho"));
    font.setStyleHint(QFont::Serif);
    return font;
}

}  // namespace

ResultChart::ResultChart(QWidget* parent) : ZoomableChart(parent) {
    // The plot area is not filled: the button face behind it shows through.
    setBackground(palette().color(QPalette::Button));
    axisRect()->setBackground(Qt::NoBrush);

    QFont titleFont = MinchoFont();
    titleFont.setPointSize(9);
    auto* title = new QCPTextElement(this, QStringLiteral("TChart"), titleFont);
    title->setTextColor(Qt::blue);
    // The title takes a new top row of the layout, which pushes the plot area down to row 1.
    plotLayout()->insertRow(0);
    plotLayout()->addElement(0, 0, title);

    QFont axisFont = MinchoFont();
    axisFont.setPixelSize(12);
    for (QCPAxis* axis : {xAxis, yAxis}) {
        axis->setTicker(QSharedPointer<QCPAxisTicker>(new ChartAxisTicker));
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

    // A QCPCurve connects its data in parametric order rather than sorting it by key.
    auto* curve = new QCPCurve(xAxis, yAxis);
    curve->setPen(QPen(QColor(Qt::red), 1));
    curve->setAntialiased(false);
    curve->setLineStyle(QCPCurve::lsLine);
    curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    curve->setSelectable(QCP::stNone);
    m_series = new ResultChartSeries(this, curve);
    m_series->setObjectName(QStringLiteral("Series1"));

    // Because this is hooked to beforeReplot, replots started by zooming, by resizing or by the
    // queued call below all draw the latest points.
    connect(this, &QCustomPlot::beforeReplot, this, &ResultChart::BringUpToDate);
}

ResultChartSeries* ResultChart::Series(int index) const {
    return index == 0 ? m_series : nullptr;
}

void ResultChart::MarkForRepaint() {
    if (m_repaintPending)
        return;
    m_repaintPending = true;
    // Only the first mark since the last paint queues a call. If some other replot ran meanwhile,
    // BringUpToDate has already cleared the flag, and the queued call does nothing.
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
    m_series->UpdateCurve();
    // E.g. drawn X values from 200 to 400 give exactly 200..400, and a single current of 300 gives
    // 270..330.
    if (!HasAutomaticRanges())
        return;
    // Ranges the plot cannot scale (beyond about 1e250, or narrower than about
    // 1e-280) keep the last range instead.
    const AxisRange x = AutomaticAxisRange(m_series->Points().DrawnXExtent());
    if (QCPRange::validRange(x.lower, x.upper))
        xAxis->setRange(x.lower, x.upper);
    const AxisRange y = AutomaticAxisRange(m_series->Points().DrawnYExtent());
    if (QCPRange::validRange(y.lower, y.upper))
        yAxis->setRange(y.lower, y.upper);
}

void ResultChart::PrepareForImage() {
    if (m_repaintPending)
        replot();
}

QString ResultChart::DocumentTitle() const {
    return QStringLiteral("TChart");
}

}  // namespace tsc
