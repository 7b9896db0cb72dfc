#include "presentation/messages/GlobalFitMessages.h"

#include "presentation/messages/FitMessages.h"

namespace tsc {

std::string GlobalFitErrorEnglish(const analysis::GlobalFitError& error,
                                  const std::vector<std::string>& files) {
    using Kind = analysis::GlobalFitError::Kind;
    const std::string file = error.curve < files.size()
                                 ? files[error.curve]
                                 : "curve " + std::to_string(error.curve + 1);
    switch (error.kind()) {
        case Kind::TooFewCurves:
            return "A fit over several curves needs at least 2 of them; " +
                   std::to_string(error.count) + " given.";
        case Kind::RatesDoNotMatchCurves:
            return std::to_string(error.count) + " heating rates were given for " +
                   std::to_string(error.curves) + " files; give one per file, or one for all.";
        case Kind::StartsNotAccepted:
            return "Starting peaks (--start) name the maxima of one curve; with several files "
                   "they are found from each curve.";
        case Kind::CurveNotFittable:
            return file + ": " +
                   (error.cause ? FitErrorEnglish(*error.cause) : "cannot be fitted.");
        case Kind::NoPeakFound:
            return "No peak was found on any of the curves: there is nothing to fit together.";
    }
    return {};
}

std::string GlobalFitErrorJapanese(const analysis::GlobalFitError& error,
                                   const std::vector<std::string>& files) {
    using Kind = analysis::GlobalFitError::Kind;
    const std::string file = error.curve < files.size() ? "「" + files[error.curve] + "」"
                                                        : "曲線 " + std::to_string(error.curve + 1);
    switch (error.kind()) {
        case Kind::TooFewCurves:
            return "複数の曲線のフィットには 2 本以上の曲線が必要です (" +
                   std::to_string(error.count) + " 本)";
        case Kind::RatesDoNotMatchCurves:
            return "ファイル " + std::to_string(error.curves) + " 個に対して昇温速度が " +
                   std::to_string(error.count) +
                   " 個あります。ファイルごとに一つか、全部に一つを指定してください";
        case Kind::StartsNotAccepted:
            return "開始値のピークは一つの曲線の極大を指します。複数の曲線では開始値は各曲線から"
                   "求めます";
        case Kind::CurveNotFittable:
            return file + ": " +
                   (error.cause ? FitErrorJapanese(*error.cause) : "フィットできません");
        case Kind::NoPeakFound:
            return "どの曲線にもピークが見つからず、まとめてフィットするものがありません";
    }
    return "複数の曲線をフィットできませんでした";
}

}  // namespace tsc
