#pragma once

#include <string>
#include <vector>

#include "analysis/methods/HeatingRateMethod.h"
#include "analysis/methods/InitialRise.h"
#include "analysis/methods/MethodError.h"
#include "analysis/methods/PeakShape.h"

// The classical kinetic methods' errors and warnings in Japanese, for the
// window; MethodMessages.h says them in English. Like the fit's Japanese
// sentences they end without a full stop: the error box adds one, and the
// warnings stand one to a line.
namespace tsc {

// "曲線の点が 3 個しかありません。この方法には 7 点以上が必要です"
// `curveNames` (the files, by the curves' index) name the curve an error of
// several curves is about: "「b.csv」のピーク1の極大の温度が正ではありません".
// Without them the sentence says what is wrong without naming it.
std::string MethodErrorJapanese(const analysis::MethodError& error,
                                const std::vector<std::string>& curveNames = {});

// "ピーク2の極大が昇温速度とともに上がっていません (E ≤ 0)。…"
std::string WarningJapanese(const analysis::HeatingRateWarning& warning);
// "初期上昇の範囲にある点は 3 個だけです。…"
std::string WarningJapanese(const analysis::InitialRiseWarning& warning);
// "低温側で曲線が極大の半分まで下がらないため T1 が分かりません。…"
std::string WarningJapanese(const analysis::PeakShapeWarning& warning);

}  // namespace tsc
