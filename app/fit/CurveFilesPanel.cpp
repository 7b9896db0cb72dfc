/*
 * Manages the fit page's list of measured curve files: opening, adding, removing, changing a
 * curve's temperature unit, and typing each curve's heating rate B in the table. Files are read
 * through m_functions->read. Each new curve takes B from its file's header, or otherwise the last
 * B remembered. Opening replaces the list and adding appends to it; both read all the files before
 * changing anything, remember the paths and the folder, and call AfterChange. AfterChange emits
 * CurvesChanged and then chooses row 0 when nothing is chosen. Every change is refused while
 * m_busy() is true.
 */
#include "app/fit/CurveFilesPanel.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "analysis/reading/HeatingRateInHeader.h"
#include "app/application/ErrorBox.h"
#include "app/common/FormScale.h"
#include "app/common/NamedWidgets.h"
#include "app/common/ResultFile.h"
#include "app/fit/CurveListDelegate.h"
#include "app/fit/FitInputsText.h"
#include "app/fit/FitPageMemory.h"
#include "core/LocaleDecimalSeparator.h"
#include "presentation/messages/CurveReadMessages.h"
#include "presentation/numbers/NumberToText.h"
#include "presentation/saving/FileDialog.h"

namespace tsc::app {

namespace {

// Every kind of curve file is listed at first.
const char* const kCurveFilter = "測定データ (*.csv *.txt *.tsv *.dat)";
const char* const kCsvFilter = "CSV ファイル (*.csv)";
const char* const kTsvFilter = "TSV ファイル (*.tsv)";
const char* const kTextFilter = "テキスト ファイル (*.txt *.dat)";
// Row height of the curve table, before any scaling.
constexpr int kCurveRowHeight = 17;
// The column names and the header's notes stand in the first lines.
constexpr qint64 kHeaderBytes = 4096;

// B as the file's header states it; empty when it does not.
QString HeatingRateOf(const QString& path) {
    // A file that cannot be opened gives an empty B, and the caller then uses the remembered one.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only the first kHeaderBytes are read. The number is written with the locale's separator, so
    // it looks like a B typed by hand.
    const std::optional<double> rate =
        analysis::HeatingRateInHeader(file.read(kHeaderBytes).toStdString());
    return rate ? QString::fromStdString(NumberToText(*rate, LocaleDecimalSeparator())) : QString();
}

// What the page says of files that hold several curves, of which the first was opened.
QString SeveralCurvesNotice(const std::vector<OpenedCurve>& curves) {
    // Gives one sentence for each file holding more than one curve, joined with 「。」. For example,
    // two files holding 3 curves each give two sentences. The result is empty when every file
    // holds one curve.
    QStringList sentences;
    for (const OpenedCurve& opened : curves)
        if (opened.curve->curves > 1)
            sentences << QStringLiteral("「%1」には曲線が %2 本あり、1 本目を開きました")
                             .arg(QFileInfo(opened.path).fileName())
                             .arg(QString::fromStdString(std::to_string(opened.curve->curves)));
    return sentences.join(QStringLiteral("。"));
}

}  // namespace

CurveFilesPanel::CurveFilesPanel(std::shared_ptr<const FitFunctions> functions,
                                 std::function<bool()> busy, const DesignLayout& layout,
                                 QWidget* parent)
    : QWidget(parent), m_functions(std::move(functions)), m_busy(std::move(busy)) {
    m_openButton = CreateButton(this, "OpenButton", "測定データを開く…");
    m_recentButton = Create<QToolButton>(this, "RecentButton");
    m_recentButton->setText(QStringLiteral("▾"));
    m_recentButton->setToolTip(QStringLiteral("最近開いたファイル"));
    m_recentButton->setPopupMode(QToolButton::InstantPopup);
    m_recentButton->setMenu(new QMenu(m_recentButton));
    // The menu is rebuilt each time just before it shows, so it lists the recent files as they are
    // then.
    connect(m_recentButton->menu(), &QMenu::aboutToShow, this, &CurveFilesPanel::ShowRecentFiles);
    m_addButton = CreateButton(this, "AddButton", "追加…");
    m_removeButton = CreateButton(this, "RemoveButton", "削除");
    m_unitLabel = CreateLabel(this, "UnitLabel", "温度の単位");
    m_unitBox = Create<QComboBox>(this, "UnitBox");
    // The box's index is cast straight to TemperatureUnit when reading, and unit values index
    // these names back. The names must therefore stay in the order of the enum's values.
    m_unitBox->addItems(TemperatureUnitNames());
    m_unitBox->setToolTip(
        QStringLiteral("次に開くファイルの温度の単位。開いた曲線の単位は一覧で変えます"));
    m_model = new CurveListModel(this);
    m_table = Create<QTableView>(this, "CurveTable");
    m_table->setModel(m_model);
    m_table->setItemDelegate(new CurveListDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // ChosenCurve depends on there being at most one chosen row.
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // B is typed in place: a click on a chosen row's cell, or a key, edits it.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                             QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_table->verticalHeader()->setDefaultSectionSize(kCurveRowHeight);
    // The file takes what the numbers leave, so that the columns stay where
    // they are whatever the names.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setSectionResizeMode(CurveListModel::ColumnFile,
                                                      QHeaderView::Stretch);
    // Tab moves out of the table instead of between its cells, keeping to TabChain.
    m_table->setTabKeyNavigation(false);

    // One dialog serves both opening and adding. Its folder is moved after each successful read.
    m_openDialog = CreateFileDialog(this, "OpenDialog", QStringLiteral("測定データを開く"),
                                    QFileDialog::AcceptOpen,
                                    {QString::fromUtf8(kCurveFilter), QString::fromUtf8(kCsvFilter),
                                     QString::fromUtf8(kTsvFilter), QString::fromUtf8(kTextFilter),
                                     QString::fromUtf8(kAllFilesFilter)});
    // The curves of several heating rates are chosen at once.
    m_openDialog->setFileMode(QFileDialog::ExistingFiles);

    layout.Place(m_openButton, 8, 8, 105, 25);
    layout.Place(m_recentButton, 113, 8, 16, 25);
    layout.Place(m_addButton, 136, 8, 57, 25);
    layout.Place(m_removeButton, 200, 8, 49, 25);
    layout.PlaceLabel(m_unitLabel, 264, 14);
    layout.Place(m_unitBox, 328, 10, 49, 20);
    // Three curves show, more scroll.
    layout.Place(m_table, 8, 38, 365, 74);
    QHeaderView* columns = m_table->horizontalHeader();
    // The column widths are scaled by the same layout as the widgets; the file column stretches
    // into what is left.
    columns->resizeSection(CurveListModel::ColumnPoints, layout.Scale(44));
    columns->resizeSection(CurveListModel::ColumnRate, layout.Scale(72));
    columns->resizeSection(CurveListModel::ColumnUnit, layout.Scale(36));
    columns->resizeSection(CurveListModel::ColumnFom, layout.Scale(60));

    // A pointer to a member lets one helper connect all three buttons. Each click runs its action
    // inside CallEventHandler.
    const auto handle = [this](QPushButton* button, void (CurveFilesPanel::*action)()) {
        connect(button, &QPushButton::clicked, this,
                [this, action] { CallEventHandler([this, action] { (this->*action)(); }); });
    };
    handle(m_openButton, &CurveFilesPanel::AskAndOpenFiles);
    handle(m_addButton, &CurveFilesPanel::AskAndAddFiles);
    handle(m_removeButton, &CurveFilesPanel::RemoveChosenCurve);
    connect(m_model, &CurveListModel::UnitAsked, this,
            [this](int row, analysis::TemperatureUnit unit) {
                // A unit chosen in the list goes through ChangeUnit, which rereads the file.
                CallEventHandler([this, row, unit] { ChangeUnit(row, unit); });
            });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                // Only a typed B is remembered; the FOMs and colours change too.
                if (from == to && from.column() == CurveListModel::ColumnRate && roles.isEmpty()) {
                    // The typed B of that row becomes the remembered B used for files opened later
                    // whose headers state none.
                    FitPageMemory::RememberHeatingRate(Curves()[from.row()].heatingRate);
                    emit RatesEdited();
                }
            });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CurveFilesPanel::ChosenCurveChanged);
}

