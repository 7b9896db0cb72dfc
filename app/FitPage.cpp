/*
 * Builds the fit page: curves read from files into a list model, the fit settings, a background
 * run of a single or joint fit, and the result shown in tables, a chart window, a saved report and
 * values handed to the simulation, beside three classical methods in their own windows. Every
 * change of curves ends in CurvesChanged, which drops the held result. StartFit records the read
 * inputs in m_session and gives m_runner a self-contained job; the runner's Finished, Failed or
 * Cancelled signal brings control back. ShowResult and UpdateStaleness compare m_session's result
 * and inputs with what the controls show now.
 */
#include "FitPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <new>
#include <utility>

#include "ApplicationTitle.h"
#include "ErrorBox.h"
#include "FitInputsText.h"
#include "FormScale.h"
#include "MethodWindow.h"
#include "NamedWidgets.h"
#include "ResultFile.h"
#include "analysis/fitting/Fit.h"
#include "analysis/fitting/FitRequest.h"
#include "analysis/global/GlobalFit.h"
#include "analysis/methods/CurveMaxima.h"
#include "analysis/methods/HeatingRateMethod.h"
#include "analysis/methods/InitialRise.h"
#include "analysis/methods/PeakShape.h"
#include "core/Exceptions.h"
#include "core/LocaleDecimalSeparator.h"
#include "core/TextToFloat.h"
#include "presentation/axes/SignalAxisLabel.h"
#include "presentation/charts/FitChart.h"
#include "presentation/charts/HeatingRatePlot.h"
#include "presentation/charts/InitialRisePlot.h"
#include "presentation/charts/PeakShapePlot.h"
#include "presentation/messages/CurveReadMessages.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/messages/GlobalFitMessages.h"
#include "presentation/messages/MethodMessages.h"
#include "presentation/numbers/FitNumberText.h"
#include "presentation/numbers/NumberToText.h"
#include "presentation/reports/FitReport.h"
#include "presentation/reports/GlobalFitReport.h"
#include "presentation/reports/MethodResultText.h"
#include "presentation/saving/FileDialog.h"
#include "presentation/saving/SavePathDialog.h"
#include "presentation/views/FitPeakTableModel.h"
#include "presentation/views/FitStartTableModel.h"

