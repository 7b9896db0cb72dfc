#pragma once

#include <QString>
#include <QStringList>

#include "app/fit/FitSession.h"

namespace tsc::app {

// The page's names of the choices, in the order of the enums and of the
// page's lists; the lists and the line below read the same table.
const QStringList& TemperatureUnitNames();  // K, ℃
const QStringList& PeakOrderNames();        // 一次, 二次, 一般
const QStringList& BackgroundNames();       // 自動, なし, 定数, 一次式, 指数関数
const QStringList& WeightingNames();        // なし, ポアソン
// The background's place in BackgroundNames(), 自動 (chosen by the fit) first.
int BackgroundIndex(const std::optional<analysis::BackgroundKind>& background);
std::optional<analysis::BackgroundKind> BackgroundAt(int index);

// The line beside a result that says what it was fitted with, e.g.
// "peak.csv (K)　B 2 K/min　ピーク数 2　次数 一次　背景 なし", or for curves fitted
// together "3 曲線 (K)　B 1 / 2 / 5 K/min　…". The ranges of E
// and V and the weights follow only where they are not the defaults, e.g.
// "…　E 0.1–3 eV　重み ポアソン", so that the usual line stays short.
QString FitInputsText(const FitInputs& inputs, char decimalSeparator);

}  // namespace tsc::app
