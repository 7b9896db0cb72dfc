#pragma once

#include <QWidget>

#include "analysis/fitting/FitTypes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace tsc {
class FitStartTableModel;
}

namespace tsc::app {

class DesignLayout;

// The controls of one allowed range: 「E 範囲」 [low] – [high] eV.
struct RangeFields {
    QLabel* name = nullptr;
    QLineEdit* low = nullptr;
    QLabel* dash = nullptr;
    QLineEdit* high = nullptr;
    QLabel* unit = nullptr;
};

// The fit's settings as the page shows them: ピーク数, 次数, 背景, the allowed
// ranges of E and V, the weights, the starting values and what stays fixed at
// them. Each choice carries the value it stands for, so that reading the form
// never depends on the order of a list.
class FitSettingsForm : public QWidget {
    Q_OBJECT

public:
    FitSettingsForm(const DesignLayout& layout, QWidget* parent);

    // The settings but B and S, which are the curves' and the simulation's;
    // throws for a text that is no number.
    analysis::FitSettings Read() const;
    void Show(const analysis::FitSettings& settings);
    // The decimal separator changed: a range field that still holds its
    // default is written with the new one (else it would read as no number);
    // what the user typed stays as it is.
    void RewriteDefaultsWithSeparator(char previous, char current);
    QList<QWidget*> TabChain() const;

signals:
    // Any setting changed.
    void Changed();

private:
    void UpdateControls();
    std::optional<int> ChosenPeakCount() const;
    analysis::PeakOrder ChosenOrder() const;

    QLabel* m_peakCountLabel;
    QComboBox* m_peakCountBox;
    QLabel* m_orderLabel;
    QComboBox* m_orderBox;
    QLabel* m_backgroundLabel;
    QComboBox* m_backgroundBox;
    RangeFields m_energyRange;
    RangeFields m_frequencyRange;
    QLabel* m_weightsLabel;
    QComboBox* m_weightsBox;
    QLabel* m_startLabel;
    FitStartTableModel* m_startModel;
    QTableView* m_startTable;
    QLabel* m_fixLabel;
    QCheckBox* m_fixEBox;
    QCheckBox* m_fixVBox;
    QCheckBox* m_fixBBox;
};

}  // namespace tsc::app
