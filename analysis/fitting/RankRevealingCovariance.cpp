#include "analysis/fitting/RankRevealingCovariance.h"

#include <ceres/crs_matrix.h>
#include <ceres/problem.h>

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tsc::analysis {

DeterminedCovariance CovarianceOfDetermined(const ceres::CRSMatrix& J,
                                            std::span<const double> residuals, int degreesOfFreedom,
                                            double scatterFloor) {
    const int p = J.num_cols;
    DeterminedCovariance result;
    result.size = p;
    result.known.assign(p, false);
    result.someUnknown = p > 0;
    if (p == 0 || degreesOfFreedom <= 0 || static_cast<int>(residuals.size()) != J.num_rows)
        return result;

    // 1. JᵀJ with each column scaled to unit length, so that the eigenvalues
    //    compare directions and not units. Its eigenvectors with eigenvalues
    //    below 1e-12 of the largest (a condition of 1e6 in J) are what the data
    //    do not determine; a parameter with more than 1 % of its weight in them
    //    is unknown, the others get the covariance of the determined directions.
    Eigen::MatrixXd normal = Eigen::MatrixXd::Zero(p, p);
    std::vector<std::pair<int, double>> row;
    auto rowOf = [&](int r) {
        row.clear();
        for (int i = J.rows[r]; i < J.rows[r + 1]; ++i)
            row.emplace_back(J.cols[i], J.values[i]);
    };
    for (int r = 0; r < J.num_rows; ++r) {
        rowOf(r);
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
    Eigen::MatrixXd inverse = Eigen::MatrixXd::Zero(p, p);
    std::vector<double> undetermined(p, 0.0);
    for (int e = 0; e < p; ++e) {
        if (!(largest > 0) || values(e) <= 1e-12 * largest) {
            for (int j = 0; j < p; ++j)
                undetermined[j] += vectors(j, e) * vectors(j, e);
            continue;
        }
        inverse += vectors.col(e) * vectors.col(e).transpose() / values(e);
    }
    // (JᵀJ)⁺ over the determined directions.
    inverse = scale.asDiagonal() * inverse * scale.asDiagonal();

    // 2. The usual estimate: the data's scatter, unknown, taken from the
    //    residuals themselves with n − p degrees of freedom.
    double squares = 0;
    for (double r : residuals)
        squares += r * r;
    const Eigen::MatrixXd usual =
        inverse * std::max(squares / degreesOfFreedom, scatterFloor * scatterFloor);

    // 3. The sandwich (JᵀJ)⁺·Σ rᵢ²/(1 − hᵢ)²·JᵢᵀJᵢ·(JᵀJ)⁺, with hᵢ the point's
    //    leverage (HC3): it holds where the scatter differs from point to point
    //    (counts, noise proportional to the signal), where the usual estimate
    //    gives the tall peaks errors that are too small.
    Eigen::MatrixXd sandwich = Eigen::MatrixXd::Zero(p, p);
    Eigen::VectorXd q(p);
    for (int r = 0; r < J.num_rows; ++r) {
        rowOf(r);
        q.setZero();
        for (const auto& [a, va] : row)
            q += inverse.col(a) * va;
        double leverage = 0;
        for (const auto& [a, va] : row)
            leverage += va * q(a);
        // A point that alone fixes a direction would divide by about zero.
        const double keep = std::max(1 - leverage, 0.1);
        sandwich += q * q.transpose() * (residuals[r] * residuals[r] / (keep * keep));
    }

    // 4. Each variance the larger of the two, so that neither kind of noise
    //    makes an error too small (the sandwich scatters more from curve to
    //    curve where the noise is even); correlations from the sandwich.
    Eigen::VectorXd sigma(p);
    for (int j = 0; j < p; ++j)
        sigma(j) = std::sqrt(std::max({usual(j, j), sandwich(j, j), 0.0}));
    result.covariance.resize(static_cast<std::size_t>(p) * p);
    for (int a = 0; a < p; ++a)
        for (int b = 0; b < p; ++b) {
            const double spread = std::sqrt(std::max(sandwich(a, a) * sandwich(b, b), 0.0));
            const double correlation = a == b ? 1 : spread > 0 ? sandwich(a, b) / spread : 0;
            result.covariance[a * p + b] = correlation * sigma(a) * sigma(b);
        }
    result.someUnknown = false;
    for (int j = 0; j < p; ++j) {
        result.known[j] = undetermined[j] <= 0.01 && scale(j) > 0;
        result.someUnknown = result.someUnknown || !result.known[j];
    }
    return result;
}

DeterminedCovariance CovarianceAtSolution(ceres::Problem& problem,
                                          const std::vector<double*>& blocks, int points,
                                          int columns, double scatterFloor) {
    ceres::Problem::EvaluateOptions options;
    options.parameter_blocks = blocks;
    ceres::CRSMatrix J;
    std::vector<double> residuals;
    if (columns == 0 || points <= columns ||
        !problem.Evaluate(options, nullptr, &residuals, nullptr, &J))
        return {};
    return CovarianceOfDetermined(J, residuals, points - columns, scatterFloor);
}

}  // namespace tsc::analysis
