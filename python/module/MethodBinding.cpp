/*
 * Binds the analysis methods as the module's private functions (_initial_rise, _bucci and the
 * rest). Each function parses its keywords with the matching command-line parser, reads its
 * curves, runs the method without the GIL through RunWithoutGil, and returns the command's JSON
 * report turned into Python objects by json.loads. A method's errors are raised as
 * tscsim.MethodError or tscsim.FitError, with the curve's name before the sentence and a "file"
 * fact. AddMethods sets g_methodError, which is null until then. Methods that take several curves
 * share ReportOnCurves; the heating-rate method has its own loop so it can also collect the names
 * of unconverged curves.
 */
#include <pybind11/stl.h>

#include <atomic>
#include <string>
#include <vector>

#include "analysis/dielectric/DebyePermittivity.h"
#include "analysis/dielectric/DepolarizationError.h"
#include "analysis/dielectric/PartialHeating.h"
#include "analysis/dielectric/ThermalWindows.h"
#include "analysis/fitting/FitTypes.h"
#include "analysis/methods/HeatingRateMethod.h"
#include "analysis/methods/InitialRise.h"
#include "analysis/methods/MethodError.h"
#include "analysis/methods/PeakShape.h"
#include "cli/dielectric/BucciOptions.h"
#include "cli/dielectric/FitPeakFile.h"
#include "cli/dielectric/PartialHeatingOptions.h"
#include "cli/dielectric/PermittivityOptions.h"
#include "cli/dielectric/PolarizationOptions.h"
#include "cli/dielectric/WindowsOptions.h"
#include "cli/methods/InitialRiseOptions.h"
#include "cli/methods/RatesMaxima.h"
#include "cli/methods/RatesOptions.h"
#include "cli/methods/ShapeOptions.h"
#include "presentation/messages/DepolarizationMessages.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/messages/MethodMessages.h"
#include "presentation/reports/DepolarizationReports.h"
#include "presentation/reports/MethodReports.h"
#include "presentation/reports/PartialHeatingReports.h"
#include "presentation/reports/PermittivityReport.h"
#include "presentation/reports/ThermalWindowReports.h"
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
                      const py::dict& keywords, std::vector<std::string> arguments = {"curve"}) {
    // Each keyword becomes an option and its value: heating_rate=5 -> "--heating-rate", "5". A
    // None value is skipped, so the command's default applies.
    for (const auto& [key, value] : keywords) {
        if (value.is_none())
            continue;
        const std::string keyword = py::str(key).cast<std::string>();
        std::string option = "--" + keyword;
        for (char& c : option)
            if (c == '_')
                c = '-';
        arguments.push_back(option);
        // Values go through NumberText: a str passes as it is, and anything that is neither a
        // number nor a str (a bool too) raises TypeError naming the keyword.
        arguments.push_back(NumberText(value, keyword));
    }
    // With no '\n' in the text, find returns npos and substr keeps the whole text.
    const cli::ParseResult<Options> parsed = parse(arguments);
    if (parsed.outcome != cli::CommandOutcome::Run)
        // The complaint is the usage error's first line; the usage follows.
        throw py::value_error(KeywordSentence(parsed.text.substr(0, parsed.text.find('\n'))));
    return parsed.options;
}

// Runs `method` on the curve without the GIL; the command line's report as a dict.
template <typename Method>
py::object MethodReport(const analysis::MeasuredCurve& curve, Method method) {
    // A local flag; RunWithoutGil sets it on Ctrl+C, and StopAllWork can set it while the method
    // runs.
    std::atomic<bool> cancel{false};
    std::string report;
    try {
        // `report` is written inside the work, and an exception of the method is thrown again out
        // of RunWithoutGil. Other exceptions are not caught here.
        RunWithoutGil([&] { report = method(curve); }, cancel);
    } catch (const analysis::MethodError& error) {
        // A curve without a source gets no prefix; one read from "a.txt" gets "a.txt: " before the
        // sentence.
        RaiseWithFacts(
            g_methodError,
            (curve.source.empty() ? "" : curve.source + ": ") + MethodErrorSentence(error),
            {{"file", FileOrNone(curve.source)}});
    } catch (const analysis::DepolarizationError& error) {
        RaiseWithFacts(
            g_methodError,
            (curve.source.empty() ? "" : curve.source + ": ") + DepolarizationErrorSentence(error),
            {{"file", FileOrNone(curve.source)}});
    }
    // The report is the command's JSON text, loaded into Python objects by the json module.
    return py::module_::import("json").attr("loads")(report);
}

