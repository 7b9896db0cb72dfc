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
#include "analysis/Fit.h"
#include "analysis/FitRequest.h"
#include "analysis/InitialRise.h"
#include "analysis/PeakShape.h"
#include "core/Exceptions.h"
#include "core/LocaleDecimalSeparator.h"
#include "core/TextToFloat.h"
#include "presentation/CurveReadMessages.h"
#include "presentation/FileDialog.h"
#include "presentation/FitChart.h"
#include "presentation/FitMessages.h"
#include "presentation/FitNumberText.h"
#include "presentation/FitPeakTableModel.h"
#include "presentation/FitReport.h"
#include "presentation/FitStartTableModel.h"
#include "presentation/InitialRisePlot.h"
#include "presentation/MethodMessagesJapanese.h"
#include "presentation/MethodResultText.h"
#include "presentation/NumberToText.h"
#include "presentation/PeakShapePlot.h"
#include "presentation/SavePathDialog.h"
#include "presentation/SignalAxisLabel.h"

namespace tsc::app {

namespace {

const char* const kCsvFilter = "CSV ファイル (*.csv)";
const char* const kTsvFilter = "TSV ファイル (*.tsv)";
const char* const kTextFilter = "テキスト ファイル (*.txt *.dat)";
const char* const kJsonFilter = "JSON ファイル (*.json)";

constexpr int kMaxPeaks = analysis::kMostPeaks;
constexpr int kWarningsHeight = 28;
// The chart window opens at a size where the residual strip is readable and
// the table below shows the six columns of nine peaks without scrolling.
constexpr int kChartWindowWidth = 760;
constexpr int kChartWindowHeight = 760;
constexpr int kChartTableRows = 9;
constexpr int kTableRowHeight = 20;
const QColor kStaleTextColour(150, 150, 150);
const QColor kStaleHighlightColour(222, 222, 222);

// The controls are named after `prefix`: "Energy" gives EnergyLowField and so on.
RangeFields CreateRangeFields(QWidget* parent, const QString& prefix, const char* name,
                              const char* unit) {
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

QComboBox* CreateChoice(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = Create<QComboBox>(parent, name);
    box->addItems(items);
    return box;
}

// The column names stand in the first lines; a few kilobytes hold them.
constexpr qint64 kColumnNameBytes = 4096;

// The signal axis's label from the column names at the top of the file.
QString SignalLabelOf(const QString& path) {
    QFile file(path);
    const QByteArray start =
        file.open(QIODevice::ReadOnly) ? file.read(kColumnNameBytes) : QByteArray();
    return QString::fromStdString(SignalAxisLabel(SignalUnitInHeader(start.toStdString())));
}

double NumberOf(const QString& text) {
    return TextToFloat(text.toStdString(), LocaleDecimalSeparator());
}

// The fitted peaks, as on the page and beside the chart.
QTableView* CreatePeakTable(QWidget* parent, const char* name, FitPeakTableModel* model) {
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

template <typename Handler>
void ConnectHandler(QPushButton* button, QObject* context, Handler handler) {
    QObject::connect(button, &QPushButton::clicked, context,
                     [handler] { CallEventHandler(handler); });
}

}  // namespace

FitFunctions AnalysisFitFunctions() {
    return {[](const std::string& path, const analysis::CurveReadOptions& options) {
                return analysis::ReadMeasuredCurve(path, options);
            },
            [](const analysis::MeasuredCurve& curve, const analysis::FitSettings& settings,
               const std::atomic<bool>* cancel) {
                return analysis::FitCurve(curve, settings, cancel);
            }};
}

FitPage::FitPage(std::function<SimulationTexts()> simulation, int textHeight, QWidget* parent)
    : QWidget(parent),
      m_simulation(std::move(simulation)),
      m_functions(std::make_shared<FitFunctions>(AnalysisFitFunctions())) {
    // Through the shared functions, so that the fitter in use is the one the
    // page holds when the fit starts.
    m_runner = new FitRunner(
        [functions = m_functions](
            const analysis::MeasuredCurve& curve, const analysis::FitSettings& settings,
            const std::atomic<bool>* cancel) { return functions->fit(curve, settings, cancel); },
        this);

    BuildControls();
    BuildChartWindow();
    m_initialRisePlot = Create<InitialRisePlot>(this, "InitialRisePlot");
    m_initialRiseWindow = new MethodWindow(this, "InitialRiseWindow", QStringLiteral("初期上昇法"),
                                           m_initialRisePlot);
    m_peakShapePlot = Create<PeakShapePlot>(this, "PeakShapePlot");
    m_peakShapeWindow =
        new MethodWindow(this, "PeakShapeWindow", QStringLiteral("ピーク形状法"), m_peakShapePlot);
    BuildLayout(textHeight);
    ConnectControls();

    analysis::FitSettings defaults;
    defaults.peaks = 1;
    ShowSettings(defaults);
    m_heatingRateField->setText(m_simulation().B);
    UpdateControls();
}

FitPage::~FitPage() = default;

void FitPage::ConnectControls() {
    connect(m_runner, &FitRunner::Finished, this, &FitPage::OnFinished);
    connect(m_runner, &FitRunner::Failed, this, &FitPage::OnFailed);
    connect(m_runner, &FitRunner::Cancelled, this, &FitPage::OnCancelled);
    ConnectHandler(m_openButton, this, [this] { AskAndOpenFile(); });
    ConnectHandler(m_fitButton, this, [this] { StartFit(); });
    ConnectHandler(m_cancelButton, this, [this] { CancelFit(); });
    ConnectHandler(m_carryOverButton, this, [this] { CarryOver(); });
    ConnectHandler(m_saveButton, this, [this] { SaveResult(); });
    ConnectHandler(m_chartButton, this, [this] { ShowChart(); });
    ConnectHandler(m_initialRiseButton, this, [this] { ShowInitialRise(); });
    ConnectHandler(m_peakShapeButton, this, [this] { ShowPeakShape(); });
    connect(m_unitBox, &QComboBox::currentIndexChanged, this,
            [this] { CallEventHandler([this] { OnUnitChanged(); }); });
    connect(m_peakCountBox, &QComboBox::currentIndexChanged, this, [this] {
        // Index 0 is 自動: the number of rows is not known before the fit.
        m_startModel->SetPeakCount(m_peakCountBox->currentIndex());
        UpdateControls();
    });
    connect(m_orderBox, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    // Any change of a setting may make the shown result another setting's.
    const auto staleness = [this] { UpdateStaleness(); };
    for (QLineEdit* field : {m_heatingRateField, m_energyRange.low, m_energyRange.high,
                             m_frequencyRange.low, m_frequencyRange.high})
        connect(field, &QLineEdit::textChanged, this, staleness);
    for (QComboBox* box : {m_peakCountBox, m_orderBox, m_backgroundBox, m_weightsBox})
        connect(box, &QComboBox::currentIndexChanged, this, staleness);
    for (QCheckBox* box : {m_fixEBox, m_fixVBox, m_fixBBox})
        connect(box, &QCheckBox::toggled, this, staleness);
    connect(m_startModel, &QAbstractItemModel::dataChanged, this, staleness);
}

void FitPage::BuildControls() {
    m_openButton = CreateButton(this, "OpenButton", "測定データを開く…");
    m_fileLabel = CreateLabel(this, "FileLabel", "ファイルが開かれていません");
    m_heatingRateLabel = CreateLabel(this, "HeatingRateLabel", "B [K/min]");
    m_heatingRateField = Create<QLineEdit>(this, "HeatingRateField");
    m_unitLabel = CreateLabel(this, "UnitLabel", "温度の単位");
    m_unitBox = CreateChoice(this, "UnitBox", TemperatureUnitNames());
    m_initialRiseButton = CreateButton(this, "InitialRiseButton", "初期上昇法");
    m_peakShapeButton = CreateButton(this, "PeakShapeButton", "ピーク形状法");
    m_peakCountLabel = CreateLabel(this, "PeakCountLabel", "ピーク数");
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
    m_weightsBox = CreateChoice(this, "WeightsBox", WeightingNames());

    m_startLabel = CreateLabel(this, "StartLabel", "開始値 (空欄はデータから求めます)");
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

    m_openDialog = CreateFileDialog(
        this, "OpenDialog", QStringLiteral("測定データを開く"), QFileDialog::AcceptOpen,
        {QString::fromUtf8(kCsvFilter), QString::fromUtf8(kTsvFilter),
         QString::fromUtf8(kTextFilter), QString::fromUtf8(kAllFilesFilter)});
    m_saveDialog = CreateFileDialog(this, "FitSaveDialog", QStringLiteral("フィット結果を保存"),
                                    QFileDialog::AcceptSave, {});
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
    m_chartPeakTable = CreatePeakTable(results, "ChartPeakTable", m_peakModel);
    // Both tables show the same peak as chosen.
    m_chartPeakTable->setSelectionModel(m_peakTable->selectionModel());
    resultsLayout->addWidget(m_chartWarningsLabel);
    resultsLayout->addWidget(m_chartPeakTable);
    const int tableHeight = m_chartPeakTable->horizontalHeader()->sizeHint().height() +
                            kChartTableRows * kTableRowHeight + 2 * m_chartPeakTable->frameWidth();
    m_chartPeakTable->setMinimumHeight(tableHeight);
    splitter->addWidget(m_chart);
    splitter->addWidget(results);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    layout->addWidget(splitter);
}

void FitPage::BuildLayout(int textHeight) {
    const auto place = [textHeight](QWidget* widget, int left, int top, int width, int height) {
        PlaceAtDesign(widget, left, top, width, height, textHeight);
    };
    const auto placeLabel = [textHeight](QLabel* label, int left, int top) {
        PlaceLabelAtDesign(label, left, top, textHeight);
    };
    place(m_openButton, 8, 8, 121, 25);
    place(m_fileLabel, 136, 8, 329, 25);
    placeLabel(m_heatingRateLabel, 8, 44);
    place(m_heatingRateField, 72, 40, 73, 20);
    placeLabel(m_unitLabel, 160, 44);
    place(m_unitBox, 224, 40, 49, 20);
    // The classical methods read the curve itself, beside how it is read.
    place(m_initialRiseButton, 288, 39, 85, 22);
    place(m_peakShapeButton, 380, 39, 85, 22);
    placeLabel(m_peakCountLabel, 8, 70);
    place(m_peakCountBox, 72, 66, 57, 20);
    placeLabel(m_orderLabel, 144, 70);
    place(m_orderBox, 176, 66, 65, 20);
    placeLabel(m_backgroundLabel, 256, 70);
    place(m_backgroundBox, 288, 66, 81, 20);
    const auto placeRange = [&](const RangeFields& range, int left) {
        placeLabel(range.name, left, 95);
        place(range.low, left + 40, 91, 49, 20);
        placeLabel(range.dash, left + 92, 95);
        place(range.high, left + 102, 91, 49, 20);
        placeLabel(range.unit, left + 154, 95);
    };
    placeRange(m_energyRange, 8);
    placeRange(m_frequencyRange, 184);
    placeLabel(m_weightsLabel, 362, 95);
    place(m_weightsBox, 392, 91, 73, 20);
    // The ranges' row took the top of the start table: two rows of starts
    // show, the others scroll; the table still ends above the fit's buttons.
    placeLabel(m_startLabel, 8, 116);
    place(m_startTable, 8, 132, 281, 76);
    placeLabel(m_fixLabel, 304, 116);
    place(m_fixEBox, 304, 132, 161, 20);
    place(m_fixVBox, 304, 154, 161, 20);
    place(m_fixBBox, 304, 176, 161, 20);
    place(m_fitButton, 8, 216, 97, 25);
    place(m_cancelButton, 112, 216, 75, 25);
    place(m_busyBar, 196, 220, 101, 17);
    place(m_statusLabel, 304, 216, 161, 25);
    // Three peaks here; the chart window's table shows many.
    place(m_peakTable, 8, 248, 457, 72);
    place(m_figuresLabel, 8, 324, 457, 20);
    place(m_resultSettingsLabel, 8, 344, 457, 20);
    place(m_staleLabel, 8, 364, 457, 20);
    place(m_warningsLabel, 8, 384, 457, kWarningsHeight);
    place(m_carryOverButton, 8, 412, 145, 25);
    place(m_saveButton, 160, 412, 97, 25);
    place(m_chartButton, 264, 412, 97, 25);
}

QList<QWidget*> FitPage::TabChain() const {
    return {m_openButton,
            m_heatingRateField,
            m_unitBox,
            m_initialRiseButton,
            m_peakShapeButton,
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

void FitPage::UpdateControls() {
    const bool fitting = IsFitting();
    const bool hasResult = Result() != nullptr;
    m_openButton->setEnabled(!fitting);
    m_unitBox->setEnabled(!fitting);
    m_fitButton->setEnabled(m_session.Curve() != nullptr && !fitting);
    m_initialRiseButton->setEnabled(m_session.Curve() != nullptr);
    m_peakShapeButton->setEnabled(m_session.Curve() != nullptr);
    m_cancelButton->setEnabled(fitting);
    m_busyBar->setVisible(fitting);
    m_startTable->setEnabled(m_peakCountBox->currentIndex() > 0);
    m_fixBBox->setEnabled(m_orderBox->currentIndex() == 2);
    m_carryOverButton->setEnabled(hasResult);
    m_saveButton->setEnabled(hasResult);
    UpdateStaleness();
}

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

void FitPage::UpdateStaleness() {
    std::optional<analysis::FitSettings> current;
    try {
        current = ReadSettings();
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

bool FitPage::OpenFile(const QString& path) {
    if (IsFitting()) {
        ShowErrorBox(QStringLiteral("フィットの実行中は別のファイルを開けません"));
        return false;
    }
    analysis::CurveReadOptions options;
    options.unit = m_unitBox->currentIndex() == 1 ? analysis::TemperatureUnit::Celsius
                                                  : analysis::TemperatureUnit::Kelvin;
    analysis::MeasuredCurve curve;
    try {
        curve = m_functions->read(path.toStdString(), options);
    } catch (const analysis::CurveReadError& error) {
        // The reader's sentence names the file and the line itself.
        ShowErrorBox(QStringLiteral("ファイルを読めませんでした: %1")
                         .arg(Text(CurveReadErrorJapanese(error))));
        return false;
    } catch (...) {
        ShowUnforeseen(std::current_exception(),
                       QStringLiteral("ファイル「%1」を読めませんでした").arg(path));
        return false;
    }
    m_session.SetCurve(std::move(curve), path, options.unit);
    m_openDialog->setDirectory(QFileInfo(path).absolutePath());
    m_fileLabel->setText(
        QStringLiteral("%1　%2 点")
            .arg(QFileInfo(path).fileName(),
                 QString::number(static_cast<qulonglong>(m_session.Curve()->size()))));
    m_fileLabel->setToolTip(QFileInfo(path).absoluteFilePath());
    m_heatingRateField->setText(m_simulation().B);
    m_statusLabel->clear();
    ShowResult();
    m_chart->SetCurve(*m_session.Curve());
    m_chart->SetSignalLabel(SignalLabelOf(path));
    m_peakShapePlot->SetSignalLabel(SignalLabelOf(path));
    // Their results are the former curve's.
    m_initialRiseWindow->hide();
    m_peakShapeWindow->hide();
    UpdateControls();
    return true;
}

void FitPage::AskAndOpenFile() {
    if (m_openDialog->exec() != QDialog::Accepted)
        return;
    const QString path = m_openDialog->selectedFiles().value(0);
    if (!path.isEmpty())
        OpenFile(path);
}

void FitPage::OnUnitChanged() {
    const int curveUnit = static_cast<int>(m_session.CurveUnit());
    if (m_session.Curve() == nullptr || m_unitBox->currentIndex() == curveUnit)
        return;
    // The unit is how the file is read: the same file is read again. If that
    // fails, the page keeps the curve and the unit it was read with.
    if (!OpenFile(m_session.CurvePath())) {
        const QSignalBlocker blocker(m_unitBox);
        m_unitBox->setCurrentIndex(curveUnit);
    }
}

analysis::FitSettings FitPage::ReadSettings() const {
    analysis::FitSettings settings;
    settings.heatingRate_K_per_min = NumberOf(m_heatingRateField->text());
    settings.area_mm2 = NumberOf(m_simulation().S);
    if (m_peakCountBox->currentIndex() > 0) {
        settings.peaks = m_peakCountBox->currentIndex();
        settings.starts = m_startModel->Starts(LocaleDecimalSeparator());
    }
    settings.order = static_cast<analysis::PeakOrder>(m_orderBox->currentIndex());
    settings.background = BackgroundAt(m_backgroundBox->currentIndex());
    settings.fixE = m_fixEBox->isChecked();
    settings.fixV = m_fixVBox->isChecked();
    settings.fixB = m_fixBBox->isEnabled() && m_fixBBox->isChecked();
    settings.energy_eV = {NumberOf(m_energyRange.low->text()),
                          NumberOf(m_energyRange.high->text())};
    settings.frequency_per_s = {NumberOf(m_frequencyRange.low->text()),
                                NumberOf(m_frequencyRange.high->text())};
    settings.weights = static_cast<analysis::Weighting>(m_weightsBox->currentIndex());
    return settings;
}

void FitPage::ShowSettings(const analysis::FitSettings& settings) {
    // The area is the simulation's field and the starts the table's own.
    m_heatingRateField->setText(QString::fromStdString(
        NumberToText(settings.heatingRate_K_per_min, LocaleDecimalSeparator())));
    m_peakCountBox->setCurrentIndex(settings.peaks.value_or(0));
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

void FitPage::StartFit() {
    if (m_session.Curve() == nullptr || IsFitting())
        return;
    analysis::FitSettings settings;
    try {
        settings = ReadSettings();
        // Before the fit's thread, as the command line does: a range the wrong
        // way round is said at once.
        analysis::CheckFitSettings(settings);
    } catch (const analysis::FitError& error) {
        ShowErrorBox(
            QStringLiteral("フィットできませんでした: %1").arg(Text(FitErrorJapanese(error))));
        return;
    }
    m_runner->Start(m_session.BeginFit(settings), settings);
    m_statusLabel->setText(QStringLiteral("フィット中…"));
    UpdateControls();
}

void FitPage::CancelFit() {
    if (!IsFitting())
        return;
    m_runner->Cancel();
    m_statusLabel->setText(QStringLiteral("中止しています…"));
}

void FitPage::OnFinished(const analysis::FitResult& result) {
    m_session.FinishFit(result);
    ShowResult();
    m_statusLabel->setText(result.converged ? QStringLiteral("フィットが終わりました")
                                            : QStringLiteral("収束しませんでした"));
    UpdateControls();
    if (!result.converged)
        ShowErrorBox(QStringLiteral(
            "フィットが収束しませんでした。表の値は最後の反復のもので、確かではありません"));
}

void FitPage::OnFailed(const std::exception_ptr& error) {
    m_session.AbandonFit();
    m_statusLabel->clear();
    UpdateControls();
    try {
        std::rethrow_exception(error);
    } catch (const analysis::FitError& e) {
        ShowErrorBox(QStringLiteral("フィットできませんでした: %1").arg(Text(FitErrorJapanese(e))));
    } catch (const analysis::FitCancelled&) {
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

void FitPage::ShowResult() {
    const analysis::FitResult* result = Result();
    const FitInputs* inputs = m_session.ResultInputs();
    if (result == nullptr || inputs == nullptr) {
        m_peakModel->Clear();
        m_chart->ClearResult();
        m_figuresLabel->clear();
        m_resultSettingsLabel->clear();
        ShowWarnings({});
        return;
    }
    m_peakModel->SetResult(*result);
    m_peakTable->resizeColumnsToContents();
    m_chartPeakTable->resizeColumnsToContents();
    if (!result->peaks.empty())
        m_peakTable->selectRow(0);
    m_chart->SetResult(*result);
    const char separator = LocaleDecimalSeparator();
    m_figuresLabel->setText(QStringLiteral("FOM %1 %　R² %2　収束 %3　(S = %4 mm2)")
                                .arg(Text(SignificantText(result->fom_percent, 3, separator)),
                                     Text(FixedText(result->r_squared, 6, separator)),
                                     !result->converged ? QStringLiteral("いいえ")
                                     : result->warnings.empty()
                                         ? QStringLiteral("はい")
                                         : QStringLiteral("はい（注意あり）"),
                                     Text(NumberToText(inputs->settings.area_mm2, separator))));
    m_resultSettingsLabel->setText(FitInputsText(*inputs, separator));
    QStringList warnings;
    for (const analysis::FitWarning& warning : result->warnings)
        warnings << Text(FitWarningJapanese(warning));
    ShowWarnings(warnings);
}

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
    const std::optional<CarryOverRefusal> refusal =
        m_session.CarryOver(row, NumberOf(m_simulation().S), values);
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

void FitPage::SaveResult() {
    const analysis::FitResult* result = Result();
    if (result == nullptr)
        return;
    const std::optional<SaveTarget> target = m_savePath->Ask();
    if (!target)
        return;
    const bool json = target->type == 1;
    const std::string contents = json ? FitReportJson(*result, m_session.ResultInputs()->settings)
                                      : FitReportCsv(*result, m_session.ResultInputs()->settings);
    const QString failure = WriteResultFile(target->path, QByteArray::fromStdString(contents));
    if (!failure.isEmpty())
        ShowErrorBox(failure);
}

void FitPage::ShowChart() {
    m_chartWindow->show();
    m_chartWindow->raise();
    m_chartWindow->activateWindow();
}

std::optional<double> FitPage::ChosenPeakTm() const {
    const analysis::FitResult* result = Result();
    const QModelIndexList selected = m_peakTable->selectionModel()->selectedRows();
    if (result == nullptr || selected.isEmpty())
        return std::nullopt;
    const std::size_t row = static_cast<std::size_t>(selected.front().row());
    return row < result->peaks.size() ? std::optional(result->peaks[row].Tm_K) : std::nullopt;
}

void FitPage::ShowInitialRise() {
    if (m_session.Curve() == nullptr)
        return;
    const QString failed = QStringLiteral("初期上昇法で E を求められませんでした");
    analysis::InitialRiseSettings settings;
    settings.peakTm_K = ChosenPeakTm();
    analysis::InitialRiseResult result;
    try {
        result = analysis::InitialRise(*m_session.Curve(), settings);
    } catch (const analysis::MethodError& error) {
        ShowErrorBox(QStringLiteral("%1: %2").arg(failed, Text(MethodErrorJapanese(error))));
        return;
    } catch (...) {
        ShowUnforeseen(std::current_exception(), failed);
        return;
    }
    m_initialRisePlot->SetResult(*m_session.Curve(), result);
    QStringList warnings;
    for (const analysis::InitialRiseWarning& warning : result.warnings)
        warnings << Text(WarningJapanese(warning));
    m_initialRiseWindow->ShowResult(
        Text(InitialRiseTextJapanese(result, settings.upTo, LocaleDecimalSeparator())), warnings);
}

void FitPage::ShowPeakShape() {
    if (m_session.Curve() == nullptr)
        return;
    const QString failed = QStringLiteral("ピーク形状法で E を求められませんでした");
    analysis::PeakShapeResult result;
    try {
        result = analysis::PeakShape(*m_session.Curve(), ChosenPeakTm());
    } catch (const analysis::MethodError& error) {
        ShowErrorBox(QStringLiteral("%1: %2").arg(failed, Text(MethodErrorJapanese(error))));
        return;
    } catch (...) {
        ShowUnforeseen(std::current_exception(), failed);
        return;
    }
    m_peakShapePlot->SetResult(*m_session.Curve(), result);
    QStringList warnings;
    for (const analysis::PeakShapeWarning& warning : result.warnings)
        warnings << Text(WarningJapanese(warning));
    m_peakShapeWindow->ShowResult(Text(PeakShapeTextJapanese(result, LocaleDecimalSeparator())),
                                  warnings);
}

}  // namespace tsc::app
