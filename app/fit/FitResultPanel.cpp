#include "app/fit/FitResultPanel.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include "app/application/ErrorBox.h"
#include "app/common/FormScale.h"
#include "app/common/NamedWidgets.h"
#include "app/fit/FitInputsText.h"
#include "app/fit/FitSession.h"
#include "app/fit/PeakTableView.h"
#include "core/LocaleDecimalSeparator.h"
#include "presentation/numbers/FitNumberText.h"
#include "presentation/numbers/NumberToText.h"
#include "presentation/views/FitPeakTableModel.h"

namespace tsc::app {

namespace {

// Four peaks show on the page with every column: a smaller text and lower
// rows than the chart window's table.
constexpr int kPageTablePixelSize = 10;
constexpr int kPageTableRowHeight = 16;
constexpr int kPageTableHeaderHeight = 18;
constexpr int kSparePixels = 6;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

FitResultPanel::FitResultPanel(const DesignLayout& layout, QWidget* parent) : QWidget(parent) {
    m_fitButton = CreateButton(this, "FitButton", "フィット開始");
    m_cancelButton = CreateButton(this, "CancelButton", "中止");
    m_busyBar = Create<QProgressBar>(this, "BusyBar");
    m_busyBar->setRange(0, 0);  // no known end: the bar runs back and forth
    m_busyBar->setTextVisible(false);
    m_statusLabel = CreateLabel(this, "StatusLabel", "");

    m_peakModel = new FitPeakTableModel(this);
    m_peakTable = CreatePeakTable(this, "PeakTable", m_peakModel);
    QFont tableFont = m_peakTable->font();
    tableFont.setPixelSize(kPageTablePixelSize);
    m_peakTable->setFont(tableFont);
    m_peakTable->verticalHeader()->setDefaultSectionSize(layout.Scale(kPageTableRowHeight));
    m_peakTable->horizontalHeader()->setMinimumSectionSize(1);
    m_peakTable->horizontalHeader()->setFixedHeight(layout.Scale(kPageTableHeaderHeight));
    m_figuresLabel = CreateLabel(this, "FiguresLabel", "");
    m_figuresLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_resultSettingsLabel = CreateLabel(this, "ResultSettingsLabel", "");
    m_resultSettingsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_staleLabel = CreateLabel(this, "StaleLabel", "");
    m_staleLabel->setStyleSheet(QStringLiteral("color: #b03000"));
    // A result with warnings must not read like an ordinary one: dark red,
    // one line above the buttons at the design size (more are counted there).
    m_warningsLabel = CreateLabel(this, "WarningsLabel", "");
    m_warningsLabel->setStyleSheet(QStringLiteral("color: #a01000"));
    m_warningsLabel->setWordWrap(true);
    m_warningsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_warningsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_carryOverButton = CreateButton(this, "CarryOverButton", "シミュレーションに反映");
    m_undoButton = CreateButton(this, "UndoCarryOverButton", "元に戻す");
    m_undoButton->setToolTip(QStringLiteral("反映する前のシミュレーションの欄に戻します"));
    m_undoButton->setEnabled(false);
    m_comparisonButton = CreateButton(this, "ComparisonButton", "計算と比較");
    m_comparisonButton->setToolTip(QStringLiteral(
        "反映したピークを「計算開始」で計算すると、測定した曲線と重ねて表示できます"));
    m_comparisonButton->setEnabled(false);
    m_saveButton = CreateButton(this, "SaveButton", "結果を保存…");
    m_chartButton = CreateButton(this, "ChartButton", "グラフを表示");

    layout.Place(m_fitButton, 8, 242, 97, 25);
    layout.Place(m_cancelButton, 112, 242, 75, 25);
    layout.Place(m_busyBar, 196, 246, 101, 17);
    layout.Place(m_statusLabel, 304, 242, 161, 25);
    // Four peaks here, more scroll; the chart window's table shows many.
    layout.Place(m_peakTable, 8, 270, 457, 87);
    layout.Place(m_figuresLabel, 8, 358, 457, 16);
    layout.Place(m_resultSettingsLabel, 8, 374, 457, 16);
    layout.Place(m_staleLabel, 8, 390, 457, 16);
    layout.Place(m_warningsLabel, 8, 406, 457, 18);
    // What follows a carry-over stands beside it; then the result's own.
    layout.Place(m_carryOverButton, 8, 426, 128, 25);
    layout.Place(m_undoButton, 140, 426, 64, 25);
    layout.Place(m_comparisonButton, 208, 426, 76, 25);
    layout.Place(m_saveButton, 288, 426, 86, 25);
    layout.Place(m_chartButton, 378, 426, 87, 25);
    FitColumnsToTable();

    const auto ask = [this](QPushButton* button, void (FitResultPanel::*signal)()) {
        connect(button, &QPushButton::clicked, this,
                [this, signal] { CallEventHandler([this, signal] { emit(this->*signal)(); }); });
    };
    ask(m_fitButton, &FitResultPanel::FitAsked);
    ask(m_cancelButton, &FitResultPanel::CancelAsked);
    ask(m_carryOverButton, &FitResultPanel::CarryOverAsked);
    ask(m_undoButton, &FitResultPanel::UndoAsked);
    ask(m_comparisonButton, &FitResultPanel::ComparisonAsked);
    ask(m_saveButton, &FitResultPanel::SaveAsked);
    ask(m_chartButton, &FitResultPanel::ChartAsked);
}

QList<QWidget*> FitResultPanel::TabChain() const {
    return {m_fitButton,  m_cancelButton,     m_peakTable,  m_carryOverButton,
            m_undoButton, m_comparisonButton, m_saveButton, m_chartButton};
}

QItemSelectionModel* FitResultPanel::PeakSelection() const {
    return m_peakTable->selectionModel();
}

std::optional<int> FitResultPanel::ChosenPeak() const {
    // Of several chosen rows (to copy), the one the user chose last.
    const QItemSelectionModel* selection = m_peakTable->selectionModel();
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && selection->isRowSelected(current.row()))
        return current.row();
    const QModelIndexList selected = selection->selectedRows();
    return selected.isEmpty() ? std::nullopt : std::optional(selected.front().row());
}

void FitResultPanel::UpdateControls(bool fitting, bool hasCurve, bool hasResult) {
    m_fitButton->setEnabled(hasCurve && !fitting);
    m_cancelButton->setEnabled(fitting);
    m_busyBar->setVisible(fitting);
    m_carryOverButton->setEnabled(hasResult);
    m_saveButton->setEnabled(hasResult);
}

void FitResultPanel::EnableUndo(bool enabled) {
    m_undoButton->setEnabled(enabled);
}

void FitResultPanel::EnableComparison(bool enabled) {
    m_comparisonButton->setEnabled(enabled);
}

void FitResultPanel::ShowStatus(const QString& status) {
    m_statusLabel->setText(status);
}

void FitResultPanel::Clear() {
    m_peakModel->Clear();
    FitColumnsToTable();
    m_figuresLabel->clear();
    m_resultSettingsLabel->clear();
    ShowWarnings({});
}

void FitResultPanel::FitColumnsToTable() {
    // Without rows the columns take their names' widths; with them, their texts'.
    m_peakTable->resizeColumnsToContents();
    QHeaderView* columns = m_peakTable->horizontalHeader();
    // The row numbers' width follows the new rows only at the next layout.
    const int room = m_peakTable->width() - 2 * m_peakTable->frameWidth() -
                     m_peakTable->verticalHeader()->sizeHint().width();
    const int overflow = columns->length() - room;
    if (overflow > 0 && overflow <= kSparePixels) {
        // The texts' own padding has a few pixels to spare: a table a little
        // too wide gives them up from its widest column rather than scroll.
        int widest = 0;
        for (int column = 1; column < columns->count(); ++column)
            if (columns->sectionSize(column) > columns->sectionSize(widest))
                widest = column;
        columns->resizeSection(widest, columns->sectionSize(widest) - overflow);
    } else if (overflow < 0 && m_peakModel->rowCount() == 0) {
        // The empty table's names spread over its width: no scroll bar for
        // nothing to scroll to, and the columns where a result will put them.
        const int count = columns->count();
        for (int column = 0; column < count; ++column)
            columns->resizeSection(column, columns->sectionSize(column) - overflow / count +
                                               (column < -overflow % count ? 1 : 0));
    }
}

void FitResultPanel::ShowResult(const analysis::FitResult& result, const FitInputs& inputs,
                                const analysis::GlobalFitResult* global) {
    // The chosen peak stays chosen when another curve's view of it is shown.
    const int chosenRow = ChosenPeak().value_or(0);
    m_peakModel->SetResult(result);
    FitColumnsToTable();
    if (!result.peaks.empty())
        m_peakTable->selectRow(std::min(chosenRow, static_cast<int>(result.peaks.size()) - 1));
    const char separator = LocaleDecimalSeparator();
    const QString converged = !result.converged         ? QStringLiteral("いいえ")
                              : result.warnings.empty() ? QStringLiteral("はい")
                                                        : QStringLiteral("はい（注意あり）");
    const QString area = Text(NumberToText(inputs.settings.area_mm2, separator));
    if (global != nullptr)
        m_figuresLabel->setText(
            QStringLiteral("全体の FOM %1 %　%2 曲線を同時にフィット　収束 %3　(S = %4 mm2)")
                .arg(Text(SignificantText(global->fom_percent, 3, separator)),
                     QString::number(global->curves.size()), converged, area));
    else
        m_figuresLabel->setText(QStringLiteral("FOM %1 %　R² %2　収束 %3　(S = %4 mm2)")
                                    .arg(Text(SignificantText(result.fom_percent, 3, separator)),
                                         Text(FixedText(result.r_squared, 6, separator)), converged,
                                         area));
    m_resultSettingsLabel->setText(FitInputsText(inputs, separator));
}

void FitResultPanel::ShowWarnings(const QStringList& warnings) {
    const QString all = warnings.join(QLatin1Char('\n'));
    m_warningsLabel->setToolTip(all);
    // What does not fit below the buttons is counted there, and the tooltip
    // and the chart window's list say it all.
    const QRect room = m_warningsLabel->contentsRect();
    const bool fits =
        m_warningsLabel->fontMetrics().boundingRect(room, Qt::TextWordWrap, all).height() <=
        room.height();
    m_warningsLabel->setText(fits ? all
                                  : QStringLiteral("注意 %1 件（ここにポインタを置くと表示します）")
                                        .arg(warnings.size()));
}

void FitResultPanel::ShowStale(bool stale) {
    m_staleLabel->setText(stale ? QStringLiteral("設定が変わりました。結果は前の設定のものです")
                                : QString());
    m_peakTable->setPalette(stale ? StalePalette(QWidget::palette()) : QWidget::palette());
}

}  // namespace tsc::app
