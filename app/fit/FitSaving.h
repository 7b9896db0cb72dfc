#pragma once

#include <QString>
#include <memory>

#include "analysis/fitting/FitTypes.h"
#include "analysis/global/GlobalFitTypes.h"

class QAbstractItemModel;
class QFileDialog;
class QWidget;

namespace tsc {
class SavePathDialog;
}

namespace tsc::app {

// 「結果を保存…」: asks for the file with the page's save dialog, offering
// "<curve>-fit.csv" (or .json, .txt) in the curve's folder at the first save
// of a curve's result, then writes the
// result in the command line's formats (CSV, JSON) or the table of peaks as
// tab-separated text; a failed write gives the error box.
class FitSaving {
public:
    // The dialog is `parent`'s child.
    explicit FitSaving(QWidget* parent);
    ~FitSaving();

    // `global` is the fit of all curves when they were fitted together;
    // `peaks` the table as shown; `curvePath` the (chosen) curve's file.
    void Save(const analysis::FitResult& result, const analysis::GlobalFitResult* global,
              const analysis::FitSettings& settings, const QAbstractItemModel& peaks,
              const QString& curvePath);

private:
    QFileDialog* m_dialog;
    std::unique_ptr<SavePathDialog> m_path;
    int m_lastType = 0;
    QString m_lastCurve;
};

}  // namespace tsc::app
