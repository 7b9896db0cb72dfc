#pragma once

#include <qcustomplot.h>

#include <QList>
#include <QStringList>

#include "analysis/dielectric/ThermalWindows.h"

namespace tsc {

// The relaxation map of thermal windowing: for each window the line
// ln τ = ln τ0 + E/kT against 1000/T in its own colour, and where the lines
// meet (the compensation law) the point (Tc, τc) marked. The legend, a row
// above the plot, names each line.
class RelaxationMapPlot : public QCustomPlot {
    Q_OBJECT

public:
    explicit RelaxationMapPlot(QWidget* parent = nullptr);

    // Replaces what was shown; `names` name the windows by index.
    void SetResult(const analysis::ThermalWindowResult& result, const QStringList& names);
    void Clear();

    const QList<QCPGraph*>& LineGraphs() const { return m_lines; }
    // One point while there is a compensation point, else none.
    QCPGraph* CompensationGraph() const { return m_compensation; }

private:
    QList<QCPGraph*> m_lines;
    QCPGraph* m_compensation;
};

}  // namespace tsc
