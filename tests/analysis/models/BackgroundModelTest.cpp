#include "analysis/models/BackgroundModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FitTolerance.h"

namespace tsc::analysis {
namespace {

using test::WithinRelative;

struct Case {
    BackgroundKind kind;
    std::vector<double> parameters;  // the fit's own
};

const Case kCases[] = {
    {BackgroundKind::Constant, {0.03}},
    {BackgroundKind::Linear, {0.02, 0.05}},
    {BackgroundKind::Exponential, {0.01, 0.2, 40}},
};
constexpr double kT0 = 300, kTend = 500;

TEST(BackgroundModelTest, GradientMatchesDifferences) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const BackgroundModel model(c.kind, kT0, kTend);
        for (double T : {310.0, 420.0, 495.0}) {
            std::vector<double> gradient(c.parameters.size());
            model.At(c.parameters.data(), T, gradient.data());
            for (std::size_t j = 0; j < c.parameters.size(); ++j) {
                std::vector<double> up = c.parameters, down = c.parameters;
                const double step = 1e-6 * std::max(1.0, std::fabs(c.parameters[j]));
                up[j] += step;
                down[j] -= step;
                const double difference =
                    (model.At(up.data(), T, nullptr) - model.At(down.data(), T, nullptr)) /
                    (2 * step);
                // Central differences of these smooth functions are good to ~1e-9.
                EXPECT_NEAR(difference, gradient[j], 1e-7);
            }
        }
    }
}

// The reported A; A, B; A, B, C put into A + B·T or A + B·exp(T/C) give back
// the fit's background in the curve's units.
TEST(BackgroundModelTest, ReportedFormGivesTheSameCurve) {
    const double scale = 3e-12;
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const BackgroundModel model(c.kind, kT0, kTend);
        const BackgroundResult r = model.Report(c.parameters, {}, scale);
        ASSERT_EQ(c.parameters.size(), r.values.size());
        for (double T : {300.0, 400.0, 500.0}) {
            double reported = r.values[0];
            if (c.kind == BackgroundKind::Linear)
                reported += r.values[1] * T;
            if (c.kind == BackgroundKind::Exponential)
                reported += r.values[1] * std::exp(T / r.values[2]);
            EXPECT_TRUE(
                WithinRelative(model.At(c.parameters.data(), T, nullptr) * scale, reported, 1e-13));
        }
        for (double e : r.stderrs)
            EXPECT_TRUE(std::isnan(e));  // no covariance given
    }
}

// From the values a and e at both ends, A = (a − (e − a)·T0/span)·scale: its
// variance takes the correlation of a and e in.
TEST(BackgroundModelTest, ErrorsFollowTheCovariance) {
    const BackgroundModel model(BackgroundKind::Linear, kT0, kTend);
    const std::vector<double> covariance = {1e-4, 0.5e-4, 0.5e-4, 1e-4};
    const BackgroundResult r = model.Report({0.02, 0.05}, covariance, 10);
    // T0/span = 1.5: A = 10·(2.5·a − 1.5·e), var A = 100·1e-4·(2.5² + 1.5² − 2·2.5·1.5·0.5)
    // = 4.75e-2; B = 10·(e − a)/200, var B = (10/200)²·1e-4·(1 + 1 − 2·0.5).
    EXPECT_TRUE(WithinRelative(std::sqrt(4.75e-2), r.stderrs[0], 1e-12));
    EXPECT_TRUE(WithinRelative(10 * 1e-2 / 200, r.stderrs[1], 1e-12));
}

// Currents of 1e-300 or 1e300 have errors of their own size: the scale, once
// squared inside the variance, left every one unknown.
TEST(BackgroundModelTest, ErrorsKeepTheirSizeAtAnyScale) {
    const std::vector<double> covariance = {1e-4, 0.5e-4, 0.5e-4, 1e-4};
    for (const BackgroundKind kind : {BackgroundKind::Constant, BackgroundKind::Linear}) {
        const BackgroundModel model(kind, kT0, kTend);
        const int m = model.parameterCount();
        const std::vector<double> square(covariance.begin(), covariance.begin() + m * m);
        const std::vector<double> p = {0.02, 0.05};
        const BackgroundResult unit = model.Report({p.begin(), p.begin() + m}, square, 1);
        for (const double scale : {1e-300, 1e300}) {
            SCOPED_TRACE(scale);
            const BackgroundResult r = model.Report({p.begin(), p.begin() + m}, square, scale);
            for (int i = 0; i < m; ++i)
                EXPECT_TRUE(WithinRelative(unit.stderrs[i] * scale, r.stderrs[i], 1e-12))
                    << r.stderrs[i];
        }
    }
    const BackgroundModel exponential(BackgroundKind::Exponential, kT0, kTend);
    const std::vector<double> covariance3 = {1e-4, 0, 0, 0, 1e-4, 0, 0, 0, 4};
    const BackgroundResult unit = exponential.Report({0.02, 0.05, 80}, covariance3, 1);
    const BackgroundResult tiny = exponential.Report({0.02, 0.05, 80}, covariance3, 1e-300);
    EXPECT_TRUE(WithinRelative(unit.stderrs[0] * 1e-300, tiny.stderrs[0], 1e-12));
    EXPECT_TRUE(WithinRelative(unit.stderrs[1] * 1e-300, tiny.stderrs[1], 1e-12));
    EXPECT_TRUE(WithinRelative(unit.stderrs[2], tiny.stderrs[2], 1e-12));  // C is in kelvin
}

}  // namespace
}  // namespace tsc::analysis
