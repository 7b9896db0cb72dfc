#pragma once

#include "app/dielectric/DielectricWindow.h"

namespace tsc {
class PartialHeatingPlot;
}

namespace tsc::app {

class CurveValueTable;

// 「部分昇温法」: the curves open on the page 「フィット」, in the order listed,
// each measured after heating to the stop temperature Tstop typed in the
// table. The initial rise of each gives E with its error and its maximum Tm;
// E–Tstop and Tm–Tstop are plotted, and how E goes with Tstop is said (flat:
// one relaxation; rising: a distribution).
class PartialHeatingWindow : public DielectricWindow {
    Q_OBJECT

public:
    PartialHeatingWindow(QWidget* parent, InputsSource inputs);

    CurveValueTable* Table() const { return m_table; }
    PartialHeatingPlot* Plot() const { return m_plot; }

protected:
    void Compute(const DielectricInputs& inputs) override;
    void ClearPicture() override;

private:
    CurveValueTable* m_table;
    PartialHeatingPlot* m_plot;
};

}  // namespace tsc::app
