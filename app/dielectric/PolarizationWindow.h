#pragma once

#include "app/dielectric/DielectricWindow.h"

class QLineEdit;

namespace tsc {
class ResidualPolarizationPlot;
}

namespace tsc::app {

// 「分極量」: the depolarized charge Q and the polarization P0 of the curve
// chosen on the page 「フィット」, its residual polarization P(T), and with the
// poling voltage U and the thickness D typed here, the relaxation strength Δε.
class PolarizationWindow : public DielectricWindow {
    Q_OBJECT

public:
    PolarizationWindow(QWidget* parent, InputsSource inputs);

    ResidualPolarizationPlot* Plot() const { return m_plot; }

protected:
    void Compute(const DielectricInputs& inputs) override;
    void ClearPicture() override;

private:
    QLineEdit* m_voltage;
    QLineEdit* m_thickness;
    ResidualPolarizationPlot* m_plot;
};

}  // namespace tsc::app
