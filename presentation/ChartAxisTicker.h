#pragma once

#include <qcustomplot.h>

namespace tsc {

// Tick positions as the plot library chooses them; texts by AxisTickLabels, so
// that an axis of currents far below a milliampere does not read "0" throughout.
// An axis that shows value / 10^exponent (ShowCurrents) is labelled with the
// true values, in the listing's number form.
class ChartAxisTicker : public QCPAxisTicker {
public:
    void SetExponent(int exponent) { m_exponent = exponent; }

protected:
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale,
                                       QChar formatChar, int precision) override;

private:
    int m_exponent = 0;
};

// Ticks at powers of ten, labelled with the true values in the listing's form.
class LogChartAxisTicker : public QCPAxisTickerLog {
public:
    void SetExponent(int exponent) { m_exponent = exponent; }

protected:
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale,
                                       QChar formatChar, int precision) override;

private:
    int m_exponent = 0;
};

}  // namespace tsc
