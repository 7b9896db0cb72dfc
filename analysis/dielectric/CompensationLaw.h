#pragma once

#include <cstddef>
#include <optional>
#include <span>

// The compensation law of a set of relaxations: when their Arrhenius lines
// ln τ = ln τ0 + E/kT meet at one point (Tc, τc),
//   ln τ0 = ln τc − E/(k·Tc),
// a straight line of ln τ0 against E with slope −1/(kTc) and intercept ln τc.
namespace tsc::analysis {

// One relaxation's E and ln τ0 with their errors and their correlation (the
// fit of one peak ties them closely: a larger E with a smaller τ0 keeps Tm).
struct CompensationPoint {
    double E_eV = 0, E_eV_stderr = 0;
    double lnTau0 = 0, lnTau0_stderr = 0;
    double correlation = 0;
};

struct CompensationLine {
    double slope_per_eV = 0, slope_stderr = 0;  // −1/(kTc)
    double lnTauc = 0, lnTauc_stderr = 0;       // the intercept at E = 0
    double covariance = 0;                      // of slope and intercept
    // NaN when ln τ0 does not fall with E: the lines then meet at no positive T.
    double Tc_K = 0, Tc_K_stderr = 0;
    double tauc_s = 0, tauc_s_stderr = 0;  // exp(ln τc); its error by the delta method
    double r_squared = 0;                  // of the points about the line, unweighted
    // Σ of the squared residuals over their variances, on n − 2 degrees of freedom.
    double chi_squared = 0;
    std::size_t degrees_of_freedom = 0;
    // The χ² that the points' errors alone exceed once in a thousand: above it,
    // the points do not lie on one line.
    double chi_squared_limit = 0;
};

// The line through three points or more (nullopt with fewer, or when they
// share one E). Each point counts with the variance of its distance from the
// line along ln τ0, σ²(ln τ0) + b²σ²(E) − 2b·cov, which holds its correlated
// errors honestly; b is found again until it settles. The errors come from
// the weights, scaled up by √(χ²/(n − 2)) when the points scatter more than
// their errors say. Points on ln τ0 = −60 − E/(k·400 K) give back Tc = 400 K
// and τc = e^−60 s.
std::optional<CompensationLine> FitCompensationLine(std::span<const CompensationPoint> points);

}  // namespace tsc::analysis
