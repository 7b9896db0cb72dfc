#include "analysis/models/ExponentialIntegral.h"

#include <gtest/gtest.h>

#include <boost/math/special_functions/expint.hpp>
#include <cmath>
#include <vector>

#include "FitTolerance.h"

namespace tsc::analysis {
namespace {

using test::WithinRelative;

// e^x·E2(x), values from an independent implementation (SciPy's expn).
TEST(ScaledE2Test, KnownValues) {
    struct Case {
        double x, expected;
    };
    const Case cases[] = {
        {0.5, 0.53854468375814},    // below 1: Boost's series
        {1, 0.40365263767680},      // the switch to the continued fraction
        {100, 0.0098057713266982},  // deep in the continued fraction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // 13 digits are quoted.
        EXPECT_TRUE(WithinRelative(c.expected, ScaledE2(c.x), 2e-13));
    }
}

// Where E2 itself underflows a double (x > 700) its scaled form is still ~1/(x + 2).
TEST(ScaledE2Test, LargeArgumentsStayInRange) {
    for (double x : {700.0, 800.0, 5000.0}) {
        SCOPED_TRACE(x);
        // The asymptotic series 1/x·(1 − 2/x + 6/x² − …) to three terms.
        const double series = (1 - 2 / x + 6 / (x * x) - 24 / (x * x * x)) / x;
        EXPECT_TRUE(WithinRelative(series, ScaledE2(x), 1e-9));
    }
}

// Many arguments at once, in groups that mix the two methods and a last group
// not full, against Boost's E2 times e^x up to where that product still fits a
// double.
TEST(ScaledE2Test, AllAtOnceMatchesBoost) {
    std::vector<double> x;
    for (double v = 0.3; v < 700; v *= 1.013)
        x.push_back(v);
    ASSERT_NE(0u, x.size() % 4);
    std::vector<double> values(x.size());
    ScaledE2(x, values);
    for (std::size_t i = 0; i < x.size(); ++i) {
        SCOPED_TRACE(x[i]);
        // Boost's E2 and the product each round by an ulp or two.
        EXPECT_TRUE(
            WithinRelative(std::exp(x[i]) * boost::math::expint(2, x[i]), values[i], 4e-15));
    }
}

// ∫T0..T exp(−a/u) du by Simpson's rule in extended precision, scaled by e^(a/T)
// like the value under test.
long double ScaledIntegralBySimpson(long double a, long double T0, long double T) {
    const int n = 100000;
    const long double h = (T - T0) / n;
    const long double x = a / T;
    auto f = [&](long double u) { return std::exp(x - a / u); };
    long double sum = f(T0) + f(T);
    for (int i = 1; i < n; ++i)
        sum += (i % 2 ? 4 : 2) * f(T0 + i * h);
    return sum * h / 3;
}

// The exact integral against quadrature across x = a/T from 1 to 800, over short
// and long ranges: where E2 is large, where it underflows, and where the two
// terms of T·E2(x) − T0·E2(x0) nearly cancel.
TEST(BoltzmannIntegralTest, MatchesQuadrature) {
    struct Case {
        double x, T, T0;
    };
    const Case cases[] = {
        {1, 400, 200}, {5, 400, 300}, {30, 350, 250},  {100, 500, 450},
        {400, 60, 50}, {800, 30, 28}, {800, 30, 29.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << ", T0 " << c.T0 << ", T " << c.T);
        const double a = c.x * c.T;
        const BoltzmannIntegral integral(a, c.T0);
        // Simpson's own error with 100000 intervals is below 1e-12 here.
        EXPECT_TRUE(WithinRelative(static_cast<double>(ScaledIntegralBySimpson(a, c.T0, c.T)),
                                   integral.At(c.T).scaledF, 1e-11));
    }
}

// The derivative by a, −(E1(x) − E1(x0)), against a central difference of F.
TEST(BoltzmannIntegralTest, DerivativeMatchesDifference) {
    const double T0 = 250, T = 350, a = 30 * T;
    const double step = 1e-5 * a;
    const double x = a / T;
    auto F = [&](double aa) {
        return static_cast<double>(ScaledIntegralBySimpson(aa, T0, T)) * std::exp(-aa / T + x);
    };
    const double difference = (F(a + step) - F(a - step)) / (2 * step);
    // The difference's truncation error is about (step/T)²/6 ≈ 1.5e-8.
    EXPECT_TRUE(WithinRelative(-difference, BoltzmannIntegral(a, T0).At(T).scaledE1Change, 1e-7));
}

TEST(BoltzmannIntegralTest, ZeroAtTheStart) {
    const BoltzmannIntegral integral(10000, 300);
    EXPECT_EQ(0, integral.At(300).scaledF);
    EXPECT_EQ(0, integral.At(300).scaledE1Change);
}

}  // namespace
}  // namespace tsc::analysis
