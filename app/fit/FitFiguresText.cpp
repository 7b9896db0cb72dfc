/*
 * Writes the background and correlation lines shown below the peak table from a fit result, using
 * the decimal separator passed in.
 */
#include "app/fit/FitFiguresText.h"

#include <QStringList>
#include <cmath>
#include <iterator>

#include "app/fit/FitInputsText.h"
#include "presentation/numbers/FitNumberText.h"
#include "presentation/numbers/ValueWithError.h"

namespace tsc::app {

namespace {

// Three decimals tell a correlation of 0.999 from one of 0.990.
constexpr int kCorrelationDecimals = 3;

}  // namespace

QString FitFiguresText(const analysis::FitResult& result, char decimalSeparator) {
    const analysis::BackgroundResult& background = result.background;
    // The kind is wrapped in an optional only to reuse BackgroundIndex, which places it one past
    // 自動 in BackgroundNames().
    QString line = QStringLiteral("背景 %1").arg(BackgroundNames().value(
        BackgroundIndex(std::optional<analysis::BackgroundKind>(background.kind))));
    static const char* const kNames[] = {"A", "B", "C"};
    QStringList values;
    // At most three coefficients are named A, B and C, and further values are not shown; a value
    // with no error beside it is given NaN as its error.
    for (std::size_t i = 0; i < background.values.size() && i < std::size(kNames); ++i) {
        const double error = i < background.stderrs.size() ? background.stderrs[i] : NAN;
        values << QStringLiteral("%1 = %2").arg(
            QString::fromLatin1(kNames[i]),
            QString::fromStdString(ValueWithError(background.values[i], error,
                                                  ErrorTextStyle::Window, decimalSeparator)));
    }
    // A background without coefficients keeps only its name.
    if (!values.isEmpty())
        line += QStringLiteral(": ") + values.join(QStringLiteral("、"));
    QStringList correlations;
    for (std::size_t p = 0; p < result.peaks.size(); ++p) {
        const double correlation = result.peaks[p].correlation_E_V;
        // Peaks are numbered from 1, as in the table; a NaN or infinite correlation reads "?".
        correlations << QStringLiteral("ピーク %1 %2")
                            .arg(QString::number(p + 1),
                                 std::isfinite(correlation)
                                     ? QString::fromStdString(FixedText(
                                           correlation, kCorrelationDecimals, decimalSeparator))
                                     : QStringLiteral("?"));
    }
    // A fit with no peaks gets no correlation line.
    if (!correlations.isEmpty())
        line += QStringLiteral("\ncorr(E, log V): ") + correlations.join(QStringLiteral("、"));
    return line;
}

}  // namespace tsc::app
