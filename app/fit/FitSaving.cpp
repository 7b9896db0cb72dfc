#include "app/fit/FitSaving.h"

#include <QFileDialog>

#include "app/application/ApplicationTitle.h"
#include "app/application/ErrorBox.h"
#include "app/common/ResultFile.h"
#include "presentation/reports/FitReport.h"
#include "presentation/reports/GlobalFitReport.h"
#include "presentation/saving/FileDialog.h"
#include "presentation/saving/SavePathDialog.h"

namespace tsc::app {

namespace {

const char* const kCsvFilter = "CSV ファイル (*.csv)";
const char* const kJsonFilter = "JSON ファイル (*.json)";
// The place of JSON in the dialog's types.
constexpr int kJsonType = 1;

}  // namespace

FitSaving::FitSaving(QWidget* parent) {
    m_dialog = CreateFileDialog(parent, "FitSaveDialog", QStringLiteral("フィット結果を保存"),
                                QFileDialog::AcceptSave, {});
    m_path = std::make_unique<SavePathDialog>(
        m_dialog,
        QList<SaveType>{{QString::fromUtf8(kCsvFilter), QStringLiteral("csv")},
                        {QString::fromUtf8(kJsonFilter), QStringLiteral("json")}},
        QString::fromUtf8(kAllFilesFilter), ApplicationTitle());
}

FitSaving::~FitSaving() = default;

void FitSaving::Save(const analysis::FitResult& result, const analysis::GlobalFitResult* global,
                     const analysis::FitSettings& settings) {
    const std::optional<SaveTarget> target = m_path->Ask();
    if (!target)
        return;
    const bool json = target->type == kJsonType;
    std::string contents;
    if (global != nullptr)
        contents = json ? GlobalFitReportJson(*global) : GlobalFitReportCsv(*global);
    else
        contents = json ? FitReportJson(result, settings) : FitReportCsv(result, settings);
    const QString failure = WriteResultFile(target->path, QByteArray::fromStdString(contents));
    if (!failure.isEmpty())
        ShowErrorBox(failure);
}

}  // namespace tsc::app
