#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/fitting/FitTypes.h"
#include "analysis/reading/MeasuredCurve.h"

namespace tsc::app {

// One curve open on the page 「フィット」 as the dielectric analyses take it:
// its own heating rate B, or why there is none (the sentence the fit page
// would give).
struct DielectricCurve {
    std::shared_ptr<const analysis::MeasuredCurve> curve;
    QString file;  // the file's name, without its folder
    std::optional<double> heatingRate_K_per_min;
    QString rateProblem;
};

// What the analyses read from the rest of the window, fresh at each
// calculation: the open curves, the one chosen in the fit page's list, S from
// the simulation's field, and the peak chosen in the current fit (or its only
// peak), for the permittivity it implies.
struct DielectricInputs {
    std::vector<DielectricCurve> curves;
    std::size_t chosen = 0;
    std::optional<double> area_mm2;
    QString areaProblem;
    std::optional<analysis::PeakResult> chosenPeak;
};

}  // namespace tsc::app