namespace tsc::app {

namespace {

// Filters for the file dialogs. The CSV and JSON ones also name the save types, whose order
// decides the report format in SaveResult.
const char* const kCsvFilter = "CSV ファイル (*.csv)";
const char* const kTsvFilter = "TSV ファイル (*.tsv)";
const char* const kTextFilter = "テキスト ファイル (*.txt *.dat)";
const char* const kJsonFilter = "JSON ファイル (*.json)";

// The peak count box lists the automatic choice first and then 1 to kMaxPeaks, so a box index
// equals the peak count it stands for.
constexpr int kMaxPeaks = analysis::kMostPeaks;
// The design height of the warnings label; ShowWarnings measures the text against the label's room
// to decide between the full text and a count.
constexpr int kWarningsHeight = 28;
// The chart window opens at a size where the residual strip is readable and
// the table below shows the six columns of nine peaks without scrolling.
constexpr int kChartWindowWidth = 760;
constexpr int kChartWindowHeight = 760;
// BuildChartWindow multiplies these two, so the chart table's minimum height is nine rows of this
// height plus its header and frame.
constexpr int kChartTableRows = 9;
constexpr int kTableRowHeight = 20;
constexpr int kCurveRowHeight = 17;
// Applied to both peak tables by UpdateStaleness while the shown result belongs to other settings.
const QColor kStaleTextColour(150, 150, 150);
const QColor kStaleHighlightColour(222, 222, 222);

// The controls are named after `prefix`: "Energy" gives EnergyLowField and so on.
RangeFields CreateRangeFields(QWidget* parent, const QString& prefix, const char* name,
                              const char* unit) {
    // The byte array lives until the end of the full expression, so constData() stays valid inside
    // each Create call. "Frequency" with "LowField" gives FrequencyLowField.
    const auto objectName = [&prefix](const char* part) {
        return (prefix + QString::fromLatin1(part)).toLatin1();
    };
    RangeFields fields;
    fields.name = CreateLabel(parent, objectName("RangeLabel").constData(), name);
    fields.low = Create<QLineEdit>(parent, objectName("LowField").constData());
    fields.dash = CreateLabel(parent, objectName("DashLabel").constData(), "–");
    fields.high = Create<QLineEdit>(parent, objectName("HighField").constData());
    fields.unit = CreateLabel(parent, objectName("UnitLabel").constData(), unit);
    return fields;
}

// The items keep the list's order, and the page casts a box's index straight back to the enum, so
// the lists must match the enums' order.
QComboBox* CreateChoice(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = Create<QComboBox>(parent, name);
    box->addItems(items);
    return box;
}

// The column names stand in the first lines; a few kilobytes hold them.
constexpr qint64 kColumnNameBytes = 4096;

// The signal axis's label from the column names at the top of the file.
QString SignalLabelOf(const QString& path) {
    // At most kColumnNameBytes are read. A file that cannot be opened yields an empty header
    // rather than an error, so a missing file gives whatever label SignalUnitInHeader makes of no
    // header.
    QFile file(path);
    const QByteArray start =
        file.open(QIODevice::ReadOnly) ? file.read(kColumnNameBytes) : QByteArray();
    return QString::fromStdString(SignalAxisLabel(SignalUnitInHeader(start.toStdString())));
}

// Text is parsed with the locale's decimal separator, the same one NumberToText writes with on
// this page, so numbers the page shows read back unchanged.
double NumberOf(const QString& text) {
    return TextToFloat(text.toStdString(), LocaleDecimalSeparator());
}

// The fitted peaks, as on the page and beside the chart.
QTableView* CreatePeakTable(QWidget* parent, const char* name, FitPeakTableModel* model) {
    // Rows are chosen whole and one at a time, which is what CarryOver and ChosenPeakTm rely on
    // when they read only the first selected row.
    auto* table = Create<QTableView>(parent, name);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setDefaultSectionSize(kTableRowHeight);
    // Six columns of values with errors: a size smaller lets them fit.
    QFont tableFont = table->font();
    tableFont.setPixelSize(11);
    table->setFont(tableFont);
    // With tab navigation off, Tab leaves the table instead of walking its cells.
    table->setTabKeyNavigation(false);
    return table;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// An error the page has no sentence of its own for. The application's own
// errors and a lack of memory are said as everywhere in the window; anything
// else gets the page's Japanese lead-in, with the library's text as the detail
// a bug report needs.
void ShowUnforeseen(const std::exception_ptr& error, const QString& leadIn) {
    // The exception is rethrown only to learn its type. The empty handlers fall through to
    // ShowException after the try block, so only a std::exception outside the application's own
    // kinds and bad_alloc gets the lead-in and the return.
    try {
        std::rethrow_exception(error);
    } catch (const tsc::Exception&) {
    } catch (const std::bad_alloc&) {
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("%1: 予期しないエラーが発生しました (%2)")
                         .arg(leadIn, QString::fromUtf8(e.what())));
        return;
    } catch (...) {
    }
    ShowException(error);
}

// The handler is copied into the lambda. Because `context` is given, Qt drops the connection when
// the context object is destroyed, and CallEventHandler runs every click's handler.
template <typename Handler>
void ConnectHandler(QPushButton* button, QObject* context, Handler handler) {
    QObject::connect(button, &QPushButton::clicked, context,
                     [handler] { CallEventHandler(handler); });
}

}  // namespace

// The three callables read a file, fit one curve and fit several curves together. The page keeps
// them in a shared_ptr that each fit job copies, so a running job holds them independently of the
// page.
FitFunctions AnalysisFitFunctions() {
    return {
        [](const std::string& path, const analysis::CurveReadOptions& options) {
            return analysis::ReadMeasuredCurve(path, options);
        },
        [](const analysis::MeasuredCurve& curve, const analysis::FitSettings& settings,
           const std::atomic<bool>* cancel) { return analysis::FitCurve(curve, settings, cancel); },
        [](const std::vector<analysis::MeasuredCurve>& curves,
           const std::vector<double>& heatingRates, const analysis::FitSettings& settings,
           const std::atomic<bool>* cancel) {
            return analysis::FitCurvesTogether(curves, heatingRates, settings, cancel);
        }};
}

// The runner exists before ConnectControls connects to it. BuildControls must come before
// BuildChartWindow, which reuses m_peakModel and m_peakTable's selection model, and every widget
// must exist before ConnectControls.
FitPage::FitPage(std::function<SimulationTexts()> simulation, int textHeight, QWidget* parent)
    : QWidget(parent),
      m_simulation(std::move(simulation)),
      m_functions(std::make_shared<FitFunctions>(AnalysisFitFunctions())) {
    m_runner = new FitRunner(this);

    BuildControls();
    BuildChartWindow();
    m_initialRisePlot = Create<InitialRisePlot>(this, "InitialRisePlot");
    m_initialRiseWindow = new MethodWindow(this, "InitialRiseWindow", QStringLiteral("初期上昇法"),
                                           m_initialRisePlot);
    m_peakShapePlot = Create<PeakShapePlot>(this, "PeakShapePlot");
    m_peakShapeWindow =
        new MethodWindow(this, "PeakShapeWindow", QStringLiteral("ピーク形状法"), m_peakShapePlot);
    m_heatingRatePlot = Create<HeatingRatePlot>(this, "HeatingRatePlot");
    m_heatingRateWindow = new MethodWindow(this, "HeatingRateWindow", QStringLiteral("昇温速度法"),
                                           m_heatingRatePlot);
    BuildLayout(textHeight);
    ConnectControls();

    // The default shows one peak. Since ShowSettings runs after ConnectControls, moving the peak
    // count box from index 0 to 1 fires its signal, so the start table gets one row and
    // UpdateControls enables it.
    analysis::FitSettings defaults;
    defaults.peakCount = 1;
    ShowSettings(defaults);
    UpdateControls();
}

FitPage::~FitPage() = default;

void FitPage::ConnectControls() {
    // The runner's outcome arrives through these three signals; each handler ends the session's
    // running fit in its own way.
    connect(m_runner, &FitRunner::Finished, this, &FitPage::OnFinished);
    connect(m_runner, &FitRunner::Failed, this, &FitPage::OnFailed);
    connect(m_runner, &FitRunner::Cancelled, this, &FitPage::OnCancelled);
    ConnectHandler(m_openButton, this, [this] { AskAndOpenFiles(); });
    ConnectHandler(m_addButton, this, [this] { AskAndAddFiles(); });
    ConnectHandler(m_removeButton, this, [this] { RemoveChosenCurve(); });
    ConnectHandler(m_fitButton, this, [this] { StartFit(); });
    ConnectHandler(m_cancelButton, this, [this] { CancelFit(); });
    ConnectHandler(m_carryOverButton, this, [this] { CarryOver(); });
    ConnectHandler(m_saveButton, this, [this] { SaveResult(); });
    ConnectHandler(m_chartButton, this, [this] { ShowChart(); });
    ConnectHandler(m_initialRiseButton, this, [this] { ShowInitialRise(); });
    ConnectHandler(m_peakShapeButton, this, [this] { ShowPeakShape(); });
    ConnectHandler(m_heatingRateButton, this, [this] { ShowHeatingRateMethod(); });
    connect(m_unitBox, &QComboBox::currentIndexChanged, this,
            [this] { CallEventHandler([this] { OnUnitChanged(); }); });
    // The box index is the row count. Index 3 gives three start rows, and index 0 gives none while
    // UpdateControls disables the table.
    connect(m_peakCountBox, &QComboBox::currentIndexChanged, this, [this] {
        // Index 0 is 自動: the number of rows is not known before the fit.
        m_startModel->SetPeakCount(m_peakCountBox->currentIndex());
        UpdateControls();
    });
    connect(m_orderBox, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    // Any change of a setting may make the shown result another setting's.
    const auto staleness = [this] { UpdateStaleness(); };
    for (QLineEdit* field :
         {m_energyRange.low, m_energyRange.high, m_frequencyRange.low, m_frequencyRange.high})
        connect(field, &QLineEdit::textChanged, this, staleness);
    // Connected alongside the peak count box's own handler above, so a change of count both
    // resizes the start table and rechecks staleness.
    for (QComboBox* box : {m_peakCountBox, m_orderBox, m_backgroundBox, m_weightsBox})
        connect(box, &QComboBox::currentIndexChanged, this, staleness);
    for (QCheckBox* box : {m_fixEBox, m_fixVBox, m_fixBBox})
        connect(box, &QCheckBox::toggled, this, staleness);
    connect(m_startModel, &QAbstractItemModel::dataChanged, this, staleness);
    connect(m_curveModel, &QAbstractItemModel::dataChanged, this, staleness);
    // Another curve chosen: the table and the methods are of that curve.
    connect(m_curveTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        ShowResult();
        UpdateControls();
    });
}

void FitPage::BuildControls() {
    m_openButton = CreateButton(this, "OpenButton", "測定データを開く…");
    m_addButton = CreateButton(this, "AddButton", "追加…");
    m_removeButton = CreateButton(this, "RemoveButton", "削除");
    m_unitLabel = CreateLabel(this, "UnitLabel", "温度の単位");
    m_unitBox = CreateChoice(this, "UnitBox", TemperatureUnitNames());
    // The curve model owns the opened curves; its heating-rate cells are the per-curve rates that
    // ReadInputs parses.
    m_curveModel = new CurveListModel(this);
    m_curveTable = Create<QTableView>(this, "CurveTable");
    m_curveTable->setModel(m_curveModel);
    m_curveTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_curveTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // B is typed in place: a click on a chosen row's cell, or a key, edits it.
    m_curveTable->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_curveTable->verticalHeader()->setDefaultSectionSize(kCurveRowHeight);
    // The file takes what the numbers leave, so that the columns stay where
    // they are whatever the names.
    m_curveTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // All columns are fixed first and then the file column alone stretches; BuildLayout sets the
    // fixed widths.
    m_curveTable->horizontalHeader()->setSectionResizeMode(CurveListModel::ColumnFile,
                                                           QHeaderView::Stretch);
    m_curveTable->setTabKeyNavigation(false);
    m_initialRiseButton = CreateButton(this, "InitialRiseButton", "初期上昇法");
    m_peakShapeButton = CreateButton(this, "PeakShapeButton", "ピーク形状法");
    m_heatingRateButton = CreateButton(this, "HeatingRateButton", "昇温速度法");
    m_peakCountLabel = CreateLabel(this, "PeakCountLabel", "ピーク数");
    // Index 0 is the automatic choice and index i is i peaks, matching ReadSettings and
    // ShowSettings.
    QStringList counts{QStringLiteral("自動")};
    for (int i = 1; i <= kMaxPeaks; ++i)
        counts << QString::number(i);
    m_peakCountBox = CreateChoice(this, "PeakCountBox", counts);
    m_orderLabel = CreateLabel(this, "OrderLabel", "次数");
    m_orderBox = CreateChoice(this, "OrderBox", PeakOrderNames());
    m_backgroundLabel = CreateLabel(this, "BackgroundLabel", "背景");
    m_backgroundBox = CreateChoice(this, "BackgroundBox", BackgroundNames());
    m_energyRange = CreateRangeFields(this, QStringLiteral("Energy"), "E 範囲", "eV");
    m_frequencyRange = CreateRangeFields(this, QStringLiteral("Frequency"), "V 範囲", "1/s");
    m_weightsLabel = CreateLabel(this, "WeightsLabel", "重み");
    // The index is cast to analysis::Weighting in ReadSettings, so WeightingNames must follow that
    // enum's order.
    m_weightsBox = CreateChoice(this, "WeightsBox", WeightingNames());

    m_startLabel = CreateLabel(this, "StartLabel", "開始値 (空欄はデータから求めます)");
    // The start table's rows follow the peak count box through SetPeakCount; ReadSettings reads
    // Starts only when a count is chosen.
    m_startModel = new FitStartTableModel(this);
    m_startTable = Create<QTableView>(this, "StartTable");
    m_startTable->setModel(m_startModel);
    m_startTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_startTable->verticalHeader()->setDefaultSectionSize(20);
    m_startTable->setTabKeyNavigation(false);
    m_fixLabel = CreateLabel(this, "FixLabel", "開始値に固定");
    m_fixEBox = Create<QCheckBox>(this, "FixEBox");
    m_fixEBox->setText(QStringLiteral("E"));
    m_fixVBox = Create<QCheckBox>(this, "FixVBox");
    m_fixVBox->setText(QStringLiteral("V"));
    m_fixBBox = Create<QCheckBox>(this, "FixBBox");
    // This box is enabled only for the third order choice (index 2), and ReadSettings fixes b only
    // while it is enabled.
    m_fixBBox->setText(QStringLiteral("b (一般次数)"));

    m_fitButton = CreateButton(this, "FitButton", "フィット開始");
    m_cancelButton = CreateButton(this, "CancelButton", "中止");
    m_busyBar = Create<QProgressBar>(this, "BusyBar");
    m_busyBar->setRange(0, 0);  // no known end: the bar runs back and forth
    m_busyBar->setTextVisible(false);
    m_statusLabel = CreateLabel(this, "StatusLabel", "");

    m_peakModel = new FitPeakTableModel(this);
    m_peakTable = CreatePeakTable(this, "PeakTable", m_peakModel);
    m_figuresLabel = CreateLabel(this, "FiguresLabel", "");
    // Selectable so that the figures can be copied.
    m_figuresLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_resultSettingsLabel = CreateLabel(this, "ResultSettingsLabel", "");
    m_resultSettingsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_staleLabel = CreateLabel(this, "StaleLabel", "");
    m_staleLabel->setStyleSheet(QStringLiteral("color: #b03000"));
    // A result with warnings must not read like an ordinary one: dark red,
    // two lines above the buttons at the design size.
    m_warningsLabel = CreateLabel(this, "WarningsLabel", "");
    m_warningsLabel->setStyleSheet(QStringLiteral("color: #a01000"));
    m_warningsLabel->setWordWrap(true);
    m_warningsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_warningsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_carryOverButton = CreateButton(this, "CarryOverButton", "シミュレーションに反映");
    m_saveButton = CreateButton(this, "SaveButton", "結果を保存…");
    m_chartButton = CreateButton(this, "ChartButton", "グラフを表示");

    // The same dialog serves both Open and Add; OpenFiles and AddFiles move its directory to the
    // last file read.
    m_openDialog = CreateFileDialog(
        this, "OpenDialog", QStringLiteral("測定データを開く"), QFileDialog::AcceptOpen,
        {QString::fromUtf8(kCsvFilter), QString::fromUtf8(kTsvFilter),
         QString::fromUtf8(kTextFilter), QString::fromUtf8(kAllFilesFilter)});
    // The curves of several heating rates are chosen at once.
    m_openDialog->setFileMode(QFileDialog::ExistingFiles);
    m_saveDialog = CreateFileDialog(this, "FitSaveDialog", QStringLiteral("フィット結果を保存"),
                                    QFileDialog::AcceptSave, {});
    // Type index 0 is CSV and index 1 is JSON; SaveResult checks the chosen type against 1 to pick
    // the JSON report.
    m_savePath = std::make_unique<SavePathDialog>(
        m_saveDialog,
        QList<SaveType>{{QString::fromUtf8(kCsvFilter), QStringLiteral("csv")},
                        {QString::fromUtf8(kJsonFilter), QStringLiteral("json")}},
        QString::fromUtf8(kAllFilesFilter), ApplicationTitle());
}

void FitPage::BuildChartWindow() {
    // A window of its own, so that the chart and the table of many peaks can be
    // as large as the user likes; the main window keeps its size.
    m_chartWindow = new QWidget(this, Qt::Window);
    m_chartWindow->setObjectName(QStringLiteral("FitChartWindow"));
    m_chartWindow->setWindowTitle(QStringLiteral("フィットのグラフ"));
    m_chartWindow->resize(kChartWindowWidth, kChartWindowHeight);
    auto* layout = new QVBoxLayout(m_chartWindow);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, m_chartWindow);
    // Errors the chart reports go to the same error box as the rest of the page.
    m_chart = Create<FitChart>(splitter, "FitChart");
    m_chart->SetErrorReporter(ShowErrorBox);
    auto* results = new QWidget(splitter);
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(4, 4, 4, 4);
    m_chartWarningsLabel = CreateLabel(results, "ChartWarningsLabel", "");
    m_chartWarningsLabel->setStyleSheet(QStringLiteral("color: #c00000"));
    m_chartWarningsLabel->setWordWrap(true);
    m_chartWarningsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_chartWarningsLabel->hide();  // until a fit has something to warn of
    // Of curves fitted together, the table holds one curve's N, Tm and Im.
    m_chartTableCurveLabel = CreateLabel(results, "ChartTableCurveLabel", "");
    m_chartTableCurveLabel->hide();
    // This table shares m_peakModel with the page's table.
    m_chartPeakTable = CreatePeakTable(results, "ChartPeakTable", m_peakModel);
    // Both tables show the same peak as chosen.
    m_chartPeakTable->setSelectionModel(m_peakTable->selectionModel());
    resultsLayout->addWidget(m_chartWarningsLabel);
    resultsLayout->addWidget(m_chartTableCurveLabel);
    resultsLayout->addWidget(m_chartPeakTable);
    // For a header 22 pixels high and a 1-pixel frame: 22 + 9 × 20 + 2 × 1 = 204 pixels.
    const int tableHeight = m_chartPeakTable->horizontalHeader()->sizeHint().height() +
                            kChartTableRows * kTableRowHeight + 2 * m_chartPeakTable->frameWidth();
    m_chartPeakTable->setMinimumHeight(tableHeight);
    splitter->addWidget(m_chart);
    splitter->addWidget(results);
    // On resizing, the chart takes the extra height while the results keep at least the table's
    // minimum.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    layout->addWidget(splitter);
}

