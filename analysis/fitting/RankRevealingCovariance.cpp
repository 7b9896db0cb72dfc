#include "analysis/fitting/RankRevealingCovariance.h"

#include <ceres/crs_matrix.h>

#include <Eigen/Dense>

#include <cmath>
#include <utility>

namespace tsc::analysis {

DeterminedCovariance CovarianceOfDetermined(const ceres::CRSMatrix& J, double residualSumOfSquares,
                                            int degreesOfFreedom) {
    const int p = J.num_cols;
    DeterminedCovariance result;
    result.size = p;
    result.known.assign(p, false);
    result.someUnknown = p > 0;
    if (p == 0 || degreesOfFreedom <= 0)
        return result;

    // JᵀJ with each column scaled to unit length, so that the eigenvalues
    // compare directions and not units. Its eigenvectors with eigenvalues below
    // 1e-12 of the largest (a condition of 1e6 in J) are what the data do not
    // determine; a parameter with more than 1 % of its weight in them is
    // unknown, the others get the covariance of the determined directions.
    Eigen::MatrixXd normal = Eigen::MatrixXd::Zero(p, p);
    std::vector<std::pair<int, double>> row;
    for (int r = 0; r < J.num_rows; ++r) {
        row.clear();
        for (int i = J.rows[r]; i < J.rows[r + 1]; ++i)
            row.emplace_back(J.cols[i], J.values[i]);
        for (const auto& [a, va] : row)
            for (const auto& [b, vb] : row)
                normal(a, b) += va * vb;
    }
    Eigen::VectorXd scale(p);
    for (int j = 0; j < p; ++j)
        scale(j) = normal(j, j) > 0 ? 1 / std::sqrt(normal(j, j)) : 0;
    const Eigen::MatrixXd scaled = scale.asDiagonal() * normal * scale.asDiagonal();
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(scaled);
    if (eigen.info() != Eigen::Success)
        return result;
    const Eigen::VectorXd& values = eigen.eigenvalues();
    const Eigen::MatrixXd& vectors = eigen.eigenvectors();
    const double largest = values(p - 1);
    Eigen::MatrixXd covariance = Eigen::MatrixXd::Zero(p, p);
    std::vector<double> undetermined(p, 0.0);
    for (int e = 0; e < p; ++e) {
        if (!(largest > 0) || values(e) <= 1e-12 * largest) {
            for (int j = 0; j < p; ++j)
                undetermined[j] += vectors(j, e) * vectors(j, e);
            continue;
        }
        covariance += vectors.col(e) * vectors.col(e).transpose() / values(e);
    }
    // The data's scatter is unknown; it is taken from the residuals themselves.
    covariance = scale.asDiagonal() * covariance * scale.asDiagonal();
    covariance *= residualSumOfSquares / degreesOfFreedom;

    result.covariance.resize(static_cast<std::size_t>(p) * p);
    for (int a = 0; a < p; ++a)
        for (int b = 0; b < p; ++b)
            result.covariance[a * p + b] = covariance(a, b);
    result.someUnknown = false;
    for (int j = 0; j < p; ++j) {
        result.known[j] = undetermined[j] <= 0.01 && scale(j) > 0;
        result.someUnknown = result.someUnknown || !result.known[j];
    }
    return result;
}

}  // namespace tsc::analysis
