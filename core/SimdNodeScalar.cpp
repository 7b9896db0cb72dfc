#include <cmath>

#include "Exponential.h"
#include "ExtendedArithmetic.h"
#include "RoundedExp.h"
#include "SimdNodeSum.h"

namespace tsc {

bool SimdDomainHolds(const NodeSumTask& task) {
    // Sizes that keep every intermediate of the kernels (i·h, k·x, the quotient,
    // their extended rounding grids) normal, with room to spare.
    constexpr double kSmall = 0x1p-200;
    constexpr double kLarge = 0x1p200;
    if (!(task.negE <= -kSmall && task.negE >= -kLarge))
        return false;
    if (!(task.To >= kSmall && task.To <= kLarge) || !(task.k >= kSmall && task.k <= kLarge))
        return false;
    if (task.nodes == 0 || task.nodes >= (std::uint64_t{1} << 52))
        return false;
    if (task.h == 0)
        return true;
    // To·2^-40 <= i·h <= To·2^50 for every node: the error of the double sum
    // RN53(i·h) + To and the extended remainder of i·h then add exactly.
    if (!(task.h >= task.To * 0x1p-39))
        return false;
    return static_cast<double>(task.nodes) * task.h <= task.To * 0x1p49;
}

void ExactScaledNode(const NodeSumTask& task, double i, double& hi, double& lo) {
    // The statements of the fast step's node loop.
    const double x = static_cast<double>(static_cast<Extended>(i) * task.h + task.To);
    const double y =
        static_cast<double>(static_cast<Extended>(task.negE) / (static_cast<Extended>(task.k) * x));
    if (!(y > kExpUnderflowThreshold)) {
        hi = 0;
        lo = 0;
        return;
    }
    const Extended scaled = RoundedExp(y) * static_cast<Extended>(kFactorScale);
    hi = static_cast<double>(scaled);
    lo = static_cast<double>(scaled - hi);
}

double ExactChainAdd(double hi, double lo, double sum) {
    // hi + lo is exact in extended precision: it is the factor itself.
    return static_cast<double>((static_cast<Extended>(hi) + lo) + sum);
}

}  // namespace tsc
