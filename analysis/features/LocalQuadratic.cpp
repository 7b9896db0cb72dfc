#include "analysis/features/LocalQuadratic.h"

#include <algorithm>
#include <cmath>

namespace tsc::analysis {

LocalQuadratic FitLocalQuadratic(const std::vector<double>& T, const std::vector<double>& y,
                                 std::size_t i, std::size_t half) {
    const std::size_t lo = i >= half ? i - half : 0;
    const std::size_t hi = std::min(T.size() - 1, i + half);
    const double scale = std::max(T[hi] - T[i], T[i] - T[lo]);
    // Normal equations in d = (T − T[i])/scale, whose moments stay of order one.
    double s[5] = {0, 0, 0, 0, 0}, r[3] = {0, 0, 0};
    for (std::size_t j = lo; j <= hi; ++j) {
        const double d = (T[j] - T[i]) / scale;
        double p = 1;
        for (int q = 0; q < 5; ++q, p *= d) {
            s[q] += p;
            if (q < 3)
                r[q] += p * y[j];
        }
    }
    // The symmetric 3×3 matrix [[s0 s1 s2][s1 s2 s3][s2 s3 s4]], inverted by
    // cofactors; only the rows of the value and the second derivative are needed.
    const double c00 = s[2] * s[4] - s[3] * s[3], c01 = s[2] * s[3] - s[1] * s[4],
                 c02 = s[1] * s[3] - s[2] * s[2], c12 = s[1] * s[2] - s[0] * s[3],
                 c22 = s[0] * s[2] - s[1] * s[1];
    const double det = s[0] * c00 + s[1] * c01 + s[2] * c02;
    LocalQuadratic q;
    if (!(std::fabs(det) > 0))
        return q;
    q.value = (c00 * r[0] + c01 * r[1] + c02 * r[2]) / det;
    q.second = 2 * (c02 * r[0] + c12 * r[1] + c22 * r[2]) / det / (scale * scale);
    q.valueLeverage = c00 / det;
    q.secondVariance = 4 * c22 / det / (scale * scale * scale * scale);
    return q;
}

}  // namespace tsc::analysis
