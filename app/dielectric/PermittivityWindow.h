#pragma once

#include "app/dielectric/DielectricWindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tsc {
class PermittivityPlot;
}

namespace tsc::app {

// 「誘電率」: the permittivity ε' and ε'' that a Debye relaxation implies,
// against frequency at one temperature or against temperature at one
// frequency. E, τ0, Δε, ε∞ and the width of E are typed here, or E and τ0
// taken from the peak chosen in the current fit.
class PermittivityWindow : public DielectricWindow {
    Q_OBJECT

public:
    PermittivityWindow(QWidget* parent, InputsSource inputs);

    PermittivityPlot* Plot() const { return m_plot; }
    // 「フィットのピークから」: E and τ0 = 1/V of the chosen peak.
    void TakeFittedPeak();

protected:
    void Compute(const DielectricInputs& inputs) override;
    void ClearPicture() override;

private:
    void UpdateMode();

    InputsSource m_source;
    QLineEdit* m_energy;
    QLineEdit* m_tau0;
    QLineEdit* m_width;
    QLineEdit* m_strength;
    QLineEdit* m_epsInf;
    QComboBox* m_mode;
    QPushButton* m_fromFit;
    QLineEdit* m_temperature;
    QLineEdit* m_frequencyFrom;
    QLineEdit* m_frequencyTo;
    QLineEdit* m_frequency;
    QLineEdit* m_temperatureFrom;
    QLineEdit* m_temperatureTo;
    PermittivityPlot* m_plot;
};

}  // namespace tsc::app
