#pragma once

#include <string>

#include "analysis/InitialRise.h"
#include "analysis/MethodError.h"
#include "analysis/PeakShape.h"

// The classical kinetic methods' errors and warnings in Japanese, for the
// window; MethodMessages.h says them in English. Like the fit's Japanese
// sentences they end without a full stop: the error box adds one, and the
// warnings stand one to a line.
namespace tsc {

// "曲線の点が 3 個しかありません。この方法には 7 点以上が必要です"
std::string MethodErrorJapanese(const analysis::MethodError& error);

// "初期上昇の範囲にある点は 3 個だけです。…"
std::string WarningJapanese(const analysis::InitialRiseWarning& warning);
// "低温側で曲線が極大の半分まで下がらないため T1 が分かりません。…"
std::string WarningJapanese(const analysis::PeakShapeWarning& warning);

}  // namespace tsc
