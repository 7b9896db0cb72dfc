#pragma once

#include <span>
#include <vector>

namespace ceres {
struct CRSMatrix;
class Problem;
}  // namespace ceres

// The covariance of a least-squares solution that survives directions the data
// do not determine: two overlapping peaks trading width for height, a peak far
// outside the data. Such directions get no error instead of a huge or
// meaningless one, and only the parameters that take part in them lose theirs.
namespace tsc::analysis {

struct DeterminedCovariance {
    int size = 0;                    // the Jacobian's columns
    std::vector<double> covariance;  // row-major size²
    std::vector<bool> known;         // per column: determined by the data
    bool someUnknown = false;        // a column is not determined
    double at(int a, int b) const { return covariance[a * size + b]; }
};

// From the Jacobian J at the solution (any column order), the residuals (one
// per row of J) and the degrees of freedom (points − columns, > 0): the
// covariance over the determined directions. Each variance is the larger of
// the usual (JᵀJ)⁻¹·RSS/dof and the sandwich estimate (HC3), which stays
// honest where the noise differs from point to point; the correlations are
// the sandwich's. Eigenvalues of the column-scaled JᵀJ below 1e-12 of the
// largest are undetermined; a column with more than 1 % of its weight in them
// is unknown. Returns every column unknown (and an empty covariance) when the
// decomposition fails. The usual estimate takes the scatter as at least
// `scatterFloor` per point: an exact curve's residuals of almost nothing would
// otherwise give errors far below what its own numbers resolve.
DeterminedCovariance CovarianceOfDetermined(const ceres::CRSMatrix& jacobian,
                                            std::span<const double> residuals, int degreesOfFreedom,
                                            double scatterFloor = 0);

// The same for `problem` at its current parameters, over `blocks` (its
// parameter blocks in column order): `points` residuals and `columns`
// parameters in all. An empty
// covariance when nothing can be estimated (no column, no degree of freedom)
// or the problem cannot be evaluated there.
DeterminedCovariance CovarianceAtSolution(ceres::Problem& problem,
                                          const std::vector<double*>& blocks, int points,
                                          int columns, double scatterFloor = 0);

}  // namespace tsc::analysis