void FitPage::BuildLayout(int textHeight) {
    // Every position is given at the design size; the helpers scale it by textHeight, as
    // ScaleToTextHeight does for the curve columns below.
    const auto place = [textHeight](QWidget* widget, int left, int top, int width, int height) {
        PlaceAtDesign(widget, left, top, width, height, textHeight);
    };
    const auto placeLabel = [textHeight](QLabel* label, int left, int top) {
        PlaceLabelAtDesign(label, left, top, textHeight);
    };
    place(m_openButton, 8, 8, 121, 25);
    place(m_addButton, 136, 8, 57, 25);
    place(m_removeButton, 200, 8, 49, 25);
    placeLabel(m_unitLabel, 264, 14);
    place(m_unitBox, 328, 10, 49, 20);
    // Three curves show, more scroll; the classical methods beside them read
    // the chosen curve, the heating rates all of them.
    place(m_curveTable, 8, 38, 365, 74);
    QHeaderView* curveColumns = m_curveTable->horizontalHeader();
    // The three number columns get fixed scaled widths; the stretched file column takes the rest
    // of the 365-unit table.
    curveColumns->resizeSection(CurveListModel::ColumnPoints, ScaleToTextHeight(44, textHeight));
    curveColumns->resizeSection(CurveListModel::ColumnRate, ScaleToTextHeight(72, textHeight));
    curveColumns->resizeSection(CurveListModel::ColumnFom, ScaleToTextHeight(60, textHeight));
    place(m_initialRiseButton, 380, 38, 85, 22);
    place(m_peakShapeButton, 380, 63, 85, 22);
    place(m_heatingRateButton, 380, 88, 85, 22);
    placeLabel(m_peakCountLabel, 8, 122);
    place(m_peakCountBox, 72, 118, 57, 20);
    placeLabel(m_orderLabel, 144, 122);
    place(m_orderBox, 176, 118, 65, 20);
    placeLabel(m_backgroundLabel, 256, 122);
    place(m_backgroundBox, 288, 118, 81, 20);
    // Within a range, the low field sits 40 units from the label, the dash at 92, the high field
    // at 102 and the unit at 154. Energy at 8 puts its unit at 162; frequency at 184 puts its unit
    // at 338, before the weights label at 362.
    const auto placeRange = [&](const RangeFields& range, int left) {
        placeLabel(range.name, left, 147);
        place(range.low, left + 40, 143, 49, 20);
        placeLabel(range.dash, left + 92, 147);
        place(range.high, left + 102, 143, 49, 20);
        placeLabel(range.unit, left + 154, 147);
    };
    placeRange(m_energyRange, 8);
    placeRange(m_frequencyRange, 184);
    placeLabel(m_weightsLabel, 362, 147);
    place(m_weightsBox, 392, 143, 73, 20);
    // Two rows of starts show, the others scroll.
    placeLabel(m_startLabel, 8, 168);
    place(m_startTable, 8, 184, 281, 58);
    placeLabel(m_fixLabel, 304, 168);
    place(m_fixEBox, 304, 184, 161, 18);
    place(m_fixVBox, 304, 204, 161, 18);
    place(m_fixBBox, 304, 224, 161, 18);
    place(m_fitButton, 8, 246, 97, 25);
    place(m_cancelButton, 112, 246, 75, 25);
    place(m_busyBar, 196, 250, 101, 17);
    place(m_statusLabel, 304, 246, 161, 25);
    // Two peaks here; the chart window's table shows many.
    place(m_peakTable, 8, 276, 457, 62);
    place(m_figuresLabel, 8, 341, 457, 18);
    place(m_resultSettingsLabel, 8, 359, 457, 18);
    place(m_staleLabel, 8, 377, 457, 18);
    place(m_warningsLabel, 8, 395, 457, kWarningsHeight);
    place(m_carryOverButton, 8, 426, 145, 25);
    place(m_saveButton, 160, 426, 97, 25);
    place(m_chartButton, 264, 426, 97, 25);
}

