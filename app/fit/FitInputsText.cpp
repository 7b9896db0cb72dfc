/*
 * Holds the fixed name lists of the page's choices and builds, from a FitInputs, the one-line
 * summary of what a result was fitted with. Each list is built once and returned by reference.
 * Their order must follow the enums, because every lookup casts an enum value to an index into
 * them.
 */
#include "app/fit/FitInputsText.h"

#include <QFileInfo>

#include "presentation/numbers/NumberToText.h"

namespace tsc::app {

const QStringList& TemperatureUnitNames() {
    // A function-local static is built on first call and kept for the program's life, so the
    // references returned stay valid.
    static const QStringList names = {QStringLiteral("K"), QStringLiteral("℃")};
    return names;
}

const QStringList& PeakOrderNames() {
    static const QStringList names = {QStringLiteral("一次"), QStringLiteral("二次"),
                                      QStringLiteral("一般")};
    return names;
}

const QStringList& BackgroundNames() {
    static const QStringList names = {QStringLiteral("自動"), QStringLiteral("なし"),
                                      QStringLiteral("定数"), QStringLiteral("一次式"),
                                      QStringLiteral("指数関数")};
    return names;
}

const QStringList& WeightingNames() {
    static const QStringList names = {QStringLiteral("なし"), QStringLiteral("ポアソン")};
    return names;
}

int BackgroundIndex(const std::optional<analysis::BackgroundKind>& background) {
    // 自動 is index 0, so background kind k sits at k + 1; BackgroundAt undoes this.
    return background ? static_cast<int>(*background) + 1 : 0;
}

std::optional<analysis::BackgroundKind> BackgroundAt(int index) {
    // 0 (自動) and any negative index mean no fixed background.
    if (index <= 0)
        return std::nullopt;
    return static_cast<analysis::BackgroundKind>(index - 1);
}

QString FitInputsText(const FitInputs& inputs, char decimalSeparator) {
    const analysis::FitSettings& s = inputs.settings;
    const auto number = [decimalSeparator](double value) {
        return QString::fromStdString(NumberToText(value, decimalSeparator));
    };
    // With no peak count, the summary says the fit chooses it.
    const QString peaks = s.peakCount ? QString::number(*s.peakCount) : QStringLiteral("自動");
    // Several curves are counted, their rates listed in the order of the list.
    const QString curves = inputs.paths.size() == 1
                               ? QFileInfo(inputs.paths.front()).fileName()
                               : QStringLiteral("%1 曲線").arg(inputs.paths.size());
    // The units as the rates are listed, or one for all curves read alike.
    QStringList units;
    for (analysis::TemperatureUnit unit : inputs.units)
        units << TemperatureUnitNames().value(static_cast<int>(unit));
    // If all curves share one unit it stands alone, e.g. K, K, K gives K. If the units differ, the
    // list is rebuilt in curve order so that each unit lines up with its rate, e.g. K, ℃, K reads
    // K / ℃ / K.
    units.removeDuplicates();
    if (units.size() > 1) {
        units.clear();
        for (analysis::TemperatureUnit unit : inputs.units)
            units << TemperatureUnitNames().value(static_cast<int>(unit));
    }
    QStringList rates;
    // Rates are listed in the curves' order with the given separator.
    for (double rate : inputs.heatingRates_K_per_min)
        rates << number(rate);
    // Full-width spaces separate the fields.
    QString text =
        QStringLiteral("%1 (%2)　B %3 K/min　ピーク数 %4　次数 %5　背景 %6")
            .arg(curves, units.join(QStringLiteral(" / ")), rates.join(QStringLiteral(" / ")),
                 peaks, PeakOrderNames().value(static_cast<int>(s.order)),
                 BackgroundNames().value(BackgroundIndex(s.background)));
    const auto addRange = [&](const char* name, const analysis::ValueRange& range,
                              const analysis::ValueRange& usual, const char* unit) {
        // Ranges are compared with the default as a whole, so a change at either end prints both
        // ends.
        if (range != usual)
            text += QStringLiteral("　%1 %2–%3 %4")
                        .arg(QString::fromUtf8(name), number(range.low), number(range.high),
                             QString::fromUtf8(unit));
    };
    addRange("E", s.energy_eV, analysis::kDefaultEnergyRange, "eV");
    addRange("V", s.frequency_per_s, analysis::kDefaultFrequencyRange, "1/s");
    // Weighting is mentioned only when one is set.
    if (s.weights != analysis::Weighting::None)
        text +=
            QStringLiteral("　重み %1").arg(WeightingNames().value(static_cast<int>(s.weights)));
    return text;
}

}  // namespace tsc::app
