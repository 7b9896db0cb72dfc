#pragma once

#include <vector>

#include "analysis/fitting/FitTypes.h"

// The backgrounds under the peaks, in the fit's scale. Inside the fit each is
// parameterised so that its parameters are of order one over the curve:
//   constant     a                          a ≥ 0
//   linear       a·(1 − t) + e·t, t = (T − T0)/span   a, e ≥ 0: its values at both ends
//   exponential  a + β·exp((T − Tend)/C)    a, β ≥ 0, C > 0
// and reported as A; A + B·T; A + B·exp(T/C) in the curve's own units.
namespace tsc::analysis {

class BackgroundModel {
public:
    BackgroundModel(BackgroundKind kind, double T0, double Tend);
    BackgroundKind kind() const { return m_kind; }
    int parameterCount() const;
    // The value at T, and its derivatives by the parameters into `gradient`
    // (parameterCount() of them) unless it is null.
    double At(const double* parameters, double T, double* gradient) const;
    // The fit's parameters as the user reads them, with their standard errors
    // from the parameters' covariance (row-major, parameterCount()²; empty: none).
    BackgroundResult Report(const std::vector<double>& parameters,
                            const std::vector<double>& covariance, double scale) const;

    // Bounds of each parameter (the exponential's C must stay positive).
    double LowerBound(int index) const;
    double UpperBound(int index) const;

private:
    BackgroundKind m_kind;
    double m_T0, m_Tend, m_span;
};

}  // namespace tsc::analysis
