/*
 * Replaces the plot library's tick texts with those of AxisTickLabels for the linear ticker.
 */
#include "ChartAxisTicker.h"

#include <vector>

#include "AxisTickLabels.h"
#include "core/LocaleDecimalSeparator.h"

namespace tsc {

// The library's locale, format character and precision are ignored; the decimal separator comes
// from LocaleDecimalSeparator instead.
QVector<QString> ChartAxisTicker::createLabelVector(const QVector<double>& ticks, const QLocale&,
                                                    QChar, int) {
    // The ticks are copied into a std::vector, and the labels are turned back into QString, to
    // bridge Qt and standard types.
    const std::vector<std::string> labels =
        AxisTickLabels(std::vector<double>(ticks.begin(), ticks.end()), LocaleDecimalSeparator());
    QVector<QString> result;
    result.reserve(static_cast<qsizetype>(labels.size()));
    for (const std::string& label : labels)
        result.append(QString::fromStdString(label));
    return result;
}

}  // namespace tsc
