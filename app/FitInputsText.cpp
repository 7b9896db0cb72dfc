/*
 * Turns a fit's inputs into a one-line summary, and keeps the page's names of the choices in
 * function-local static lists that are built on the first call and indexed like the enums they
 * name. FitInputsText looks each name up by enum value. BackgroundIndex and BackgroundAt map the
 * optional background kind to a list index and back.
 */
#include "FitInputsText.h"

#include <QFileInfo>

#include "presentation/NumberToText.h"

namespace tsc::app {

const QStringList& TemperatureUnitNames() {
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

// An absent kind (the automatic choice) is index 0 and every kind sits one further on. Kind value
// 2 gives index 3, and BackgroundAt(3) gives kind value 2 back; any index of 0 or below gives no
// kind.
int BackgroundIndex(const std::optional<analysis::BackgroundKind>& background) {
    return background ? static_cast<int>(*background) + 1 : 0;
}

std::optional<analysis::BackgroundKind> BackgroundAt(int index) {
    if (index <= 0)
        return std::nullopt;
    return static_cast<analysis::BackgroundKind>(index - 1);
}

QString FitInputsText(const FitInputs& inputs, char decimalSeparator) {
    const analysis::FitSettings& s = inputs.settings;
    const QString peaks = s.peaks ? QString::number(*s.peaks) : QStringLiteral("自動");
    // QStringList::value returns an empty string for an index out of range, so an enum value with
    // no name leaves its slot blank rather than failing.
    return QStringLiteral("%1 (%2)　B %3 K/min　ピーク数 %4　次数 %5　背景 %6")
        .arg(QFileInfo(inputs.path).fileName(),
             TemperatureUnitNames().value(static_cast<int>(inputs.unit)),
             QString::fromStdString(NumberToText(s.heatingRate_K_per_min, decimalSeparator)), peaks,
             PeakOrderNames().value(static_cast<int>(s.order)),
             BackgroundNames().value(BackgroundIndex(s.background)));
}

}  // namespace tsc::app
