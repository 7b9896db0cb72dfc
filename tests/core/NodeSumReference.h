#pragma once

#include <cstdint>

#include "core/Exponential.h"
#include "core/ExtendedArithmetic.h"
#include "core/SimdNodeSum.h"
#include "core/TscParameters.h"

// The node loop of a step written out with x87 statements, for checking the
// SIMD kernels against, and the task of a step from physical parameters as the
// fast sweep forms it.
namespace tsc::test {

// `exp` is the exponential to sum with: RoundedExpMpfr where speed does not
// matter, RoundedExp in long checks.
template <typename Exp>
double ReferenceNodeSum(const NodeSumTask& task, Exp exp) {
    double sum = 0;
    const double last = static_cast<double>(task.nodes);
    for (double i = 1; i <= last; i = i + 1) {
        const double x = static_cast<double>(static_cast<Extended>(i) * task.h + task.To);
        const double y = static_cast<double>(static_cast<Extended>(task.negE) /
                                             (static_cast<Extended>(task.k) * x));
        const Extended f = y > kExpUnderflowThreshold ? exp(y) : 0.0L;
        sum = static_cast<double>(f + sum);
    }
    return sum;
}

// The step at temperature T of a sweep with energy E [eV], start To and n.
inline NodeSumTask StepTask(double E, double To, double T, double n) {
    NodeSumTask task;
    task.negE = -static_cast<double>(static_cast<Extended>(E) * kElectronVolt);
    task.To = To;
    task.k = kBoltzmann;
    task.h = static_cast<double>((static_cast<Extended>(T) - To) / n);
    const Extended nMinusOne = static_cast<Extended>(n) - 1;
    task.nodes = nMinusOne >= 1 ? static_cast<std::uint64_t>(nMinusOne) : 0;
    return task;
}

}  // namespace tsc::test
