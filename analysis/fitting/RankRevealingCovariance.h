#pragma once

#include <vector>

namespace ceres {
struct CRSMatrix;
}

// The covariance of a least-squares solution that survives directions the data
// do not determine: two overlapping peaks trading width for height, a peak far
// outside the data. Such directions get no error instead of a huge or
// meaningless one, and only the parameters that take part in them lose theirs.
namespace tsc::analysis {

struct DeterminedCovariance {
    int size = 0;                    // the Jacobian's columns
    std::vector<double> covariance;  // row-major size², scaled by the residual variance
    std::vector<bool> known;         // per column: determined by the data
    bool someUnknown = false;        // a column is not determined
    double at(int a, int b) const { return covariance[a * size + b]; }
};

// From the Jacobian J at the solution (any column order), the residual sum of
// squares and the degrees of freedom (points − columns, > 0): the covariance
// (JᵀJ)⁻¹·RSS/dof over the determined directions. Eigenvalues of the
// column-scaled JᵀJ below 1e-12 of the largest are undetermined; a column with
// more than 1 % of its weight in them is unknown. Returns every column unknown
// (and an empty covariance) when the decomposition fails.
DeterminedCovariance CovarianceOfDetermined(const ceres::CRSMatrix& jacobian,
                                            double residualSumOfSquares, int degreesOfFreedom);

}  // namespace tsc::analysis
