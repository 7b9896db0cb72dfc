#include "analysis/fitting/RankRevealingCovariance.h"

#include <ceres/crs_matrix.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tsc::analysis {
namespace {

// A straight line a + b·x on 0 ≤ x ≤ 1: its Jacobian, and the usual
// (JᵀJ)⁻¹·RSS/(n − 2) standard error of b worked out by hand.
constexpr int kPoints = 200;

ceres::CRSMatrix LineJacobian() {
    ceres::CRSMatrix J;
    J.num_rows = kPoints;
    J.num_cols = 2;
    for (int i = 0; i < kPoints; ++i) {
        J.rows.push_back(2 * i);
        J.cols.insert(J.cols.end(), {0, 1});
        J.values.insert(J.values.end(), {1.0, i / (kPoints - 1.0)});
    }
    J.rows.push_back(2 * kPoints);
    return J;
}

double UsualSlopeError(const std::vector<double>& r) {
    double mean = 0, squares = 0, rss = 0;
    for (int i = 0; i < kPoints; ++i)
        mean += i / (kPoints - 1.0) / kPoints;
    for (int i = 0; i < kPoints; ++i) {
        squares += std::pow(i / (kPoints - 1.0) - mean, 2);
        rss += r[i] * r[i];
    }
    return std::sqrt(rss / (kPoints - 2) / squares);
}

// Even scatter: the usual error (the sandwich agrees within a few per cent and
// the larger is kept). Scatter ten times larger at one end, where the slope is
// decided: the sandwich's larger error, as the usual estimate understates it.
TEST(RankRevealingCovarianceTest, ErrorsHoldWhenTheScatterIsUneven) {
    std::vector<double> even(kPoints), uneven(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double sign = i % 2 == 0 ? 1 : -1;
        even[i] = sign;
        uneven[i] = sign * (1 + 9 * std::pow(i / (kPoints - 1.0), 4));
    }
    const ceres::CRSMatrix J = LineJacobian();
    const DeterminedCovariance a = CovarianceOfDetermined(J, even, kPoints - 2);
    ASSERT_FALSE(a.someUnknown);
    EXPECT_GE(std::sqrt(a.at(1, 1)), UsualSlopeError(even) * (1 - 1e-12));
    EXPECT_LE(std::sqrt(a.at(1, 1)), UsualSlopeError(even) * 1.05);
    const DeterminedCovariance b = CovarianceOfDetermined(J, uneven, kPoints - 2);
    EXPECT_GT(std::sqrt(b.at(1, 1)), UsualSlopeError(uneven) * 1.3);
}

}  // namespace
}  // namespace tsc::analysis
