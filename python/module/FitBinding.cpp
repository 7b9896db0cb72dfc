#include <pybind11/stl.h>

#include <atomic>
#include <string>
#include <vector>

#include "analysis/fitting/Fit.h"
#include "analysis/global/GlobalFit.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/messages/GlobalFitMessages.h"
#include "python/module/Bindings.h"
#include "python/module/Curves.h"
#include "python/module/FitResults.h"
#include "python/module/GilFreeWork.h"
#include "python/module/KeywordOptions.h"
#include "python/module/NumpyArrays.h"
#include "python/module/RaisedErrors.h"

namespace tsc::python {

namespace {

// tscsim.FitError, made when the module is imported.
PyObject* g_fitError = nullptr;

// The fit cannot start: the command line's sentence, which names the file as
// it does ("a.csv: ..."), with the file as an attribute.
[[noreturn]] void RaiseFitError(const std::string& sentence, const std::string& file) {
    // FileOrNone fills the exception's file attribute.
    RaiseWithFacts(g_fitError, sentence, {{"file", FileOrNone(file)}});
}

py::object Fit(const py::handle& curveOrT, const py::handle& I, const py::dict& keywords) {
    // As on the command line, the settings are checked before the curve is read.
    const cli::FitCommandOptions options = FitOptionsFrom(keywords, {""});
    analysis::MeasuredCurve curve;
    if (I.is_none()) {
        curve = MeasuredCurveFrom(curveOrT, ReadOptionsFrom(keywords));
    } else {
        curve.T = VectorFrom(curveOrT, "T");
        curve.I = VectorFrom(I, "I");
        // Arrays do not pass through the reader, so the invert option is applied here by negating
        // each current.
        if (ReadOptionsFrom(keywords).invert)
            for (double& value : curve.I)
                value = -value;
    }
    // A source of "a.csv" puts "a.csv: " before the sentence.
    const std::string prefix = curve.source.empty() ? "" : curve.source + ": ";

    std::atomic<bool> cancel{false};
    FitOutcome outcome;
    // The asked settings are kept beside the result for the report.
    outcome.asked = options.settings;
    try {
        RunWithoutGil(
            [&] { outcome.result = analysis::FitCurve(curve, options.settings, &cancel); }, cancel);
    } catch (const analysis::FitError& error) {
        RaiseFitError(prefix + FitErrorEnglish(error), curve.source);
    } catch (const analysis::FitCancelled&) {
        RaiseFitError(prefix + FitCancelledEnglish(), curve.source);
    }
    return py::cast(std::move(outcome));
}

py::object FitTogether(const py::sequence& curvesOrPaths, const py::handle& heatingRates,
                       py::dict keywords) {
    // Heating rates go in through the keywords so FitOptionsFrom reads and checks them together
    // with the other options.
    keywords["heating_rate"] = heatingRates;
    const analysis::CurveReadOptions read = ReadOptionsFrom(keywords);
    std::vector<analysis::MeasuredCurve> curves;
    std::vector<std::string> files;
    // Unlike _fit, the curves are read before the options are checked; the first curve that fails
    // to read raises CurveError and stops the loop.
    for (const py::handle item : curvesOrPaths) {
        curves.push_back(MeasuredCurveFrom(item, read));
        files.push_back(curves.back().source);
    }
    // An empty sequence still passes one empty file name to FitOptionsFrom, as _fit does with
    // {""}.
    if (files.empty())
        files.emplace_back();
    const cli::FitCommandOptions options = FitOptionsFrom(keywords, files);

    std::atomic<bool> cancel{false};
    GlobalFitOutcome outcome;
    outcome.asked = options.settings;
    try {
        RunWithoutGil(
            [&] {
                outcome.result = analysis::FitCurvesTogether(curves, options.heatingRates_K_per_min,
                                                             options.settings, &cancel);
            },
            cancel);
    } catch (const analysis::GlobalFitError& error) {
        // The file list lets the sentence name the curves it concerns.
        RaiseFitError(GlobalFitErrorEnglish(error, files), "");
    } catch (const analysis::FitCancelled&) {
        RaiseFitError(FitCancelledEnglish(), "");
    }
    return py::cast(std::move(outcome));
}

}  // namespace

void AddFits(py::module_& module) {
    static py::exception<analysis::FitError> fitError(module, "FitError", PyExc_ValueError);
    g_fitError = fitError.ptr();
    // The options dict is passed whole and read by FitOptionsFrom and ReadOptionsFrom.
    module.def("_fit", &Fit, py::arg("curve"), py::arg("I"), py::arg("options"));
    module.def("_fit_together", &FitTogether, py::arg("curves"), py::arg("heating_rates"),
               py::arg("options"));
}

}  // namespace tsc::python
