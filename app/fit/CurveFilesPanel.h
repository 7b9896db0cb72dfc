#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/fit/CurveListModel.h"
#include "app/fit/FitFunctions.h"

class QComboBox;
class QFileDialog;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

namespace tsc::app {

class DesignLayout;

// The curves open on the page: 「測定データを開く…」, 「追加…」, 「削除」, the
// temperature unit files are opened in, and their list, where each curve's B
// is typed and its unit changed. A file that cannot be opened gives the error
// box and leaves the list as it was; a curve that cannot be read in another
// unit keeps its own, and the page is told why (Noticed), as it is told of a
// file of several curves, which opens at the first.
class CurveFilesPanel : public QWidget {
    Q_OBJECT

public:
    // `busy` is true while the curves must stay as they are (a fit reads
    // them). A newly opened curve takes B from its file's header when that
    // states it, else the last B typed into the list (remembered between
    // runs), else none: the list marks it.
    CurveFilesPanel(std::shared_ptr<const FitFunctions> functions, std::function<bool()> busy,
                    const DesignLayout& layout, QWidget* parent);

    // Reads `paths` in the temperature unit of the box; the curves replace the
    // open ones. False on failure.
    bool OpenFiles(const QStringList& paths);
    // As OpenFiles, but the curves join the open ones.
    bool AddFiles(const QStringList& paths);
    void AskAndOpenFiles();
    void AskAndAddFiles();
    void RemoveChosenCurve();
    // Reads curve `row`'s file again in `unit`; it keeps its B.
    void ChangeUnit(int row, analysis::TemperatureUnit unit);

    CurveListModel* Model() const { return m_model; }
    const std::vector<OpenedCurve>& Curves() const { return m_model->Curves(); }
    int Count() const { return m_model->Count(); }
    // The row chosen in the list (the first while none is).
    int ChosenCurve() const;
    const analysis::MeasuredCurve& ChosenCurveData() const;
    QStringList Paths() const;

    // Opening and removing are refused while `busy` says so.
    void UpdateControls();
    QList<QWidget*> TabChain() const;

signals:
    // Other curves are open: whatever was of the former ones is no more.
    void CurvesChanged();
    // Another curve is chosen in the list.
    void ChosenCurveChanged();
    // A heating rate was typed.
    void RatesEdited();
    // What the page should say of the curves: that one could not be read in
    // the unit chosen for it and why, or that a file holds several curves.
    void Noticed(const QString& sentence);

private:
    // Throws the reader's errors.
    OpenedCurve ReadCurve(const QString& path, analysis::TemperatureUnit unit) const;
    // Nullopt after the error box.
    std::optional<std::vector<OpenedCurve>> ReadCurves(const QStringList& paths) const;
    void AfterChange();
    void ShowRecentFiles();

    std::shared_ptr<const FitFunctions> m_functions;
    std::function<bool()> m_busy;

    QPushButton* m_openButton;
    QToolButton* m_recentButton;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QLabel* m_unitLabel;
    QComboBox* m_unitBox;
    CurveListModel* m_model;
    QTableView* m_table;
    QFileDialog* m_openDialog;
};

}  // namespace tsc::app
