#include "presentation/charts/PeakShapePlot.h"

#include <algorithm>
#include <cmath>

#include "presentation/charts/ChartFont.h"

namespace tsc {

namespace {

// Around a known peak the axes show this many half-widths ω on either side of
// T1 and T2: enough of the tails to see where the peak stands alone.
constexpr double kWidthsAround = 1.5;
const QColor kMarkColour(31, 119, 180);
// Room above the plot's frame for the marks' names (12 px letters).
constexpr int kNameRoom = 18;

}  // namespace

PeakShapePlot::PeakShapePlot(QWidget* parent) : QCustomPlot(parent) {
    setBackground(Qt::white);
    StyleAxis(xAxis);
    StyleAxis(yAxis);
    xAxis->setLabel(QStringLiteral("温度 [K]"));
    yAxis->setLabel(QStringLiteral("信号"));
    yAxis->setNumberFormat(QStringLiteral("gbc"));

    m_curve = addGraph();
    m_curve->setName(QStringLiteral("測定値"));
    m_curve->setLineStyle(QCPGraph::lsNone);
    m_curve->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::black, 1), Qt::NoBrush, 5));

    m_half = addGraph();
    m_half->setName(QStringLiteral("半値 Im/2"));
    m_half->setPen(QPen(QColor(214, 39, 40), 1.5, Qt::DashLine));

    m_marks = addGraph();
    m_marks->setName(QStringLiteral("T1, Tm, T2"));
    m_marks->setLineStyle(QCPGraph::lsNone);
    m_marks->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssDiamond, QPen(kMarkColour, 1.5), kMarkColour, 9));

    m_T1 = AddMark(QStringLiteral("T1"));
    m_Tm = AddMark(QStringLiteral("Tm"));
    m_T2 = AddMark(QStringLiteral("T2"));

    legend->setVisible(true);
    legend->setFont(GothicFont(11));
    legend->setBrush(QColor(255, 255, 255, 220));
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
    axisRect()->setAutoMargins(QCP::msLeft | QCP::msRight | QCP::msBottom);
    axisRect()->setMargins(QMargins(0, kNameRoom, 0, 0));
}

PeakShapePlot::Mark PeakShapePlot::AddMark(const QString& name) {
    Mark mark{new QCPItemStraightLine(this), new QCPItemText(this)};
    mark.line->setPen(QPen(kMarkColour, 1, Qt::DashLine));
    mark.name->setText(name);
    mark.name->setFont(GothicFont(12));
    mark.name->setColor(kMarkColour);
    // Above the plot's frame, over their lines: inside it they crossed the
    // frame and could cover the curve's maximum.
    mark.name->setClipToAxisRect(false);
    mark.name->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
    mark.name->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    mark.name->setPadding(QMargins(0, 0, 0, 2));
    return mark;
}

void PeakShapePlot::PlaceMark(const Mark& mark, double T_K, double I) {
    const bool known = std::isfinite(T_K);
    mark.line->setVisible(known);
    mark.name->setVisible(known);
    if (!known)
        return;
    mark.line->point1->setCoords(T_K, 0);
    mark.line->point2->setCoords(T_K, 1);
    mark.name->position->setCoords(T_K, 0);
    m_marks->addData(T_K, I);
}

void PeakShapePlot::SetResult(const analysis::MeasuredCurve& curve,
                              const analysis::PeakShapeResult& result) {
    m_curve->setData(QVector<double>(curve.T.begin(), curve.T.end()),
                     QVector<double>(curve.I.begin(), curve.I.end()), true);
    m_marks->data()->clear();
    PlaceMark(m_T1, result.T1_K, result.Im / 2);
    PlaceMark(m_Tm, result.Tm_K, result.Im);
    PlaceMark(m_T2, result.T2_K, result.Im / 2);

    m_half->data()->clear();
    const bool whole = std::isfinite(result.T1_K) && std::isfinite(result.T2_K);
    if (whole) {
        m_half->addData(result.T1_K, result.Im / 2);
        m_half->addData(result.T2_K, result.Im / 2);
    }

    rescaleAxes();
    if (whole) {
        const double omega = result.T2_K - result.T1_K;
        xAxis->setRange(std::max(result.T1_K - kWidthsAround * omega, curve.T.front()),
                        std::min(result.T2_K + kWidthsAround * omega, curve.T.back()));
    }
    xAxis->scaleRange(1.04);
    // Room above the maximum, so that it stands clear of the frame; with the whole curve shown,
    // its higher peaks too.
    const double top = whole ? 1.15 * result.Im : std::max(yAxis->range().upper, 1.15 * result.Im);
    yAxis->setRange(std::min(yAxis->range().lower, 0.0), top);
    replot();
}

void PeakShapePlot::SetSignalLabel(const QString& label) {
    yAxis->setLabel(label);
    replot();
}

}  // namespace tsc