// The focus order follows the layout top to bottom and left to right. Tables have tab navigation
// off, so Tab moves on along this list.
QList<QWidget*> FitPage::TabChain() const {
    return {m_openButton,
            m_addButton,
            m_removeButton,
            m_unitBox,
            m_curveTable,
            m_initialRiseButton,
            m_peakShapeButton,
            m_heatingRateButton,
            m_peakCountBox,
            m_orderBox,
            m_backgroundBox,
            m_energyRange.low,
            m_energyRange.high,
            m_frequencyRange.low,
            m_frequencyRange.high,
            m_weightsBox,
            m_startTable,
            m_fixEBox,
            m_fixVBox,
            m_fixBBox,
            m_fitButton,
            m_cancelButton,
            m_peakTable,
            m_carryOverButton,
            m_saveButton,
            m_chartButton};
}

// Files and the unit stay locked while a fit runs, as does the Fit button. The classical methods
// stay enabled, since they work on the curves as they stand. The heating-rate method needs at
// least two curves. The start table needs a fixed peak count, and b can be fixed only for the
// third order choice.
void FitPage::UpdateControls() {
    const bool fitting = IsFitting();
    const bool hasResult = Result() != nullptr;
    const bool hasCurve = m_curveModel->Count() > 0;
    m_openButton->setEnabled(!fitting);
    m_addButton->setEnabled(!fitting);
    m_removeButton->setEnabled(!fitting && hasCurve);
    m_unitBox->setEnabled(!fitting);
    m_fitButton->setEnabled(hasCurve && !fitting);
    m_initialRiseButton->setEnabled(hasCurve);
    m_peakShapeButton->setEnabled(hasCurve);
    m_heatingRateButton->setEnabled(m_curveModel->Count() >= 2);
    m_cancelButton->setEnabled(fitting);
    m_busyBar->setVisible(fitting);
    m_startTable->setEnabled(m_peakCountBox->currentIndex() > 0);
    m_fixBBox->setEnabled(m_orderBox->currentIndex() == 2);
    m_carryOverButton->setEnabled(hasResult);
    m_saveButton->setEnabled(hasResult);
    // Every control update also refreshes the stale notice, since enabling or disabling the b box
    // changes ReadSettings.
    UpdateStaleness();
}

