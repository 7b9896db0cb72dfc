#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "analysis/FitTypes.h"
#include "analysis/MeasuredCurve.h"

namespace tsc::app {

// Everything a fit depends on besides the curve's numbers: where the curve
// came from, how it was read, and the fit's settings. A result is shown with
// the inputs it was made with, and is stale once the page's differ.
struct FitInputs {
    QString path;
    analysis::TemperatureUnit unit = analysis::TemperatureUnit::Kelvin;
    analysis::FitSettings settings;
};

// What carrying a fitted peak over into the simulation fields writes.
struct CarryOverValues {
    double E_eV = 0;
    double V_per_s = 0;
    double N_per_cm2 = 0;
    double heatingRate_K_per_min = 0;
    double To_K = 0;  // the measured curve's first temperature
    double T_K = 0;   // and its last
};

// Why a peak cannot be carried over.
enum class CarryOverRefusal { NoResult, NotFirstOrder, OtherArea };

// The state of the page 「フィット」 without its widgets: the open curve, the
// fit under way and the shown result with the inputs of each. The curve is
// shared between them, never copied.
class FitSession {
public:
    // A newly read curve; the result (of another curve) is dropped.
    void SetCurve(analysis::MeasuredCurve curve, const QString& path,
                  analysis::TemperatureUnit unit);
    const analysis::MeasuredCurve* Curve() const { return m_curve.get(); }
    const QString& CurvePath() const { return m_path; }
    analysis::TemperatureUnit CurveUnit() const { return m_unit; }

    // Remembers what a fit starting now is made with; the curve to fit.
    const analysis::MeasuredCurve& BeginFit(const analysis::FitSettings& settings);
    // The running fit's result becomes the shown one, with the fit's inputs.
    void FinishFit(analysis::FitResult result);
    // A stopped or failed fit leaves the shown result as it was.
    void AbandonFit();

    const analysis::FitResult* Result() const { return m_result ? &*m_result : nullptr; }
    // The inputs of the shown result; null while there is none.
    const FitInputs* ResultInputs() const { return m_result ? &m_resultInputs : nullptr; }
    // True when there is a result and `current` (nullopt: settings that are no
    // numbers) would not make it again.
    bool IsResultStale(const std::optional<analysis::FitSettings>& current) const;

    // The values of the result's peak `row` for the simulation fields, which
    // hold `area_mm2` as S; or why not: only a first-order peak fitted with
    // that area gives itself back in the simulation.
    std::optional<CarryOverRefusal> CarryOver(int row, double area_mm2,
                                              CarryOverValues& values) const;

private:
    std::shared_ptr<const analysis::MeasuredCurve> m_curve;
    QString m_path;
    analysis::TemperatureUnit m_unit = analysis::TemperatureUnit::Kelvin;

    std::shared_ptr<const analysis::MeasuredCurve> m_runningCurve;
    FitInputs m_runningInputs;

    std::optional<analysis::FitResult> m_result;
    std::shared_ptr<const analysis::MeasuredCurve> m_resultCurve;
    FitInputs m_resultInputs;
};

}  // namespace tsc::app
