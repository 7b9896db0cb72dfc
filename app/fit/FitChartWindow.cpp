/*
 * Builds the chart window as a vertical splitter, with the chart above and below it the stale
 * notice, the warnings, the table note, the peak table and the background figures. The peak table
 * uses the page's model and selection model, so choosing a peak in one table chooses it in the
 * other. Each Show… method sets one label's text and hides the label when there is nothing to
 * show. ShowStale also tints the table.
 */
#include "app/fit/FitChartWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "app/application/ErrorBox.h"
#include "app/common/NamedWidgets.h"
#include "app/common/SecondaryWindow.h"
#include "app/fit/PeakTableView.h"
#include "presentation/charts/FitChart.h"

namespace tsc::app {

namespace {

// The window opens at a size where the residual strip is readable and the
// table below shows the six columns of nine peaks without scrolling.
constexpr int kWindowWidth = 760;
constexpr int kWindowHeight = 760;
// Rows of the peak table kept in view; the table's minimum height is built from this count.
constexpr int kTableRows = 9;
// Lines of warnings shown before their area scrolls.
constexpr int kWarningLines = 4;

}  // namespace

// Qt::Window makes the widget a top-level window while the page stays its parent and owner.
FitChartWindow::FitChartWindow(FitPeakTableModel* peaks, QItemSelectionModel* chosenPeak,
                               QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FitChartWindow"));
    setWindowTitle(QStringLiteral("フィットのグラフ"));
    UseWindowFont(this);
    resize(kWindowWidth, kWindowHeight);
    auto* layout = new QVBoxLayout(this);
    // No margins, so the splitter fills the window.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    m_chart = Create<FitChart>(splitter, "FitChart");
    // The chart's errors go to the application's error box.
    m_chart->SetErrorReporter(ShowErrorBox);
    auto* results = new QWidget(splitter);
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(4, 4, 4, 4);
    m_staleLabel = CreateLabel(results, "ChartStaleLabel",
                               "設定が変わりました。グラフと表は前の設定のフィットです");
    m_staleLabel->setStyleSheet(QStringLiteral("color: #b03000"));
    m_staleLabel->hide();
    // A long list of warnings scrolls in a few lines' room, so that the plot
    // keeps its height.
    m_warningsArea = new QScrollArea(results);
    m_warningsArea->setObjectName(QStringLiteral("ChartWarningsArea"));
    // widgetResizable lets the label take the area's width, so its word wrap follows the window.
    m_warningsArea->setWidgetResizable(true);
    m_warningsArea->setFrameShape(QFrame::NoFrame);
    m_warningsLabel = CreateLabel(m_warningsArea, "ChartWarningsLabel", "");
    m_warningsLabel->setStyleSheet(QStringLiteral("color: #c00000"));
    m_warningsLabel->setWordWrap(true);
    m_warningsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_warningsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_warningsArea->setWidget(m_warningsLabel);
    // Capped at four text lines plus a small margin, e.g. a line spacing of 16 gives 4 × 16 + 4 =
    // 68 pixels.
    m_warningsArea->setMaximumHeight(kWarningLines * m_warningsLabel->fontMetrics().lineSpacing() +
                                     4);
    m_warningsArea->hide();  // until a fit has something to warn of
    m_backgroundLabel = CreateLabel(results, "ChartBackgroundLabel", "");
    m_backgroundLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_backgroundLabel->hide();
    m_tableNoteLabel = CreateLabel(results, "ChartTableCurveLabel", "");
    m_tableNoteLabel->hide();
    m_peakTable = CreatePeakTable(results, "ChartPeakTable", peaks);
    // Sharing the selection model keeps the chosen peak the same here and on the page.
    m_peakTable->setSelectionModel(chosenPeak);
    resultsLayout->addWidget(m_staleLabel);
    resultsLayout->addWidget(m_warningsArea);
    resultsLayout->addWidget(m_tableNoteLabel);
    resultsLayout->addWidget(m_peakTable);
    resultsLayout->addWidget(m_backgroundLabel);
    // Header plus nine rows plus the frame on both sides, e.g. a 24-pixel header, 20-pixel rows
    // and a 1-pixel frame give 24 + 180 + 2 = 206.
    const int tableHeight = m_peakTable->horizontalHeader()->sizeHint().height() +
                            kTableRows * kPeakTableRowHeight + 2 * m_peakTable->frameWidth();
    m_peakTable->setMinimumHeight(tableHeight);
    splitter->addWidget(m_chart);
    splitter->addWidget(results);
    // When the window grows, the chart takes all the extra height and the results keep their size.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    layout->addWidget(splitter);
    MakeClosable(this, layout);
}

void FitChartWindow::ShowTableNote(const QString& note) {
    m_tableNoteLabel->setText(note);
    // An empty note hides the label, so it leaves no gap.
    m_tableNoteLabel->setVisible(!note.isEmpty());
}

void FitChartWindow::ShowWarnings(const QStringList& warnings) {
    // One warning per line.
    m_warningsLabel->setText(warnings.join(QLatin1Char('\n')));
    m_warningsArea->setVisible(!warnings.isEmpty());
}

void FitChartWindow::ShowFigures(const QString& figures) {
    m_backgroundLabel->setText(figures);
    m_backgroundLabel->setVisible(!figures.isEmpty());
}

void FitChartWindow::ShowStale(bool stale) {
    m_staleLabel->setVisible(stale);
    // The palette is the parent's, tinted while stale; parentWidget() is dereferenced here, so the
    // window needs its parent.
    m_peakTable->setPalette(stale ? StalePalette(parentWidget()->palette())
                                  : parentWidget()->palette());
}

void FitChartWindow::FitColumns() {
    m_peakTable->resizeColumnsToContents();
}

void FitChartWindow::ShowAndRaise() {
    // raise and activateWindow bring a window that is already open to the front and give it focus.
    show();
    raise();
    activateWindow();
}

}  // namespace tsc::app
