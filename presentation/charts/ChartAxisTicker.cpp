/*
 * Overrides QCustomPlot's tick label hook, and for the log axis also its tick position hook. Label
 * texts then come from AxisTickLabels or ListingFormTickLabels with the locale's decimal
 * separator. The locale, format character and precision that the library passes in are ignored.
 */
#include "presentation/charts/ChartAxisTicker.h"

#include <string>
#include <vector>

#include "core/LocaleDecimalSeparator.h"
#include "presentation/numbers/AxisTickLabels.h"

namespace tsc {

namespace {

QVector<QString> ToQt(const std::vector<std::string>& labels) {
    QVector<QString> result;
    result.reserve(static_cast<qsizetype>(labels.size()));
    for (const std::string& label : labels)
        result.append(QString::fromStdString(label));
    return result;
}

}  // namespace

QVector<QString> ChartAxisTicker::createLabelVector(const QVector<double>& ticks, const QLocale&,
                                                    QChar, int) {
    // A nonzero exponent gives labels in the listing's form, scaled by that exponent. Zero gives
    // the plain axis labels.
    const std::vector<double> values(ticks.begin(), ticks.end());
    if (Exponent() != 0)
        return ToQt(ListingFormTickLabels(values, LocaleDecimalSeparator(), Exponent()));
    return ToQt(AxisTickLabels(values, LocaleDecimalSeparator()));
}

QVector<double> LogChartAxisTicker::createTickVector(double tickStep, const QCPRange& range) {
    // Below a full decade the range may hold no power of ten, so linear ticks are used. For
    // example, 2e-12 to 8e-12 takes this branch, while 1e-12 to 1e-10 does not.
    if (range.upper < 10 * range.lower)
        return QCPAxisTicker::createTickVector(tickStep, range);
    return QCPAxisTickerLog::createTickVector(tickStep, range);
}

QVector<QString> LogChartAxisTicker::createLabelVector(const QVector<double>& ticks, const QLocale&,
                                                       QChar, int) {
    return ToQt(ListingFormTickLabels(std::vector<double>(ticks.begin(), ticks.end()),
                                      LocaleDecimalSeparator(), Exponent()));
}

}  // namespace tsc
