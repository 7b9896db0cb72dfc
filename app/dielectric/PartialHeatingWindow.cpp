/*
 * Runs the partial-heating analysis over all open curves: Compute first gives the table the
 * current files, so typed Tstop values follow their files, then reads each row's Tstop, analyses
 * each curve with it, gathers the results, writes each curve's Tm, E and initial-rise range back
 * into its row, plots them and shows the E–Tstop trend with the warnings. Editing a Tstop emits
 * ValueEdited, which calls Refresh and so recomputes while the window is shown.
 */
#include "app/dielectric/PartialHeatingWindow.h"

#include <QVBoxLayout>
#include <cmath>

#include "analysis/dielectric/PartialHeating.h"
#include "analysis/methods/MethodError.h"
#include "app/common/NamedWidgets.h"
#include "app/dielectric/CurveValueTable.h"
#include "core/LocaleDecimalSeparator.h"
#include "presentation/charts/PartialHeatingPlot.h"
#include "presentation/messages/DielectricMessagesJa.h"
#include "presentation/messages/MethodMessages.h"
#include "presentation/messages/PartialHeatingMessages.h"
#include "presentation/numbers/FitNumberText.h"
#include "presentation/numbers/ValueWithError.h"

namespace tsc::app {

namespace {

constexpr int kTableHeight = 180;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A temperature to one decimal, or 不明 when the analysis gave a value that is not finite.
QString Kelvin(double T, char separator) {
    return std::isfinite(T) ? Text(FixedText(T, 1, separator)) : QStringLiteral("不明");
}

}  // namespace

PartialHeatingWindow::PartialHeatingWindow(QWidget* parent, InputsSource inputs)
    : DielectricWindow(parent, "PartialHeatingWindow", QStringLiteral("部分昇温法"),
                       std::move(inputs)) {
    m_table = new CurveValueTable(this, "StopTable",
                                  {QStringLiteral("Tstop [K]"), QStringLiteral("Tm [K]"),
                                   QStringLiteral("E [eV]"), QStringLiteral("初期上昇の範囲 [K]")});
    // A fixed height keeps the table from taking the plot's room; the plot gets the stretch.
    m_table->setFixedHeight(kTableHeight);
    Body()->addWidget(m_table);
    m_plot = Create<PartialHeatingPlot>(this, "PartialHeatingPlot");
    Body()->addWidget(m_plot, 1);
    // SetFiles and SetFigures write with the table's filling flag raised, so Compute's own writes
    // do not emit ValueEdited and recompute again.
    connect(m_table, &CurveValueTable::ValueEdited, this, &PartialHeatingWindow::Refresh);
    // Taller than the base size, leaving room for the table above the plot.
    resize(700, 820);
}

void PartialHeatingWindow::ClearPicture() {
    m_plot->Clear();
}

void PartialHeatingWindow::Compute(const DielectricInputs& inputs) {
    if (inputs.curves.empty())
        throw DielectricProblem{
            QStringLiteral("ページ「フィット」で部分昇温の曲線を測定の順に開いてください")};
    QStringList files;
    std::vector<std::string> names;
    for (const DielectricCurve& curve : inputs.curves) {
        files << curve.file;
        names.push_back(curve.file.toStdString());
    }
    // Done before any Tstop is read, so the table shows the current files even when a value below
    // stops the analysis.
    m_table->SetFiles(files);

    std::vector<analysis::PartialHeatingCurve> curves;
    // Index c is both the curve's place in inputs.curves and its table row, since SetFiles made
    // the rows in the same order.
    for (std::size_t c = 0; c < inputs.curves.size(); ++c) {
        const DielectricCurve& curve = inputs.curves[c];
        const QString caption = QStringLiteral("「%1」の停止温度 Tstop").arg(curve.file);
        const std::optional<double> stop =
            OptionalNumber(m_table->ValueText(static_cast<int>(c)), caption);
        // Every curve needs a Tstop; the first one missing stops the whole analysis, naming its
        // file.
        if (!stop)
            throw DielectricProblem{QStringLiteral("%1 を表に入れてください (K)").arg(caption)};
        try {
            curves.push_back(analysis::AnalysePartialHeatingCurve(*curve.curve, *stop));
        } catch (const analysis::MethodError& error) {
            throw DielectricProblem{
                QStringLiteral("「%1」: %2").arg(curve.file, Text(MethodErrorJapanese(error)))};
        }
    }
    const analysis::PartialHeatingResult result = analysis::GatherPartialHeating(std::move(curves));

    const char separator = LocaleDecimalSeparator();
    // Row c gets the c-th entry of result.curves: Tm, E with its error (不明 when E is not finite),
    // and the range as e.g. "310.0 – 325.5".
    for (std::size_t c = 0; c < result.curves.size(); ++c) {
        const analysis::InitialRiseResult& rise = result.curves[c].rise;
        m_table->SetFigures(
            static_cast<int>(c),
            {Kelvin(rise.Tm_K, separator),
             std::isfinite(rise.E_eV) ? Text(ValueWithError(rise.E_eV, rise.E_eV_stderr,
                                                            ErrorTextStyle::Window, separator))
                                      : QStringLiteral("不明"),
             Kelvin(rise.T_from_K, separator) + QStringLiteral(" – ") +
                 Kelvin(rise.T_to_K, separator)});
    }
    m_plot->SetResult(result);
    QStringList warnings;
    for (const analysis::PartialHeatingWarning& warning : result.warnings)
        warnings << Text(PartialHeatingWarningJapanese(warning, names, separator));
    const std::string trend = EnergyTrendJapanese(result.trend, separator);
    // An empty trend text means no trend could be found; the fixed sentence then says what it
    // takes.
    ShowResult(trend.empty()
                   ? QStringLiteral("E と Tstop の傾向: 誤差のある E が 2 つ以上あると求まります")
                   : Text(trend),
               warnings);
}

}  // namespace tsc::app
