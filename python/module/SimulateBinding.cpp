/*
 * Turns the eight Python arguments into the text fields a simulation run reads, runs the
 * calculation with the GIL released, and returns the temperatures and currents as a tuple of two
 * NumPy arrays. Each argument is first written as text, and for non-string values '.' becomes the
 * locale's separator, so the run parses them as it parses typed fields. PointCollector gathers
 * every point and throws Stopped once the shared flag is set, which ends the run quietly with the
 * points so far. A failure message from the run becomes a ValueError, and exponential overflows
 * become a single RuntimeWarning that gives their count.
 */
#include <pybind11/pybind11.h>

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "core/Exceptions.h"
#include "core/Exponential.h"
#include "core/LocaleDecimalSeparator.h"
#include "core/TscRun.h"
#include "presentation/messages/ErrorMessageText.h"
#include "python/module/Bindings.h"
#include "python/module/GilFreeWork.h"
#include "python/module/KeywordOptions.h"
#include "python/module/NumpyArrays.h"

namespace tsc::python {

namespace {

// Collects the points as the command line's CSV writes them, and stops the
// run at the next point once `stop` is set.
class PointCollector : public TscRunObserver {
public:
    // Holds the flag by reference: it must outlive the collector, as the local flag in Simulate
    // does.
    explicit PointCollector(const std::atomic<bool>& stop) : m_stop(stop) {}

    // Thrown from OnPoint only to unwind out of RunTscCalculation; Simulate catches it, so a
    // stopped run returns its points rather than an error.
    struct Stopped {};

    // The point is stored before the flag is read, so the point at which the stop is seen is still
    // returned.
    void OnPoint(const TscPoint& point) override {
        T.push_back(point.T);
        I.push_back(point.I);
        if (m_stop.load(std::memory_order_relaxed))
            throw Stopped{};
    }
    // Only counted here; Simulate reports the total once after the run.
    void OnExpOverflow() override { ++overflows; }

    std::vector<double> T, I;
    long overflows = 0;

private:
    const std::atomic<bool>& m_stop;
};

// A parameter as the window's field would hold it: the text a user types
// for the command line, which the run then reads exactly as it reads
// "--energy 0.8"; with the separator the run reads ("0,8" under a "," locale).
std::string FieldText(const py::handle& value, const char* name, char separator) {
    std::string field = NumberText(value, name);
    // A Python str is passed through as the user's own text; only numbers get the separator
    // swapped in.
    if (!py::isinstance<py::str>(value))
        for (char& c : field)
            if (c == '.')
                c = separator;
    return field;
}

py::tuple Simulate(const py::handle& area, const py::handle& energy, const py::handle& frequency,
                   const py::handle& heatingRate, const py::handle& precision,
                   const py::handle& density, const py::handle& start, const py::handle& end) {
    const char separator = LocaleDecimalSeparator();
    std::array<std::string, kParameterCount> fields;
    // Values and names share one order, and the position is the index the run's field callback
    // asks for.
    const std::array<const py::handle*, kParameterCount> values = {
        &area, &energy, &frequency, &heatingRate, &precision, &density, &start, &end};
    const std::array<const char*, kParameterCount> names = {
        "area", "energy", "frequency", "heating_rate", "precision", "density", "start", "end"};
    for (int index = 0; index < kParameterCount; ++index)
        fields[index] = FieldText(*values[index], names[index], separator);

    std::atomic<bool> stop{false};
    PointCollector points(stop);
    // The lambda runs without the GIL, so the error is kept as text and raised as a Python
    // exception only after RunWithoutGil returns.
    std::string failure;
    RunWithoutGil(
        [&] {
            TscCalculationState state;
            try {
                RunTscCalculation([&](int index) { return fields[index]; }, state, points);
            } catch (const PointCollector::Stopped&) {
            } catch (const Exception& error) {
                failure = WithFullStop(error.Message());
            }
        },
        stop);
    // A failure takes precedence: no arrays are returned and no overflow warning is issued.
    if (!failure.empty())
        throw py::value_error(failure);
    // For example, 3 overflows give the report text followed by " (3 times)"; exactly 1 gives " (1
    // time)".
    if (points.overflows > 0)
        PyErr_WarnEx(PyExc_RuntimeWarning,
                     (std::string(kExpOverflowReport) + " (" + std::to_string(points.overflows) +
                      (points.overflows == 1 ? " time)" : " times)"))
                         .c_str(),
                     1);
    // The vectors are moved into arrays that own them, so no point is copied.
    return py::make_tuple(ArrayTakingOver(std::move(points.T)),
                          ArrayTakingOver(std::move(points.I)));
}

}  // namespace

void AddSimulation(py::module_& module) {
    module.def("simulate", &Simulate, py::arg("area"), py::arg("energy"), py::arg("frequency"),
               py::arg("heating_rate"), py::arg("precision"), py::arg("density"), py::arg("start"),
               py::arg("end"));
}

}  // namespace tsc::python