py::object InitialRiseReport(const py::handle& curve, const py::dict& keywords,
                             const py::dict& read) {
    // The options are parsed before the curve is read, so a bad keyword is refused without reading
    // any file.
    const cli::InitialRiseCommandOptions options =
        ParsedOptions(&cli::ParseInitialRiseCommandLine, keywords);
    return MethodReport(MeasuredCurveFrom(curve, ReadOptionsFrom(read)),
                        [&](const analysis::MeasuredCurve& measured) {
                            // The lambda holds `options` by reference. This is sound because it
                            // runs inside MethodReport, before this function returns.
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
            // Only the peak temperature from the options reaches the method.
            return PeakShapeReportJson(analysis::PeakShape(measured, options.peakTm_K));
        });
}

py::object PolarizationReport(const py::handle& curve, const py::dict& keywords,
                              const py::dict& read) {
    const cli::PolarizationCommandOptions options =
        ParsedOptions(&cli::ParsePolarizationCommandLine, keywords);
    return MethodReport(
        MeasuredCurveFrom(curve, ReadOptionsFrom(read)),
        [&](const analysis::MeasuredCurve& measured) {
            // Same pattern as InitialRiseReport: parse the options, read the curve, then run with
            // the GIL released.
            return PolarizationReportJson(analysis::Polarization(measured, options.settings));
        });
}

py::object BucciReport(const py::handle& curve, const py::dict& keywords, const py::dict& read) {
    const cli::BucciCommandOptions options = ParsedOptions(&cli::ParseBucciCommandLine, keywords);
    return MethodReport(MeasuredCurveFrom(curve, ReadOptionsFrom(read)),
                        [&](const analysis::MeasuredCurve& measured) {
                            return BucciReportJson(analysis::BucciPlot(measured, options.settings));
                        });
}

// Runs `each` on every curve and then `gather` without the GIL; a sentence
// that stops them names the curve at fault. `each(curve, c)` may throw
// MethodError, FitError or FitCancelled.
template <typename Each, typename Gather>
py::object ReportOnCurves(const py::sequence& items, const std::vector<std::string>& names,
                          const analysis::CurveReadOptions& read, Each each, Gather gather) {
    std::vector<analysis::MeasuredCurve> curves;
    // The curves are read while the GIL is still held, because MeasuredCurveFrom works on Python
    // objects.
    for (const py::handle item : items)
        curves.push_back(MeasuredCurveFrom(item, read));
    // Shared with the work. When `each` throws, `current` still holds the index of the failing
    // curve, so `raise` names that curve and its file.
    std::size_t current = 0;
    std::string report;
    std::atomic<bool> cancel{false};
    const auto raise = [&](PyObject* type, const std::string& sentence) {
        RaiseWithFacts(type, names[current] + ": " + sentence,
                       {{"file", FileOrNone(curves[current].source)}});
    };
    try {
        RunWithoutGil(
            [&] {
                // `cancel` is passed to `each` as a pointer, so a long analysis can see Ctrl+C or
                // StopAllWork.
                for (current = 0; current < curves.size(); ++current)
                    each(curves[current], current, &cancel);
                report = gather();
            },
            cancel);
    } catch (const analysis::MethodError& error) {
        raise(g_methodError, MethodErrorSentence(error));
    } catch (const analysis::FitError& error) {
        // The FitError type is looked up on the tscsim module at the moment of raising.
        raise(py::module_::import("tscsim").attr("FitError").ptr(), FitErrorEnglish(error));
    } catch (const analysis::FitCancelled&) {
        raise(py::module_::import("tscsim").attr("FitError").ptr(), FitCancelledEnglish());
    }
    return py::module_::import("json").attr("loads")(report);
}

