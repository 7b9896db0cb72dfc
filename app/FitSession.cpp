#include "FitSession.h"

#include <utility>

namespace tsc::app {

void FitSession::SetCurve(analysis::MeasuredCurve curve, const QString& path,
                          analysis::TemperatureUnit unit) {
    m_curve = std::make_shared<const analysis::MeasuredCurve>(std::move(curve));
    m_path = path;
    m_unit = unit;
    m_result.reset();
    m_resultCurve.reset();
}

const analysis::MeasuredCurve& FitSession::BeginFit(const analysis::FitSettings& settings) {
    m_runningCurve = m_curve;
    m_runningInputs = {m_path, m_unit, settings};
    return *m_runningCurve;
}

void FitSession::FinishFit(analysis::FitResult result) {
    // The saved results name the file as the page opened it.
    result.source = m_runningInputs.path.toStdString();
    m_result = std::move(result);
    m_resultCurve = std::move(m_runningCurve);
    m_resultInputs = m_runningInputs;
}

void FitSession::AbandonFit() {
    m_runningCurve.reset();
}

bool FitSession::IsResultStale(const std::optional<analysis::FitSettings>& current) const {
    if (!m_result)
        return false;
    // A result of another file was dropped when that file was opened; the
    // same file read in another unit is another curve.
    return !current || m_resultInputs.path != m_path || m_resultInputs.unit != m_unit ||
           m_resultInputs.settings != *current;
}

std::optional<CarryOverRefusal> FitSession::CarryOver(int row, double area_mm2,
                                                      CarryOverValues& values) const {
    if (!m_result || !m_resultCurve || m_resultCurve->size() == 0 || row < 0 ||
        static_cast<std::size_t>(row) >= m_result->peaks.size())
        return CarryOverRefusal::NoResult;
    const analysis::PeakResult& peak = m_result->peaks[static_cast<std::size_t>(row)];
    if (peak.order != analysis::PeakOrder::First)
        return CarryOverRefusal::NotFirstOrder;
    // N depends on the area the fit assumed; with another S in the field the
    // simulation would not give this peak back.
    if (area_mm2 != m_resultInputs.settings.area_mm2)
        return CarryOverRefusal::OtherArea;
    values = {peak.E_eV,
              peak.V_per_s,
              peak.N_per_cm2,
              m_resultInputs.settings.heatingRate_K_per_min,
              m_resultCurve->T.front(),
              m_resultCurve->T.back()};
    return std::nullopt;
}

}  // namespace tsc::app
