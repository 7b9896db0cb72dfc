#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QCustomPlot;
class QLabel;
class QVBoxLayout;

namespace tsc::app {

// A window of its own for one classical method's result, beside the main
// window like the fit's chart, and as large as the user likes: the plot of
// what the method used, the method's settings, the result's lines below them
// (selectable, to copy), and the warnings in the page's warning colour,
// hidden while there are none.
class MethodWindow : public QWidget {
    Q_OBJECT

public:
    // Takes `plot` as its child.
    MethodWindow(QWidget* parent, const char* name, const QString& title, QCustomPlot* plot);

    // Takes `settings` as its child, in a row below the plot.
    void SetSettings(QWidget* settings);
    // The result's lines and its warnings, one to a line.
    void ShowResult(const QString& text, const QStringList& warnings);
    void ShowAndRaise();
    // Settings changed in the window gave no result: the plot is emptied and
    // `sentence` says why, where the result stood.
    void ShowFailure(const QString& sentence);

private:
    QCustomPlot* m_plot;
    QVBoxLayout* m_layout;
    QLabel* m_resultLabel;
    QLabel* m_warningsLabel;
};

}  // namespace tsc::app
