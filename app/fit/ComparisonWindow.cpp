#include "app/fit/ComparisonWindow.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/application/ErrorBox.h"
#include "app/common/NamedWidgets.h"
#include "app/common/SecondaryWindow.h"
#include "presentation/charts/ComparisonChart.h"

namespace tsc::app {

namespace {

constexpr int kWindowWidth = 700;
constexpr int kWindowHeight = 520;

}  // namespace

ComparisonWindow::ComparisonWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("ComparisonWindow"));
    setWindowTitle(QStringLiteral("測定と計算の比較"));
    UseWindowFont(this);
    resize(kWindowWidth, kWindowHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    m_chart = Create<ComparisonChart>(this, "ComparisonChart");
    // The chart reports its errors through the application's error box.
    m_chart->SetErrorReporter(ShowErrorBox);
    layout->addWidget(m_chart, 1);
    m_settingsLabel = CreateLabel(this, "ComparisonSettingsLabel", "");
    // The settings text can be selected with the mouse so it can be copied.
    m_settingsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_settingsLabel->setWordWrap(true);
    m_settingsLabel->setContentsMargins(6, 0, 6, 0);
    layout->addWidget(m_settingsLabel);
    MakeClosable(this, layout);
}

void ComparisonWindow::ShowCurves(const analysis::MeasuredCurve& measured, const QString& file,
                                  const QString& signalLabel,
                                  const std::vector<TscPoint>& calculated,
                                  const QString& settings) {
    std::vector<double> T, I;
    T.reserve(calculated.size());
    I.reserve(calculated.size());
    for (const TscPoint& point : calculated) {
        T.push_back(point.T);
        I.push_back(point.I);
    }
    // When the signal label is empty, the chart falls back to 信号.
    m_chart->SetSignalLabel(signalLabel.isEmpty() ? QStringLiteral("信号") : signalLabel);
    m_chart->SetCurves(measured.T, measured.I, QStringLiteral("測定値 (%1)").arg(file), T, I,
                       QStringLiteral("計算"));
    m_settingsLabel->setText(settings);
}

// Raising and activating as well as showing brings a window that is already open, but hidden
// behind the main one, to the front with focus.
void ComparisonWindow::ShowAndRaise() {
    show();
    raise();
    activateWindow();
}

}  // namespace tsc::app
