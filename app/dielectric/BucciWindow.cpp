/*
 * Runs the Bucci analysis inside a DielectricWindow: the constructor adds two optional range
 * fields and a chart, and each Compute takes the chosen curve and its B, reads the range, runs
 * BucciPlot, then gives the chart the result and the window the Japanese report and warnings. Any
 * sentence thrown on the way reaches ComputeNow, which shows it in the result's place.
 */
#include "app/dielectric/BucciWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "analysis/dielectric/BucciPlot.h"
#include "app/common/NamedWidgets.h"
#include "core/LocaleDecimalSeparator.h"
#include "presentation/charts/BucciChart.h"
#include "presentation/messages/DielectricMessagesJa.h"
#include "presentation/reports/DielectricResultText.h"

namespace tsc::app {

BucciWindow::BucciWindow(QWidget* parent, InputsSource inputs)
    : DielectricWindow(parent, "BucciWindow", QStringLiteral("Bucci プロット"), std::move(inputs)) {
    m_from = AddField(0, 0, "BucciFromEdit", QStringLiteral("フィットする範囲"),
                      QStringLiteral("K から"));
    m_to = AddField(0, 1, "BucciToEdit", QString(), QStringLiteral("K まで"));
    // AddField's column 1 fills grid columns 3 to 5, so this note sits at 6 and the empty column 7
    // takes the spare width, keeping the fields at their own size.
    Settings()->addWidget(new QLabel(QStringLiteral("(空欄は曲線から自動で選びます)"), this), 0, 6);
    Settings()->setColumnStretch(7, 1);
    m_chart = Create<BucciChart>(this, "BucciChart");
    Body()->addWidget(m_chart);
}

void BucciWindow::ClearPicture() {
    m_chart->Clear();
}

void BucciWindow::Compute(const DielectricInputs& inputs) {
    const DielectricCurve& curve = ChosenCurve(inputs);
    analysis::BucciSettings settings;
    settings.heatingRate_K_per_min = RateOf(curve);
    settings.from_K = OptionalNumber(m_from, QStringLiteral("範囲の下端"));
    settings.to_K = OptionalNumber(m_to, QStringLiteral("範囲の上端"));
    // Checked only when both ends are typed; one end alone goes to BucciPlot as it is. The negated
    // test also refuses equal ends, e.g. 300 and 300.
    if (settings.from_K && settings.to_K && !(*settings.from_K < *settings.to_K))
        throw DielectricProblem{QStringLiteral("範囲の下端は上端より低い温度にしてください")};

    const analysis::BucciResult result = analysis::BucciPlot(*curve.curve, settings);
    // The same separator is used for the report and each warning, so their numbers read alike.
    const char separator = LocaleDecimalSeparator();
    m_chart->SetResult(result);
    QStringList warnings;
    for (const analysis::BucciWarning& warning : result.warnings)
        warnings << QString::fromStdString(WarningJapanese(warning, separator));
    ShowResult(QStringLiteral("曲線「%1」\n").arg(curve.file) +
                   QString::fromStdString(BucciTextJapanese(result, settings, separator)),
               warnings);
}

}  // namespace tsc::app
