#include "python/module/Bindings.h"
#include "python/module/GilFreeWork.h"

// The compiled part of the package tscsim; python/tscsim/__init__.py gives the
// functions their keywords and documentation.
PYBIND11_MODULE(_tscsim, module) {
    module.doc() = "The compiled part of tscsim: use the package tscsim.";
    tsc::python::AddSimulation(module);
    tsc::python::AddCurves(module);
    tsc::python::AddFitResults(module);
    tsc::python::AddFits(module);
    tsc::python::AddMethods(module);
    module.def("_stop_all", &tsc::python::StopAllWork,
               "Stops every fit under way (fit_many's, on Ctrl+C).");
}
