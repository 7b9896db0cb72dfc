/*
 * Computes the depolarization result of the curve chosen among the inputs and shows it as a
 * residual polarization plot and a Japanese report with warnings. The constructor adds the voltage
 * and thickness fields and the plot. Compute takes the heating rate and area from the inputs and U
 * and D from the fields, checks U and D, calls analysis::Polarization, and then hands the result
 * to the plot and to ShowResult. ClearPicture empties the plot.
 */
#include "app/dielectric/PolarizationWindow.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "analysis/dielectric/DepolarizationCharge.h"
#include "app/common/NamedWidgets.h"
#include "core/LocaleDecimalSeparator.h"
#include "presentation/charts/ResidualPolarizationPlot.h"
#include "presentation/messages/DielectricMessagesJa.h"
#include "presentation/reports/DielectricResultText.h"

namespace tsc::app {

PolarizationWindow::PolarizationWindow(QWidget* parent, InputsSource inputs)
    : DielectricWindow(parent, "PolarizationWindow", QStringLiteral("分極量・残留分極"),
                       std::move(inputs)) {
    m_voltage = AddField(0, 0, "VoltageEdit", QStringLiteral("分極電圧 U"), QStringLiteral("V"));
    m_thickness =
        AddField(0, 1, "ThicknessEdit", QStringLiteral("試料の厚さ D"), QStringLiteral("mm"));
    // Column 6 of the settings grid takes the spare width.
    Settings()->setColumnStretch(6, 1);
    m_plot = Create<ResidualPolarizationPlot>(this, "ResidualPolarizationPlot");
    Body()->addWidget(m_plot);
}

void PolarizationWindow::ClearPicture() {
    m_plot->Clear();
}

void PolarizationWindow::Compute(const DielectricInputs& inputs) {
    const DielectricCurve& curve = ChosenCurve(inputs);
    analysis::PolarizationSettings settings;
    settings.heatingRate_K_per_min = RateOf(curve);
    settings.area_mm2 = AreaOf(inputs);
    settings.voltage_V = OptionalNumber(m_voltage, QStringLiteral("分極電圧 U"));
    settings.thickness_mm = OptionalNumber(m_thickness, QStringLiteral("試料の厚さ D"));
    // While only one of the two is typed, Q and P0 stand on their own; the
    // line of Δε says what it still needs.
    if (settings.voltage_V.has_value() != settings.thickness_mm.has_value())
        settings.voltage_V = settings.thickness_mm = std::nullopt;
    // Only a value that was typed is checked. Writing the test as !(*value > 0) rejects NaN as
    // well as zero and negatives, so U = 0 throws 「分極電圧 Uは正の数にしてください」.
    for (const auto& [value, caption] : {std::pair{settings.voltage_V, "分極電圧 U"},
                                         std::pair{settings.thickness_mm, "試料の厚さ D"}})
        if (value && !(*value > 0))
            throw DielectricProblem{
                QStringLiteral("%1は正の数にしてください").arg(QString::fromUtf8(caption))};

    // The analysis runs only after the checks. Its warnings are turned into text with the locale's
    // decimal separator, the same separator the report uses.
    const analysis::PolarizationResult result = analysis::Polarization(*curve.curve, settings);
    const char separator = LocaleDecimalSeparator();
    m_plot->SetResult(result);
    QStringList warnings;
    for (const analysis::PolarizationWarning& warning : result.warnings)
        warnings << QString::fromStdString(WarningJapanese(warning, separator));
    // The report starts with a line naming the curve's file.
    ShowResult(QStringLiteral("曲線「%1」\n").arg(curve.file) +
                   QString::fromStdString(PolarizationTextJapanese(result, settings, separator)),
               warnings);
}

}  // namespace tsc::app