py::object WindowsReport(const py::sequence& items, const std::vector<std::string>& names,
                         const py::dict& keywords, const py::dict& read) {
    const cli::WindowsCommandOptions options =
        ParsedOptions(&cli::ParseWindowsCommandLine, keywords, names);
    const analysis::ThermalWindowSettings settings{options.heatingRate_K_per_min, options.area_mm2};
    std::vector<analysis::ThermalWindow> windows;
    return ReportOnCurves(
        items, names, ReadOptionsFrom(read),
        [&](const analysis::MeasuredCurve& curve, std::size_t c, const std::atomic<bool>* cancel) {
            // Tp_K is indexed by the curve's position, in the order the names were given. Each
            // window is collected, then moved to the gather step once every curve is done.
            windows.push_back(
                analysis::AnalyseThermalWindow(curve, options.Tp_K[c], settings, cancel));
        },
        [&] {
            return ThermalWindowReportJson(analysis::GatherThermalWindows(std::move(windows)),
                                           options.heatingRate_K_per_min, options.files);
        });
}

py::object PartialHeatingReport(const py::sequence& items, const std::vector<std::string>& names,
                                const py::dict& keywords, const py::dict& read) {
    const cli::PartialHeatingCommandOptions options =
        ParsedOptions(&cli::ParsePartialHeatingCommandLine, keywords, names);
    std::vector<analysis::PartialHeatingCurve> curves;
    return ReportOnCurves(
        items, names, ReadOptionsFrom(read),
        [&](const analysis::MeasuredCurve& curve, std::size_t c, const std::atomic<bool>*) {
            curves.push_back(analysis::AnalysePartialHeatingCurve(curve, options.Tstop_K[c]));
        },
        [&] {
            return PartialHeatingReportJson(analysis::GatherPartialHeating(std::move(curves)),
                                            options.heatingRate_K_per_min, options.files);
        });
}

py::object PermittivityReport(const py::dict& keywords) {
    cli::PermittivityCommandOptions options =
        ParsedOptions(&cli::ParsePermittivityCommandLine, keywords, {});
    analysis::DebyeRelaxation relaxation = options.relaxation;
    // With from_fit, the energy, tau0 and width from the fit's peak file replace the values given
    // as keywords.
    if (options.fromFit) {
        try {
            const cli::FitPeakRelaxation peak =
                cli::ReadFitPeakRelaxation(*options.fromFit, options.peak);
            relaxation.E_eV = peak.E_eV;
            relaxation.tau0_s = peak.tau0_s;
            relaxation.width_eV = peak.width_eV;
        } catch (const cli::FitPeakFileError& error) {
            // Only usage errors name options, so only those are rewritten with keyword names.
            throw py::value_error(error.usage ? KeywordSentence(error.sentence) : error.sentence);
        }
    }
    // This runs with the GIL held, outside RunWithoutGil; `scan` chooses between sweeping
    // frequency and sweeping temperature.
    const std::vector<analysis::PermittivityPoint> points =
        options.scan == cli::PermittivityScan::Frequency
            ? analysis::PermittivityAgainstFrequency(relaxation, options.fixed, options.low,
                                                     options.high, options.points)
            : analysis::PermittivityAgainstTemperature(relaxation, options.fixed, options.low,
                                                       options.high, options.points);
    return py::module_::import("json").attr("loads")(PermittivityReportJson(relaxation, points));
}

std::string RatesText(const py::handle& rates) {
    // A str or a single number goes through NumberText; a sequence is joined with ',': (5, 10) ->
    // "5,10".
    if (py::isinstance<py::str>(rates) || !py::isinstance<py::sequence>(rates))
        return NumberText(rates, "heating_rates");
    std::string text;
    for (const py::handle rate : rates)
        text += (text.empty() ? "" : ",") + NumberText(rate, "heating_rates");
    return text;
}

