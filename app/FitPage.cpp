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
#include <QTableView>
#include <QVBoxLayout>
#include <new>

#include "ApplicationTitle.h"
#include "ErrorBox.h"
#include "FormScale.h"
#include "NamedWidgets.h"
#include "ResultFile.h"
#include "analysis/Fit.h"
#include "analysis/FitReport.h"
#include "core/Exceptions.h"
#include "core/LocaleDecimalSeparator.h"
#include "core/TextToFloat.h"
#include "presentation/FileDialog.h"
#include "presentation/FitChart.h"
#include "presentation/FitNumberText.h"
#include "presentation/FitPeakTableModel.h"
#include "presentation/FitStartTableModel.h"
#include "presentation/NumberToText.h"
#include "presentation/SavePathDialog.h"
#include "presentation/SignalAxisLabel.h"

namespace tsc::app {

namespace {

const char* const kCsvFilter = "CSV ファイル (*.csv)";
const char* const kTsvFilter = "TSV ファイル (*.tsv)";
const char* const kTextFilter = "テキスト ファイル (*.txt *.dat)";
const char* const kJsonFilter = "JSON ファイル (*.json)";

constexpr int kMaxPeaks = 13;
// The chart window opens at a size where the residual strip is readable.
constexpr int kChartWindowWidth = 720;
constexpr int kChartWindowHeight = 540;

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

double FieldValue(const QLineEdit* field) {
    return TextToFloat(field->text().toStdString(), LocaleDecimalSeparator());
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

FitPage::FitPage(const SimulationFields& fields, int textHeight, FitFunctions functions,
                 QWidget* parent)
    : QWidget(parent), m_fields(fields), m_functions(std::move(functions)) {
    const FitFunctions analysis = AnalysisFitFunctions();
    if (!m_functions.read)
        m_functions.read = analysis.read;
    if (!m_functions.fit)
        m_functions.fit = analysis.fit;
    m_runner = new FitRunner(m_functions.fit, this);

    BuildControls();
    BuildLayout(textHeight);

    connect(m_runner, &FitRunner::Finished, this, &FitPage::OnFinished);
    connect(m_runner, &FitRunner::Failed, this, &FitPage::OnFailed);
    connect(m_runner, &FitRunner::Cancelled, this, &FitPage::OnCancelled);
    ConnectHandler(m_openButton, this, [this] { AskAndOpenFile(); });
    ConnectHandler(m_fitButton, this, [this] { StartFit(); });
    ConnectHandler(m_cancelButton, this, [this] { CancelFit(); });
    ConnectHandler(m_carryOverButton, this, [this] { CarryOver(); });
    ConnectHandler(m_saveButton, this, [this] { SaveResult(); });
    ConnectHandler(m_chartButton, this, [this] { ShowChart(); });
    connect(m_unitBox, &QComboBox::currentIndexChanged, this,
            [this] { CallEventHandler([this] { OnUnitChanged(); }); });
    connect(m_peakCountBox, &QComboBox::currentIndexChanged, this, [this] {
        // Index 0 is 自動: the number of rows is not known before the fit.
        m_startModel->SetPeakCount(m_peakCountBox->currentIndex());
        UpdateControls();
    });
    connect(m_orderBox, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    m_peakCountBox->setCurrentIndex(1);
    UpdateControls();
}

FitPage::~FitPage() = default;

void FitPage::BuildControls() {
    m_openButton = CreateButton(this, "OpenButton", "測定データを開く…");
    m_fileLabel = CreateLabel(this, "FileLabel", "ファイルが開かれていません");
    m_heatingRateLabel = CreateLabel(this, "HeatingRateLabel", "B [K/min]");
    m_heatingRateField = Create<QLineEdit>(this, "HeatingRateField");
    m_heatingRateField->setText(m_fields.B->text());
    m_unitLabel = CreateLabel(this, "UnitLabel", "温度の単位");
    m_unitBox = CreateChoice(this, "UnitBox", {QStringLiteral("K"), QStringLiteral("℃")});
    m_peakCountLabel = CreateLabel(this, "PeakCountLabel", "ピーク数");
    QStringList counts{QStringLiteral("自動")};
    for (int i = 1; i <= kMaxPeaks; ++i)
        counts << QString::number(i);
    m_peakCountBox = CreateChoice(this, "PeakCountBox", counts);
    m_orderLabel = CreateLabel(this, "OrderLabel", "次数");
    m_orderBox = CreateChoice(
        this, "OrderBox", {QStringLiteral("一次"), QStringLiteral("二次"), QStringLiteral("一般")});
    m_backgroundLabel = CreateLabel(this, "BackgroundLabel", "背景");
    m_backgroundBox = CreateChoice(this, "BackgroundBox",
                                   {QStringLiteral("なし"), QStringLiteral("定数"),
                                    QStringLiteral("一次式"), QStringLiteral("指数関数")});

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
    m_peakTable = Create<QTableView>(this, "PeakTable");
    m_peakTable->setModel(m_peakModel);
    m_peakTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_peakTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_peakTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_peakTable->verticalHeader()->setDefaultSectionSize(20);
    // Six columns of values with errors: a size smaller lets them fit the page.
    QFont tableFont = m_peakTable->font();
    tableFont.setPixelSize(11);
    m_peakTable->setFont(tableFont);
    m_peakTable->setTabKeyNavigation(false);
    m_figuresLabel = CreateLabel(this, "FiguresLabel", "");
    m_figuresLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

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

    // A window of its own, so that the chart can be as large as the user likes.
    m_chartWindow = new QWidget(this, Qt::Window);
    m_chartWindow->setObjectName(QStringLiteral("FitChartWindow"));
    m_chartWindow->setWindowTitle(QStringLiteral("フィットのグラフ"));
    m_chartWindow->resize(kChartWindowWidth, kChartWindowHeight);
    auto* layout = new QVBoxLayout(m_chartWindow);
    layout->setContentsMargins(0, 0, 0, 0);
    m_chart = Create<FitChart>(m_chartWindow, "FitChart");
    m_chart->SetErrorReporter(ShowErrorBox);
    layout->addWidget(m_chart);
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
    placeLabel(m_peakCountLabel, 8, 70);
    place(m_peakCountBox, 72, 66, 57, 20);
    placeLabel(m_orderLabel, 144, 70);
    place(m_orderBox, 176, 66, 65, 20);
    placeLabel(m_backgroundLabel, 256, 70);
    place(m_backgroundBox, 288, 66, 81, 20);
    placeLabel(m_startLabel, 8, 96);
    place(m_startTable, 8, 112, 281, 96);
    placeLabel(m_fixLabel, 304, 96);
    place(m_fixEBox, 304, 112, 161, 20);
    place(m_fixVBox, 304, 136, 161, 20);
    place(m_fixBBox, 304, 160, 161, 20);
    place(m_fitButton, 8, 216, 97, 25);
    place(m_cancelButton, 112, 216, 75, 25);
    place(m_busyBar, 196, 220, 101, 17);
    place(m_statusLabel, 304, 216, 161, 25);
    place(m_peakTable, 8, 248, 457, 120);
    place(m_figuresLabel, 8, 372, 457, 20);
    place(m_carryOverButton, 8, 396, 145, 25);
    place(m_saveButton, 160, 396, 97, 25);
    place(m_chartButton, 264, 396, 97, 25);
}

QList<QWidget*> FitPage::TabChain() const {
    return {m_openButton, m_heatingRateField, m_unitBox,    m_peakCountBox,
            m_orderBox,   m_backgroundBox,    m_startTable, m_fixEBox,
            m_fixVBox,    m_fixBBox,          m_fitButton,  m_cancelButton,
            m_peakTable,  m_carryOverButton,  m_saveButton, m_chartButton};
}

const analysis::FitResult* FitPage::Result() const {
    return m_peakModel->Result();
}

void FitPage::UpdateControls() {
    const bool fitting = IsFitting();
    const bool hasResult = Result() != nullptr;
    m_openButton->setEnabled(!fitting);
    m_unitBox->setEnabled(!fitting);
    m_fitButton->setEnabled(m_curve.has_value() && !fitting);
    m_cancelButton->setEnabled(fitting);
    m_busyBar->setVisible(fitting);
    m_startTable->setEnabled(m_peakCountBox->currentIndex() > 0);
    m_fixBBox->setEnabled(m_orderBox->currentIndex() == 2);
    m_carryOverButton->setEnabled(hasResult);
    m_saveButton->setEnabled(hasResult);
    emit StateChanged();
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
        curve = m_functions.read(path.toStdString(), options);
    } catch (const analysis::CurveReadError& error) {
        // The reader's sentence names the file and the line itself.
        ShowErrorBox(QStringLiteral("ファイルを読めませんでした: %1").arg(Text(error.japanese())));
        return false;
    } catch (...) {
        ShowUnforeseen(std::current_exception(),
                       QStringLiteral("ファイル「%1」を読めませんでした").arg(path));
        return false;
    }
    m_curve = std::move(curve);
    m_curvePath = path;
    m_curveUnit = m_unitBox->currentIndex();
    m_openDialog->setDirectory(QFileInfo(path).absolutePath());
    m_fileLabel->setText(QStringLiteral("%1　%2 点")
                             .arg(QFileInfo(path).fileName(),
                                  QString::number(static_cast<qulonglong>(m_curve->size()))));
    m_fileLabel->setToolTip(QFileInfo(path).absoluteFilePath());
    m_heatingRateField->setText(m_fields.B->text());
    m_statusLabel->clear();
    m_figuresLabel->clear();
    m_peakModel->Clear();
    m_fitCurve.reset();
    m_chart->SetCurve(*m_curve);
    m_chart->SetSignalLabel(SignalLabelOf(path));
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
    if (!m_curve || m_unitBox->currentIndex() == m_curveUnit)
        return;
    // The unit is how the file is read: the same file is read again. If that
    // fails, the page keeps the curve and the unit it was read with.
    if (!OpenFile(m_curvePath)) {
        const QSignalBlocker blocker(m_unitBox);
        m_unitBox->setCurrentIndex(m_curveUnit);
    }
}

analysis::FitSettings FitPage::Settings() const {
    analysis::FitSettings settings;
    settings.heatingRate_K_per_min = FieldValue(m_heatingRateField);
    settings.area_mm2 = FieldValue(m_fields.S);
    if (m_peakCountBox->currentIndex() > 0) {
        settings.peaks = m_peakCountBox->currentIndex();
        settings.starts = m_startModel->Starts(LocaleDecimalSeparator());
    }
    const analysis::PeakOrder orders[] = {analysis::PeakOrder::First, analysis::PeakOrder::Second,
                                          analysis::PeakOrder::General};
    settings.order = orders[m_orderBox->currentIndex()];
    const analysis::BackgroundKind backgrounds[] = {
        analysis::BackgroundKind::None, analysis::BackgroundKind::Constant,
        analysis::BackgroundKind::Linear, analysis::BackgroundKind::Exponential};
    settings.background = backgrounds[m_backgroundBox->currentIndex()];
    settings.fixE = m_fixEBox->isChecked();
    settings.fixV = m_fixVBox->isChecked();
    settings.fixB = m_fixBBox->isEnabled() && m_fixBBox->isChecked();
    return settings;
}

void FitPage::StartFit() {
    if (!m_curve || IsFitting())
        return;
    analysis::FitSettings settings;
    try {
        settings = Settings();
    } catch (const analysis::FitError& error) {
        ShowErrorBox(QStringLiteral("フィットできませんでした: %1").arg(Text(error.japanese())));
        return;
    }
    m_runningCurve = *m_curve;
    m_runningSettings = settings;
    m_runner->Start(m_runningCurve, m_runningSettings);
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
    m_fitCurve = m_runningCurve;
    m_fitSettings = m_runningSettings;
    m_peakModel->SetResult(result);
    m_peakTable->resizeColumnsToContents();
    if (!result.peaks.empty())
        m_peakTable->selectRow(0);
    m_chart->SetResult(result);
    ShowFigures();
    m_statusLabel->setText(result.converged ? QStringLiteral("フィットが終わりました")
                                            : QStringLiteral("収束しませんでした"));
    UpdateControls();
    if (!result.converged)
        ShowErrorBox(QStringLiteral(
            "フィットが収束しませんでした。表の値は最後の反復のもので、確かではありません"));
}

void FitPage::OnFailed(const std::exception_ptr& error) {
    m_statusLabel->clear();
    UpdateControls();
    try {
        std::rethrow_exception(error);
    } catch (const analysis::FitError& e) {
        ShowErrorBox(QStringLiteral("フィットできませんでした: %1").arg(Text(e.japanese())));
    } catch (const analysis::FitCancelled&) {
        OnCancelled();
    } catch (...) {
        ShowUnforeseen(std::current_exception(), QStringLiteral("フィットできませんでした"));
    }
}

void FitPage::OnCancelled() {
    m_statusLabel->setText(QStringLiteral("フィットを中止しました"));
    UpdateControls();
}

void FitPage::ShowFigures() {
    const analysis::FitResult* result = Result();
    if (result == nullptr) {
        m_figuresLabel->clear();
        return;
    }
    const char separator = LocaleDecimalSeparator();
    m_figuresLabel->setText(
        QStringLiteral("FOM %1 %　R² %2　収束 %3　(S = %4 mm2)")
            .arg(Text(SignificantText(result->fom_percent, 3, separator)),
                 Text(FixedText(result->r_squared, 6, separator)),
                 result->converged ? QStringLiteral("はい") : QStringLiteral("いいえ"),
                 Text(NumberToText(m_fitSettings.area_mm2, separator))));
}

void FitPage::CarryOver() {
    const analysis::FitResult* result = Result();
    if (result == nullptr || !m_fitCurve || m_fitCurve->size() == 0)
        return;
    const QModelIndexList selected = m_peakTable->selectionModel()->selectedRows();
    int row = selected.isEmpty() ? -1 : selected.front().row();
    if (row < 0 && result->peaks.size() == 1)
        row = 0;
    if (row < 0) {
        ShowErrorBox(QStringLiteral("反映するピークを表で選んでください"));
        return;
    }
    const analysis::PeakResult& peak = result->peaks[static_cast<std::size_t>(row)];
    if (peak.order != analysis::PeakOrder::First) {
        ShowErrorBox(QStringLiteral("シミュレーションに反映できるのは一次のピークだけです"));
        return;
    }
    // N depends on the area the fit assumed; with another S in the field the
    // simulation would not give this peak back.
    const double area = FieldValue(m_fields.S);
    if (area != m_fitSettings.area_mm2) {
        ShowErrorBox(QStringLiteral("N は S = %1 mm2 で求めた値です。S の欄を %1 に戻してから"
                                    "反映してください")
                         .arg(Text(NumberToText(m_fitSettings.area_mm2))));
        return;
    }
    m_fields.E->setText(Text(NumberToText(peak.E_eV)));
    m_fields.V->setText(Text(NumberToText(peak.V_per_s)));
    m_fields.N->setText(Text(NumberToText(peak.N_per_cm2)));
    m_fields.B->setText(Text(NumberToText(m_fitSettings.heatingRate_K_per_min)));
    m_fields.To->setText(Text(NumberToText(m_fitCurve->T.front())));
    m_fields.T->setText(Text(NumberToText(m_fitCurve->T.back())));
}

void FitPage::SaveResult() {
    const analysis::FitResult* result = Result();
    if (result == nullptr)
        return;
    const std::optional<SaveTarget> target = m_savePath->Ask();
    if (!target)
        return;
    const bool json = target->type == 1;
    const std::string contents =
        json ? analysis::FitReportJson(*result) : analysis::FitReportCsv(*result);
    const QString failure = WriteResultFile(target->path, QByteArray::fromStdString(contents));
    if (!failure.isEmpty())
        ShowErrorBox(failure);
}

void FitPage::ShowChart() {
    m_chartWindow->show();
    m_chartWindow->raise();
    m_chartWindow->activateWindow();
}

}  // namespace tsc::app
