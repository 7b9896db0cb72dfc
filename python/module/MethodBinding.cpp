#include <string>
#include <vector>

#include "analysis/methods/InitialRise.h"
#include "analysis/methods/MethodError.h"
#include "analysis/methods/PeakShape.h"
#include "cli/methods/InitialRiseOptions.h"
#include "cli/methods/ShapeOptions.h"
#include "presentation/messages/MethodMessages.h"
#include "presentation/reports/MethodReports.h"
#include "python/module/Bindings.h"
#include "python/module/Curves.h"
#include "python/module/GilFreeWork.h"
#include "python/module/KeywordOptions.h"
#include "python/module/RaisedErrors.h"

namespace tsc::python {

namespace {

// tscsim.MethodError, made when the module is imported.
PyObject* g_methodError = nullptr;

// The options of a method's command, parsed from the keywords written as its
// arguments, so that both refuse the same values with the same sentence.
template <typename Options>
Options ParsedOptions(cli::ParseResult<Options> (*parse)(const std::vector<std::string>&),
                      const py::dict& keywords) {
    std::vector<std::string> arguments = {"curve"};
    for (const auto& [key, value] : keywords) {
        if (value.is_none())
            continue;
        const std::string keyword = py::str(key).cast<std::string>();
        std::string option = "--" + keyword;
        for (char& c : option)
            if (c == '_')
                c = '-';
        arguments.push_back(option);
        arguments.push_back(NumberText(value, keyword));
    }
    const cli::ParseResult<Options> parsed = parse(arguments);
    if (parsed.outcome != cli::CommandOutcome::Run)
        // The complaint is the usage error's first line; the usage follows.
        throw py::value_error(KeywordSentence(parsed.text.substr(0, parsed.text.find('\n'))));
    return parsed.options;
}

// Runs `method` on the curve without the GIL; the command line's report as a dict.
template <typename Method>
py::object MethodReport(const analysis::MeasuredCurve& curve, Method method) {
    std::atomic<bool> cancel{false};
    std::string report;
    try {
        RunWithoutGil([&] { report = method(curve); }, cancel);
    } catch (const analysis::MethodError& error) {
        RaiseWithFacts(
            g_methodError,
            (curve.source.empty() ? "" : curve.source + ": ") + MethodErrorSentence(error),
            {{"file", FileOrNone(curve.source)}});
    }
    return py::module_::import("json").attr("loads")(report);
}

py::object InitialRiseReport(const py::handle& curve, const py::dict& keywords,
                             const py::dict& read) {
    const cli::InitialRiseCommandOptions options =
        ParsedOptions(&cli::ParseInitialRiseCommandLine, keywords);
    return MethodReport(MeasuredCurveFrom(curve, ReadOptionsFrom(read)),
                        [&](const analysis::MeasuredCurve& measured) {
                            return InitialRiseReportJson(
                                analysis::InitialRise(measured, options.settings),
                                options.settings.upTo);
                        });
}

py::object PeakShapeReport(const py::handle& curve, const py::dict& keywords,
                           const py::dict& read) {
    const cli::ShapeCommandOptions options = ParsedOptions(&cli::ParseShapeCommandLine, keywords);
    return MethodReport(
        MeasuredCurveFrom(curve, ReadOptionsFrom(read)),
        [&](const analysis::MeasuredCurve& measured) {
            return PeakShapeReportJson(analysis::PeakShape(measured, options.peakTm_K));
        });
}

}  // namespace

void AddMethods(py::module_& module) {
    static py::exception<analysis::MethodError> methodError(module, "MethodError",
                                                            PyExc_ValueError);
    g_methodError = methodError.ptr();
    module.def("_initial_rise", &InitialRiseReport, py::arg("curve"), py::arg("options"),
               py::arg("read"));
    module.def("_peak_shape", &PeakShapeReport, py::arg("curve"), py::arg("options"),
               py::arg("read"));
}

}  // namespace tsc::python