// A field that still shows a default exactly as it was written with the previous separator is
// rewritten with the current one; anything the user typed or changed is left as it is.
void FitPage::RewriteDefaultsWithSeparator(char previous, char current) {
    const std::pair<QLineEdit*, double> defaults[] = {
        {m_energyRange.low, analysis::kDefaultEnergyRange.low},
        {m_energyRange.high, analysis::kDefaultEnergyRange.high},
        {m_frequencyRange.low, analysis::kDefaultFrequencyRange.low},
        {m_frequencyRange.high, analysis::kDefaultFrequencyRange.high}};
    for (const auto& [field, value] : defaults)
        if (field->text() == QString::fromStdString(NumberToText(value, previous)))
            field->setText(QString::fromStdString(NumberToText(value, current)));
}

// A throw from ReadInputs leaves `current` empty, and IsResultStale judges that case.
void FitPage::UpdateStaleness() {
    std::optional<FitInputs> current;
    try {
        current = ReadInputs();
    } catch (...) {
        // Settings that are no numbers are no settings of the result.
    }
    const bool stale = m_session.IsResultStale(current);
    m_staleLabel->setText(stale ? QStringLiteral("設定が変わりました。結果は前の設定のものです")
                                : QString());
    // Greyed, but still selectable: a peak of the old result may be carried over.
    QPalette palette = QWidget::palette();
    if (stale) {
        palette.setColor(QPalette::Text, kStaleTextColour);
        // The chosen row too, or the first peak would look as fresh as ever.
        palette.setColor(QPalette::Highlight, kStaleHighlightColour);
        palette.setColor(QPalette::HighlightedText, kStaleTextColour.darker(130));
    }
    m_peakTable->setPalette(palette);
    m_chartPeakTable->setPalette(palette);
}

// All or nothing: the first file that fails shows an error and returns no curves, so callers keep
// what they had. Every new curve takes the simulation's B text as its heating rate, read once
// before the loop. Curves come back in the order of `paths`.
std::optional<std::vector<OpenedCurve>> FitPage::ReadCurves(const QStringList& paths,
                                                            analysis::TemperatureUnit unit) const {
    analysis::CurveReadOptions options;
    options.unit = unit;
    std::vector<OpenedCurve> curves;
    const QString heatingRate = m_simulation().B;
    for (const QString& path : paths) {
        try {
            curves.push_back({std::make_shared<const analysis::MeasuredCurve>(
                                  m_functions->read(path.toStdString(), options)),
                              path, heatingRate});
        } catch (const analysis::CurveReadError& error) {
            // The reader's sentence names the file and the line itself.
            ShowErrorBox(QStringLiteral("ファイルを読めませんでした: %1")
                             .arg(Text(CurveReadErrorJapanese(error))));
            return std::nullopt;
        } catch (...) {
            ShowUnforeseen(std::current_exception(),
                           QStringLiteral("ファイル「%1」を読めませんでした").arg(path));
            return std::nullopt;
        }
    }
    return curves;
}

// Replaces all curves. The box's unit is recorded as m_curveUnit only after every file has been
// read, so a failed open leaves the old curves and their unit.
bool FitPage::OpenFiles(const QStringList& paths) {
    if (IsFitting()) {
        ShowErrorBox(QStringLiteral("フィットの実行中は別のファイルを開けません"));
        return false;
    }
    if (paths.isEmpty())
        return false;
    const auto unit = static_cast<analysis::TemperatureUnit>(m_unitBox->currentIndex());
    std::optional<std::vector<OpenedCurve>> curves = ReadCurves(paths, unit);
    if (!curves)
        return false;
    m_curveUnit = unit;
    m_curveModel->Replace(std::move(*curves));
    m_openDialog->setDirectory(QFileInfo(paths.back()).absolutePath());
    CurvesChanged();
    return true;
}

// With no curves open, adding is opening, which reads with the box's unit.
bool FitPage::AddFiles(const QStringList& paths) {
    if (m_curveModel->Count() == 0)
        return OpenFiles(paths);
    if (IsFitting()) {
        ShowErrorBox(QStringLiteral("フィットの実行中は別のファイルを開けません"));
        return false;
    }
    if (paths.isEmpty())
        return false;
    // The new curves are read as the open ones were, whatever the box shows.
    std::optional<std::vector<OpenedCurve>> curves = ReadCurves(paths, m_curveUnit);
    if (!curves)
        return false;
    m_curveModel->Append(std::move(*curves));
    m_openDialog->setDirectory(QFileInfo(paths.back()).absolutePath());
    CurvesChanged();
    return true;
}

// ChosenCurve falls back to 0, so with no selection the first curve is removed.
void FitPage::RemoveChosenCurve() {
    if (IsFitting() || m_curveModel->Count() == 0)
        return;
    m_curveModel->Remove(ChosenCurve());
    CurvesChanged();
}

// Every change of curves comes here.
void FitPage::CurvesChanged() {
    // A fit of other curves is no fit of these.
    m_session.DropResult();
    m_statusLabel->clear();
    const std::vector<OpenedCurve>& curves = m_curveModel->Curves();
    // Selecting row 0 fires selectionChanged, whose handler shows the result too. Without this, a
    // new list would have no chosen curve.
    if (!curves.empty() && !m_curveTable->selectionModel()->hasSelection())
        m_curveTable->selectRow(0);
    ShowResult();
    // A single curve uses SetCurve. Several curves, or none, go through SetCurves; CurveNames with
    // no rates gives bare file names.
    if (curves.size() == 1) {
        m_chart->SetCurve(*curves.front().curve);
    } else {
        std::vector<const analysis::MeasuredCurve*> shown;
        QStringList paths;
        for (const OpenedCurve& curve : curves) {
            shown.push_back(curve.curve.get());
            paths << curve.path;
        }
        m_chart->SetCurves(shown, CurveNames(paths, {}));
    }
    // The signal label comes from the first file's header only.
    const QString signalLabel = curves.empty() ? QString() : SignalLabelOf(curves.front().path);
    m_chart->SetSignalLabel(signalLabel);
    m_peakShapePlot->SetSignalLabel(signalLabel);
    // Their results are of the former curves.
    m_initialRiseWindow->hide();
    m_peakShapeWindow->hide();
    m_heatingRateWindow->hide();
    UpdateControls();
}

// Falls back to row 0 when nothing is chosen. ChosenCurveData indexes Curves() with it, so callers
// must first make sure there is at least one curve.
int FitPage::ChosenCurve() const {
    const QModelIndexList selected = m_curveTable->selectionModel()->selectedRows();
    return selected.isEmpty() ? 0 : selected.front().row();
}

// Paths beyond the end of `rates` get the bare file name. "a.csv" with rate 2 gives "a.csv (2
// K/min)".
QStringList FitPage::CurveNames(const QStringList& paths, const std::vector<double>& rates) const {
    QStringList names;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString file = QFileInfo(paths[i]).fileName();
        const std::size_t index = static_cast<std::size_t>(i);
        names << (index < rates.size()
                      ? QStringLiteral("%1 (%2 K/min)")
                            .arg(file, Text(NumberToText(rates[index], LocaleDecimalSeparator())))
                      : file);
    }
    return names;
}

void FitPage::AskAndOpenFiles() {
    if (m_openDialog->exec() != QDialog::Accepted)
        return;
    const QStringList paths = m_openDialog->selectedFiles();
    if (!paths.isEmpty())
        OpenFiles(paths);
}

