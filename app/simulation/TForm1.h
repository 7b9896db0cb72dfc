#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/fit/FitPage.h"
#include "core/TscCalculationState.h"
#include "core/TscParameters.h"
#include "core/TscRunObserver.h"

class QFileDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace tsc {
class ListingView;
class SavePathDialog;
class ResultChart;
class ResultChartSeries;
}  // namespace tsc

namespace tsc::app {

class DielectricPage;

// The main window: eight parameter fields, the calculate and save buttons, and
// the pages with the listing, the chart and the revision note. Components are
// public under their names so that the window can be inspected as a whole.
class TForm1 : public QWidget, private TscRunObserver {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QPushButton* Button1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QTabWidget* e;
    QWidget* TabSheet1;
    QPlainTextEdit* Memo1;
    QWidget* TabSheet2;
    ResultChart* Chart1;
    ResultChartSeries* Series1;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QPushButton* Button2;
    QFileDialog* SaveDialog1;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QLabel* Label13;
    QLabel* Label14;
    QLabel* Label15;
    QLabel* Label16;
    QWidget* TabSheet3;
    QPlainTextEdit* Memo2;
    // The page 「フィット」, after the three pages of the simulation.
    FitPage* TabSheet4;
    // The page 「誘電緩和」: the depolarization analyses of the fit page's curves.
    DielectricPage* TabSheet5;

    // One calculation with the fields' texts; each point goes to the listing and
    // then to AddPoint before the next is computed. Failures propagate.
    void Button1Click();
    // Saves the listing, or the points as CSV, where the user chooses.
    void Button2Click();

    // Shows the page 「フィット」 and opens `paths` there once the events under
    // way are done (and any error box with it): for files dropped on the window
    // and for those named on the command line.
    void OpenOnFitPage(const QStringList& paths);

    // The run's state, kept between runs.
    const TscCalculationState& CalculationState() const { return m_state; }

protected:
    // A file dropped anywhere on the window opens on the page 「フィット」.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A peak of the page 「フィット」 goes into E, V, N, B, To and T.
    void ApplyCarryOver(const CarryOverValues& values);
    void UndoCarryOver();
    // What the fields held for the last run, for the comparison with a measurement.
    QString CalculationSettingsText() const;

    void OnPoint(const TscPoint& point) override;
    void OnExpOverflow() override;

    void AddPoint(const TscPoint& point);
    QByteArray PointsCsv() const;

    // The parameter fields in reading order.
    std::array<QLineEdit*, kParameterCount> Fields() const;
    // A field still holding its default text gets it with the new separator, so
    // that it stays a number; a field the user changed is left as it is.
    void RewriteDefaultsWithSeparator(char previous, char current);

    void BuildLayout();
    void SetTabOrder();

    QScrollArea* m_scrollArea;
    QWidget* m_client;
    int m_textHeight;
    // The fields E, V, N, B, To and T as they were before the last carry-over.
    std::optional<std::array<QString, 6>> m_beforeCarryOver;
    // A carried-over peak stands in the fields (until 「元に戻す」): each run
    // is then compared with the curve it came from.
    bool m_carriedOver = false;
    // The points of the run under way.
    std::vector<TscPoint> m_runPoints;
    std::unique_ptr<ListingView> m_listing;
    TscCalculationState m_state;
    std::unique_ptr<SavePathDialog> m_saveDialog;
};

}  // namespace tsc::app
