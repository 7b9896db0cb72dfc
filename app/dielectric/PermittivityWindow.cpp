/*
 * Plots the Debye permittivity ε' and ε'' of a relaxation typed in the fields, either against
 * frequency at a fixed temperature or against temperature at a fixed frequency. The combo box
 * picks the scan, UpdateMode enables only that scan's three fields, and Compute reads only those.
 * The button フィットのピークから copies E and τ0 from the fit page's chosen peak into the fields, which
 * recomputes through their change signal while the window is shown. No open curve is needed:
 * Compute ignores its inputs.
 */
#include "app/dielectric/PermittivityWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "analysis/dielectric/DebyePermittivity.h"
#include "app/common/NamedWidgets.h"
#include "core/LocaleDecimalSeparator.h"
#include "presentation/charts/PermittivityPlot.h"
#include "presentation/numbers/FitNumberText.h"
#include "presentation/numbers/NumberToText.h"
#include "presentation/reports/DielectricResultText.h"

namespace tsc::app {

namespace {

// Enough points that the curves are smooth at any size of the window.
constexpr std::size_t kPoints = 201;

QString Default(double value) {
    return QString::fromStdString(NumberToText(value, LocaleDecimalSeparator()));
}

}  // namespace

PermittivityWindow::PermittivityWindow(QWidget* parent, InputsSource inputs)
    : DielectricWindow(parent, "PermittivityWindow", QStringLiteral("誘電率"), inputs),
      m_source(inputs) {
    m_energy = AddField(0, 0, "EnergyEdit", QStringLiteral("活性化エネルギー E"),
                        QStringLiteral("eV"), Default(0.8));
    m_tau0 = AddField(0, 1, "Tau0Edit", QStringLiteral("τ0"), QStringLiteral("s"), Default(1e-12));
    m_width = AddField(0, 2, "WidthEdit", QStringLiteral("E の分布の幅 σ"), QStringLiteral("eV"),
                       Default(0));
    m_strength =
        AddField(1, 0, "StrengthEdit", QStringLiteral("緩和強度 Δε"), QString(), Default(1));
    m_epsInf = AddField(1, 1, "EpsInfEdit", QStringLiteral("ε∞"), QString(), Default(2));
    m_fromFit = CreateButton(this, "FromFitButton", "フィットのピークから");
    // One row high and three grid columns wide from column 6, where a third field of row 1 would
    // go.
    Settings()->addWidget(m_fromFit, 1, 6, 1, 3);

    Settings()->addWidget(new QLabel(QStringLiteral("横軸"), this), 2, 0);
    m_mode = Create<QComboBox>(this, "ScanBox");
    m_mode->addItems({QStringLiteral("周波数 f"), QStringLiteral("温度 T")});
    Settings()->addWidget(m_mode, 2, 1);
    // Row 3 holds the frequency scan's settings (fixed T, frequency range), row 4 the temperature
    // scan's (fixed f, temperature range).
    m_temperature = AddField(3, 0, "TemperatureEdit", QStringLiteral("温度 T"), QStringLiteral("K"),
                             Default(330));
    m_frequencyFrom = AddField(3, 1, "FrequencyFromEdit", QStringLiteral("周波数"),
                               QStringLiteral("Hz から"), Default(1e-4));
    m_frequencyTo =
        AddField(3, 2, "FrequencyToEdit", QString(), QStringLiteral("Hz まで"), Default(1e6));
    m_frequency = AddField(4, 0, "FrequencyEdit", QStringLiteral("周波数 f"), QStringLiteral("Hz"),
                           Default(1));
    m_temperatureFrom = AddField(4, 1, "TemperatureFromEdit", QStringLiteral("温度"),
                                 QStringLiteral("K から"), Default(150));
    m_temperatureTo =
        AddField(4, 2, "TemperatureToEdit", QString(), QStringLiteral("K まで"), Default(400));
    // Column 9, just past the nine grid columns of three fields, takes the spare width.
    Settings()->setColumnStretch(9, 1);

    m_plot = Create<PermittivityPlot>(this, "PermittivityPlot");
    Body()->addWidget(m_plot);

    connect(m_mode, &QComboBox::currentIndexChanged, this, [this] {
        UpdateMode();
        // Refresh computes only when shown; a hidden window uses the new mode at its next
        // ShowAndRaise.
        Refresh();
    });
    connect(m_fromFit, &QPushButton::clicked, this, &PermittivityWindow::TakeFittedPeak);
    // Enables the fields of the first item, 周波数 f, before the window is first shown.
    UpdateMode();
}

void PermittivityWindow::UpdateMode() {
    const bool againstFrequency = m_mode->currentIndex() == 0;
    for (QLineEdit* field : {m_temperature, m_frequencyFrom, m_frequencyTo})
        field->setEnabled(againstFrequency);
    for (QLineEdit* field : {m_frequency, m_temperatureFrom, m_temperatureTo})
        field->setEnabled(!againstFrequency);
}

void PermittivityWindow::TakeFittedPeak() {
    // Read at the click, so the peak is the one chosen at that moment.
    const std::optional<analysis::PeakResult> peak = m_source().chosenPeak;
    if (!peak) {
        // The notice goes to the warnings line and the result line is emptied; the picture stays
        // as it was.
        ShowResult({},
                   {QStringLiteral("ページ「フィット」でフィットし、表でピークを選んでください")});
        return;
    }
    const char separator = LocaleDecimalSeparator();
    // Six digits: more than any fit vouches for, few enough to read.
    m_energy->setText(QString::fromStdString(SignificantText(peak->E_eV, 6, separator)));
    // τ0 is taken as 1 / V_per_s, e.g. 1e12 per second gives 1e-12 s. Each setText recomputes
    // while shown: first with the new E and the old τ0, then with both.
    m_tau0->setText(QString::fromStdString(SignificantText(1 / peak->V_per_s, 6, separator)));
}

void PermittivityWindow::ClearPicture() {
    m_plot->Clear();
}

void PermittivityWindow::Compute(const DielectricInputs&) {
    // Refuses zero, negative, NaN and infinite values with a sentence naming the field.
    const auto positive = [](const QLineEdit* field, const QString& caption) {
        const double value = Number(field, caption);
        if (!(value > 0) || !std::isfinite(value))
            throw DielectricProblem{QStringLiteral("%1は正の数にしてください").arg(caption)};
        return value;
    };
    analysis::DebyeRelaxation relaxation;
    relaxation.E_eV = positive(m_energy, QStringLiteral("活性化エネルギー E"));
    relaxation.tau0_s = positive(m_tau0, QStringLiteral("τ0"));
    // σ, Δε and ε∞ may be zero; σ and Δε are checked below to be at least 0, ε∞ is taken as typed.
    relaxation.width_eV = Number(m_width, QStringLiteral("E の分布の幅 σ"));
    relaxation.strength = Number(m_strength, QStringLiteral("緩和強度 Δε"));
    relaxation.epsInf = Number(m_epsInf, QStringLiteral("ε∞"));
    if (!(relaxation.width_eV >= 0))
        throw DielectricProblem{QStringLiteral("E の分布の幅 σ は 0 以上にしてください")};
    if (!(relaxation.strength >= 0))
        throw DielectricProblem{QStringLiteral("緩和強度 Δε は 0 以上にしてください")};

    // Index 0 is 周波数 f, the first item added in the constructor.
    const bool againstFrequency = m_mode->currentIndex() == 0;
    std::vector<analysis::PermittivityPoint> points;
    if (againstFrequency) {
        const double T = positive(m_temperature, QStringLiteral("温度 T"));
        const double low = positive(m_frequencyFrom, QStringLiteral("周波数の下端"));
        const double high = positive(m_frequencyTo, QStringLiteral("周波数の上端"));
        // Equal ends are refused too; a valid range such as 1e-4 to 1e6 Hz gets kPoints points.
        if (!(low < high))
            throw DielectricProblem{QStringLiteral("周波数の下端は上端より小さくしてください")};
        points = analysis::PermittivityAgainstFrequency(relaxation, T, low, high, kPoints);
    } else {
        const double f = positive(m_frequency, QStringLiteral("周波数 f"));
        const double low = positive(m_temperatureFrom, QStringLiteral("温度の下端"));
        const double high = positive(m_temperatureTo, QStringLiteral("温度の上端"));
        if (!(low < high))
            throw DielectricProblem{QStringLiteral("温度の下端は上端より低くしてください")};
        points = analysis::PermittivityAgainstTemperature(relaxation, f, low, high, kPoints);
    }
    // The flag tells the plot which quantity its horizontal axis shows.
    m_plot->SetPoints(points, againstFrequency);
    ShowResult(QString::fromStdString(PermittivityTextJapanese(relaxation, points, againstFrequency,
                                                               LocaleDecimalSeparator())),
               {});
}

}  // namespace tsc::app