void FitPage::AskAndAddFiles() {
    if (m_openDialog->exec() != QDialog::Accepted)
        return;
    const QStringList paths = m_openDialog->selectedFiles();
    if (!paths.isEmpty())
        AddFiles(paths);
}

// The early return also catches the box being set back below, though the blocker already keeps
// that from arriving.
void FitPage::OnUnitChanged() {
    const int curveUnit = static_cast<int>(m_curveUnit);
    if (m_curveModel->Count() == 0 || m_unitBox->currentIndex() == curveUnit)
        return;
    // The unit is how the files are read: the same files are read again, and
    // keep their heating rates. If that fails, the page keeps the curves and
    // the unit they were read with.
    const auto unit = static_cast<analysis::TemperatureUnit>(m_unitBox->currentIndex());
    QStringList paths;
    for (const OpenedCurve& curve : m_curveModel->Curves())
        paths << curve.path;
    std::optional<std::vector<OpenedCurve>> curves = ReadCurves(paths, unit);
    if (!curves) {
        // Blocking the box's signals keeps restoring the old index from re-entering this handler.
        const QSignalBlocker blocker(m_unitBox);
        m_unitBox->setCurrentIndex(curveUnit);
        return;
    }
    // ReadCurves keeps the order of `paths`, so curve i still matches the old curve i and its
    // typed heating rate.
    for (std::size_t i = 0; i < curves->size(); ++i)
        (*curves)[i].heatingRate = m_curveModel->Curves()[i].heatingRate;
    // The chosen row is taken before Replace and selected again after it, so the same curve stays
    // chosen across the reread.
    const int chosen = ChosenCurve();
    m_curveUnit = unit;
    m_curveModel->Replace(std::move(*curves));
    m_curveTable->selectRow(chosen);
    CurvesChanged();
}

// Only the first curve's rate goes into the settings; StartFit checks each curve's rate
// separately, and a joint fit receives all of them.
analysis::FitSettings FitPage::ReadSettings() const {
    analysis::FitSettings settings;
    const std::vector<OpenedCurve>& curves = m_curveModel->Curves();
    settings.heatingRate_K_per_min = curves.empty() ? 0 : NumberOf(curves.front().heatingRate);
    settings.area_mm2 = NumberOf(m_simulation().S);
    // Starts are read only for a fixed count; with the automatic choice, the peak count and starts
    // stay at their defaults.
    if (m_peakCountBox->currentIndex() > 0) {
        settings.peakCount = m_peakCountBox->currentIndex();
        settings.starts = m_startModel->Starts(LocaleDecimalSeparator());
    }
    settings.order = static_cast<analysis::PeakOrder>(m_orderBox->currentIndex());
    settings.background = BackgroundAt(m_backgroundBox->currentIndex());
    settings.fixE = m_fixEBox->isChecked();
    settings.fixV = m_fixVBox->isChecked();
    // A checked box that is disabled, because the order is not the third choice, does not fix b.
    settings.fixB = m_fixBBox->isEnabled() && m_fixBBox->isChecked();
    settings.energy_eV = {NumberOf(m_energyRange.low->text()),
                          NumberOf(m_energyRange.high->text())};
    settings.frequency_per_s = {NumberOf(m_frequencyRange.low->text()),
                                NumberOf(m_frequencyRange.high->text())};
    settings.weights = static_cast<analysis::Weighting>(m_weightsBox->currentIndex());
    return settings;
}

// An absent peak count shows as index 0, the automatic choice.
void FitPage::ShowSettings(const analysis::FitSettings& settings) {
    // The area is the simulation's field, the rates the curves' and the starts
    // the table's own.
    m_peakCountBox->setCurrentIndex(settings.peakCount.value_or(0));
    m_orderBox->setCurrentIndex(static_cast<int>(settings.order));
    m_backgroundBox->setCurrentIndex(BackgroundIndex(settings.background));
    m_fixEBox->setChecked(settings.fixE);
    m_fixVBox->setChecked(settings.fixV);
    m_fixBBox->setChecked(settings.fixB);
    const auto showRange = [](const RangeFields& fields, const analysis::ValueRange& range) {
        fields.low->setText(
            QString::fromStdString(NumberToText(range.low, LocaleDecimalSeparator())));
        fields.high->setText(
            QString::fromStdString(NumberToText(range.high, LocaleDecimalSeparator())));
    };
    showRange(m_energyRange, settings.energy_eV);
    showRange(m_frequencyRange, settings.frequency_per_s);
    m_weightsBox->setCurrentIndex(static_cast<int>(settings.weights));
}

// Paths and rates are gathered in curve order. NumberOf may throw on a rate or setting that is not
// a number; UpdateStaleness catches that, and StartFit's handler covers only FitError.
FitInputs FitPage::ReadInputs() const {
    FitInputs inputs;
    inputs.unit = m_curveUnit;
    for (const OpenedCurve& curve : m_curveModel->Curves()) {
        inputs.paths << curve.path;
        inputs.heatingRates_K_per_min.push_back(NumberOf(curve.heatingRate));
    }
    inputs.settings = ReadSettings();
    return inputs;
}

// Settings are checked once for each curve's rate. Curves of 2 and 5 K/min give two checks that
// differ only in heating rate.
void FitPage::StartFit() {
    if (m_curveModel->Count() == 0 || IsFitting())
        return;
    FitInputs inputs;
    try {
        inputs = ReadInputs();
        // Before the fit's thread, as the command line does: a range the wrong
        // way round, or a rate of no curve, is said at once.
        for (double rate : inputs.heatingRates_K_per_min) {
            analysis::FitSettings atRate = inputs.settings;
            atRate.heatingRate_K_per_min = rate;
            analysis::CheckFitSettings(atRate);
        }
    } catch (const analysis::FitError& error) {
        ShowErrorBox(
            QStringLiteral("フィットできませんでした: %1").arg(Text(FitErrorJapanese(error))));
        return;
    }
    // The inputs are recorded before the job starts, so staleness is judged against them from now
    // on.
    m_session.BeginFit(inputs);
    // The job holds its own copies: the page may change its curves meanwhile.
    const std::vector<OpenedCurve>& opened = m_curveModel->Curves();
    FitRunner::Job job;
    // A single curve is shared through its pointer to const data, while curves fitted together are
    // copied, so the job never reads the page's model after this point.
    if (opened.size() == 1) {
        job = [functions = m_functions, curve = opened.front().curve,
               settings = inputs.settings](const std::atomic<bool>* cancel) -> FitOutcome {
            return functions->fit(*curve, settings, cancel);
        };
    } else {
        std::vector<analysis::MeasuredCurve> curves;
        for (const OpenedCurve& curve : opened)
            curves.push_back(*curve.curve);
        job = [functions = m_functions, curves = std::move(curves),
               rates = inputs.heatingRates_K_per_min,
               settings = inputs.settings](const std::atomic<bool>* cancel) -> FitOutcome {
            return functions->fitTogether(curves, rates, settings, cancel);
        };
    }
    m_runner->Start(std::move(job));
    m_statusLabel->setText(QStringLiteral("フィット中…"));
    UpdateControls();
}

// This only asks the runner to stop; the page stays in the fitting state until Cancelled or Failed
// arrives.
void FitPage::CancelFit() {
    if (!IsFitting())
        return;
    m_runner->Cancel();
    m_statusLabel->setText(QStringLiteral("中止しています…"));
}