// The heating-rate method over `items` (Curves or paths, called `names`): the
// command's report as a dict, and the names of the curves whose fit did not
// converge.
py::tuple HeatingRatesReport(const py::sequence& items, const py::handle& rates,
                             const std::vector<std::string>& names, const py::dict& keywords,
                             const py::dict& read) {
    // Curve names become positional arguments and the rates become --heating-rate, so parsing
    // matches the command line.
    std::vector<std::string> arguments = names;
    arguments.push_back("--heating-rate");
    arguments.push_back(RatesText(rates));
    const cli::RatesCommandOptions options =
        ParsedOptions(&cli::ParseRatesCommandLine, keywords, arguments);
    std::vector<analysis::MeasuredCurve> curves;
    for (const py::handle item : items)
        curves.push_back(MeasuredCurveFrom(item, ReadOptionsFrom(read)));

    // kNone means no curve is named: the sentence gets no prefix and the "file" fact is None.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t current = kNone;  // the curve being worked on, for the sentences
    std::vector<std::string> unconverged;
    std::string report;
    std::atomic<bool> cancel{false};
    const auto named = [&](const std::string& sentence) {
        return (current == kNone ? "" : names[current] + ": ") + sentence;
    };
    const auto file = [&] {
        return current == kNone ? py::object(py::none()) : FileOrNone(curves[current].source);
    };
    try {
        RunWithoutGil(
            [&] {
                std::vector<analysis::HeatingRateCurve> maxima;
                for (std::size_t c = 0; c < curves.size(); ++c) {
                    // While CheckNotGivenTwice runs, `current` stays kNone, because its sentence
                    // names both curves itself.
                    current = kNone;  // the sentence names both curves
                    cli::CheckNotGivenTwice(curves, c);
                    current = c;
                    // RatesCurveMaxima clears `converged` when a fit fails to converge. The maxima
                    // of such a curve are still kept, and its name is collected for a warning.
                    bool converged = true;
                    maxima.push_back(cli::RatesCurveMaxima(curves[c],
                                                           options.heatingRates_K_per_min[c],
                                                           options, &cancel, {}, converged));
                    if (!converged)
                        unconverged.push_back(names[c]);
                }
                // Reset so that an error from HeatingRateAnalysis, which uses all curves, names
                // none of them.
                current = kNone;
                report = HeatingRateReportJson(analysis::HeatingRateAnalysis(maxima));
            },
            cancel);
    } catch (const analysis::MethodError& error) {
        RaiseWithFacts(g_methodError, named(MethodErrorSentence(error, options.files)),
                       {{"file", file()}});
    } catch (const analysis::FitError& error) {
        RaiseWithFacts(py::module_::import("tscsim").attr("FitError").ptr(),
                       named(FitErrorEnglish(error)), {{"file", file()}});
    } catch (const analysis::FitCancelled&) {
        RaiseWithFacts(py::module_::import("tscsim").attr("FitError").ptr(),
                       named(FitCancelledEnglish()), {{"file", file()}});
    }
    // The warnings go back as the tuple's second item, next to the report.
    std::vector<std::string> sentences;
    for (const std::string& name : unconverged)
        sentences.push_back(cli::RatesNotConvergedEnglish(name));
    return py::make_tuple(py::module_::import("json").attr("loads")(report), sentences);
}

}  // namespace

void AddMethods(py::module_& module) {
    // Static, so the exception type lives as long as the process. It derives from ValueError, so
    // `except ValueError` also catches MethodError.
    static py::exception<analysis::MethodError> methodError(module, "MethodError",
                                                            PyExc_ValueError);
    // Must be set before any bound function raises, since they all use g_methodError.
    g_methodError = methodError.ptr();
    module.def("_initial_rise", &InitialRiseReport, py::arg("curve"), py::arg("options"),
               py::arg("read"));
    module.def("_heating_rates", &HeatingRatesReport, py::arg("curves"), py::arg("rates"),
               py::arg("names"), py::arg("options"), py::arg("read"));
    module.def("_polarization", &PolarizationReport, py::arg("curve"), py::arg("options"),
               py::arg("read"));
    module.def("_bucci", &BucciReport, py::arg("curve"), py::arg("options"), py::arg("read"));
    module.def("_windows", &WindowsReport, py::arg("curves"), py::arg("names"), py::arg("options"),
               py::arg("read"));
    module.def("_partial_heating", &PartialHeatingReport, py::arg("curves"), py::arg("names"),
               py::arg("options"), py::arg("read"));
    module.def("_permittivity", &PermittivityReport, py::arg("options"));
    module.def("_peak_shape", &PeakShapeReport, py::arg("curve"), py::arg("options"),
               py::arg("read"));
}

}  // namespace tsc::python
