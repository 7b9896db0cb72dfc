#pragma once

#include <pybind11/pybind11.h>

// The parts of the module _tscsim, each adding its functions and classes.
namespace tsc::python {

namespace py = pybind11;

void AddSimulation(py::module_& module);
void AddCurves(py::module_& module);
void AddFitResults(py::module_& module);
void AddFits(py::module_& module);
void AddMethods(py::module_& module);

}  // namespace tsc::python