// The outcome holds either a single-curve or a joint result. A result that did not converge is
// still stored and shown; only the status and the error box after UpdateControls mark it.
void FitPage::OnFinished(const FitOutcome& outcome) {
    bool converged = false;
    if (const auto* single = std::get_if<analysis::FitResult>(&outcome)) {
        converged = single->converged;
        m_session.FinishFit(*single);
    } else {
        const auto& global = std::get<analysis::GlobalFitResult>(outcome);
        converged = global.converged;
        m_session.FinishGlobalFit(global);
    }
    ShowResult();
    m_statusLabel->setText(converged ? QStringLiteral("フィットが終わりました")
                                     : QStringLiteral("収束しませんでした"));
    UpdateControls();
    if (!converged)
        ShowErrorBox(QStringLiteral(
            "フィットが収束しませんでした。表の値は最後の反復のもので、確かではありません"));
}

// The session gives up the fit before UpdateControls, so the controls are free again while the
// message is shown.
void FitPage::OnFailed(const std::exception_ptr& error) {
    m_session.AbandonFit();
    m_statusLabel->clear();
    UpdateControls();
    try {
        std::rethrow_exception(error);
    } catch (const analysis::FitError& e) {
        ShowErrorBox(QStringLiteral("フィットできませんでした: %1").arg(Text(FitErrorJapanese(e))));
    } catch (const analysis::GlobalFitError& e) {
        // File names follow the curve order, so the sentence can name the curve an error refers
        // to.
        std::vector<std::string> files;
        for (const OpenedCurve& curve : m_curveModel->Curves())
            files.push_back(QFileInfo(curve.path).fileName().toStdString());
        ShowErrorBox(QStringLiteral("フィットできませんでした: %1")
                         .arg(Text(GlobalFitErrorJapanese(e, files))));
    } catch (const analysis::FitCancelled&) {
        // A cancellation can also arrive as this exception; it ends the same way as the Cancelled
        // signal.
        OnCancelled();
    } catch (...) {
        ShowUnforeseen(std::current_exception(), QStringLiteral("フィットできませんでした"));
    }
}

void FitPage::OnCancelled() {
    m_session.AbandonFit();
    m_statusLabel->setText(QStringLiteral("フィットを中止しました"));
    UpdateControls();
}

// Result of the chosen curve; for a single fit, the session decides what other indices give.
const analysis::FitResult* FitPage::Result() const {
    return m_session.Result(static_cast<std::size_t>(ChosenCurve()));
}

// With no result or no recorded inputs, everything the result showed is emptied, including the
// curves' figures of merit and the warnings.
void FitPage::ShowResult() {
    const analysis::FitResult* result = Result();
    const FitInputs* inputs = m_session.ResultInputs();
    const analysis::GlobalFitResult* global = GlobalResult();
    if (result == nullptr || inputs == nullptr) {
        m_peakModel->Clear();
        m_curveModel->SetFoms({});
        m_chart->ClearResult();
        m_figuresLabel->clear();
        m_resultSettingsLabel->clear();
        m_chartTableCurveLabel->hide();
        ShowWarnings({});
        return;
    }
    // The chosen peak stays chosen when another curve's view of it is shown.
    const QModelIndexList chosen = m_peakTable->selectionModel()->selectedRows();
    // The chosen peak row is clamped to the new result. With row 3 chosen and two peaks, row
    // min(3, 1) = 1 is selected.
    const int chosenRow = chosen.isEmpty() ? 0 : chosen.front().row();
    m_peakModel->SetResult(*result);
    m_peakTable->resizeColumnsToContents();
    m_chartPeakTable->resizeColumnsToContents();
    if (!result->peaks.empty())
        m_peakTable->selectRow(std::min(chosenRow, static_cast<int>(result->peaks.size()) - 1));
    const char separator = LocaleDecimalSeparator();
    // Three cases: not converged, converged cleanly, or converged with warnings.
    const QString converged = !result->converged         ? QStringLiteral("いいえ")
                              : result->warnings.empty() ? QStringLiteral("はい")
                                                         : QStringLiteral("はい（注意あり）");
    const QString area = Text(NumberToText(inputs->settings.area_mm2, separator));
    // A joint result gives every curve its figure of merit and labels the chart table by the
    // chosen curve, since the table's N, Tm and Im are that curve's.
    if (global != nullptr) {
        std::vector<double> foms;
        for (const analysis::GlobalCurveResult& curve : global->curves)
            foms.push_back(curve.fom_percent);
        m_curveModel->SetFoms(foms);
        const QStringList names = CurveNames(inputs->paths, inputs->heatingRates_K_per_min);
        m_chart->SetGlobalResult(*global, names);
        m_chartTableCurveLabel->setText(
            QStringLiteral("E、V、b は全曲線で共通、N、Tm、Im は %1 のもの（一覧で選んだ曲線）")
                .arg(names.value(ChosenCurve())));
        m_chartTableCurveLabel->show();
        m_figuresLabel->setText(
            QStringLiteral("全体の FOM %1 %　%2 曲線を同時にフィット　収束 %3　(S = %4 mm2)")
                .arg(Text(SignificantText(global->fom_percent, 3, separator)),
                     QString::number(global->curves.size()), converged, area));
    } else {
        // A single fit has one figure of merit, shown on the first curve's row.
        m_curveModel->SetFoms({result->fom_percent});
        m_chart->SetResult(*result);
        m_chartTableCurveLabel->hide();
        m_figuresLabel->setText(QStringLiteral("FOM %1 %　R² %2　収束 %3　(S = %4 mm2)")
                                    .arg(Text(SignificantText(result->fom_percent, 3, separator)),
                                         Text(FixedText(result->r_squared, 6, separator)),
                                         converged, area));
    }
    m_resultSettingsLabel->setText(FitInputsText(*inputs, separator));
    QStringList warnings;
    for (const analysis::FitWarning& warning : result->warnings)
        warnings << Text(FitWarningJapanese(warning));
    // A joint result adds its rate inconsistencies after the chosen curve's own warnings.
    if (global != nullptr)
        for (const analysis::RateInconsistency& inconsistency : global->rateInconsistencies)
            warnings << Text(RateInconsistencyJapanese(inconsistency, *global));
    ShowWarnings(warnings);
}

// The tooltip always holds the full text. The word-wrapped height is measured within the label's
// contents; if it is taller, the label only counts the warnings. An empty list clears both labels
// and hides the chart window's one.
void FitPage::ShowWarnings(const QStringList& warnings) {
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
    m_chartWarningsLabel->setText(all);
    m_chartWarningsLabel->setVisible(!warnings.isEmpty());
}

