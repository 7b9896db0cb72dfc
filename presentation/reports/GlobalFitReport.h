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
// Every warning of the result as a sentence, in the report's order: the fit's
// own (naming the curves they concern), the rate inconsistencies, why the
// cross-check is missing, and the heating-rate method's.
std::vector<std::string> GlobalFitWarningSentences(const analysis::GlobalFitResult& result);

std::string GlobalFitReportTable(const analysis::GlobalFitResult& result);
// The JSON and the CSV say, as a single fit's do (FitReport.h), what they are
// the fit of: the files with their heating rates in curve order, the settings
// as the user asked for them (`asked`), and the program that wrote them.
//
// One object: `source` (`files`, `heating_rates_K_per_min`, the settings,
// `program`), `peaks` (shared), `curves`, `single_fit_peak_counts` (with an
// automatic count; else empty), the overall figures, `heating_rate_method` and
// `warnings`; numbers read back to the same double, null where not finite.
std::string GlobalFitReportJson(const analysis::GlobalFitResult& result,
                                const analysis::FitSettings& asked);
// "# " lines with the source ("# curve 1: a.csv at 1 K/min", ...), the flags
// and the warnings, then one row per measured point, curve after curve:
// curve,T_K,measured,fitted,peak_1..peak_K,residual, the curve named by its
// file. The temperatures start again with each curve: one curve's rows (those
// naming its file in the column `curve`), with the "# " lines and the header,
// read back as a measured curve, its temperature and current in columns 2 and 3.
std::string GlobalFitReportCsv(const analysis::GlobalFitResult& result,
                               const analysis::FitSettings& asked);

}  // namespace tsc
