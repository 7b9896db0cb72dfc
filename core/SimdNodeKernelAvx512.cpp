// Compiled with -mavx512f -mavx512dq -mavx512vl -mfma; called only after the
// dispatch has seen those instruction sets on the processor.
#include "SimdNodeKernel.h"

namespace tsc {

bool SumNodesAvx512(const NodeSumTask& task, const StopPoll& stop, double& sum) {
    // Four vectors side by side (two or three vectors measured slower, six no faster).
    return NodeKernel<VectorPack<Avx512Vector, 4>>::Sum(task, stop, sum);
}

}  // namespace tsc