// A result of exactly one peak needs no chosen row. Otherwise a peak must be chosen in the table,
// or in the chart window's table, which shares the selection.
void FitPage::CarryOver() {
    const analysis::FitResult* result = Result();
    if (result == nullptr)
        return;
    const QModelIndexList selected = m_peakTable->selectionModel()->selectedRows();
    int row = selected.isEmpty() ? -1 : selected.front().row();
    if (row < 0 && result->peaks.size() == 1)
        row = 0;
    if (row < 0) {
        ShowErrorBox(QStringLiteral("反映するピークを表で選んでください"));
        return;
    }
    CarryOverValues values;
    const std::optional<CarryOverRefusal> refusal = m_session.CarryOver(
        static_cast<std::size_t>(ChosenCurve()), row, NumberOf(m_simulation().S), values);
    // The session decides refusals. Only two get a message; any other refusal returns silently,
    // and only a refusal-free call emits the values.
    if (refusal == CarryOverRefusal::NotFirstOrder) {
        ShowErrorBox(QStringLiteral("シミュレーションに反映できるのは一次のピークだけです"));
        return;
    }
    if (refusal == CarryOverRefusal::OtherArea) {
        const QString area = Text(NumberToText(m_session.ResultInputs()->settings.area_mm2));
        ShowErrorBox(QStringLiteral("N は S = %1 mm2 で求めた値です。S の欄を %1 に戻してから"
                                    "反映してください")
                         .arg(area));
        return;
    }
    if (refusal)
        return;
    emit CarryOverRequested(values);
}

// A joint result is saved as a whole even though `result` is only the chosen curve's. Any type
// other than index 1 writes CSV.
void FitPage::SaveResult() {
    const analysis::FitResult* result = Result();
    if (result == nullptr)
        return;
    const std::optional<SaveTarget> target = m_savePath->Ask();
    if (!target)
        return;
    const bool json = target->type == 1;
    std::string contents;
    if (const analysis::GlobalFitResult* global = GlobalResult())
        contents = json ? GlobalFitReportJson(*global, m_session.ResultInputs()->settings)
                        : GlobalFitReportCsv(*global, m_session.ResultInputs()->settings);
    else
        contents = json ? FitReportJson(*result, m_session.ResultInputs()->settings)
                        : FitReportCsv(*result, m_session.ResultInputs()->settings);
    const QString failure = WriteResultFile(target->path, QByteArray::fromStdString(contents));
    if (!failure.isEmpty())
        ShowErrorBox(failure);
}

// Raised and activated so that an already open chart window comes to the front.
void FitPage::ShowChart() {
    m_chartWindow->show();
    m_chartWindow->raise();
    m_chartWindow->activateWindow();
}

// No value when there is no result, no chosen peak, or a chosen row past the result's peaks.
std::optional<double> FitPage::ChosenPeakTm() const {
    const analysis::FitResult* result = Result();
    const QModelIndexList selected = m_peakTable->selectionModel()->selectedRows();
    if (result == nullptr || selected.isEmpty())
        return std::nullopt;
    const std::size_t row = static_cast<std::size_t>(selected.front().row());
    return row < result->peaks.size() ? std::optional(result->peaks[row].Tm_K) : std::nullopt;
}

namespace {

// Runs one classical method; what it cannot find goes to the error box after
// `failed`, with the curves named by `files`. False when it failed.
template <typename Method>
bool RunMethod(const QString& failed, const std::vector<std::string>& files, Method method) {
    try {
        method();
        return true;
    } catch (const analysis::MethodError& error) {
        ShowErrorBox(QStringLiteral("%1: %2").arg(failed, Text(MethodErrorJapanese(error, files))));
    } catch (...) {
        ShowUnforeseen(std::current_exception(), failed);
    }
    return false;
}

template <typename Warning>
QStringList WarningsJapanese(const std::vector<Warning>& warnings) {
    QStringList sentences;
    for (const Warning& warning : warnings)
        sentences << Text(WarningJapanese(warning));
    return sentences;
}

}  // namespace

// The caller must first check that there is a curve; ChosenCurve's fallback to 0 is valid only
// then.
const analysis::MeasuredCurve& FitPage::ChosenCurveData() const {
    return *m_curveModel->Curves()[static_cast<std::size_t>(ChosenCurve())].curve;
}

// The fit's chosen peak, if any, sets the initial rise's Tm; without it, the settings' empty value
// goes to the method.
void FitPage::ShowInitialRise() {
    if (m_curveModel->Count() == 0)
        return;
    const analysis::MeasuredCurve& curve = ChosenCurveData();
    analysis::InitialRiseSettings settings;
    settings.peakTm_K = ChosenPeakTm();
    analysis::InitialRiseResult result;
    // The file list is empty because the method reads one curve.
    if (!RunMethod(QStringLiteral("初期上昇法で E を求められませんでした"), {},
                   [&] { result = analysis::InitialRise(curve, settings); }))
        return;
    m_initialRisePlot->SetResult(curve, result);
    m_initialRiseWindow->ShowResult(
        Text(InitialRiseTextJapanese(result, settings.upTo, LocaleDecimalSeparator())),
        WarningsJapanese(result.warnings));
}

void FitPage::ShowPeakShape() {
    if (m_curveModel->Count() == 0)
        return;
    const analysis::MeasuredCurve& curve = ChosenCurveData();
    analysis::PeakShapeResult result;
    if (!RunMethod(QStringLiteral("ピーク形状法で E を求められませんでした"), {},
                   [&] { result = analysis::PeakShape(curve, ChosenPeakTm()); }))
        return;
    m_peakShapePlot->SetResult(curve, result);
    m_peakShapeWindow->ShowResult(Text(PeakShapeTextJapanese(result, LocaleDecimalSeparator())),
                                  WarningsJapanese(result.warnings));
}

void FitPage::ShowHeatingRateMethod() {
    if (m_curveModel->Count() < 2)
        return;
    // The rates as they stand now; a text that is no number goes to the error box.
    const FitInputs inputs = ReadInputs();
    const analysis::GlobalFitResult* global = GlobalResult();
    // The joint fit's own heating-rate result is used only while that fit is not stale for the
    // current inputs; otherwise the method runs on the measured curves.
    const bool fromFit =
        global != nullptr && global->heatingRateMethod && !m_session.IsResultStale(inputs);
    std::vector<std::string> files;
    for (const QString& path : inputs.paths)
        files.push_back(QFileInfo(path).fileName().toStdString());
    analysis::HeatingRateResult result;
    const bool found =
        RunMethod(QStringLiteral("昇温速度法で E を求められませんでした"), files, [&] {
            if (fromFit) {
                result = *global->heatingRateMethod;
                return;
            }
            // Each curve pairs its typed rate with the Tm that HighestMaximaTm gives, in curve
            // order like the rates.
            std::vector<analysis::HeatingRateCurve> curves;
            for (std::size_t c = 0; c < m_curveModel->Curves().size(); ++c)
                curves.push_back({inputs.heatingRates_K_per_min[c],
                                  analysis::HighestMaximaTm(*m_curveModel->Curves()[c].curve, 1)});
            result = analysis::HeatingRateAnalysis(curves);
        });
    if (!found)
        return;
    m_heatingRatePlot->SetResult(result);
    // The text says where the maxima came from, since the two sources can give different E.
    const QString source = fromFit ? QStringLiteral("極大: 各曲線の単独フィットから")
                                   : QStringLiteral("極大: 各曲線の最も高い極大（測定値）から");
    m_heatingRateWindow->ShowResult(
        source + QLatin1Char('\n') +
            Text(HeatingRateTextJapanese(result, LocaleDecimalSeparator())),
        WarningsJapanese(result.warnings));
}

}  // namespace tsc::app
