#pragma once

#include <map>
#include <memory>

#include "analysis/dielectric/ThermalWindows.h"
#include "app/dielectric/DielectricWindow.h"

namespace tsc {
class RelaxationMapPlot;
}

namespace tsc::app {

class CurveValueTable;

// 「熱窓法」: every curve open on the page 「フィット」 as the elementary peak of
// one thermal window, its polarization temperature Tp typed in the table. Each
// peak's Debye fit gives Tm, E and τ0 (the Bucci line beside it as a check);
// the relaxation map draws their lines ln τ = ln τ0 + E/kT, and where they
// meet, the compensation temperature Tc and time τc with their errors.
class ThermalWindowsWindow : public DielectricWindow {
    Q_OBJECT

public:
    ThermalWindowsWindow(QWidget* parent, InputsSource inputs);

    CurveValueTable* Table() const { return m_table; }
    RelaxationMapPlot* Map() const { return m_map; }

protected:
    void Compute(const DielectricInputs& inputs) override;
    void ClearPicture() override;

private:
    // A window's fit depends on its curve, B and S alone; Tp only judges it.
    struct Key {
        const analysis::MeasuredCurve* curve;
        double rate, area;
        auto operator<=>(const Key&) const = default;
    };
    const analysis::ThermalWindow& Analysed(const DielectricCurve& curve, double area);

    CurveValueTable* m_table;
    RelaxationMapPlot* m_map;
    // The curves analysed, kept alive while their fits are cached.
    std::map<Key,
             std::pair<std::shared_ptr<const analysis::MeasuredCurve>, analysis::ThermalWindow>>
        m_fits;
};

}  // namespace tsc::app
