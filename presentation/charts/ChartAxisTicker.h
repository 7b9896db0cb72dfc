#pragma once

#include <qcustomplot.h>

namespace tsc {

// A ticker of an axis that shows value / 10^exponent (ShowCurrents): its
// labels give the true values.
template <class Ticker>
class ScaledAxisTicker : public Ticker {
public:
    void SetExponent(int exponent) { m_exponent = exponent; }

protected:
    int Exponent() const { return m_exponent; }

private:
    int m_exponent = 0;
};

// Tick positions as the plot library chooses them; texts by AxisTickLabels, so
// that an axis of currents far below a milliampere does not read "0" throughout.
// With an exponent, every label is in the listing's number form.
class ChartAxisTicker : public ScaledAxisTicker<QCPAxisTicker> {
protected:
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale,
                                       QChar formatChar, int precision) override;
};

// Ticks at powers of ten, labelled in the listing's number form. An axis of
// less than a decade may hold no power of ten: it gets evenly spaced ticks.
class LogChartAxisTicker : public ScaledAxisTicker<QCPAxisTickerLog> {
protected:
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale,
                                       QChar formatChar, int precision) override;
};

}  // namespace tsc
