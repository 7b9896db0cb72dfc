/*
 * Fits a polynomial in (x − x0) by generalized least squares. It checks the sizes and
 * Cholesky-factors the covariance Σ = L·Lᵀ. It then whitens the design matrix and the values by
 * solving with L, and solves the whitened problem by column-pivoting QR. The result carries χ² of
 * the whitened residuals and the coefficient covariance (WᵀW)⁻¹, with W the whitened design.
 */
#include "analysis/dielectric/CorrelatedPolynomialFit.h"

#include <Eigen/Dense>

#include <stdexcept>

namespace tsc::analysis {

CorrelatedPolynomial FitCorrelatedPolynomial(std::span<const double> x, std::span<const double> y,
                                             std::span<const double> covariance, int degree,
                                             double x0) {
    const Eigen::Index n = static_cast<Eigen::Index>(x.size());
    const Eigen::Index p = degree + 1;
    if (static_cast<Eigen::Index>(y.size()) != n ||
        static_cast<Eigen::Index>(covariance.size()) != n * n)
        throw std::invalid_argument("FitCorrelatedPolynomial: sizes differ");
    if (degree < 0 || n < p)
        throw std::invalid_argument("FitCorrelatedPolynomial: too few points");

    // The caller's buffer is read as row-major with no copy. LLT reads only its lower triangle.
    const Eigen::Map<const Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>>
        sigma(covariance.data(), n, n);
    const Eigen::LLT<Eigen::MatrixXd> cholesky(sigma);
    if (cholesky.info() != Eigen::Success)
        throw std::invalid_argument("FitCorrelatedPolynomial: covariance not positive definite");

    Eigen::MatrixXd design(n, p);
    Eigen::VectorXd values(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        double power = 1;
        for (Eigen::Index k = 0; k < p; ++k) {
            design(i, k) = power;
            // The columns are 1, (x−x0), (x−x0)², and so on. For x {1,2,3}, x0 0 and degree 1, the
            // rows are {1,1}, {1,2}, {1,3}.
            power *= x[static_cast<std::size_t>(i)] - x0;
        }
        values(i) = y[static_cast<std::size_t>(i)];
    }
    // Whitened by L⁻¹ with Σ = L·Lᵀ, the problem is an ordinary least-squares
    // one; QR keeps the digits that the normal equations would square away.
    const Eigen::MatrixXd whiteDesign = cholesky.matrixL().solve(design);
    const Eigen::VectorXd whiteValues = cholesky.matrixL().solve(values);
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(whiteDesign);
    // Too few distinct x values leave QR short of rank. For example, every x equal with degree 1
    // gives rank 1.
    if (qr.rank() < p)
        throw std::invalid_argument("FitCorrelatedPolynomial: the x do not determine the terms");
    const Eigen::VectorXd solution = qr.solve(whiteValues);
    // This is the covariance the given Σ implies, with no χ² rescaling.
    const Eigen::MatrixXd parameterCovariance = (whiteDesign.transpose() * whiteDesign).inverse();

    CorrelatedPolynomial result;
    result.x0 = x0;
    result.points = x.size();
    // This equals rᵀΣ⁻¹r of the unwhitened residuals r.
    result.chiSquared = (whiteValues - whiteDesign * solution).squaredNorm();
    for (Eigen::Index k = 0; k < p; ++k) {
        result.coefficients.push_back(solution(k));
        // Stored row-major, so variance(k) reads index k·p + k.
        for (Eigen::Index m = 0; m < p; ++m)
            result.covariance.push_back(parameterCovariance(k, m));
    }
    return result;
}

}  // namespace tsc::analysis
