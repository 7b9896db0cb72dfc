#pragma once

#include <string>
#include <vector>

#include "analysis/global/GlobalFitTypes.h"

// A fit over several curves as text for `tscsim-cli fit FILE FILE…`, in English,
// and what stops one, in English and in Japanese for the window.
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

// What stops a fit over several curves, as one sentence:
//   RatesDoNotMatchCurves, 2 for 3 -> "2 heating rates were given for 3 files; give one per file,
//   or one for all."
// `files` name the curves by index.
std::string GlobalFitErrorEnglish(const analysis::GlobalFitError& error,
                                  const std::vector<std::string>& files);
// The same facts for the window, without a final full stop (the error box adds one):
//   CurveNotFittable, curve 1 -> "「b.csv」: " + FitErrorJapanese(cause)
std::string GlobalFitErrorJapanese(const analysis::GlobalFitError& error,
                                   const std::vector<std::string>& files);

}  // namespace tsc
