#include "app/fit/FitSession.h"

#include <utility>

#include "analysis/global/GlobalCurveView.h"

namespace tsc::app {

void FitSession::BeginFit(FitInputs inputs) {
    m_runningInputs = std::move(inputs);
}

void FitSession::FinishFit(analysis::FitResult result) {
    // The saved results name the file as the page opened it.
    result.source = m_runningInputs.paths.value(0).toStdString();
    m_global.reset();
    m_views = {std::move(result)};
    m_resultInputs = m_runningInputs;
}

void FitSession::FinishGlobalFit(analysis::GlobalFitResult result) {
    for (std::size_t c = 0; c < result.curves.size(); ++c)
        result.curves[c].source =
            m_runningInputs.paths.value(static_cast<qsizetype>(c)).toStdString();
    m_views.clear();
    for (std::size_t c = 0; c < result.curves.size(); ++c)
        m_views.push_back(analysis::CurveFitView(result, c));
    m_global = std::move(result);
    m_resultInputs = m_runningInputs;
}

void FitSession::AbandonFit() {
    m_runningInputs = {};
}

void FitSession::DropResult() {
    m_global.reset();
    m_views.clear();
    m_resultInputs = {};
}

const analysis::FitResult* FitSession::Result(std::size_t curve) const {
    return curve < m_views.size() ? &m_views[curve] : nullptr;
}

bool FitSession::IsResultStale(const std::optional<FitInputs>& current) const {
    // The same files read in another unit are other curves.
    return HasResult() && (!current || *current != m_resultInputs);
}

std::optional<CarryOverRefusal> FitSession::CarryOver(std::size_t curve, int row, double area_mm2,
                                                      CarryOverValues& values) const {
    const analysis::FitResult* result = Result(curve);
    if (result == nullptr || result->T.empty() || row < 0 ||
        static_cast<std::size_t>(row) >= result->peaks.size())
        return CarryOverRefusal::NoResult;
    const analysis::PeakResult& peak = result->peaks[static_cast<std::size_t>(row)];
    if (peak.order != analysis::PeakOrder::First)
        return CarryOverRefusal::NotFirstOrder;
    // N depends on the area the fit assumed; with another S in the field the
    // simulation would not give this peak back.
    if (area_mm2 != m_resultInputs.settings.area_mm2)
        return CarryOverRefusal::OtherArea;
    // The rate the page asked the fit of this curve with.
    const double rate = curve < m_resultInputs.heatingRates_K_per_min.size()
                            ? m_resultInputs.heatingRates_K_per_min[curve]
                            : m_resultInputs.settings.heatingRate_K_per_min;
    values = {peak.E_eV, peak.V_per_s, peak.N_per_cm2, rate, result->T.front(), result->T.back()};
    return std::nullopt;
}

}  // namespace tsc::app
