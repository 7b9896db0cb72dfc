#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "analysis/reading/MeasuredCurve.h"
#include "core/TscCalculationState.h"

class QLabel;

namespace tsc {
class ComparisonChart;
}

namespace tsc::app {

// 「測定と計算の比較」: a window beside the main one with the measured curve a
// peak was carried over from and the curve the simulation then calculated,
// on one chart in the same units, and below it what the calculation was made
// with.
class ComparisonWindow : public QWidget {
    Q_OBJECT

public:
    explicit ComparisonWindow(QWidget* parent);

    ComparisonChart* Chart() const { return m_chart; }
    // `file` names the measured curve; `settings` says the calculation's
    // parameters as the simulation's fields held them.
    void ShowCurves(const analysis::MeasuredCurve& measured, const QString& file,
                    const QString& signalLabel, const std::vector<TscPoint>& calculated,
                    const QString& settings);
    void ShowAndRaise();

private:
    ComparisonChart* m_chart;
    QLabel* m_settingsLabel;
};

}  // namespace tsc::app
