/*
 * Connects curve reading to Python by registering the Curve class and read_curve. Files are read
 * with the GIL released, and read failures become CurveError carrying the file and line.
 * MeasuredCurveFrom is the shared entry used by the fit bindings: it copies an existing Curve into
 * vectors, or sends a path through ReadCurveFile. AddCurves must run before any raise, because
 * g_curveError is set there.
 */
#include <pybind11/stl.h>

#include <atomic>
#include <new>
#include <utility>

#include "presentation/messages/CurveReadMessages.h"
#include "python/module/Bindings.h"
#include "python/module/Curves.h"
#include "python/module/GilFreeWork.h"
#include "python/module/KeywordOptions.h"
#include "python/module/NumpyArrays.h"
#include "python/module/RaisedErrors.h"

namespace tsc::python {

namespace {

// tscsim.CurveError, made when the module is imported.
PyObject* g_curveError = nullptr;

[[noreturn]] void RaiseCurveError(const analysis::CurveReadError& error) {
    // A line number of 0 is given to Python as None, and any other as an int.
    RaiseWithFacts(g_curveError, CurveReadErrorEnglish(error),
                   {{"file", py::str(error.file())},
                    {"line", error.line() == 0 ? py::object(py::none())
                                               : py::object(py::int_(error.line()))}});
}

Curve CurveOf(analysis::MeasuredCurve&& measured) {
    // The vectors are moved into the arrays, so `measured` is left emptied.
    return {ArrayTakingOver(std::move(measured.T)), ArrayTakingOver(std::move(measured.I)),
            std::move(measured.source)};
}

std::string PathText(const py::handle& path) {
    // os.fspath accepts str and path-like objects alike, so a pathlib path reads the same as its
    // text.
    return py::str(py::module_::import("os").attr("fspath")(path)).cast<std::string>();
}

}  // namespace

analysis::MeasuredCurve ReadCurveFile(const std::string& path,
                                      const analysis::CurveReadOptions& options) {
    // One stop flag is passed both to the reader, through a copy of the options, and to
    // RunWithoutGil; the caller's options are left untouched.
    std::atomic<bool> stop{false};
    analysis::CurveReadOptions stoppable = options;
    stoppable.stop = &stop;
    analysis::MeasuredCurve curve;
    try {
        RunWithoutGil([&] { curve = analysis::ReadMeasuredCurve(path, stoppable); }, stop);
    } catch (const analysis::CurveReadError& error) {
        RaiseCurveError(error);
    } catch (const std::bad_alloc&) {
        analysis::CurveReadFacts outOfMemory;
        outOfMemory.fault = analysis::CurveReadFault::OutOfMemory;
        outOfMemory.file = path;
        RaiseCurveError(analysis::CurveReadError(std::move(outOfMemory)));
    }
    // This is reached only after a successful read, because RaiseCurveError never returns.
    return curve;
}

analysis::MeasuredCurve MeasuredCurveFrom(const py::handle& curveOrPath,
                                          const analysis::CurveReadOptions& options) {
    if (py::isinstance<Curve>(curveOrPath)) {
        const Curve& curve = curveOrPath.cast<const Curve&>();
        // The Curve's arrays are copied back into vectors, and the names "T" and "I" label any
        // conversion error.
        return {curve.source, VectorFrom(curve.T, "T"), VectorFrom(curve.I, "I")};
    }
    if (py::isinstance<py::str>(curveOrPath) || py::hasattr(curveOrPath, "__fspath__"))
        return ReadCurveFile(PathText(curveOrPath), options);
    // Anything else, such as a number, raises TypeError showing its repr.
    throw py::type_error("expected a tscsim.Curve or a path, got " +
                         py::repr(curveOrPath).cast<std::string>());
}

void AddCurves(py::module_& module) {
    // The object is static so the registered exception outlives this call; its ValueError base
    // lets `except ValueError` catch it.
    static py::exception<analysis::CurveReadError> curveError(module, "CurveError",
                                                              PyExc_ValueError);
    g_curveError = curveError.ptr();

    py::class_<Curve>(module, "Curve")
        .def(py::init([](const py::handle& T, const py::handle& I, std::string source) {
                 std::vector<double> t = VectorFrom(T, "T"), i = VectorFrom(I, "I");
                 // Arrays of different lengths are refused, for example 100 and 99 points.
                 if (t.size() != i.size())
                     throw py::value_error("T and I differ in length: " + std::to_string(t.size()) +
                                           " and " + std::to_string(i.size()));
                 // The converted vectors are moved into the new arrays rather than copied again.
                 return Curve{ArrayTakingOver(std::move(t)), ArrayTakingOver(std::move(i)),
                              std::move(source)};
             }),
             py::arg("T"), py::arg("I"), py::arg("source") = "")
        .def_readonly("T", &Curve::T)
        .def_readonly("I", &Curve::I)
        .def_readonly("source", &Curve::source)
        .def("__len__", [](const Curve& curve) { return curve.T.size(); })
        .def("__repr__", [](const Curve& curve) {
            // The source goes through repr, so it shows quoted, followed by the point count.
            return "<tscsim.Curve " + py::repr(py::str(curve.source)).cast<std::string>() + ", " +
                   std::to_string(curve.T.size()) + " points>";
        });

    module.def(
        "read_curve",
        [](const py::handle& path, const py::handle& unit, const py::handle& columns, bool invert) {
            // The options are built and checked before the path is read.
            const analysis::CurveReadOptions options = ReadOptionsFrom(unit, columns, invert);
            return CurveOf(ReadCurveFile(PathText(path), options));
        },
        py::arg("path"), py::arg("temperature_unit") = "K", py::arg("columns") = py::none(),
        py::arg("invert") = false);
}

}  // namespace tsc::python
