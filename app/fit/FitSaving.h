#pragma once

#include <memory>

#include "analysis/fitting/FitTypes.h"
#include "analysis/global/GlobalFitTypes.h"

class QFileDialog;
class QWidget;

namespace tsc {
class SavePathDialog;
}

namespace tsc::app {

// 「結果を保存…」: asks for the file (CSV or JSON) with the page's save dialog,
// then writes the result in the command line's formats; a failed write gives
// the error box.
class FitSaving {
public:
    // The dialog is `parent`'s child.
    explicit FitSaving(QWidget* parent);
    ~FitSaving();

    // `global` is the fit of all curves when they were fitted together.
    void Save(const analysis::FitResult& result, const analysis::GlobalFitResult* global,
              const analysis::FitSettings& settings);

private:
    QFileDialog* m_dialog;
    std::unique_ptr<SavePathDialog> m_path;
};

}  // namespace tsc::app
