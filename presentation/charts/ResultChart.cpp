#include "presentation/charts/ResultChart.h"

#include "presentation/axes/ChartAxisRange.h"
#include "presentation/charts/ChartAxisTicker.h"
#include "presentation/charts/ResultChartSeries.h"

namespace tsc {

namespace {

// The layout's rows: the title, the note (while shown), the plot.
constexpr int kNoticeRow = 1;

const char* const kLeftOutNotice = "電流の範囲が広すぎるため、小さい電流は描いていません";

QFont MinchoFont() {
    QFont font(QStringLiteral("IPAPMincho"));
    font.setStyleHint(QFont::Serif);
    return font;
}

}  // namespace

ResultChart::ResultChart(QWidget* parent)
    : ZoomableChart(parent),
      m_linearTicker(new ChartAxisTicker),
      m_logTicker(new LogChartAxisTicker) {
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

    // Between the title and the plot, in a row that exists only while the note
    // is shown: inside the plot the curve would run through it.
    m_notice = new QCPTextElement(this, QString::fromUtf8(kLeftOutNotice), axisFont);
    m_notice->setTextColor(Qt::black);
    m_notice->setSelectable(false);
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
    if (!HasAutomaticRanges()) {
        ShowNotice(false);
        m_series->UpdateCurve(Scale(), m_currentExponent);
        return;
    }
    const ResultSeries& points = m_series->Points();
    // Temperatures the plot cannot scale (beyond about 1e250) keep the last range.
    const AxisRange x = AutomaticAxisRange(points.DrawnXExtent(Scale()));
    if (QCPRange::validRange(x.lower, x.upper))
        xAxis->setRange(x.lower, x.upper);
    const ShownCurrentAxis y =
        ShowCurrents(AutomaticAxisRange(points.DrawnYExtent(Scale()), Scale()), Scale());
    m_currentExponent = y.exponent;
    m_linearTicker->SetExponent(y.exponent);
    m_logTicker->SetExponent(y.exponent);
    yAxis->setRange(y.range.lower, y.range.upper);
    ShowNotice(y.smallestLeftOut);
    m_series->UpdateCurve(Scale(), m_currentExponent);
}

void ResultChart::ApplyScale(CurrentScale scale) {
    if (scale == CurrentScale::Logarithmic) {
        yAxis->setScaleType(QCPAxis::stLogarithmic);
        yAxis->setTicker(m_logTicker);
    } else {
        yAxis->setScaleType(QCPAxis::stLinear);
        yAxis->setTicker(m_linearTicker);
    }
}

void ResultChart::ShowNotice(bool shown) {
    if (shown == IsNoticeShown())
        return;
    // The layout is laid out after this, in the same replot.
    if (shown) {
        plotLayout()->insertRow(kNoticeRow);
        plotLayout()->addElement(kNoticeRow, 0, m_notice);
    } else {
        plotLayout()->take(m_notice);
        plotLayout()->simplify();
    }
}

bool ResultChart::IsNoticeShown() const {
    return m_notice->layout() != nullptr;
}

QRect ResultChart::NoticeRect() const {
    return IsNoticeShown() ? m_notice->outerRect() : QRect();
}

QString ResultChart::Notice() const {
    return IsNoticeShown() ? m_notice->text() : QString();
}

void ResultChart::PrepareForImage() {
    if (m_repaintPending)
        replot();
}

QString ResultChart::DocumentTitle() const {
    return QStringLiteral("TChart");
}

}  // namespace tsc
