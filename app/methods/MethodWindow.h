#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QCustomPlot;
class QLabel;

namespace tsc::app {

// A window of its own for one classical method's result, beside the main
// window like the fit's chart, and as large as the user likes: the plot of
// what the method used, the result's lines below it (selectable, to copy),
// and the warnings in the page's warning colour, hidden while there are none.
class MethodWindow : public QWidget {
    Q_OBJECT

public:
    // Takes `plot` as its child.
    MethodWindow(QWidget* parent, const char* name, const QString& title, QCustomPlot* plot);

    // The result's lines and its warnings, one to a line; then shows and raises
    // the window.
    void ShowResult(const QString& text, const QStringList& warnings);

private:
    QLabel* m_resultLabel;
    QLabel* m_warningsLabel;
};

}  // namespace tsc::app
