#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "analysis/fitting/Fit.h"
#include "analysis/models/PeakModels.h"

// Peaks whose E is spread as a Gaussian: the fit gives the width back within
// its errors, says a single level is one, and refuses what it cannot fit.
namespace tsc::analysis {
namespace {

constexpr double kRate_K_per_min = 2;

// One peak of mean E, width σ and V, from 250 to 550 K every kelvin, with
// Gaussian noise of `noise` times its maximum (fixed seed).
MeasuredCurve DistributedCurve(double E, double sigma, double log10V, double noise, unsigned seed) {
    const PeakContext c{.T0 = 250, .heatingRate_K_per_s = kRate_K_per_min / 60, .area_m2 = 1e-6};
    const PeakParameters p{.E_eV = E, .log10V = log10V, .log10N = 11, .E_width_eV = sigma};
    MeasuredCurve curve;
    curve.source = "distributed";
    for (double T = 250; T <= 550; T += 1)
        curve.T.push_back(T);
    curve.I = PeakCurve(p, c, curve.T);
    const double top = *std::max_element(curve.I.begin(), curve.I.end());
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0, 1);
    for (double& I : curve.I)
        I += noise * top * gauss(random);
    return curve;
}

FitSettings Gaussian(std::optional<int> peaks = 1) {
    FitSettings s;
    s.heatingRate_K_per_min = kRate_K_per_min;
    s.peakCount = peaks;
    s.background = BackgroundKind::None;
    s.distribution = PeakDistribution::Gaussian;
    return s;
}

// σ of 0.05 and 0.1 eV about 1.0 eV with 1 % noise: E and σ within two of
// their standard errors, on a few seeds. A wide distribution of deeper levels
// with a higher V draws nearly the same peak, so at 0.1 eV E and σ trade
// against V and E is rightly said to be undetermined; the narrower one stands
// without a mark.
TEST(DistributionFitTest, RecoversTheWidth) {
    for (const double sigma : {0.05, 0.1})
        for (unsigned seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(testing::Message() << sigma << " eV, seed " << seed);
            const FitResult r = FitCurve(DistributedCurve(1.0, sigma, 12, 0.01, seed), Gaussian());
            ASSERT_EQ(1u, r.peaks.size());
            const PeakResult& p = r.peaks[0];
            std::printf("sigma %.2f seed %u: E %.5f ± %.5f, sigma %.5f ± %.5f eV\n", sigma, seed,
                        p.E_eV, p.E_eV_stderr, p.E_width_eV, p.E_width_eV_stderr);
            EXPECT_LT(std::fabs(p.E_eV - 1.0), 2 * p.E_eV_stderr);
            EXPECT_LT(std::fabs(p.E_width_eV - sigma), 2 * p.E_width_eV_stderr);
            if (sigma < 0.06) {
                EXPECT_TRUE(p.flags.empty());
            }
            for (const PeakFlag flag : p.flags)
                EXPECT_EQ(PeakFlag::EnergyUndetermined, flag);
            EXPECT_TRUE(r.converged);
        }
}

// Without noise the valley's minimum is the true one: from σ = 0.03 eV the
// solver once stopped at E 0.88 eV, σ 0.087 eV for a peak of 1.0 and 0.1 eV.
TEST(DistributionFitTest, ExactDistributionsComeBack) {
    for (const double sigma : {0.1, 0.2}) {
        SCOPED_TRACE(sigma);
        const FitResult r = FitCurve(DistributedCurve(1.0, sigma, 12, 0, 1), Gaussian());
        ASSERT_EQ(1u, r.peaks.size());
        EXPECT_NEAR(1.0, r.peaks[0].E_eV, 1e-4);
        EXPECT_NEAR(sigma, r.peaks[0].E_width_eV, 1e-4);
    }
}

// A single level fitted with a distribution: σ ends at or near 0, within its
// errors of it, and the peak says it is one level rather than failing.
TEST(DistributionFitTest, ASingleLevelIsSaidToBeOne) {
    const FitResult r = FitCurve(DistributedCurve(1.0, 0, 12, 0.01, 7), Gaussian());
    ASSERT_EQ(1u, r.peaks.size());
    const PeakResult& p = r.peaks[0];
    std::printf("single level: E %.5f ± %.5f, sigma %.5f ± %.5f eV\n", p.E_eV, p.E_eV_stderr,
                p.E_width_eV, p.E_width_eV_stderr);
    EXPECT_LT(std::fabs(p.E_eV - 1.0), 2 * p.E_eV_stderr);
    const bool atZero =
        std::find(p.flags.begin(), p.flags.end(), PeakFlag::WidthAtLowerBound) != p.flags.end();
    EXPECT_TRUE(atZero || p.E_width_eV < 2 * p.E_width_eV_stderr);
    EXPECT_LT(p.E_width_eV, 0.01);
}

// The automatic count: one broad distributed peak stays one.
TEST(DistributionFitTest, TheAutomaticCountKeepsOneDistributedPeak) {
    const FitResult r = FitCurve(DistributedCurve(1.0, 0.1, 12, 0.01, 11), Gaussian(std::nullopt));
    ASSERT_EQ(1u, r.peaks.size());
    EXPECT_LT(std::fabs(r.peaks[0].E_width_eV - 0.1), 2 * r.peaks[0].E_width_eV_stderr);
}

// A distribution of E is fitted with first-order peaks only.
TEST(DistributionFitTest, OtherOrdersAreRefused) {
    for (const PeakOrder order : {PeakOrder::Second, PeakOrder::General}) {
        FitSettings s = Gaussian();
        s.order = order;
        try {
            FitCurve(DistributedCurve(1.0, 0.05, 12, 0.01, 1), s);
            ADD_FAILURE() << "no error";
        } catch (const FitError& e) {
            EXPECT_EQ(FitError::Kind::DistributionNeedsFirstOrder, e.kind());
        }
    }
}

}  // namespace
}  // namespace tsc::analysis
