#pragma once

#include "app/dielectric/DielectricWindow.h"

class QLineEdit;

namespace tsc {
class BucciChart;
}

namespace tsc::app {

// 「Bucci プロット」 of the curve chosen on the page 「フィット」: ln τ against
// 1000/T and the line ln τ0 + E/kT over the range typed here (left empty, the
// range the curve supports), with E and τ0 and their errors.
class BucciWindow : public DielectricWindow {
    Q_OBJECT

public:
    BucciWindow(QWidget* parent, InputsSource inputs);

    BucciChart* Chart() const { return m_chart; }

protected:
    void Compute(const DielectricInputs& inputs) override;
    void ClearPicture() override;

private:
    QLineEdit* m_from;
    QLineEdit* m_to;
    BucciChart* m_chart;
};

}  // namespace tsc::app
