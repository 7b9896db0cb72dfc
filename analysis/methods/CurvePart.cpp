/*
 * Copies, in order and with the source, the points whose T lies in [from_K, to_K] with both ends
 * included; a reversed range gives an empty curve.
 */
#include "analysis/methods/CurvePart.h"

namespace tsc::analysis {

MeasuredCurve PointsBetween(const MeasuredCurve& curve, double from_K, double to_K) {
    MeasuredCurve part;
    part.source = curve.source;
    for (std::size_t i = 0; i < curve.size(); ++i) {
        if (curve.T[i] >= from_K && curve.T[i] <= to_K) {
            part.T.push_back(curve.T[i]);
            part.I.push_back(curve.I[i]);
        }
    }
    return part;
}

}  // namespace tsc::analysis
