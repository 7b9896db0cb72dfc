/*
 * Builds the page of dielectric analyses: a lead text, a label naming the open curves, and a grid
 * with one button and one description per analysis, each button showing a window created here as
 * the page's child. All windows share the page's InputsSource and read the current curves through
 * it themselves. InputsChanged is to be called when the curves, the chosen one, a B or S change;
 * it rewrites the label, enables the curve buttons only while a curve is open, and asks every
 * window to refresh.
 */
#include "app/dielectric/DielectricPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/application/ErrorBox.h"
#include "app/common/NamedWidgets.h"
#include "app/dielectric/BucciWindow.h"
#include "app/dielectric/PartialHeatingWindow.h"
#include "app/dielectric/PermittivityWindow.h"
#include "app/dielectric/PolarizationWindow.h"
#include "app/dielectric/ThermalWindowsWindow.h"

namespace tsc::app {

DielectricPage::DielectricPage(DielectricWindow::InputsSource inputs, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)) {
    auto* layout = new QVBoxLayout(this);
    auto* lead =
        CreateLabel(this, "DielectricLeadLabel",
                    "ページ「フィット」で開いた測定データ (熱刺激脱分極電流) を解析します。"
                    "B は各曲線の値、S はシミュレーションの欄の値を使います。");
    lead->setWordWrap(true);
    layout->addWidget(lead);
    m_curvesLabel = CreateLabel(this, "DielectricCurvesLabel", "");
    m_curvesLabel->setWordWrap(true);
    layout->addWidget(m_curvesLabel);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    layout->addStretch(1);

    // ofCurves marks the analyses that need an open curve; 誘電率 works from typed numbers, so its
    // button stays enabled with none open.
    struct Method {
        const char* button;
        const char* caption;
        const char* description;
        DielectricWindow* window;
        bool ofCurves;
    };
    // Each window gets the page as parent, so it is deleted with the page; DielectricWindow's
    // Qt::Window flag still makes it a window of its own.
    const Method methods[] = {
        {"PolarizationButton", "分極量",
         "選んだ曲線の分極量 Q、分極 P0、残留分極 P(T)、緩和強度 Δε",
         new PolarizationWindow(this, m_inputs), true},
        {"BucciButton", "Bucci プロット", "選んだ曲線の ln τ と 1000/T の直線から E と τ0",
         new BucciWindow(this, m_inputs), true},
        {"ThermalWindowsButton", "熱窓法",
         "開いた曲線を熱窓の要素ピークとして E と τ0、緩和マップと補償温度 Tc",
         new ThermalWindowsWindow(this, m_inputs), true},
        {"PartialHeatingButton", "部分昇温法",
         "開いた曲線を部分昇温の順に、初期上昇の E と Tm を停止温度 Tstop に対して",
         new PartialHeatingWindow(this, m_inputs), true},
        {"PermittivityButton", "誘電率", "E、τ0、Δε の緩和の ε'、ε'' (周波数または温度に対して)",
         new PermittivityWindow(this, m_inputs), false},
    };
    int row = 0;
    for (const Method& method : methods) {
        QPushButton* button = CreateButton(this, method.button, method.caption);
        auto* description = new QLabel(QString::fromUtf8(method.description), this);
        description->setWordWrap(true);
        grid->addWidget(button, row, 0);
        grid->addWidget(description, row, 1);
        ++row;
        DielectricWindow* window = method.window;
        // The window pointer is copied into the lambda, because `method` and the `methods` array
        // end with the constructor.
        connect(button, &QPushButton::clicked, this,
                [window] { CallEventHandler([window] { window->ShowAndRaise(); }); });
        m_buttons << button;
        if (method.ofCurves)
            m_curveButtons << button;
        m_windows << window;
    }
    grid->setColumnStretch(1, 1);
    // Run once here so the label and the buttons' enabled state are right before the first outside
    // change.
    InputsChanged();
}

QList<QWidget*> DielectricPage::TabChain() const {
    QList<QWidget*> chain;
    // Only the buttons, in the order of the methods table, take part in the tab chain.
    for (QPushButton* button : m_buttons)
        chain << button;
    return chain;
}

void DielectricPage::InputsChanged() {
    const DielectricInputs inputs = m_inputs();
    QString text;
    if (inputs.curves.empty()) {
        text = QStringLiteral("開いている曲線はありません");
    } else {
        QStringList names;
        for (const DielectricCurve& curve : inputs.curves)
            names << QStringLiteral("「%1」").arg(curve.file);
        // Clamped to the last curve, as ChosenCurve does, so a stale index still names a curve:
        // chosen 5 with 3 curves names the third. curves is not empty here, so size() - 1 does not
        // wrap.
        const std::size_t chosen = std::min(inputs.chosen, inputs.curves.size() - 1);
        // %2 and %3 are filled in one arg call, so a % sign inside a file name is not taken as a
        // placeholder.
        text = QStringLiteral("開いている曲線 %1 本: %2\n選んだ曲線: 「%3」")
                   .arg(inputs.curves.size())
                   .arg(names.join(QStringLiteral("、")), inputs.curves[chosen].file);
    }
    m_curvesLabel->setText(text);
    for (QPushButton* button : m_curveButtons)
        button->setEnabled(!inputs.curves.empty());
    // Refresh computes only in shown windows; a hidden one computes at its next ShowAndRaise.
    for (DielectricWindow* window : m_windows)
        window->Refresh();
}

}  // namespace tsc::app
