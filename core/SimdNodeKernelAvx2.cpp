// Compiled with -mavx2 -mfma; called only after the dispatch has seen those
// instruction sets on the processor.
#include "SimdNodeKernel.h"

namespace tsc {

bool SumNodesAvx2(const NodeSumTask& task, const StopPoll& stop, double& sum) {
    // Four vectors side by side (two or three vectors measured slower).
    return NodeKernel<VectorPack<Avx2Vector, 4>>::Sum(task, stop, sum);
}

}  // namespace tsc
