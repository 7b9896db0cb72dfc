/*
 * Turns the analysis's records of a fit over several curves into sentences: the error that stops
 * it, a pair of curves whose maxima contradict their heating rates, and why no heating-rate
 * cross-check is shown. Each English function has a Japanese twin that states the same facts and
 * passes a decimal separator to every number it formats; the English forms always use the default
 * '.'. Curves are named by index from a list of file names. When the index is past the list, they
 * get a 1-based number instead, so a short or empty list still yields a sentence. A curve that
 * cannot be fitted reuses the single-curve fit wording for its cause.
 */
#include "presentation/messages/GlobalFitMessages.h"

#include "presentation/messages/EnglishCount.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/numbers/ReportNumbers.h"

namespace tsc {

// Picks one sentence per error kind. Only CurveNotFittable uses the curve name; count and curves
// carry the numbers the other kinds quote.
std::string GlobalFitErrorEnglish(const analysis::GlobalFitError& error,
                                  const std::vector<std::string>& files) {
    using Kind = analysis::GlobalFitError::Kind;
    // Curve indices are 0-based and printed 1-based: error.curve 2 with two file names gives
    // "curve 3".
    const std::string file = error.curve < files.size()
                                 ? files[error.curve]
                                 : "curve " + std::to_string(error.curve + 1);
    switch (error.kind()) {
        case Kind::TooFewCurves:
            return "A fit over several curves needs at least 2 of them; " +
                   std::to_string(error.count) + " given.";
        case Kind::RatesDoNotMatchCurves:
            // Counted supplies the number with its noun, as in the header's "2 heating rates were
            // given for 3 files". The verb is chosen here to agree with it, so a count of 1 reads
            // "was".
            return Counted(error.count, "heating rate") + (error.count == 1 ? " was" : " were") +
                   " given for " + Counted(error.curves, "file") +
                   "; give one per file, or one for all.";
        case Kind::StartsNotAccepted:
            return "Starting peaks (--start) name the maxima of one curve; with several files "
                   "they are found from each curve.";
        case Kind::CurveNotFittable:
            // When the analysis attached no single-curve cause, a bare "cannot be fitted." is used
            // instead, so the sentence still ends after the file name.
            return file + ": " +
                   (error.cause ? FitErrorEnglish(*error.cause) : "cannot be fitted.");
        case Kind::NoPeakFound:
            return "No peak was found on any of the curves: there is nothing to fit together.";
    }
    // Reached only for a kind value outside the listed cases; the English function then returns an
    // empty string.
    return {};
}

std::string GlobalFitErrorJapanese(const analysis::GlobalFitError& error,
                                   const std::vector<std::string>& files, char separator) {
    using Kind = analysis::GlobalFitError::Kind;
    // The Japanese form quotes file names in 「」 and falls back to "曲線 N", again 1-based.
    const std::string file = error.curve < files.size() ? "「" + files[error.curve] + "」"
                                                        : "曲線 " + std::to_string(error.curve + 1);
    switch (error.kind()) {
        case Kind::TooFewCurves:
            return "複数の曲線のフィットには 2 本以上の曲線が必要です (" +
                   std::to_string(error.count) + " 本)";
        case Kind::RatesDoNotMatchCurves:
            // Japanese has no plural, so plain std::to_string takes the place of Counted.
            return "ファイル " + std::to_string(error.curves) + " 個に対して昇温速度が " +
                   std::to_string(error.count) +
                   " 個あります。ファイルごとに一つか、全部に一つを指定してください";
        case Kind::StartsNotAccepted:
            return "開始値のピークは一つの曲線の極大を指します。複数の曲線では開始値は各曲線から"
                   "求めます";
        case Kind::CurveNotFittable:
            return file + ": " +
                   (error.cause ? FitErrorJapanese(*error.cause, separator) : "フィットできません");
        case Kind::NoPeakFound:
            return "どの曲線にもピークが見つからず、まとめてフィットするものがありません";
    }
    // Unlike the English empty string, an unexpected kind here still yields a general failure
    // sentence.
    return "複数の曲線をフィットできませんでした";
}

namespace {

std::string CurveAtRate(const analysis::GlobalFitResult& result, std::size_t curve,
                        const char* rateWord, char separator = '.') {
    if (curve >= result.curves.size())
        return "curve " + std::to_string(curve + 1);
    const analysis::GlobalCurveResult& c = result.curves[curve];
    return c.source + " (" + SignificantDigits(c.heatingRate_K_per_min, 6, separator) + rateWord +
           ")";
}

}  // namespace

std::string RateInconsistencyEnglish(const analysis::RateInconsistency& inconsistency,
                                     const analysis::GlobalFitResult& result) {
    using Kind = analysis::RateInconsistency::Kind;
    // Both curves and both maxima go into one shared opening, so each kind only appends its own
    // explanation.
    const std::string pair = CurveAtRate(result, inconsistency.first, " K/min") + " and " +
                             CurveAtRate(result, inconsistency.second, " K/min") +
                             " have their maxima at " + KelvinText(inconsistency.firstTm_K) +
                             " and " + KelvinText(inconsistency.secondTm_K);
    switch (inconsistency.kind) {
        case Kind::MaximumAgainstRate:
            return pair +
                   ": the maximum falls as the rate rises, which no peak does; the rates may be "
                   "given in the wrong order. The shared E and V mean nothing until they match.";
        case Kind::MaximumDoesNotMove:
            return pair +
                   ": the maximum does not move with the rate; the same curve may be given "
                   "twice. The shared E and V mean nothing until the rates match the curves.";
        case Kind::MaximaApartAtOneRate:
            return pair +
                   ": at one rate the maxima would lie together; the rates given may not be "
                   "the curves' own. The shared E and V mean nothing until they match.";
    }
    // An unexpected kind ends the shared opening with a full stop alone; the Japanese form returns
    // the opening bare.
    return pair + ".";
}

std::string RateInconsistencyJapanese(const analysis::RateInconsistency& inconsistency,
                                      const analysis::GlobalFitResult& result, char separator) {
    using Kind = analysis::RateInconsistency::Kind;
    const std::string pair = CurveAtRate(result, inconsistency.first, " K/min", separator) +
                             " と " +
                             CurveAtRate(result, inconsistency.second, " K/min", separator) +
                             " の極大は " + KelvinText(inconsistency.firstTm_K, separator) +
                             " と " + KelvinText(inconsistency.secondTm_K, separator) + " です";
    switch (inconsistency.kind) {
        case Kind::MaximumAgainstRate:
            return pair +
                   "。昇温速度が上がると極大が下がっています。昇温速度の順が違うかもしれません。"
                   "合うまで共通の E と V に意味はありません";
        case Kind::MaximumDoesNotMove:
            return pair +
                   "。昇温速度が違うのに極大が動きません。同じ曲線を 2 度与えたかもしれません。"
                   "合うまで共通の E と V に意味はありません";
        case Kind::MaximaApartAtOneRate:
            return pair +
                   "。同じ昇温速度なのに極大が離れています。昇温速度が曲線のものと違うかもしれ"
                   "ません。合うまで共通の E と V に意味はありません";
    }
    return pair;
}

// Two reasons can hide the cross-check; an unknown reason yields an empty string in both
// languages.
std::string CrossCheckMissingEnglish(analysis::GlobalFitResult::CrossCheckMissing reason) {
    switch (reason) {
        case analysis::GlobalFitResult::CrossCheckMissing::OneRate:
            return "No heating-rate cross-check: every curve has the same rate, so the maxima "
                   "do not move.";
        case analysis::GlobalFitResult::CrossCheckMissing::OwnFitsDiffer:
            return "No heating-rate cross-check: a curve's own fit did not find every shared "
                   "peak where the shared fit has it.";
    }
    return {};
}

std::string CrossCheckMissingJapanese(analysis::GlobalFitResult::CrossCheckMissing reason) {
    switch (reason) {
        case analysis::GlobalFitResult::CrossCheckMissing::OneRate:
            return "昇温速度法による確認はありません。すべての曲線の昇温速度が同じで、極大が"
                   "動きません";
        case analysis::GlobalFitResult::CrossCheckMissing::OwnFitsDiffer:
            return "昇温速度法による確認はありません。ある曲線だけのフィットで、共通のピークの"
                   "すべてが同じ位置に見つかりませんでした";
    }
    return {};
}

}  // namespace tsc
