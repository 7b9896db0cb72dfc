/*
 * Keeps one save dialog for the page's fit results and remembers, between saves, the last chosen
 * type and the last saved curve, so a file name is suggested only when the curve changes. Save
 * picks the contents by type: the peak table as tab-separated text; otherwise the global report
 * when curves were fitted together, or else the single-curve report, in CSV or JSON.
 */
#include "app/fit/FitSaving.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "app/application/ApplicationTitle.h"
#include "app/application/ErrorBox.h"
#include "app/common/ResultFile.h"
#include "presentation/reports/FitReport.h"
#include "presentation/reports/GlobalFitReport.h"
#include "presentation/saving/FileDialog.h"
#include "presentation/saving/SavePathDialog.h"
#include "presentation/views/TableText.h"

namespace tsc::app {

namespace {

const char* const kCsvFilter = "CSV ファイル (*.csv)";
const char* const kJsonFilter = "JSON ファイル (*.json)";
const char* const kTableFilter = "ピークの表 (タブ区切り) (*.txt)";
// The places of the types in the dialog's list.
enum FitSaveType { kCsvType, kJsonType, kTableType };
// Indexed by FitSaveType, so these must keep the same order as the types handed to SavePathDialog
// in the constructor.
const char* const kSuffixes[] = {"csv", "json", "txt"};

}  // namespace

FitSaving::FitSaving(QWidget* parent) {
    m_dialog = CreateFileDialog(parent, "FitSaveDialog", QStringLiteral("フィット結果を保存"),
                                QFileDialog::AcceptSave, {});
    m_path = std::make_unique<SavePathDialog>(
        m_dialog,
        QList<SaveType>{{QString::fromUtf8(kCsvFilter), QStringLiteral("csv")},
                        {QString::fromUtf8(kJsonFilter), QStringLiteral("json")},
                        {QString::fromUtf8(kTableFilter), QStringLiteral("txt")}},
        QString::fromUtf8(kAllFilesFilter), ApplicationTitle());
}

FitSaving::~FitSaving() = default;

void FitSaving::Save(const analysis::FitResult& result, const analysis::GlobalFitResult* global,
                     const analysis::FitSettings& settings, const QAbstractItemModel& peaks,
                     const QString& curvePath) {
    // The first save of a curve's result is offered beside the curve; the
    // next ones of the same curve where the last one went.
    const QFileInfo curve(curvePath);
    // Example: for the curve "/data/run1.csv", with JSON as the last chosen type, the suggestion
    // is "/data/run1-fit.json". Before any save, m_lastType is 0, which is kCsvType, so the first
    // suggestion ends in .csv.
    if (curvePath != m_lastCurve)
        m_path->Suggest(curve.absoluteDir().filePath(
            QStringLiteral("%1-fit.%2")
                .arg(curve.completeBaseName(), QString::fromLatin1(kSuffixes[m_lastType]))));
    const std::optional<SaveTarget> target = m_path->Ask();
    if (!target)
        return;
    // The type and curve are remembered only once a path was chosen, so a cancelled dialog leaves
    // the next suggestion as it was.
    m_lastType = target->type;
    m_lastCurve = curvePath;
    const bool json = target->type == kJsonType;
    std::string contents;
    if (target->type == kTableType)
        contents = TabSeparatedText(peaks, QStringLiteral("ピーク")).toStdString();
    else if (global != nullptr)
        contents =
            json ? GlobalFitReportJson(*global, settings) : GlobalFitReportCsv(*global, settings);
    else
        contents = json ? FitReportJson(result, settings) : FitReportCsv(result, settings);
    const QString failure = WriteResultFile(target->path, QByteArray::fromStdString(contents));
    if (!failure.isEmpty())
        ShowErrorBox(failure);
}

}  // namespace tsc::app
