#pragma once

#include <QList>
#include <QWidget>

#include "app/dielectric/DielectricWindow.h"

class QLabel;
class QPushButton;

namespace tsc::app {

// The page 「誘電緩和」: the analyses of depolarization (TSDC) curves as the
// TSC community does them, each in a window of its own, on the curves open on
// the page 「フィット」: 分極量 and Bucci プロット on the curve chosen there,
// 熱窓法 and 部分昇温法 on all of them, 誘電率 from a relaxation typed or
// fitted. B is each curve's own, S the simulation's.
class DielectricPage : public QWidget {
    Q_OBJECT

public:
    DielectricPage(DielectricWindow::InputsSource inputs, QWidget* parent = nullptr);

    // The curves, the chosen one, a B or S changed: the page says which are
    // open, and the windows shown compute again.
    void InputsChanged();
    QList<QWidget*> TabChain() const;

private:
    DielectricWindow::InputsSource m_inputs;
    QLabel* m_curvesLabel;
    QList<QPushButton*> m_curveButtons;
    QList<QPushButton*> m_buttons;
    QList<DielectricWindow*> m_windows;
};

}  // namespace tsc::app
