#pragma once

#include <string>
#include <vector>

#include "analysis/methods/HeatingRateMethod.h"
#include "analysis/methods/InitialRise.h"
#include "analysis/methods/MethodError.h"
#include "analysis/methods/PeakShape.h"

// The classical kinetic methods' errors and warnings as sentences: English for
// tscsim-cli and its reports, each ending with a full stop; Japanese for the
// window, like the fit's Japanese sentences without a full stop (the error box
// adds one, and the warnings stand one to a line).
namespace tsc {

// `curveNames` name the curves by their index (the files as given); missing
// names become "curve 2" and so on.
std::string MethodErrorSentence(const analysis::MethodError& error,
                                const std::vector<std::string>& curveNames = {});

std::string WarningSentence(const analysis::HeatingRateWarning& warning);
std::string WarningSentence(const analysis::InitialRiseWarning& warning);
std::string WarningSentence(const analysis::PeakShapeWarning& warning);

// "曲線の点が 3 個しかありません。この方法には 7 点以上が必要です"
// `curveNames` (the files, by the curves' index) name the curve an error of
// several curves is about: "「b.csv」のピーク1の極大の温度が正ではありません".
// Without them the sentence says what is wrong without naming it.
std::string MethodErrorJapanese(const analysis::MethodError& error,
                                const std::vector<std::string>& curveNames = {},
                                char separator = '.');

// "ピーク2の極大が昇温速度とともに上がっていません (E ≤ 0)。…"
std::string WarningJapanese(const analysis::HeatingRateWarning& warning, char separator = '.');
// "初期上昇の範囲にある点は 3 個だけです。…"
std::string WarningJapanese(const analysis::InitialRiseWarning& warning, char separator = '.');
// "低温側で曲線が極大の半分まで下がらないため T1 が分かりません。…"
std::string WarningJapanese(const analysis::PeakShapeWarning& warning, char separator = '.');

}  // namespace tsc
