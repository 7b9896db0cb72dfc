#pragma once

#include <pybind11/pybind11.h>

#include <initializer_list>
#include <string>
#include <utility>

// The module's exceptions carry, beside the sentence, the facts a script
// acts on (error.file, error.line).
namespace tsc::python {

namespace py = pybind11;

// Raises an instance of `type` with `sentence` and the `attributes` set.
[[noreturn]] inline void RaiseWithFacts(
    PyObject* type, const std::string& sentence,
    std::initializer_list<std::pair<const char*, py::object>> attributes) {
    py::object raised = py::reinterpret_borrow<py::object>(type)(sentence);
    for (const auto& [name, value] : attributes)
        raised.attr(name) = value;
    PyErr_SetObject(type, raised.ptr());
    throw py::error_already_set();
}

// A file's name, or None where the curve came from arrays.
inline py::object FileOrNone(const std::string& file) {
    return file.empty() ? py::object(py::none()) : py::object(py::str(file));
}

}  // namespace tsc::python
