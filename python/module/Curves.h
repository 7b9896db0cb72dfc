#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <string>

#include "analysis/reading/MeasuredCurve.h"

// A measured curve on the Python side, and the ways to it: read from a file
// (as tscsim-cli reads one) or made of two arrays.
namespace tsc::python {

namespace py = pybind11;

struct Curve {
    py::array_t<double> T;  // K
    py::array_t<double> I;
    std::string source;  // the file as given, or what the user called the arrays
};

// Reads `path` without the GIL; CurveError (a ValueError) with the command
// line's sentence, the file and the line when it cannot be read.
analysis::MeasuredCurve ReadCurveFile(const std::string& path,
                                      const analysis::CurveReadOptions& options);

// A Curve, or a path (str or os.PathLike) read with `options`, as the fit takes it.
analysis::MeasuredCurve MeasuredCurveFrom(const py::handle& curveOrPath,
                                          const analysis::CurveReadOptions& options);

}  // namespace tsc::python
