#pragma once

#include <QString>
#include <QStringList>

#include "FitSession.h"

namespace tsc::app {

// The page's names of the choices, in the order of the enums and of the
// page's lists; the lists and the line below read the same table.
const QStringList& TemperatureUnitNames();  // K, ℃
const QStringList& PeakOrderNames();        // 一次, 二次, 一般
const QStringList& BackgroundNames();       // なし, 定数, 一次式, 指数関数

// The line beside a result that says what it was fitted with, e.g.
// "peak.csv (K)　B 2 K/min　ピーク数 2　次数 一次　背景 なし".
QString FitInputsText(const FitInputs& inputs, char decimalSeparator);

}  // namespace tsc::app
