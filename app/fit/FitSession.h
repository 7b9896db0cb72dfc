#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/fitting/FitTypes.h"
#include "analysis/global/GlobalFitTypes.h"
#include "analysis/reading/MeasuredCurve.h"

namespace tsc::app {

// Everything a fit depends on besides the curves' numbers: where the curves
// came from, how they were read, each one's heating rate and the fit's
// settings. A result is shown with the inputs it was made with, and is stale
// once the page's differ.
struct FitInputs {
    QStringList paths;
    std::vector<analysis::TemperatureUnit> units;  // one per curve
    std::vector<double> heatingRates_K_per_min;    // one per curve
    // heatingRate_K_per_min is the first curve's.
    analysis::FitSettings settings;
    bool operator==(const FitInputs&) const = default;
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

// The fits of the page 「フィット」 without its widgets: the inputs of the fit
// under way, and the shown result with its inputs. A result is of one curve or
// of several fitted together; either way each curve has a single fit's view of
// it (the shared trap with that curve's own heights), which the page's table,
// chart and carrying over read.
class FitSession {
public:
    // Remembers what a fit starting now is made with.
    void BeginFit(FitInputs inputs);
    // The running fit's result becomes the shown one, with the fit's inputs.
    void FinishFit(analysis::FitResult result);
    void FinishGlobalFit(analysis::GlobalFitResult result);
    // A stopped or failed fit leaves the shown result as it was.
    void AbandonFit();
    // Other curves were opened: their result is no more.
    void DropResult();

    bool HasResult() const { return !m_views.empty(); }
    // Curve `curve`'s view of the shown result; null without a result or
    // beyond its curves.
    const analysis::FitResult* Result(std::size_t curve = 0) const;
    // The shown result when it is of several curves; else null.
    const analysis::GlobalFitResult* GlobalResult() const {
        return m_global ? &*m_global : nullptr;
    }
    // The inputs of the shown result; null while there is none.
    const FitInputs* ResultInputs() const { return HasResult() ? &m_resultInputs : nullptr; }
    // True when there is a result and `current` (nullopt: inputs that are no
    // numbers) would not make it again.
    bool IsResultStale(const std::optional<FitInputs>& current) const;

    // The values of peak `row` of curve `curve`'s view for the simulation
    // fields, which hold `area_mm2` as S; or why not: only a first-order peak
    // fitted with that area gives itself back in the simulation.
    std::optional<CarryOverRefusal> CarryOver(std::size_t curve, int row, double area_mm2,
                                              CarryOverValues& values) const;

private:
    FitInputs m_runningInputs;
    FitInputs m_resultInputs;
    std::optional<analysis::GlobalFitResult> m_global;
    std::vector<analysis::FitResult> m_views;  // one per curve of the shown result
};

}  // namespace tsc::app
