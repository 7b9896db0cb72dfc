#include "analysis/models/BackgroundModel.h"

#include <cmath>
#include <limits>

namespace tsc::analysis {

BackgroundModel::BackgroundModel(BackgroundKind kind, double T0, double Tend)
    : m_kind(kind), m_T0(T0), m_Tend(Tend), m_span(Tend > T0 ? Tend - T0 : 1) {}

int BackgroundModel::parameterCount() const {
    switch (m_kind) {
        case BackgroundKind::None:
            return 0;
        case BackgroundKind::Constant:
            return 1;
        case BackgroundKind::Linear:
            return 2;
        case BackgroundKind::Exponential:
            return 3;
    }
    return 0;
}

double BackgroundModel::At(const double* p, double T, double* gradient) const {
    switch (m_kind) {
        case BackgroundKind::None:
            return 0;
        case BackgroundKind::Constant:
            if (gradient)
                gradient[0] = 1;
            return p[0];
        case BackgroundKind::Linear: {
            const double t = (T - m_T0) / m_span;
            if (gradient) {
                gradient[0] = 1 - t;
                gradient[1] = t;
            }
            return p[0] * (1 - t) + p[1] * t;
        }
        case BackgroundKind::Exponential: {
            const double e = std::exp((T - m_Tend) / p[2]);
            if (gradient) {
                gradient[0] = 1;
                gradient[1] = e;
                gradient[2] = -p[1] * e * (T - m_Tend) / (p[2] * p[2]);
            }
            return p[0] + p[1] * e;
        }
    }
    return 0;
}

double BackgroundModel::LowerBound(int index) const {
    if (m_kind == BackgroundKind::Exponential && index == 2)
        return 1e-3 * m_span;
    // Every other parameter is a background's value somewhere on the curve, or
    // the amplitude of its rise: a background is light or current that is
    // there, never a negative amount.
    return 0;
}

double BackgroundModel::UpperBound(int index) const {
    if (m_kind == BackgroundKind::Exponential && index == 2)
        return 1e3 * m_span;
    return std::numeric_limits<double>::infinity();
}

BackgroundResult BackgroundModel::Report(const std::vector<double>& p,
                                         const std::vector<double>& covariance,
                                         double scale) const {
    const int m = parameterCount();
    BackgroundResult r;
    r.kind = m_kind;
    if (m == 0)
        return r;
    // Reported values and their Jacobian by the fit's parameters; the errors
    // follow by the delta method, correlations included. The Jacobian leaves
    // out the curve's scale, which multiplies each scaled row's error at the
    // end: squared inside the variance, a scale of 1e-300 or 1e300 would
    // leave no error at all.
    std::vector<double> jacobian(m * m, 0.0);
    std::vector<double> rowScale(m, scale);
    switch (m_kind) {
        case BackgroundKind::None:
            break;
        case BackgroundKind::Constant:
            r.values = {p[0] * scale};
            jacobian = {1};
            break;
        case BackgroundKind::Linear: {
            // From the values at both ends to A + B·T.
            const double slope = (p[1] - p[0]) / m_span;
            r.values = {(p[0] - slope * m_T0) * scale, slope * scale};
            jacobian = {1 + m_T0 / m_span, -m_T0 / m_span, -1 / m_span, 1 / m_span};
            break;
        }
        case BackgroundKind::Exponential: {
            const double shift = std::exp(-m_Tend / p[2]);
            r.values = {p[0] * scale, p[1] * shift * scale, p[2]};
            jacobian = {1,
                        0,
                        0,  //
                        0,
                        shift,
                        p[1] * shift * m_Tend / (p[2] * p[2]),  //
                        0,
                        0,
                        1};
            rowScale[2] = 1;
            break;
        }
    }
    r.stderrs.assign(m, std::numeric_limits<double>::quiet_NaN());
    if (covariance.size() != static_cast<std::size_t>(m * m))
        return r;
    for (int i = 0; i < m; ++i) {
        double variance = 0;
        for (int j = 0; j < m; ++j)
            for (int l = 0; l < m; ++l)
                if (jacobian[i * m + j] != 0 && jacobian[i * m + l] != 0)
                    variance += jacobian[i * m + j] * covariance[j * m + l] * jacobian[i * m + l];
        // No background term is ever held by the user: one without variance
        // stopped at its bound (a slope kept from going negative), and its
        // error is unknown rather than none.
        r.stderrs[i] = variance > 0 ? std::sqrt(variance) * rowScale[i]
                                    : std::numeric_limits<double>::quiet_NaN();
    }
    return r;
}

}  // namespace tsc::analysis
