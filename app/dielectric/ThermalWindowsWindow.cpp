/*
 * Runs the thermal window method over every curve in the inputs and shows the per-window figures
 * in a table, their lines on a relaxation map, and the compensation line as text. Each curve is
 * fitted once for each combination of curve, heating rate and area. The fit is cached with a
 * shared_ptr to the curve, which keeps the raw pointer in the key valid. Compute drops cached fits
 * whose curves are no longer open. It then puts each row's typed Tp on a copy of the cached fit,
 * and GatherThermalWindows combines the copies into the result that fills the table and the map.
 * Editing a value in the table is connected to Refresh.
 */
#include "app/dielectric/ThermalWindowsWindow.h"

#include <QApplication>
#include <QVBoxLayout>
#include <cmath>

#include "app/common/NamedWidgets.h"
#include "app/dielectric/CurveValueTable.h"
#include "core/LocaleDecimalSeparator.h"
#include "presentation/charts/RelaxationMapPlot.h"
#include "presentation/messages/DielectricMessagesJa.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/messages/MethodMessages.h"
#include "presentation/messages/ThermalWindowMessages.h"
#include "presentation/numbers/FitNumberText.h"
#include "presentation/numbers/ValueWithError.h"

namespace tsc::app {

namespace {

// Room for eight windows before the table scrolls.
constexpr int kTableHeight = 200;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A non-finite value, such as NaN from a fit that gave none, shows as 不明 instead of a number.
QString WithError(double value, double error, char separator) {
    return std::isfinite(value)
               ? Text(ValueWithError(value, error, ErrorTextStyle::Window, separator))
               : QStringLiteral("不明");
}

// There are three cases: no compensation line, a line whose Tc is not finite, or the full text.
// The full text gives R² to 4 significant figures and χ² to 3. The degrees of freedom are an int,
// so they fill %5 in a second arg after the four strings.
QString CompensationText(const analysis::ThermalWindowResult& result, char separator) {
    if (!result.compensation)
        return QStringLiteral("補償温度 Tc: 補償の直線はありません");
    const analysis::CompensationLine& line = *result.compensation;
    if (!std::isfinite(line.Tc_K))
        return QStringLiteral("補償温度 Tc: 窓の直線は交わりません");
    return QStringLiteral(
               "補償温度 Tc = %1 K\n補償時間 τc = %2 s\n補償の直線 ln τ0 = ln τc − E/kTc: R² "
               "%3、χ² %4 (自由度 %5)")
        .arg(WithError(line.Tc_K, line.Tc_K_stderr, separator),
             WithError(line.tauc_s, line.tauc_s_stderr, separator),
             Text(SignificantText(line.r_squared, 4, separator)),
             Text(SignificantText(line.chi_squared, 3, separator)))
        .arg(line.degrees_of_freedom);
}

}  // namespace

ThermalWindowsWindow::ThermalWindowsWindow(QWidget* parent, InputsSource inputs)
    : DielectricWindow(parent, "ThermalWindowsWindow", QStringLiteral("熱窓法"),
                       std::move(inputs)) {
    m_table = new CurveValueTable(
        this, "WindowTable",
        {QStringLiteral("Tp [K]"), QStringLiteral("Tm [K]"), QStringLiteral("E [eV]"),
         QStringLiteral("τ0 [s]"), QStringLiteral("E (Bucci) [eV]")});
    m_table->setFixedHeight(kTableHeight);
    Body()->addWidget(m_table);
    m_map = Create<RelaxationMapPlot>(this, "RelaxationMapPlot");
    Body()->addWidget(m_map, 1);
    // A typed Tp does not change a fit, so recomputing after an edit reuses the cached fits.
    connect(m_table, &CurveValueTable::ValueEdited, this, &ThermalWindowsWindow::Refresh);
    resize(760, 820);
}

void ThermalWindowsWindow::ClearPicture() {
    m_map->Clear();
}

// Returns a reference into m_fits. std::map keeps it valid while other entries are added, and
// Compute copies it before anything can erase it.
const analysis::ThermalWindow& ThermalWindowsWindow::Analysed(const DielectricCurve& curve,
                                                              double area) {
    const double rate = RateOf(curve);
    const Key key{curve.curve.get(), rate, area};
    auto found = m_fits.find(key);
    if (found != m_fits.end())
        return found->second.second;
    analysis::ThermalWindowSettings settings;
    settings.heatingRate_K_per_min = rate;
    settings.area_mm2 = area;
    const QString name = QStringLiteral("「%1」: ").arg(curve.file);
    try {
        // The wait cursor is set once, and every path below restores it exactly once, so a failing
        // fit does not leave the cursor waiting.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        analysis::ThermalWindow window =
            analysis::AnalyseThermalWindow(*curve.curve, std::nullopt, settings);
        QApplication::restoreOverrideCursor();
        // Only a fit that succeeded is cached. A failure is rethrown with the file's name as a
        // prefix, and that curve is fitted again on the next Compute.
        return m_fits.emplace(key, std::pair{curve.curve, std::move(window)}).first->second.second;
    } catch (const analysis::FitError& error) {
        QApplication::restoreOverrideCursor();
        throw DielectricProblem{name + Text(FitErrorJapanese(error))};
    } catch (const analysis::MethodError& error) {
        QApplication::restoreOverrideCursor();
        throw DielectricProblem{name + Text(MethodErrorJapanese(error))};
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
}

void ThermalWindowsWindow::Compute(const DielectricInputs& inputs) {
    if (inputs.curves.empty())
        throw DielectricProblem{QStringLiteral("ページ「フィット」で熱窓の曲線を開いてください")};
    QStringList files;
    std::vector<std::string> names;
    for (const DielectricCurve& curve : inputs.curves) {
        files << curve.file;
        names.push_back(curve.file.toStdString());
    }
    // Row c of the table belongs to inputs.curves[c]; the loops below index both by the same c.
    m_table->SetFiles(files);
    // Fits of curves no longer open are of no use.
    std::erase_if(m_fits, [&inputs](const auto& entry) {
        for (const DielectricCurve& curve : inputs.curves)
            if (curve.curve.get() == entry.first.curve)
                return false;
        return true;
    });

    const double area = AreaOf(inputs);
    std::vector<analysis::ThermalWindow> windows;
    for (std::size_t c = 0; c < inputs.curves.size(); ++c) {
        const int row = static_cast<int>(c);
        // The row's old figures are cleared first, so they do not stay if this row's Tp text or
        // fit throws.
        m_table->SetFigures(row, {});
        const std::optional<double> Tp = OptionalNumber(
            m_table->ValueText(row), QStringLiteral("「%1」の Tp").arg(inputs.curves[c].file));
        // This is a copy of the cached fit, so setting Tp on it leaves the cache untouched.
        analysis::ThermalWindow window = Analysed(inputs.curves[c], area);
        window.Tp_K = Tp;
        windows.push_back(std::move(window));
    }
    const analysis::ThermalWindowResult result = analysis::GatherThermalWindows(std::move(windows));

    const char separator = LocaleDecimalSeparator();
    for (std::size_t c = 0; c < result.windows.size(); ++c) {
        const analysis::ThermalWindow& window = result.windows[c];
        // Row c shows result.windows[c]: Tm to one decimal, E and τ0 with their errors, and the
        // Bucci E, or なし when there is no Bucci line.
        m_table->SetFigures(
            static_cast<int>(c),
            {Text(FixedText(window.Tm_K, 1, separator)),
             WithError(window.E_eV, window.E_eV_stderr, separator),
             WithError(window.dipole.tau0_s, window.dipole.tau0_s_stderr, separator),
             window.bucci ? WithError(window.bucci->E_eV, window.bucci->E_eV_stderr, separator)
                          : QStringLiteral("なし")});
    }
    m_map->SetResult(result, files);
    QStringList warnings;
    for (const analysis::ThermalWindowWarning& warning : result.warnings)
        warnings << Text(ThermalWindowWarningJapanese(warning, names, separator));
    ShowResult(CompensationText(result, separator), warnings);
}

}  // namespace tsc::app