QList<QWidget*> CurveFilesPanel::TabChain() const {
    // The order here is the order the Tab key follows through the panel.
    return {m_openButton, m_recentButton, m_addButton, m_removeButton, m_unitBox, m_table};
}

void CurveFilesPanel::UpdateControls() {
    const bool busy = m_busy();
    m_openButton->setEnabled(!busy);
    m_recentButton->setEnabled(!busy);
    m_addButton->setEnabled(!busy);
    // Remove is disabled when the list is empty, as well as while busy.
    m_removeButton->setEnabled(!busy && Count() > 0);
    m_unitBox->setEnabled(!busy);
}

int CurveFilesPanel::ChosenCurve() const {
    const QModelIndexList selected = m_table->selectionModel()->selectedRows();
    // When no row is chosen, this gives 0. ChosenCurveData then reads Curves()[0], which needs at
    // least one curve.
    return selected.isEmpty() ? 0 : selected.front().row();
}

const analysis::MeasuredCurve& CurveFilesPanel::ChosenCurveData() const {
    return *Curves()[static_cast<std::size_t>(ChosenCurve())].curve;
}

QStringList CurveFilesPanel::Paths() const {
    QStringList paths;
    for (const OpenedCurve& curve : Curves())
        paths << curve.path;
    return paths;
}

