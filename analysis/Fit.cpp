/*
 * Fits a measured current-versus-temperature curve with one or more peaks and a background, and
 * reports the result. FitCurve checks the curve and settings, divides the currents by their
 * maximum and finds peak candidates. It then fits the given starts, a given number of peaks, or
 * each count from 1 upward, choosing among the counts by the information criterion. Fitter runs
 * each attempt as several SolveCurve passes on the same parameters and caches the best attempt for
 * each peak count and seed flag, so the recursion from K to K−1 peaks reuses earlier fits. Report
 * undoes the scaling and adds errors, components and goodness-of-fit figures.
 */
#include "Fit.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>

#include "CurveFitProblem.h"
#include "PeakFinder.h"
#include "StartingValues.h"

namespace tsc::analysis {

namespace {

// The limit for peaks asked for by count or by starts; the automatic search stops at
// kMostAutomaticPeaks.
constexpr int kMostPeaks = 13;
constexpr int kMostAutomaticPeaks = 8;

// The shortest text that reads back as v: what the user typed, as a rule.
std::string Number(double v) {
    // to_chars without a format gives the shortest round-trip form, so 0.1 prints as "0.1"; 32
    // characters hold any double written that way.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

// The kinetic order b each peak starts from; a general order starts midway, at 1.5, and is then
// fitted.
double StartingOrder(PeakOrder order) {
    switch (order) {
        case PeakOrder::First:
            return 1;
        case PeakOrder::Second:
            return 2;
        case PeakOrder::General:
            return 1.5;
    }
    return 1;
}

// The checks run in an order that later ones rely on: equal lengths before any indexing, at least
// 5 points before max_element, then every point finite, above 0 K and strictly rising. A start's
// Tm must lie in (first T, last T], so on a 300–400 K curve 300 is refused and 400 accepted.
void CheckCurve(const MeasuredCurve& curve, const FitSettings& settings) {
    if (curve.T.size() != curve.I.size())
        throw FitError("The curve has " + std::to_string(curve.T.size()) + " temperatures but " +
                           std::to_string(curve.I.size()) + " currents.",
                       "曲線の温度が " + std::to_string(curve.T.size()) + " 個、電流が " +
                           std::to_string(curve.I.size()) + " 個で、数が合いません");
    if (curve.size() < 5)
        throw FitError(
            "The curve has " + std::to_string(curve.size()) + " points; a fit needs at least 5.",
            "曲線の点が " + std::to_string(curve.size()) +
                " 個しかありません。フィットには 5 点以上が必要です");
    for (std::size_t i = 0; i < curve.size(); ++i) {
        if (!std::isfinite(curve.T[i]) || !std::isfinite(curve.I[i]))
            throw FitError(
                "Point " + std::to_string(i + 1) + " of the curve is not a finite number.",
                "曲線の " + std::to_string(i + 1) + " 点目が有限の数ではありません");
        if (curve.T[i] <= 0)
            throw FitError("The temperature of point " + std::to_string(i + 1) +
                               " is not above 0 K; temperatures are in kelvin.",
                           std::to_string(i + 1) +
                               " 点目の温度が 0 K 以下です。温度はケルビンで与えてください");
        if (i > 0 && curve.T[i] <= curve.T[i - 1])
            throw FitError(
                "The temperatures do not increase at point " + std::to_string(i + 1) + ".",
                std::to_string(i + 1) + " 点目で温度が上がっていません");
    }
    if (*std::max_element(curve.I.begin(), curve.I.end()) <= 0)
        throw FitError(
            "The curve has no positive current to fit; a depolarisation current must be inverted "
            "first.",
            "曲線にフィットできる正の電流がありません。脱分極電流は先に符号を反転してください");
    // Written as !(x > 0) so that NaN is refused too; isfinite then refuses infinity.
    if (!(settings.heatingRate_K_per_min > 0) || !std::isfinite(settings.heatingRate_K_per_min))
        throw FitError("The heating rate must be a positive number of K/min.",
                       "昇温速度は正の数 (K/min) で指定してください");
    if (!(settings.area_mm2 > 0) || !std::isfinite(settings.area_mm2))
        throw FitError("The area must be a positive number of mm².",
                       "面積は正の数 (mm²) で指定してください");
    if (settings.peaks && (*settings.peaks < 1 || *settings.peaks > kMostPeaks))
        throw FitError("The number of peaks must be from 1 to 13.",
                       "ピーク数は 1 から 13 までで指定してください");
    // Starts and a peak count may both be given only when they agree.
    if (!settings.starts.empty() && settings.peaks &&
        *settings.peaks != static_cast<int>(settings.starts.size()))
        throw FitError("The fit was asked for " + std::to_string(*settings.peaks) +
                           " peaks but given " + std::to_string(settings.starts.size()) +
                           " starting points.",
                       "ピーク数 " + std::to_string(*settings.peaks) + " に対して開始値が " +
                           std::to_string(settings.starts.size()) + " 個あります");
    if (settings.starts.size() > kMostPeaks)
        throw FitError("At most 13 peaks can be fitted.", "フィットできるピークは 13 個までです");
    for (const PeakStart& s : settings.starts) {
        if (!(s.Tm_K > curve.T.front() && s.Tm_K <= curve.T.back()))
            throw FitError(
                "The starting temperature " + Number(s.Tm_K) + " K lies outside the curve (" +
                    Number(curve.T.front()) + " to " + Number(curve.T.back()) + " K).",
                "開始値の温度 " + Number(s.Tm_K) + " K が曲線の範囲 (" + Number(curve.T.front()) +
                    " から " + Number(curve.T.back()) + " K) の外にあります");
        // A start energy of 0 means none was given; FitGiven then takes the nearest candidate's
        // energy.
        if (s.E_eV != 0 && !(s.E_eV >= 0.05 && s.E_eV <= 5))
            throw FitError(
                "The starting energy " + Number(s.E_eV) + " eV lies outside 0.05 to 5 eV.",
                "開始値のエネルギー " + Number(s.E_eV) +
                    " eV が 0.05 から 5 eV の範囲の外にあります");
    }
}

// One fitted set of parameters and what it cost.
struct Attempt {
    CurveParameters parameters;
    double cost = std::numeric_limits<double>::infinity();
    bool converged = false;
    int iterations = 0;
};

// Holds the data, background and settings by reference, so they must outlive it; m_solve carries
// the hold and order flags that every solve starts from.
class Fitter {
public:
    // `noise`: the curve's own scatter, against which a fit is judged.
    Fitter(const FitData& data, const BackgroundModel& background, const FitSettings& settings,
           double noise, const std::atomic<bool>* cancel)
        : m_data(data),
          m_background(background),
          m_settings(settings),
          m_cancel(cancel),
          m_noise(noise) {
        m_solve.fitOrder = settings.order == PeakOrder::General;
        m_solve.fixE = settings.fixE;
        m_solve.fixV = settings.fixV;
        m_solve.fixB = settings.fixB;
    }

    const SolveSettings& solveSettings() const { return m_solve; }

    // One point more than the free parameters leaves at least one degree of freedom. Two
    // first-order peaks with nothing held and no background parameters give 2·3 = 6 free
    // parameters, so 7 points are needed.
    void CheckEnoughPoints(int peaks) const {
        const int needed = FreeParameterCount(m_solve, m_background, peaks) + 1;
        if (static_cast<int>(m_data.T.size()) < needed)
            throw FitError("The curve has " + std::to_string(m_data.T.size()) +
                               " points; fitting " + std::to_string(peaks) +
                               (peaks == 1 ? " peak" : " peaks") + " needs at least " +
                               std::to_string(needed) + ".",
                           "曲線の点が " + std::to_string(m_data.T.size()) + " 個しかありません。" +
                               std::to_string(peaks) + " 個のピークのフィットには " +
                               std::to_string(needed) + " 点以上が必要です");
    }

    // 1. Fit from starting places and energies: a pass with each maximum held
    //    in place, then all parameters free.
    Attempt FitFrom(const std::vector<PeakGuess>& guesses, bool careful) {
        // Cancellation is checked before each attempt's solves.
        CheckCancel();
        SolveSettings solve = m_solve;
        solve.careful = careful;
        Attempt a;
        a.parameters =
            StartingParameters(m_data, m_background, guesses, StartingOrder(m_settings.order));
        // Passes placed by maxima recompute log10 V from each maximum after solving, so they are
        // skipped when V is held. Each pass works on a.parameters in place and starts where the
        // last one stopped.
        if (!m_settings.fixV) {
            // A few steps with the maxima held settle the heights and widths;
            // then the maxima move too.
            SolveSettings placed = solve;
            for (const PeakGuess& g : guesses)
                placed.maxima.push_back(g.Tm);
            placed.placement = PeakPlacement::HoldMaxima;
            placed.maxIterations = 5;
            a.iterations +=
                SolveCurve(m_data, m_background, placed, a.parameters, m_cancel).iterations;
            placed.placement = PeakPlacement::ByMaxima;
            placed.maxIterations = 50;
            a.iterations +=
                SolveCurve(m_data, m_background, placed, a.parameters, m_cancel).iterations;
        }
        // Only this last pass's cost and convergence are kept; the iterations count all passes.
        const SolveOutcome full = SolveCurve(m_data, m_background, solve, a.parameters, m_cancel);
        a.cost = full.cost;
        a.converged = full.converged;
        a.iterations += full.iterations;
        return a;
    }

    // 2. A fit is good enough when its residuals are no larger than the
    //    curve's own scatter; until then other starts are tried.
    bool Good(const Attempt& a) const {
        // The solver's cost is half the sum of squared residuals, so 2·cost/n is their mean
        // square. With the curve scaled to a maximum of 1 and a noise of 0.01, an rms up to
        // 0.016001 counts as good.
        const double rms = std::sqrt(2 * a.cost / m_data.T.size());
        return rms <= 1.5 * m_noise + 1e-6;
    }

    // 3. K peaks from the candidates the curve shows: the deepest K; else, or
    //    if that fit is poor, the fit of one peak fewer with a peak added where
    //    it misses most; then the candidates with lower and higher energies.
    //    A fit wanted only as the seed of one with more peaks tries its first
    //    start alone.
    Attempt FitPeaks(int K, const PeakSearch& search, bool seedOnly = false) {
        // Results are cached by peak count and seed flag, so a seed fit of K−1 peaks is computed
        // once, however often it is asked for.
        if (auto it = m_byCount.find({K, seedOnly}); it != m_byCount.end())
            return it->second;
        std::vector<PeakGuess> guesses;
        for (const PeakCandidate& c : search.candidates)
            if (static_cast<int>(guesses.size()) < K)
                guesses.push_back({c.Tm, c.E_eV});
        // With fewer than K candidates the first start is not tried; best then keeps its infinite
        // cost, is never good, and the added-peak start is always tried.
        const bool enough = static_cast<int>(guesses.size()) == K;
        Attempt best;
        // Each start is tried quickly first, then carefully if that fit is poor.
        auto consider = [&](const std::vector<PeakGuess>& g) {
            for (bool careful : {false, true}) {
                Attempt a = FitFrom(g, careful);
                const bool good = Good(a);
                // The first attempt is kept whatever its cost, since best starts empty with an
                // infinite cost.
                if (a.cost < best.cost || best.parameters.peaks.empty())
                    best = std::move(a);
                if (good)
                    break;
            }
        };
        if (enough)
            consider(guesses);
        // For K > 1 this recurses to K − 1 peaks as a seed; the depth is at most K, and each level
        // is cached.
        if (!(enough && seedOnly) && !Good(best))
            consider(K > 1 ? AddPeakWhereMissing(FitPeaks(K - 1, search, true))
                           : std::vector<PeakGuess>{FallbackGuess()});
        // Scaled energies are tried only for a full fit that had K candidates, and stop at the
        // first good fit.
        if (enough && !seedOnly)
            for (double factor : {0.6, 1.6}) {
                if (Good(best))
                    break;
                std::vector<PeakGuess> scaled = guesses;
                for (PeakGuess& g : scaled)
                    g.E_eV *= factor;
                consider(scaled);
            }
        m_byCount[{K, seedOnly}] = best;
        return best;
    }

    // Given starts are fitted once quickly and, if that fit is not good, once carefully; the
    // cheaper of the two is kept.
    Attempt FitGiven(const std::vector<PeakStart>& starts, const PeakSearch& search) {
        std::vector<PeakGuess> guesses;
        for (const PeakStart& s : starts) {
            double E = s.E_eV;
            if (E == 0) {
                // The nearest candidate's energy, else a middling one.
                E = 1;
                double distance = std::numeric_limits<double>::infinity();
                for (const PeakCandidate& c : search.candidates)
                    if (std::fabs(c.Tm - s.Tm_K) < distance) {
                        distance = std::fabs(c.Tm - s.Tm_K);
                        E = c.E_eV;
                    }
            }
            // The clamp keeps a given energy, or a candidate's, within 0.05–5 eV; with no
            // candidates the energy stays at 1 eV.
            guesses.push_back({s.Tm_K, std::clamp(E, 0.05, 5.0)});
        }
        Attempt a = FitFrom(guesses, false);
        if (!Good(a)) {
            Attempt careful = FitFrom(guesses, true);
            if (careful.cost < a.cost)
                a = std::move(careful);
        }
        return a;
    }

    void CheckCancel() const {
        if (m_cancel && m_cancel->load())
            throw FitCancelled();
    }

private:
    // Each fitted peak's maximum, clamped into the curve's temperature range so that the next
    // start lies on the curve, with its fitted energy.
    std::vector<PeakGuess> CurrentPlaces(const Attempt& a) const {
        std::vector<PeakGuess> g;
        for (const PeakParameters& p : a.parameters.peaks) {
            const double Tm = std::clamp(FindPeakMaximum(p, m_data.context).Tm, m_data.T.front(),
                                         m_data.T.back());
            g.push_back({Tm, p.E_eV});
        }
        return g;
    }

    std::vector<PeakGuess> AddPeakWhereMissing(const Attempt& fewer) const {
        std::vector<PeakGuess> g = CurrentPlaces(fewer);
        // Only the peaks are summed, not the background, so the new peak goes where the data
        // exceed the peaks most.
        std::vector<double> f(m_data.T.size(), 0.0);
        for (const PeakParameters& p : fewer.parameters.peaks) {
            const std::vector<double> curve = PeakCurve(p, m_data.context, m_data.T);
            for (std::size_t i = 0; i < f.size(); ++i)
                f[i] += curve[i];
        }
        std::size_t worst = 0;
        // The strict > keeps the first point on a tie.
        for (std::size_t i = 0; i < f.size(); ++i)
            if (m_data.y[i] - f[i] > m_data.y[worst] - f[worst])
                worst = i;
        // The new peak takes the mean of the others' energies: 0.8 and 1.2 eV give 1.0 eV; with no
        // other peaks it is 1 eV.
        double E = 1;
        if (!g.empty()) {
            E = 0;
            for (const PeakGuess& p : g)
                E += p.E_eV / g.size();
        }
        g.push_back({m_data.T[worst], E});
        return g;
    }

    // At the highest measured point, with 1 eV; max_element takes the first maximum on a tie.
    PeakGuess FallbackGuess() const {
        const auto top = std::max_element(m_data.y.begin(), m_data.y.end());
        return {m_data.T[top - m_data.y.begin()], 1};
    }

    const FitData& m_data;
    const BackgroundModel& m_background;
    const FitSettings& m_settings;
    const std::atomic<bool>* m_cancel;
    double m_noise;
    SolveSettings m_solve;
    std::map<std::pair<int, bool>, Attempt> m_byCount;
};

// Bayesian information criterion of a fit. The residuals' root mean square is
// held above 1e-5 of the curve's maximum: below that a curve counts as fitted
// (no measurement is that precise), and a further peak that only fits the last
// digits of a computed curve, or its integration error, must not count as a
// better model.
double InformationCriterion(double cost, int points, int parameters) {
    // The floor of 1e-10 on the mean square is (1e-5)² of the scaled maximum of 1. With n = 100, a
    // further first-order peak adds 3 parameters and 3·ln 100 ≈ 13.8, so its mean square must fall
    // by a factor of e^0.138 ≈ 1.15 to win.
    const double meanSquare = std::max(2 * cost / points, 1e-10);
    return points * std::log(meanSquare) + parameters * std::log(static_cast<double>(points));
}

FitResult Report(const MeasuredCurve& curve, const FitSettings& settings, const FitData& data,
                 const BackgroundModel& background, const SolveSettings& solve, Attempt& best,
                 double scale) {
    // EstimateErrors rebuilds a problem on best.parameters and may clamp them into the solver's
    // bounds in place, so best is taken by non-const reference and the errors come first.
    const ParameterErrors errors = EstimateErrors(data, background, solve, best.parameters);
    PeakContext unscaled = data.context;
    // A logScale of 0 undoes the division by the maximum for the peaks; the background is
    // multiplied back by scale below.
    unscaled.logScale = 0;

    FitResult r;
    r.points = curve.size();
    r.converged = best.converged;
    r.iterations = best.iterations;
    r.T = curve.T;
    r.measured = curve.I;
    r.fitted.assign(curve.size(), 0.0);
    std::vector<std::pair<PeakResult, std::vector<double>>> peaks;
    for (std::size_t k = 0; k < best.parameters.peaks.size(); ++k) {
        const PeakParameters& p = best.parameters.peaks[k];
        const auto& e = errors.peaks[k];
        PeakResult pr;
        pr.order = settings.order;
        pr.b = p.b;
        // b has an error only when the order is fitted; a first or second order reports 0.
        pr.b_stderr = settings.order == PeakOrder::General ? e[3] : 0;
        pr.E_eV = p.E_eV;
        pr.E_eV_stderr = e[0];
        // V and N are fitted as log10; their errors follow by the delta method.
        pr.V_per_s = std::pow(10.0, p.log10V);
        // σ_V = V·ln10·σ_log10V, so log10 V = 12 ± 0.1 gives V = 1e12 ± 2.3e11 per second.
        pr.V_per_s_stderr = pr.V_per_s * std::numbers::ln10 * e[1];
        pr.N_per_cm2 = std::pow(10.0, p.log10N);
        pr.N_per_cm2_stderr = pr.N_per_cm2 * std::numbers::ln10 * e[2];
        const PeakMaximum top = FindPeakMaximum(p, unscaled);
        pr.Tm_K = top.Tm;
        pr.Im = top.Im;
        std::vector<double> component = PeakCurve(p, unscaled, curve.T);
        for (std::size_t i = 0; i < curve.size(); ++i)
            r.fitted[i] += component[i];
        peaks.emplace_back(pr, std::move(component));
    }
    // Peaks and their components are sorted as pairs, by Tm, so that each component stays with its
    // peak.
    std::sort(peaks.begin(), peaks.end(),
              [](const auto& l, const auto& rr) { return l.first.Tm_K < rr.first.Tm_K; });
    for (auto& [pr, component] : peaks) {
        r.peaks.push_back(pr);
        r.components.push_back(std::move(component));
    }
    r.background =
        background.Report(best.parameters.background, errors.backgroundCovariance, scale);
    double absolute = 0, sum = 0, squares = 0, mean = 0;
    // The mean is needed before the loop, which sums the squares about it for R².
    for (double y : curve.I)
        mean += y / curve.size();
    double total = 0;
    r.residual.resize(curve.size());
    for (std::size_t i = 0; i < curve.size(); ++i) {
        r.fitted[i] +=
            background.At(best.parameters.background.data(), curve.T[i], nullptr) * scale;
        r.residual[i] = curve.I[i] - r.fitted[i];
        absolute += std::fabs(r.residual[i]);
        sum += curve.I[i];
        squares += r.residual[i] * r.residual[i];
        total += (curve.I[i] - mean) * (curve.I[i] - mean);
    }
    // With no degree of freedom left, the reduced chi-squared is NaN rather than a division by
    // zero or by a negative count.
    const int dof = static_cast<int>(curve.size()) -
                    FreeParameterCount(solve, background, static_cast<int>(r.peaks.size()));
    // The summed absolute residual as a share of the summed current.
    r.fom_percent = 100 * absolute / sum;
    r.r_squared = 1 - squares / total;
    r.reduced_chi_squared = dof > 0 ? squares / dof : std::numeric_limits<double>::quiet_NaN();
    return r;
}

}  // namespace

FitResult FitCurve(const MeasuredCurve& curve, const FitSettings& settings,
                   const std::atomic<bool>* cancel) {
    const auto started = std::chrono::steady_clock::now();
    CheckCurve(curve, settings);

    // The fit works on the currents divided by their maximum.
    const double scale = *std::max_element(curve.I.begin(), curve.I.end());
    FitData data;
    data.T = curve.T;
    for (double I : curve.I)
        data.y.push_back(I / scale);
    data.context.T0 = curve.T.front();
    data.context.heatingRate_K_per_s = settings.heatingRate_K_per_min / 60;
    data.context.area_m2 = settings.area_mm2 * 1e-6;
    // Stored as the natural log of 1/scale; Report sets it to 0 to evaluate the peaks in measured
    // units.
    data.context.logScale = -std::log(scale);
    const BackgroundModel background(settings.background, curve.T.front(), curve.T.back());

    const PeakSearch search = FindPeakCandidates(data.T, data.y, StartingOrder(settings.order));
    Fitter fitter(data, background, settings, search.noise, cancel);
    Attempt best;
    // Given starts take precedence over a given count, and a given count over the automatic
    // choice.
    if (!settings.starts.empty()) {
        fitter.CheckEnoughPoints(static_cast<int>(settings.starts.size()));
        best = fitter.FitGiven(settings.starts, search);
    } else if (settings.peaks) {
        fitter.CheckEnoughPoints(*settings.peaks);
        best = fitter.FitPeaks(*settings.peaks, search);
    } else {
        fitter.CheckEnoughPoints(1);
        // 4. The number of peaks: one fit each of 1, 2, … peaks until the
        //    information criterion has not improved twice in a row; then the
        //    chosen number gets the other starts too if its fit is poor.
        double bestCriterion = std::numeric_limits<double>::infinity();
        int chosen = 1;
        int sinceImproved = 0;
        const int n = static_cast<int>(data.T.size());
        // For example, criteria of 50, 30, 35 and 32 for K = 1 to 4 choose 2 and stop after 4, the
        // second try in a row without an improvement.
        for (int K = 1; K <= kMostAutomaticPeaks && sinceImproved < 2; ++K) {
            const int p = FreeParameterCount(fitter.solveSettings(), background, K);
            // A count whose parameters would leave no degree of freedom ends the search.
            if (p + 1 > n)
                break;
            // Fewer peaks than the curve shows are expected to fit poorly; at
            // or beyond that number a poor fit gets the other starts too.
            const bool fewer = K < static_cast<int>(search.candidates.size());
            // Seed fits are shared with the search for K+1 peaks, which seeds from this count.
            Attempt a = fitter.FitPeaks(K, search, true);
            if (!fewer && !fitter.Good(a))
                a = fitter.FitPeaks(K, search);
            const double criterion = InformationCriterion(a.cost, n, p);
            // The first count is always taken, whatever its criterion.
            if (criterion < bestCriterion || best.parameters.peaks.empty()) {
                bestCriterion = criterion;
                best = std::move(a);
                chosen = K;
                sinceImproved = 0;
            } else {
                ++sinceImproved;
            }
        }
        if (!fitter.Good(best)) {
            // FitPeaks with seedOnly false is cached apart from the seed fit, so this call also
            // runs the other starts.
            Attempt thorough = fitter.FitPeaks(chosen, search);
            if (thorough.cost < best.cost)
                best = std::move(thorough);
        }
    }
    // A cancel that arrives after the last solve still stops the work before the error estimate
    // and the report.
    fitter.CheckCancel();
    FitResult result =
        Report(curve, settings, data, background, fitter.solveSettings(), best, scale);
    // The time covers the checks, search, fits and report.
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace tsc::analysis
