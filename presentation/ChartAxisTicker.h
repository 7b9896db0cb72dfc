#pragma once

#include <qcustomplot.h>

namespace tsc {

// Tick positions as the plot library chooses them; texts by AxisTickLabels, so
// that an axis of currents far below a milliampere does not read "0" throughout.
class ChartAxisTicker : public QCPAxisTicker {
protected:
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale,
                                       QChar formatChar, int precision) override;
};

}  // namespace tsc
