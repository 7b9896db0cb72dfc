/*
 * Judges each shared peak on every curve through the single-fit JudgePeaks, applied to that
 * curve's own parameters. Each peak's flags are merged together with the curves that showed them,
 * and the shared E's error is then added as one check for all curves. CurvesWith and MostDoubtful
 * only read the resulting judgements.
 */
#include "analysis/global/SharedPeakJudgement.h"

#include <algorithm>
#include <optional>

#include "analysis/fitting/PeakSoundness.h"

namespace tsc::analysis {

namespace {

// Keeps curvesOf parallel to flags, so that each flag's curve list sits at the flag's own index; a
// curve is recorded at most once per flag, and a nullopt curve adds the flag with no curve.
void AddFlagOn(PeakJudgement& judgement, PeakFlag flag, std::optional<int> curve) {
    AddFlag(judgement.flags, flag);
    judgement.curvesOf.resize(judgement.flags.size());
    const auto at = std::find(judgement.flags.begin(), judgement.flags.end(), flag);
    std::vector<int>& curves = judgement.curvesOf[at - judgement.flags.begin()];
    if (curve && std::find(curves.begin(), curves.end(), *curve) == curves.end())
        curves.push_back(*curve);
}

}  // namespace

std::vector<PeakJudgement> JudgeSharedPeaks(const std::vector<GlobalCurveData>& curves,
                                            const SolveSettings& solve, GlobalParameters& p,
                                            const GlobalErrors& errors) {
    const std::size_t K = p.peaks.size();
    // meansNothing starts true and is ANDed per curve, so it stays true only when every curve gave
    // the peak a flag that means nothing. It also stays true when there are no curves.
    std::vector<PeakJudgement> judged(K);
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const FitData& data = *curves[c].data;
        // flags[k] belongs to peak k, because CurveOf keeps the shared peak order.
        const auto flags = JudgePeaks(p.CurveOf(c).peaks, data.context,
                                      LimitsOf(data, curves[c].heightNoise, solve));
        for (std::size_t k = 0; k < K; ++k) {
            bool nothing = false;
            for (PeakFlag f : flags[k]) {
                AddFlagOn(judged[k], f, static_cast<int>(c));
                nothing = nothing || MeansNothing(f);
            }
            judged[k].meansNothing = judged[k].meansNothing && nothing;
        }
    }
    // E is shared: its error speaks for every curve at once.
    for (std::size_t k = 0; k < K; ++k) {
        // Skipped when E is fixed, since a held value has no error to judge.
        if (!solve.fixE && EnergyUndetermined(p.peaks[k].E_eV, errors.shared[k][0])) {
            AddFlagOn(judged[k], PeakFlag::EnergyUndetermined, std::nullopt);
            judged[k].meansNothing = true;
        }
        // worst becomes the most severe flag that means nothing; a strict comparison keeps the
        // first of equals. Without any such flag, worst and severity keep their defaults.
        for (PeakFlag f : judged[k].flags)
            if (MeansNothing(f) && Severity(f) > judged[k].severity) {
                judged[k].worst = f;
                judged[k].severity = Severity(f);
            }
    }
    return judged;
}

std::vector<int> CurvesWith(const PeakJudgement& judgement, PeakFlag flag) {
    const auto at = std::find(judgement.flags.begin(), judgement.flags.end(), flag);
    const auto index = static_cast<std::size_t>(at - judgement.flags.begin());
    // An absent flag's index equals flags.size(), which is curvesOf.size(), so the result is an
    // empty list.
    return index < judgement.curvesOf.size() ? judgement.curvesOf[index] : std::vector<int>{};
}

std::size_t MostDoubtful(const std::vector<PeakJudgement>& judged) {
    // judged.size() marks "none found yet" and is also the answer when no peak means nothing on
    // every curve.
    std::size_t worst = judged.size();
    for (std::size_t k = 0; k < judged.size(); ++k)
        if (judged[k].meansNothing &&
            (worst == judged.size() || judged[k].severity > judged[worst].severity))
            worst = k;
    return worst;
}

}  // namespace tsc::analysis