OpenedCurve CurveFilesPanel::ReadCurve(const QString& path, analysis::TemperatureUnit unit) const {
    analysis::CurveReadOptions options;
    options.unit = unit;
    // A saved fit over several curves opens at its first; the page says so.
    options.curve = 1;
    // The returned curve has an empty heatingRate, which the caller fills. A file that cannot be
    // read throws CurveReadError here.
    return {std::make_shared<const analysis::MeasuredCurve>(
                m_functions->read(path.toStdString(), options)),
            path, QString(), unit};
}

std::optional<std::vector<OpenedCurve>> CurveFilesPanel::ReadCurves(
    const QStringList& paths) const {
    const auto unit = static_cast<analysis::TemperatureUnit>(m_unitBox->currentIndex());
    std::vector<OpenedCurve> curves;
    // The remembered B is read once, so every file in one call that states no B gets the same
    // value.
    const QString remembered = FitPageMemory::LastHeatingRate();
    for (const QString& path : paths) {
        // Reading is all or nothing. The first file that fails shows a box and returns nullopt, so
        // for three paths with a bad second one the list is left as it was.
        try {
            curves.push_back(ReadCurve(path, unit));
            const QString stated = HeatingRateOf(path);
            curves.back().heatingRate = stated.isEmpty() ? remembered : stated;
        } catch (const analysis::CurveReadError& error) {
            // The reader's sentence names the file and the line itself.
            ShowErrorBox(QStringLiteral("ファイルを読めませんでした: %1")
                             .arg(QString::fromStdString(CurveReadErrorJapanese(error))));
            return std::nullopt;
        } catch (...) {
            ShowUnforeseen(std::current_exception(),
                           QStringLiteral("ファイル「%1」を読めませんでした").arg(path));
            return std::nullopt;
        }
    }
    return curves;
}

// A refusal while busy shows a box; an empty path list returns false without one.
bool CurveFilesPanel::OpenFiles(const QStringList& paths) {
    if (m_busy()) {
        ShowErrorBox(QStringLiteral("フィットの実行中は別のファイルを開けません"));
        return false;
    }
    if (paths.isEmpty())
        return false;
    std::optional<std::vector<OpenedCurve>> curves = ReadCurves(paths);
    if (!curves)
        return false;
    // The notice is built before the curves are moved into the model.
    const QString notice = SeveralCurvesNotice(*curves);
    m_model->Replace(std::move(*curves));
    // The dialog opens next time in the folder of the last path.
    m_openDialog->setDirectory(QFileInfo(paths.back()).absolutePath());
    FitPageMemory::RememberOpened(paths);
    AfterChange();
    if (!notice.isEmpty())
        emit Noticed(notice);
    return true;
}

