/*
 * Exposes fit results to Python. Peak and Background wrap the analysis results directly; FitResult
 * wraps FitOutcome, which is the result plus the settings asked for; CurveFit wraps one curve of a
 * global fit; GlobalFitResult wraps the global outcome. Most properties read straight from the
 * stored result. Curve arrays are handed out as views kept alive by the Python object, while
 * components are copied into a new 2-D array each time. to_dict parses the report's JSON text with
 * Python's json module, and model recomputes the fitted peaks and background at any temperatures
 * through ModelAt, returning tscsim.ModelCurves.
 */
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/models/PeakModels.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/reports/FitReport.h"
#include "presentation/reports/GlobalFitReport.h"
#include "python/module/Bindings.h"
#include "python/module/FitResults.h"
#include "python/module/NumpyArrays.h"

namespace tsc::python {

namespace {

using analysis::BackgroundResult;
using analysis::FitResult;
using analysis::GlobalCurveResult;
using analysis::GlobalFitResult;
using analysis::PeakResult;

py::object JsonObject(const std::string& json) {
    // Going through the JSON text makes the dict match the command line's report field for field.
    return py::module_::import("json").attr("loads")(json);
}

std::vector<std::string> FlagWords(const PeakResult& peak) {
    std::vector<std::string> words;
    // Flags keep the result's order; a sound peak gives an empty list.
    for (const analysis::PeakFlag flag : peak.flags)
        words.push_back(PeakFlagEnglish(flag));
    return words;
}

// Errors are keyed by parameter name.
py::dict PeakErrors(const PeakResult& peak) {
    py::dict errors;
    errors["E"] = peak.E_eV_stderr;
    errors["V"] = peak.V_per_s_stderr;
    errors["N"] = peak.N_per_cm2_stderr;
    errors["b"] = peak.b_stderr;
    // Without a distribution σ is held at 0, and a held value's error is 0, as
    // b's is for a first-order peak; a fitted σ that stopped at 0 keeps NaN.
    const bool widthFitted = peak.E_width_eV != 0 || !std::isnan(peak.E_width_eV_stderr) ||
                             std::find(peak.flags.begin(), peak.flags.end(),
                                       analysis::PeakFlag::WidthAtLowerBound) != peak.flags.end();
    // σ counts as fitted when it is nonzero, has an error that is not NaN, or carries
    // WidthAtLowerBound. For example, σ=0 with a NaN error and no flag gives 0.0, while σ=0 with
    // WidthAtLowerBound keeps the NaN.
    errors["E_width"] = widthFitted ? peak.E_width_eV_stderr : 0.0;
    return errors;
}

// The background A; A + B·T; A + B·exp(T/C) as the result gives it.
double BackgroundAt(const BackgroundResult& background, double T) {
    // The kind decides how many values are read: 1, 2 or 3.
    const std::vector<double>& v = background.values;
    switch (background.kind) {
        case analysis::BackgroundKind::None:
            return 0;
        case analysis::BackgroundKind::Constant:
            return v[0];
        case analysis::BackgroundKind::Linear:
            return v[0] + v[1] * T;
        case analysis::BackgroundKind::Exponential:
            // A=1, B=2, C=100 at T=100 gives 1 + 2·e ≈ 6.44.
            return v[0] + v[1] * std::exp(T / v[2]);
    }
    // This is reached only for a kind value outside the listed cases.
    return 0;
}

// The fitted peaks and background at `T`: (total, peaks as rows, background),
// as tscsim.ModelCurves. The peaks' integrals start where the curve does.
py::object ModelAt(const std::vector<PeakResult>& peaks, const std::vector<double>& N_per_cm2,
                   const BackgroundResult& background, const analysis::FitSettings& settings,
                   double T0, const py::handle& temperatures) {
    // The temperatures are converted once; "T" labels any conversion error.
    const std::vector<double> T = VectorFrom(temperatures, "T");
    analysis::PeakContext context;
    context.T0 = T0;
    // K/min becomes K/s, so 6 K/min gives 0.1 K/s.
    context.heatingRate_K_per_s = settings.heatingRate_K_per_min / 60;
    // mm² becomes m², so 10 mm² gives 1e-5 m².
    context.area_m2 = settings.area_mm2 * 1e-6;
    // The array is one row per peak by one column per temperature; with no peaks it has zero rows
    // and total is the background alone.
    py::array_t<double> rows(
        {static_cast<py::ssize_t>(peaks.size()), static_cast<py::ssize_t>(T.size())});
    std::vector<double> total(T.size()), under(T.size());
    for (std::size_t i = 0; i < T.size(); ++i)
        total[i] = under[i] = BackgroundAt(background, T[i]);
    auto row = rows.mutable_unchecked<2>();
    for (std::size_t k = 0; k < peaks.size(); ++k) {
        const PeakResult& peak = peaks[k];
        // The peak model takes V and N as base-10 logarithms, so V = 1e12 /s becomes 12. N comes
        // in separately so a global fit can pass each curve's own densities.
        const analysis::PeakParameters parameters{
            peak.E_eV, std::log10(peak.V_per_s), std::log10(N_per_cm2[k]), peak.b, peak.E_width_eV};
        // The context's T0 marks where each peak's integral starts.
        const std::vector<double> curve = analysis::PeakCurve(parameters, context, T);
        for (std::size_t i = 0; i < T.size(); ++i) {
            row(k, i) = curve[i];
            total[i] += curve[i];
        }
    }
    // tscsim is imported on each call; total and under are moved into their arrays, while rows is
    // passed as built.
    return py::module_::import("tscsim").attr("ModelCurves")(
        ArrayTakingOver(std::move(total)), rows, ArrayTakingOver(std::move(under)));
}

// A single fit's densities come from its peaks, so ModelAt treats single and global results alike.
std::vector<double> DensitiesOf(const std::vector<PeakResult>& peaks) {
    std::vector<double> N;
    for (const PeakResult& peak : peaks)
        N.push_back(peak.N_per_cm2);
    return N;
}

py::array_t<double> Components(const std::vector<std::vector<double>>& components,
                               std::size_t points) {
    // Each component must hold at least `points` values, because every row is filled up to that
    // count.
    py::array_t<double> rows(
        {static_cast<py::ssize_t>(components.size()), static_cast<py::ssize_t>(points)});
    auto row = rows.mutable_unchecked<2>();
    for (std::size_t k = 0; k < components.size(); ++k)
        for (std::size_t i = 0; i < points; ++i)
            row(k, i) = components[k][i];
    return rows;
}

// The arrays of a result, viewed where they lie (`owner` keeps them).
template <typename Class, typename Result>
void AddCurveArrays(Class& type, const Result& (*of)(const py::object&)) {
    // `of` recovers the C++ result from the Python object. Passing `self` as the owner keeps the
    // data alive while a view is in use, and works for any result type with these members.
    type.def_property_readonly(
            "T", [of](const py::object& self) { return ReadOnlyView(of(self).T, self); })
        .def_property_readonly(
            "measured",
            [of](const py::object& self) { return ReadOnlyView(of(self).measured, self); })
        .def_property_readonly(
            "fitted", [of](const py::object& self) { return ReadOnlyView(of(self).fitted, self); })
        .def_property_readonly(
            "residual",
            [of](const py::object& self) { return ReadOnlyView(of(self).residual, self); })
        .def_property_readonly("components", [of](const py::object& self) {
            // Components are copied into a fresh array on every access.
            return Components(of(self).components, of(self).T.size());
        });
}

const FitResult& SingleOf(const py::object& self) {
    // The result lies inside the outcome next to the asked settings.
    return self.cast<const FitOutcome&>().result;
}

const GlobalCurveResult& CurveOf(const py::object& self) {
    // A CurveFit object is the curve result itself.
    return self.cast<const GlobalCurveResult&>();
}

}  // namespace

void AddFitResults(py::module_& module) {
    // The docstring states the units the property names leave out.
    py::class_<PeakResult>(
        module, "Peak",
        "A fitted peak: E [eV], V [1/s], N [1/cm2], the order b, its maximum Tm [K]\n"
        "and Im; errors: their standard errors by name (0 for a held value, NaN\n"
        "where the data do not determine it); correlation_E_V of E and log V;\n"
        "flags: why it is not an ordinary result, in words (empty when sound).")
        .def_property_readonly("E", [](const PeakResult& p) { return p.E_eV; })
        .def_property_readonly("V", [](const PeakResult& p) { return p.V_per_s; })
        .def_property_readonly("N", [](const PeakResult& p) { return p.N_per_cm2; })
        .def_readonly("b", &PeakResult::b)
        .def_property_readonly(
            "E_width", [](const PeakResult& p) { return p.E_width_eV; },
            "sigma [eV] of the Gaussian distribution of E (distribution=\"gaussian\"); 0 without")
        .def_property_readonly("Tm", [](const PeakResult& p) { return p.Tm_K; })
        .def_readonly("Im", &PeakResult::Im)
        .def_property_readonly("order",
                               [](const PeakResult& p) { return std::string(OrderName(p.order)); })
        .def_property_readonly("errors", &PeakErrors)
        .def_readonly("correlation_E_V", &PeakResult::correlation_E_V)
        .def_property_readonly("flags", &FlagWords)
        .def("__repr__", [](const PeakResult& p) {
            // Python's float repr is used, so the numbers show as Python would print them.
            return "<tscsim.Peak Tm=" + py::repr(py::float_(p.Tm_K)).cast<std::string>() +
                   " K, E=" + py::repr(py::float_(p.E_eV)).cast<std::string>() + " eV>";
        });

    py::class_<BackgroundResult>(
        module, "Background",
        "The fitted background: kind (none, constant, linear, exponential),\n"
        "values A; A, B; or A, B, C of A + B*T or A + B*exp(T/C), with errors.")
        .def_property_readonly(
            "kind", [](const BackgroundResult& b) { return std::string(BackgroundName(b.kind)); })
        .def_readonly("values", &BackgroundResult::values)
        .def_property_readonly("errors", [](const BackgroundResult& b) { return b.stderrs; })
        .def("__repr__", [](const BackgroundResult& b) {
            return "<tscsim.Background " + std::string(BackgroundName(b.kind)) + ">";
        });

    // The class is kept in a variable so AddCurveArrays can add the array properties once it is
    // defined.
    auto single =
        py::class_<FitOutcome>(module, "FitResult",
                               "A fit of one curve: peaks (by Tm), background, the figures\n"
                               "(fom_percent, r_squared, reduced_chi_squared, noise, points),\n"
                               "converged, iterations, seconds, warnings (English sentences),\n"
                               "and the curves T, measured, fitted, residual and components\n"
                               "(one row per peak) as NumPy arrays.");
    single.def_property_readonly("source", [](const FitOutcome& o) { return o.result.source; })
        .def_property_readonly("peaks", [](const FitOutcome& o) { return o.result.peaks; })
        .def_property_readonly("background",
                               [](const FitOutcome& o) { return o.result.background; })
        .def_property_readonly("points", [](const FitOutcome& o) { return o.result.points; })
        .def_property_readonly("fom_percent",
                               [](const FitOutcome& o) { return o.result.fom_percent; })
        .def_property_readonly("r_squared", [](const FitOutcome& o) { return o.result.r_squared; })
        .def_property_readonly("reduced_chi_squared",
                               [](const FitOutcome& o) { return o.result.reduced_chi_squared; })
        .def_property_readonly("noise", [](const FitOutcome& o) { return o.result.noise; })
        .def_property_readonly("converged", [](const FitOutcome& o) { return o.result.converged; })
        .def_property_readonly("iterations",
                               [](const FitOutcome& o) { return o.result.iterations; })
        .def_property_readonly("seconds", [](const FitOutcome& o) { return o.result.seconds; })
        .def_property_readonly(
            "heating_rate",
            [](const FitOutcome& o) { return o.result.settings.heatingRate_K_per_min; })
        .def_property_readonly("warnings",
                               [](const FitOutcome& o) {
                                   std::vector<std::string> sentences;
                                   for (const analysis::FitWarning& w : o.result.warnings)
                                       sentences.push_back(FitWarningEnglish(w));
                                   return sentences;
                               })
        .def(
            "to_dict",
            [](const FitOutcome& o) { return JsonObject(FitReportJson(o.result, o.asked)); },
            "The report of tscsim-cli fit --format json for this fit, as a dict.")
        .def(
            "model",
            [](const FitOutcome& o, const py::handle& T) {
                const FitResult& r = o.result;
                // A result without curve points raises ValueError instead of reading its first
                // temperature.
                if (r.T.empty())
                    throw py::value_error("the result holds no curve");
                // The peaks' integrals start at the measured curve's first temperature.
                return ModelAt(r.peaks, DensitiesOf(r.peaks), r.background, r.settings, r.T.front(),
                               T);
            },
            py::arg("T"),
            "The fitted curve at the temperatures T [K]: ModelCurves(total, peaks, background).")
        .def("__repr__", [](const FitOutcome& o) {
            return "<tscsim.FitResult " + py::repr(py::str(o.result.source)).cast<std::string>() +
                   ", " + std::to_string(o.result.peaks.size()) + " peaks" +
                   (o.result.converged ? "" : ", not converged") + ">";
        });
    // The arrays are read through SingleOf, from the result inside the outcome.
    AddCurveArrays(single, &SingleOf);

    auto curve = py::class_<GlobalCurveResult>(
        module, "CurveFit",
        "One curve of a fit over several: its file and heating rate,\n"
        "N and its errors, Tm and Im of each peak, background, figures\n"
        "and curves.");
    curve.def_readonly("source", &GlobalCurveResult::source)
        .def_readonly("heating_rate", &GlobalCurveResult::heatingRate_K_per_min)
        .def_readonly("N", &GlobalCurveResult::N_per_cm2)
        .def_readonly("N_errors", &GlobalCurveResult::N_per_cm2_stderr)
        .def_readonly("Tm", &GlobalCurveResult::Tm_K)
        .def_readonly("Im", &GlobalCurveResult::Im)
        .def_readonly("background", &GlobalCurveResult::background)
        .def_readonly("points", &GlobalCurveResult::points)
        .def_readonly("fom_percent", &GlobalCurveResult::fom_percent)
        .def_readonly("r_squared", &GlobalCurveResult::r_squared);
    // Each CurveFit exposes the same array properties as a single fit.
    AddCurveArrays(curve, &CurveOf);

    py::class_<GlobalFitOutcome>(
        module, "GlobalFitResult",
        "Curves of one sample fitted together: the shared peaks (E, V, b),\n"
        "each curve's own part (curves), the overall figures, warnings.")
        .def_property_readonly("peaks", [](const GlobalFitOutcome& o) { return o.result.peaks; })
        .def_property_readonly("curves", [](const GlobalFitOutcome& o) { return o.result.curves; })
        .def_property_readonly("points", [](const GlobalFitOutcome& o) { return o.result.points; })
        .def_property_readonly("fom_percent",
                               [](const GlobalFitOutcome& o) { return o.result.fom_percent; })
        .def_property_readonly("r_squared",
                               [](const GlobalFitOutcome& o) { return o.result.r_squared; })
        .def_property_readonly(
            "reduced_chi_squared",
            [](const GlobalFitOutcome& o) { return o.result.reduced_chi_squared; })
        .def_property_readonly("converged",
                               [](const GlobalFitOutcome& o) { return o.result.converged; })
        .def_property_readonly("iterations",
                               [](const GlobalFitOutcome& o) { return o.result.iterations; })
        .def_property_readonly("seconds",
                               [](const GlobalFitOutcome& o) { return o.result.seconds; })
        .def_property_readonly(
            "warnings",
            [](const GlobalFitOutcome& o) { return GlobalFitWarningSentences(o.result); })
        .def(
            "to_dict",
            [](const GlobalFitOutcome& o) {
                return JsonObject(GlobalFitReportJson(o.result, o.asked));
            },
            "The report of tscsim-cli fit FILE FILE... --format json, as a dict.")
        .def(
            "model",
            [](const GlobalFitOutcome& o, const py::handle& T, std::size_t curve) {
                // The index is 0-based, so with 3 curves 0 to 2 are valid and 3 raises IndexError.
                if (curve >= o.result.curves.size())
                    throw py::index_error("curve " + std::to_string(curve) + " of " +
                                          std::to_string(o.result.curves.size()));
                const GlobalCurveResult& c = o.result.curves[curve];
                // The shared settings take this curve's own heating rate, because each curve was
                // measured at its rate.
                analysis::FitSettings settings = o.result.settings;
                settings.heatingRate_K_per_min = c.heatingRate_K_per_min;
                // The integrals start at this curve's first temperature, and its own densities and
                // background are used.
                return ModelAt(o.result.peaks, c.N_per_cm2, c.background, settings, c.T.front(), T);
            },
            py::arg("T"), py::arg("curve"),
            "Curve number `curve` (0-based) of the fit at the temperatures T [K]:\n"
            "ModelCurves(total, peaks, background).")
        .def("__repr__", [](const GlobalFitOutcome& o) {
            // The repr gives counts only and flags a fit that did not converge.
            return "<tscsim.GlobalFitResult " + std::to_string(o.result.curves.size()) +
                   " curves, " + std::to_string(o.result.peaks.size()) + " peaks" +
                   (o.result.converged ? "" : ", not converged") + ">";
        });
}

}  // namespace tsc::python
