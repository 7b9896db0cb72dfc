#pragma once

#include <string>
#include <vector>

#include "analysis/global/GlobalFitTypes.h"

// A fit over several curves as text for `tscsim-cli fit FILE FILE…`, in English
// (what stops one: GlobalFitMessages.h).
namespace tsc {

// The shared peaks with ± errors and the E–log V correlation; each curve's
// file, rate, N per peak, background, FOM and points; the overall figures; the
// heating-rate method's E and V beside the shared ones; the warnings.
std::string GlobalFitReportTable(const analysis::GlobalFitResult& result);
// One object: `peaks` (shared), `curves`, `single_fit_peak_counts` (with an
// automatic count; else empty), the overall figures, `heating_rate_method` and
// `warnings`; numbers read back to the same double, null where not finite.
std::string GlobalFitReportJson(const analysis::GlobalFitResult& result);
// One row per measured point: curve,T_K,measured,fitted,peak_1..peak_K,residual,
// the curve named by its file.
std::string GlobalFitReportCsv(const analysis::GlobalFitResult& result);

}  // namespace tsc