bool CurveFilesPanel::AddFiles(const QStringList& paths) {
    // With nothing open, adding behaves exactly like opening, including its checks.
    if (Count() == 0)
        return OpenFiles(paths);
    if (m_busy()) {
        ShowErrorBox(QStringLiteral("フィットの実行中は別のファイルを開けません"));
        return false;
    }
    if (paths.isEmpty())
        return false;
    // Each curve has its own unit: °C and K curves may be fitted together.
    std::optional<std::vector<OpenedCurve>> curves = ReadCurves(paths);
    if (!curves)
        return false;
    const QString notice = SeveralCurvesNotice(*curves);
    m_model->Append(std::move(*curves));
    m_openDialog->setDirectory(QFileInfo(paths.back()).absolutePath());
    FitPageMemory::RememberOpened(paths);
    AfterChange();
    if (!notice.isEmpty())
        emit Noticed(notice);
    return true;
}

void CurveFilesPanel::RemoveChosenCurve() {
    if (m_busy() || Count() == 0)
        return;
    // With no row chosen, this removes row 0.
    m_model->Remove(ChosenCurve());
    AfterChange();
}

void CurveFilesPanel::AfterChange() {
    // The page drops the former curves' fit before a row is chosen, so that
    // no view of it is shown with the new curves.
    emit CurvesChanged();
    // After the signal, row 0 is chosen only when nothing is chosen, so a chosen row that still
    // exists stays chosen.
    if (Count() > 0 && !m_table->selectionModel()->hasSelection())
        m_table->selectRow(0);
}

void CurveFilesPanel::AskAndOpenFiles() {
    if (m_openDialog->exec() != QDialog::Accepted)
        return;
    const QStringList paths = m_openDialog->selectedFiles();
    if (!paths.isEmpty())
        OpenFiles(paths);
}

void CurveFilesPanel::AskAndAddFiles() {
    if (m_openDialog->exec() != QDialog::Accepted)
        return;
    const QStringList paths = m_openDialog->selectedFiles();
    if (!paths.isEmpty())
        AddFiles(paths);
}

void CurveFilesPanel::ShowRecentFiles() {
    QMenu* menu = m_recentButton->menu();
    menu->clear();
    const QStringList recent = FitPageMemory::RecentFiles();
    if (recent.isEmpty())
        menu->addAction(QStringLiteral("（まだありません）"))->setEnabled(false);
    // Each recent path opens that one file alone, replacing the curves now listed.
    for (const QString& path : recent)
        connect(menu->addAction(path), &QAction::triggered, this,
                [this, path] { CallEventHandler([this, path] { OpenFiles({path}); }); });
}

void CurveFilesPanel::ChangeUnit(int row, analysis::TemperatureUnit unit) {
    // A row outside the list is ignored, as is any request while busy.
    if (m_busy() || row < 0 || row >= Count())
        return;
    // former refers into the model. Its names and B are therefore taken before ReplaceCurve can
    // replace the curve it refers to.
    const OpenedCurve& former = Curves()[static_cast<std::size_t>(row)];
    const QString unitName = TemperatureUnitNames().value(static_cast<int>(unit));
    const QString formerName = TemperatureUnitNames().value(static_cast<int>(former.unit));
    // A file that reads in one unit may not in the other (below absolute
    // zero): the curve stays as it was, and the page says so without a box,
    // for nothing was lost.
    try {
        OpenedCurve curve = ReadCurve(former.path, unit);
        curve.heatingRate = former.heatingRate;
        m_model->ReplaceCurve(row, std::move(curve));
    } catch (const analysis::CurveReadError& error) {
        emit Noticed(
            QStringLiteral("%1 では読めないため、単位は %2 のままです: %3")
                .arg(unitName, formerName, QString::fromStdString(CurveReadErrorJapanese(error))));
        return;
    } catch (...) {
        ShowUnforeseen(std::current_exception(),
                       QStringLiteral("ファイル「%1」を読めませんでした").arg(former.path));
        return;
    }
    // AfterChange runs only when the reread succeeded, so a refused unit emits no CurvesChanged.
    AfterChange();
}

}  // namespace tsc::app
