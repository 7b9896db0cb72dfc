#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <vector>

// NumPy arrays over the C++ vectors without copying them point by point.
namespace tsc::python {

namespace py = pybind11;

// Takes `values` over: the array owns them from now on.
inline py::array_t<double> ArrayTakingOver(std::vector<double>&& values) {
    auto* owned = new std::vector<double>(std::move(values));
    py::capsule owner(owned, [](void* p) { delete static_cast<std::vector<double>*>(p); });
    return py::array_t<double>(static_cast<py::ssize_t>(owned->size()), owned->data(), owner);
}

// A read-only view of `values`, which `owner` keeps alive.
inline py::array_t<double> ReadOnlyView(const std::vector<double>& values, py::handle owner) {
    py::array_t<double> view(static_cast<py::ssize_t>(values.size()), values.data(), owner);
    py::detail::array_proxy(view.ptr())->flags &= ~py::detail::npy_api::NPY_ARRAY_WRITEABLE_;
    return view;
}

// A one-dimensional array of doubles as a vector: one copy of the whole block.
inline std::vector<double> VectorFrom(const py::handle& values, const char* name) {
    const auto array =
        py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(values);
    if (!array || array.ndim() != 1)
        throw py::value_error(std::string(name) + ": expected a one-dimensional array of numbers");
    return std::vector<double>(array.data(), array.data() + array.size());
}

}  // namespace tsc::python
