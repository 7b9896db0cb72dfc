#pragma once

#include <qcustomplot.h>

#include "presentation/charts/ChartAxisTicker.h"
#include "presentation/charts/ChartFont.h"

// The lettering and tick labels of the dielectric analyses' plots: the
// window's Gothic, and tick numbers with the window's decimal separator, as
// the results beside them are written.
namespace tsc {

inline void StyleMethodAxis(QCPAxis* axis, const QString& label) {
    StyleAxis(axis);
    axis->setLabel(label);
    axis->setTicker(QSharedPointer<QCPAxisTicker>(new ChartAxisTicker));
}

inline void StyleMethodLegend(QCustomPlot* plot) {
    plot->legend->setVisible(true);
    plot->legend->setFont(GothicFont(11));
    plot->legend->setBrush(QColor(255, 255, 255, 220));
}

}  // namespace tsc
